/*
 * Picks the screen a new window opens on: the one nearest the centre of the shown panel window,
 * else the one nearest the pointer. Screens are ranked by the squared distance from the point to
 * their full geometry. A point in a gap between monitors, or off every screen, still gets the
 * closest one.
 */
#include "ui/platform/WindowScreen.h"

#include <algorithm>
#include <limits>

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QWidget>

#include "ui/ObjectNames.h"

namespace quorbit {
namespace {

// Squared distance from `point` to the nearest pixel of `area`; 0 inside it.
long long distanceSquared(const QRect& area, const QPoint& point) {
    // Each component is how far the point lies past the nearer edge, or 0 within the span. For
    // example, x 95 against a left edge of 100 gives dx 5.
    const long long dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const long long dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return dx * dx + dy * dy;
}

QWidget* shownPanel() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(objectnames::app::panelWindow) && window->isVisible()) return window;
    }
    return nullptr;
}

}  // namespace

std::optional<std::size_t> nearestScreen(const std::vector<QRect>& screens, const QPoint& point) {
    std::optional<std::size_t> nearest;
    long long best = std::numeric_limits<long long>::max();
    for (std::size_t index = 0; index < screens.size(); ++index) {
        const long long distance = distanceSquared(screens[index], point);
        // Strict less-than keeps the first screen on ties, so a point where screens overlap goes
        // to the earliest listed.
        if (distance < best) {
            best = distance;
            nearest = index;
        }
    }
    return nearest;
}

QScreen* screenNearest(const QPoint& point) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<QRect> areas;
    for (const QScreen* screen : screens) areas.push_back(screen->geometry());
    const auto index = nearestScreen(areas, point);
    // The primary screen is used only when the list is empty and no index comes back.
    return index ? screens[static_cast<qsizetype>(*index)] : QGuiApplication::primaryScreen();
}

QScreen* windowScreen() {
    if (const QWidget* panel = shownPanel()) return screenNearest(panel->geometry().center());
    return screenNearest(QCursor::pos());
}

}  // namespace quorbit
