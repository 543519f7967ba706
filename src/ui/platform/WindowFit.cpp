/*
 * Gives a window its first geometry so that the window and its frame both fit, centred, in a
 * screen's usable area. fitOnScreen picks the screen. fitInArea measures the frame with frameOf
 * and asks firstWindowGeometry for the inner rectangle. It then lowers the minimum size to that
 * rectangle before setting the geometry.
 */
#include "ui/platform/WindowFit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "ui/platform/WindowScreen.h"

namespace quorbit {
namespace {

// Before the window manager has framed a window its frame is unknown: assume a title bar as
// tall as the tallest common ones, so that it never ends up above the area.
constexpr QMargins assumedFrame(4, 36, 4, 4);

// The margins between the outer and inner rectangles. If they are equal, the window is not framed
// yet, so the frame of another visible, framed top-level window is borrowed, else assumedFrame.
// The recursion stops at once, because that window's rectangles differ.
QMargins frameOf(const QWidget& window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    if (outer == inner) {
        for (const QWidget* other : QApplication::topLevelWidgets()) {
            if (other == &window || !other->isVisible() || other->windowFlags().testFlag(Qt::FramelessWindowHint)) {
                continue;
            }
            if (other->frameGeometry() != other->geometry()) return frameOf(*other);
        }
        return assumedFrame;
    }
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Clamps a start so the span lies in the area, and the area's start wins when the span is too
// long. For example, start 90, length 30 and area 0..100 give min(90, 70) = 70; length 150 gives
// max(0, -50) = 0.
int placed(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

QRect firstWindowGeometry(const QRect& available, const QMargins& frame, QSize wanted, QSize minimum) {
    const QSize size = wanted.expandedTo(minimum);
    if (available.isEmpty()) return {QPoint(), size};
    // The room left once the frame is taken off, at least 1×1, so that even a tiny area gives a
    // non-empty window.
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    QRect outer(QPoint(), size.boundedTo(room).grownBy(frame));
    outer.moveCenter(available.center());
    outer.moveTo(placed(outer.left(), outer.width(), available.left(), available.width()),
                 placed(outer.top(), outer.height(), available.top(), available.height()));
    return outer.marginsRemoved(frame);
}

void fitOnScreen(QWidget& window, const QScreen* screen) {
    if (!screen) screen = windowScreen();
    if (screen) fitInArea(window, screen->availableGeometry());
}

void fitInArea(QWidget& window, const QRect& available) {
    const QRect geometry = firstWindowGeometry(available, frameOf(window), window.size(), window.minimumSize());
    // The minimum is lowered first, because setGeometry respects the minimum size and would
    // otherwise grow the window past the room.
    window.setMinimumSize(window.minimumSize().boundedTo(geometry.size()));
    window.setGeometry(geometry);
}

}  // namespace quorbit
