/*
 * Checks, through table-driven parameterised cases, how panelGeometry sizes and places the panel
 * in a usable area, how nearestCorner picks a corner from a tray or pointer point, and how
 * reservedEdgeCorner guesses the tray's corner from the bars that shrink a screen's usable area.
 * Each case struct carries a name that PrintTo prints and that each instantiation's closing lambda
 * turns into the test name, so a failure names its case instead of dumping rectangles.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "app/PanelGeometry.h"

namespace quorbit {
namespace {

// available is the usable area, current the panel's present rectangle and expected the result; the
// cases show that only current's size carries over, not its position, except when the area is
// empty.
struct PlacementCase {
    const char* name;
    QRect available;
    QRect current;
    QRect expected;
    friend void PrintTo(const PlacementCase& placement, std::ostream* out) { *out << placement.name; }
};

class PanelPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(PanelPlacement, SitsInTheTopRightCornerWithinTheScreen) {
    EXPECT_EQ(panelGeometry(GetParam().available, GetParam().current, Qt::TopRightCorner), GetParam().expected);
}

// The numbers follow a 14 px inset from the chosen edges: 1920 − 392 − 14 = 1514, and below a top
// bar 32 + 14 = 46. A small area shrinks the panel to the area less both insets (400 − 28 = 372,
// 500 − 28 = 472) but not below 240×360. At that floor the right edge stays inside (200 − 240 =
// −40) and the top stays on the screen. In FloorHeight the bottom inset is kept as well (100 + 380
// − 14 − 360 = 106). An empty area returns current unchanged.
INSTANTIATE_TEST_SUITE_P(
    Screens, PanelPlacement,
    testing::Values(
        PlacementCase{"RoomyScreenKeepsTheSizeAndInsets", {0, 0, 1920, 1080}, {5, 5, 392, 560}, {1514, 14, 392, 560}},
        PlacementCase{"AreaBelowATopBarCountsFromItsTop", {0, 32, 1920, 1048}, {0, 0, 392, 560}, {1514, 46, 392, 560}},
        PlacementCase{"SecondScreenToTheRight", {1920, 0, 1280, 1024}, {0, 0, 392, 560}, {2794, 14, 392, 560}},
        PlacementCase{
            "SmallScreenShrinksToTheAreaLessTheInsets", {0, 0, 400, 500}, {0, 0, 392, 560}, {14, 14, 372, 472}},
        PlacementCase{
            "TinyScreenStopsAtTheFloorWithTheRightEdgeInside", {0, 0, 200, 300}, {0, 0, 392, 560}, {-40, 0, 240, 360}},
        PlacementCase{"NeverGrowsBack", {0, 0, 1920, 1080}, {0, 0, 300, 400}, {1606, 14, 300, 400}},
        PlacementCase{"FloorHeightKeepsTheTopOnTheScreen", {0, 100, 800, 380}, {0, 0, 392, 560}, {394, 106, 392, 360}},
        PlacementCase{"NoScreenLeavesThePanelAlone", {}, {10, 20, 392, 560}, {10, 20, 392, 560}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The panel at the tray: the corner of the usable area nearest to the tray icon (or pointer).
struct TrayCase {
    const char* name;
    QRect available;
    QPoint tray;
    QRect expected;
    friend void PrintTo(const TrayCase& placement, std::ostream* out) { *out << placement.name; }
};

class PanelAtTheTray : public testing::TestWithParam<TrayCase> {};

// Every case starts from the full 392×560 panel, so only the area and the corner that
// nearestCorner picks change the result.
TEST_P(PanelAtTheTray, GoesToTheNearestCornerOfTheUsableArea) {
    const TrayCase& tray = GetParam();
    EXPECT_EQ(panelGeometry(tray.available, {0, 0, 392, 560}, nearestCorner(tray.available, tray.tray)), tray.expected);
}

// Bottom corners put the panel's bottom 14 px above the area's bottom (1050 − 560 − 14 = 476; on
// the screen below, 1080 + 994 − 574 = 1500). A tray exactly at half the height (540 of 1080)
// counts as top.
INSTANTIATE_TEST_SUITE_P(
    Trays, PanelAtTheTray,
    testing::Values(
        // A 30 px panel at the bottom leaves 0,0 1920x1050; the tray itself lies outside the area.
        TrayCase{"BottomRight", {0, 0, 1920, 1050}, {1900, 1065}, {1514, 476, 392, 560}},
        TrayCase{"BottomLeft", {0, 0, 1920, 1050}, {20, 1065}, {14, 476, 392, 560}},
        TrayCase{"TopRight", {0, 30, 1920, 1050}, {1900, 15}, {1514, 44, 392, 560}},
        TrayCase{"TopLeft", {0, 30, 1920, 1050}, {20, 15}, {14, 44, 392, 560}},
        TrayCase{"LeftEdgeMiddleCountsAsTop", {48, 0, 1872, 1080}, {24, 540}, {62, 14, 392, 560}},
        TrayCase{"LeftEdgeLowerHalf", {48, 0, 1872, 1080}, {24, 900}, {62, 506, 392, 560}},
        TrayCase{"RightEdgeLowerHalf", {0, 0, 1872, 1080}, {1896, 700}, {1466, 506, 392, 560}},
        TrayCase{"PointerOnASecondScreenBelow", {0, 1080, 1280, 994}, {1200, 2050}, {874, 1500, 392, 560}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Below the floor the panel overflows away from the tray's corner. At the bottom-left corner its
// bottom stays on the area's bottom, so its top goes to 300 − 360 = −60; the left edge stays at 0
// in both cases.
TEST(PanelGeometryTest, ATinyScreenKeepsTheEdgesNearestTheTrayOnIt) {
    EXPECT_EQ(panelGeometry({0, 0, 200, 300}, {0, 0, 392, 560}, Qt::BottomLeftCorner), QRect(0, -60, 240, 360));
    EXPECT_EQ(panelGeometry({0, 0, 200, 300}, {0, 0, 392, 560}, Qt::TopLeftCorner), QRect(0, 0, 240, 360));
}

// Before any click: the tray's corner from the bars a desktop reserves on a 1920x1080 screen.
struct ReservedCase {
    const char* name;
    QRect screen;
    QRect available;
    std::optional<Qt::Corner> expected;
    friend void PrintTo(const ReservedCase& reserved, std::ostream* out) { *out << reserved.name; }
};

class ReservedEdge : public testing::TestWithParam<ReservedCase> {};

TEST_P(ReservedEdge, GivesTheTraysCorner) {
    EXPECT_EQ(reservedEdgeCorner(GetParam().screen, GetParam().available), GetParam().expected);
}

// ThickerBottomThanTop reserves 48 px at the bottom against 24 at the top and gets a bottom
// corner. A left bar alone gives BottomLeftCorner, a right bar BottomRightCorner. No reserved
// band, or an area that lies outside the screen, yields nullopt.
INSTANTIATE_TEST_SUITE_P(
    Bars, ReservedEdge,
    testing::Values(
        ReservedCase{"BottomBar", {0, 0, 1920, 1080}, {0, 0, 1920, 1050}, Qt::BottomRightCorner},
        ReservedCase{"TopBar", {0, 0, 1920, 1080}, {0, 32, 1920, 1048}, Qt::TopRightCorner},
        ReservedCase{"LeftBar", {0, 0, 1920, 1080}, {48, 0, 1872, 1080}, Qt::BottomLeftCorner},
        ReservedCase{"RightBar", {0, 0, 1920, 1080}, {0, 0, 1872, 1080}, Qt::BottomRightCorner},
        ReservedCase{"TopBarAndADockOnTheLeft", {0, 0, 1920, 1080}, {64, 32, 1856, 1048}, Qt::TopRightCorner},
        ReservedCase{"ThickerBottomThanTop", {0, 0, 1920, 1080}, {0, 24, 1920, 1008}, Qt::BottomRightCorner},
        ReservedCase{"SecondScreenBottomBar", {1920, 0, 1280, 1024}, {1920, 0, 1280, 994}, Qt::BottomRightCorner},
        ReservedCase{"NothingReserved", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, std::nullopt},
        ReservedCase{"AreaOfAnotherScreen", {0, 0, 1920, 1080}, {1920, 0, 1280, 994}, std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorbit
