#include "infrastructure/desktop/DesktopSessionType.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorbit {
namespace {

TEST(DesktopSessionTypeTest, TellsWaylandFromTheSessionWhateverQtsPlatform) {
    struct Case {
        const char* sessionType;
        const char* waylandDisplay;
        const char* platform;
        bool wayland;
    };
    const std::vector<Case> cases{
        {"wayland", "wayland-0", "xcb", true},  // Xwayland: Qt says xcb
        {"wayland", "", "xcb", true},           // the session says so, the socket name is unset
        {"x11", "wayland-1", "xcb", true},      // a Wayland display is there to be used
        {"tty", "wayland-0", "", true},         // a compositor started from a console
        {"Wayland", "", "", true},              // the value's case does not matter
        {" wayland\n", "", "", true},           // nor stray blanks around it
        {"", "", "wayland", true},              // Qt on Wayland with nothing in the environment
        {"", "", "wayland-egl", true},          //
        {"x11", "", "xcb", false},              //
        {"tty", "", "xcb", false},              // startx from a console
        {"", "", "", false},                    // nothing known, as before the application exists
        {"", "", "offscreen", false},           //
        {"x11", " ", "xcb", false},             // a blank socket name is no display
        {"waylandish", "", "xcb", false},       // only the exact word counts
        {"mir", "", "xcb", false},              //
    };
    for (const Case& c : cases) {
        const DesktopSessionType::Environment environment{QString::fromUtf8(c.sessionType),
                                                          QString::fromUtf8(c.waylandDisplay)};
        EXPECT_EQ(DesktopSessionType::isWayland(environment, QString::fromUtf8(c.platform)), c.wayland)
            << "XDG_SESSION_TYPE='" << c.sessionType << "' WAYLAND_DISPLAY='" << c.waylandDisplay << "' platform='"
            << c.platform << "'";
    }
}

TEST(DesktopSessionTypeTest, ReadsThisProcesssEnvironment) {
    const QByteArray savedType = qgetenv("XDG_SESSION_TYPE");
    const QByteArray savedDisplay = qgetenv("WAYLAND_DISPLAY");
    qputenv("XDG_SESSION_TYPE", "x11");
    qputenv("WAYLAND_DISPLAY", "wayland-7");
    const DesktopSessionType::Environment environment = DesktopSessionType::Environment::current();
    EXPECT_EQ(environment.xdgSessionType, QStringLiteral("x11"));
    EXPECT_EQ(environment.waylandDisplay, QStringLiteral("wayland-7"));
    EXPECT_TRUE(DesktopSessionType::isWaylandSession());
    qunsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(DesktopSessionType::isWaylandSession());  // the tests' own session is X11
    qputenv("XDG_SESSION_TYPE", savedType);
    qputenv("WAYLAND_DISPLAY", savedDisplay);
    if (savedDisplay.isNull()) qunsetenv("WAYLAND_DISPLAY");
    if (savedType.isNull()) qunsetenv("XDG_SESSION_TYPE");
}

}  // namespace
}  // namespace quorbit
