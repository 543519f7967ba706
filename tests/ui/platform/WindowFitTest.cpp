/*
 * Checks firstWindowGeometry, which places a window's client rectangle inside a screen's available
 * area, allowing for the window manager's frame, a wanted size and a minimum. Also checks
 * fitInArea, which shrinks a widget and its minimum to fit an area. The expected rectangles are
 * client areas, without the frame.
 */
#include "ui/platform/WindowFit.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QWidget>

namespace quorbit {
namespace {

// A frame as a window manager draws it: a 30 px title bar and 1 px borders.
constexpr QMargins frame(1, 30, 1, 1);
constexpr QSize settingsWanted(520, 760);
constexpr QSize settingsMinimum(520, 680);

// expected is the client rectangle, so its origin is offset by the frame's left and top margins.
struct FitCase {
    const char* name;
    QRect available;
    QSize wanted;
    QSize minimum;
    QRect expected;
    // Lets gtest print a failing case by its name instead of dumping its bytes.
    friend void PrintTo(const FitCase& fit, std::ostream* out) { *out << fit.name; }
};

class FirstWindowGeometry : public testing::TestWithParam<FitCase> {};

TEST_P(FirstWindowGeometry, FitsTheAreaWithItsFrameAndIsCentredWhereItCanBe) {
    const FitCase& fit = GetParam();
    const QRect geometry = firstWindowGeometry(fit.available, frame, fit.wanted, fit.minimum);
    EXPECT_EQ(geometry, fit.expected);
    // An empty area has nothing to contain the window, so only the size is checked; that case
    // keeps the wanted size at the origin.
    if (!fit.available.isEmpty()) {
        EXPECT_TRUE(fit.available.contains(geometry.marginsAdded(frame)));
    }
}

// Laptop trace: the frame adds 2 to the width and 31 to the height. The height is 728 − 31 = 697,
// which is below the wanted 760 but above the minimum 680. x = (1366 − 522) / 2 + 1 = 423, and y =
// 0 + 30. In the 4K case the window fits whole: y = (1032 − 791) / 2 + 30 = 150. An area too small
// for the minimum gets the whole area less the frame (798×569), below the 900×800 minimum.
INSTANTIATE_TEST_SUITE_P(
    Screens, FirstWindowGeometry,
    testing::Values(
        FitCase{"Laptop1366x768TaskbarAtTheBottom",
                {0, 0, 1366, 728},
                settingsWanted,
                settingsMinimum,
                {423, 30, 520, 697}},
        // 1920x1080 at 150 % is 1280x720 logical pixels.
        FitCase{"FullHdAt150Percent", {0, 0, 1280, 693}, settingsWanted, settingsMinimum, {380, 30, 520, 662}},
        // 3840x2160 at 200 %: room enough, the wanted size, centred.
        FitCase{"FourKAt200Percent", {0, 0, 1920, 1032}, settingsWanted, settingsMinimum, {700, 150, 520, 760}},
        FitCase{"TaskbarAtTheTop", {0, 32, 1366, 736}, settingsWanted, settingsMinimum, {423, 62, 520, 705}},
        FitCase{"TaskbarAtTheLeft", {48, 0, 1318, 768}, settingsWanted, settingsMinimum, {447, 30, 520, 737}},
        FitCase{"LargerThanTheAreaBothWays", {0, 0, 800, 600}, {1000, 900}, {900, 800}, {1, 30, 798, 569}},
        FitCase{"SecondScreenAtAnOffset", {1920, 0, 1280, 1024}, {620, 680}, {560, 560}, {2250, 186, 620, 680}},
        FitCase{
            "WantedBelowTheMinimumGetsTheMinimum", {0, 0, 1920, 1080}, {300, 300}, {500, 400}, {710, 354, 500, 400}},
        FitCase{"NoAreaKeepsTheSize", {}, settingsWanted, settingsMinimum, {0, 0, 520, 760}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A minimum the screen cannot hold is lowered, or the layout would push the window out again.
TEST(FitInArea, LowersAMinimumTheAreaCannotHoldAndKeepsOneItCan) {
    QWidget window;
    window.setMinimumSize(settingsMinimum);
    window.resize(settingsWanted);
    fitInArea(window, {0, 0, 1280, 693});
    // The 680 minimum height does not fit in 693 less 40, so both the minimum and the size drop to
    // 653. The width of 520 fits and is kept.
    EXPECT_EQ(window.minimumSize(), QSize(520, 693 - 40));
    EXPECT_EQ(window.size(), QSize(520, 693 - 40));

    QWidget roomy;
    roomy.setMinimumSize(settingsMinimum);
    roomy.resize(settingsWanted);
    fitInArea(roomy, {0, 0, 1920, 1032});
    EXPECT_EQ(roomy.minimumSize(), settingsMinimum);
    EXPECT_EQ(roomy.size(), settingsWanted);
}

}  // namespace
}  // namespace quorbit
