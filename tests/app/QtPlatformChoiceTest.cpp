/*
 * Checks which Qt platform list QtPlatformChoice::platforms picks from a session's environment. A
 * Wayland session that also has an X display gets "xcb;wayland", so xcb is tried first and wayland
 * is the fallback. Every other case gets nullopt.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "app/QtPlatformChoice.h"

namespace quorbit {
namespace {

struct SessionCase {
    const char* name;
    const char* sessionType;
    const char* waylandDisplay;
    const char* display;
    const char* qtPlatform;
    std::optional<QByteArray> expected;
    friend void PrintTo(const SessionCase& session, std::ostream* out) { *out << session.name; }
};

class PlatformForTheSession : public testing::TestWithParam<SessionCase> {};

TEST_P(PlatformForTheSession, IsXwaylandFirstOnAWaylandSessionThatHasIt) {
    const SessionCase& session = GetParam();
    // The inner pair feeds the session detection (session type and Wayland display), followed by
    // the X display and the user's own platform setting. Empty C strings become empty QStrings.
    const QtPlatformChoice::Environment environment{
        {QString::fromUtf8(session.sessionType), QString::fromUtf8(session.waylandDisplay)},
        QString::fromUtf8(session.display),
        QString::fromUtf8(session.qtPlatform)};
    EXPECT_EQ(QtPlatformChoice::platforms(environment), session.expected);
}

// SwayWithoutSessionType shows that a Wayland display alone is enough to count as a Wayland
// session, and TheUsersChoiceWins shows that a non-empty qtPlatform yields nullopt even where xcb
// would otherwise be picked.
INSTANTIATE_TEST_SUITE_P(
    Sessions, PlatformForTheSession,
    testing::Values(SessionCase{"GnomeOnWayland", "wayland", "wayland-0", ":0", "", QByteArray("xcb;wayland")},
                    SessionCase{"SwayWithoutSessionType", "", "wayland-1", ":1", "", QByteArray("xcb;wayland")},
                    SessionCase{"WaylandWithoutXwayland", "wayland", "wayland-0", "", "", std::nullopt},
                    SessionCase{"TheUsersChoiceWins", "wayland", "wayland-0", ":0", "wayland", std::nullopt},
                    SessionCase{"X11Session", "x11", "", ":0", "", std::nullopt},
                    SessionCase{"Console", "tty", "", "", "", std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorbit
