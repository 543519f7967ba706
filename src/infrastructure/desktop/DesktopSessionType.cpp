/*
 * Decides whether the session is a Wayland one from XDG_SESSION_TYPE, WAYLAND_DISPLAY and Qt's
 * platform name. Any one of the three signs is enough.
 */
#include "infrastructure/desktop/DesktopSessionType.h"

#include <QGuiApplication>

namespace quorbit {

DesktopSessionType::Environment DesktopSessionType::Environment::current() {
    return {qEnvironmentVariable("XDG_SESSION_TYPE"), qEnvironmentVariable("WAYLAND_DISPLAY")};
}

bool DesktopSessionType::isWayland(const Environment& environment, const QString& platformName) {
    return environment.xdgSessionType.trimmed().compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0 ||
           !environment.waylandDisplay.trimmed().isEmpty() ||
           platformName.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

bool DesktopSessionType::isWaylandSession() {
    // Only a QGuiApplication has a platform name, so with no application object or with a plain
    // QCoreApplication the name stays empty and the environment alone decides.
    const QString platform = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                                 ? QGuiApplication::platformName()
                                 : QString();
    return isWayland(Environment::current(), platform);
}

}  // namespace quorbit
