/*
 * Reads the session type, DISPLAY and QT_QPA_PLATFORM once, and turns them into a QT_QPA_PLATFORM
 * value that apply writes only when platforms makes a choice.
 */
#include "app/QtPlatformChoice.h"

namespace quorbit {

QtPlatformChoice::Environment QtPlatformChoice::Environment::current() {
    return {DesktopSessionType::Environment::current(), qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("QT_QPA_PLATFORM")};
}

std::optional<QByteArray> QtPlatformChoice::platforms(const Environment& environment) {
    if (!environment.qtPlatform.trimmed().isEmpty()) return std::nullopt;
    if (environment.display.trimmed().isEmpty()) return std::nullopt;
    if (!DesktopSessionType::isWayland(environment.session, QString())) return std::nullopt;
    // X11 comes first and Wayland second: a Wayland session with DISPLAY set and QT_QPA_PLATFORM
    // unset gets this list.
    return QByteArrayLiteral("xcb;wayland");
}

void QtPlatformChoice::apply() {
    if (const auto chosen = platforms(Environment::current())) qputenv("QT_QPA_PLATFORM", *chosen);
}

}  // namespace quorbit
