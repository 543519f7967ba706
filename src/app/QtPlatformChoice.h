#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "infrastructure/desktop/DesktopSessionType.h"

namespace quorbit {

// Which Qt platform plugins the program tries, decided before the application object exists.
// On a Wayland session that has Xwayland it runs as an X11 client, so that the panel can be
// placed at the tray and kept above other windows, which Wayland lets no client do; Qt's list
// falls back to Wayland when X11 cannot be reached. A platform the user chose always wins.
class QtPlatformChoice {
public:
    struct Environment {
        DesktopSessionType::Environment session;
        QString display;     // DISPLAY: Xwayland's, on a Wayland session
        QString qtPlatform;  // QT_QPA_PLATFORM

        static Environment current();
    };

    // The value for QT_QPA_PLATFORM, or none to leave Qt's own choice.
    static std::optional<QByteArray> platforms(const Environment& environment);
    // Sets QT_QPA_PLATFORM for this process when a choice is made.
    static void apply();
};

}  // namespace quorbit
