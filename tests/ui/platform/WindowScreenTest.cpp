/*
 * Checks nearestScreen: given screen rectangles and a point, it returns the index of the screen
 * holding the point, else the closest screen, and nullopt for an empty list. The cases use two
 * two-screen layouts, side by side and stacked.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "ui/platform/WindowScreen.h"

namespace quorbit {
namespace {

struct ScreenCase {
    const char* name;
    std::vector<QRect> screens;
    QPoint point;
    // An index into screens.
    std::optional<std::size_t> expected;
    friend void PrintTo(const ScreenCase& screenCase, std::ostream* out) { *out << screenCase.name; }
};

class NearestScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(NearestScreen, IsTheOneHoldingThePointElseTheClosest) {
    EXPECT_EQ(nearestScreen(GetParam().screens, GetParam().point), GetParam().expected);
}

// QRect's right edge is inclusive at 1919, so x 1920 falls on the second screen.
const std::vector<QRect> sideBySide{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
// The lower screen spans y 1080 to 1847, so y 1847 is its last row.
const std::vector<QRect> stacked{{0, 0, 1920, 1080}, {0, 1080, 1366, 768}};

// In the corner case, (1925, 1070) lies 47 px below the right screen, which ends at y 1023, but
// only 5 px right of the left one, so 0 wins. Beside the narrower lower screen, (1500, 1700) is
// 135 px right of it but 621 px below the upper one.
INSTANTIATE_TEST_SUITE_P(Monitors, NearestScreen,
                         testing::Values(ScreenCase{"OnTheFirst", sideBySide, {1900, 500}, 0},
                                         ScreenCase{"FirstColumnOfTheSecond", sideBySide, {1920, 0}, 1},
                                         ScreenCase{"LowerScreenOfAStack", stacked, {100, 1847}, 1},
                                         ScreenCase{"PastTheRightEdgeOfAll", sideBySide, {4000, 10}, 1},
                                         // Below the shorter right screen, nearer to the taller left one.
                                         ScreenCase{"InTheCornerLeftByAShorterScreen", sideBySide, {1925, 1070}, 0},
                                         ScreenCase{"AboveEveryScreen", stacked, {1500, -40}, 0},
                                         ScreenCase{"BesideTheNarrowerLowerScreen", stacked, {1500, 1700}, 1},
                                         ScreenCase{"NoScreens", {}, {0, 0}, std::nullopt}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorbit
