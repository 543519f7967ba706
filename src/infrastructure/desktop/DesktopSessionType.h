#pragma once

#include <QString>

namespace quorbit {

// Whether the desktop session is a Wayland one. That is a fact of the session, not of Qt's
// platform plugin: under Xwayland Qt says "xcb", yet X11 grabs then see only X11 windows.
class DesktopSessionType {
public:
    struct Environment {
        QString xdgSessionType;  // XDG_SESSION_TYPE
        QString waylandDisplay;  // WAYLAND_DISPLAY

        static Environment current();
    };

    // Wayland when XDG_SESSION_TYPE says so, WAYLAND_DISPLAY is set, or Qt runs on Wayland.
    // The platform name may be empty, as before the application object exists.
    static bool isWayland(const Environment& environment, const QString& platformName);
    // This process: its environment and, once there is a QGuiApplication, Qt's platform.
    static bool isWaylandSession();
};

}  // namespace quorbit
