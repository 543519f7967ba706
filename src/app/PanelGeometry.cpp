/*
 * Pure geometry for placing the floating panel. nearestCorner and reservedEdgeCorner choose a
 * corner; panelGeometry sizes the panel to the usable area and places it on each axis through
 * placeOnAxis.
 */
#include "app/PanelGeometry.h"

#include <algorithm>

namespace quorbit {
namespace {

constexpr int inset = 14;
constexpr int minimumWidth = 240;
constexpr int minimumHeight = 360;

// The panel's start on one axis of the area [start, end): the inset from the near side comes
// first; a panel too large for the area keeps its near edge on the screen.
int placeOnAxis(int start, int end, int size, bool nearEnd) {
    // For example, on the area [0,1000): size 300 gives max(686, 14) = 686. Size 990 gives
    // min(max(-4, 14), 10) = 10, so the far edge stays at 1000.
    if (nearEnd) return std::min(std::max(end - size - inset, start + inset), end - size);
    // Size 990 gives min(14, -4) = -4, which max(-4, 0) lifts to 0 so the near edge stays on
    // screen.
    return std::max(std::min(start + inset, end - size - inset), start);
}

}  // namespace

Qt::Corner nearestCorner(const QRect& available, const QPoint& point) {
    const QPoint centre = available.topLeft() + QPoint(available.width() / 2, available.height() / 2);
    const bool right = point.x() >= centre.x();
    // On a tie, >= on x counts as right and > on y counts as top.
    const bool bottom = point.y() > centre.y();
    if (bottom) return right ? Qt::BottomRightCorner : Qt::BottomLeftCorner;
    return right ? Qt::TopRightCorner : Qt::TopLeftCorner;
}

std::optional<Qt::Corner> reservedEdgeCorner(const QRect& screen, const QRect& available) {
    if (available.isEmpty() || !screen.contains(available)) return std::nullopt;
    const int top = available.top() - screen.top();
    const int bottom = screen.bottom() - available.bottom();
    const int left = available.left() - screen.left();
    const int right = screen.right() - available.right();
    // Each value is the thickness of a reserved bar. For example, a 37 px bottom bar gives
    // BottomRight; equal top and bottom bars give TopRight.
    if (top > 0 || bottom > 0) return bottom > top ? Qt::BottomRightCorner : Qt::TopRightCorner;
    if (left > 0 || right > 0) return left > right ? Qt::BottomLeftCorner : Qt::BottomRightCorner;
    return std::nullopt;
}

QRect panelGeometry(const QRect& available, const QRect& current, Qt::Corner corner) {
    if (available.isEmpty()) return current;
    // For example, an area 1000 wide with current width 400 gives min(400, 972) = 400. An area 200
    // wide gives max(172, 240) = 240, wider than the area, and placeOnAxis then keeps the near
    // edge on screen.
    const int width = std::min(current.width(), std::max(available.width() - 2 * inset, minimumWidth));
    const int height = std::min(current.height(), std::max(available.height() - 2 * inset, minimumHeight));
    const bool right = corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner;
    const bool bottom = corner == Qt::BottomLeftCorner || corner == Qt::BottomRightCorner;
    const int x = placeOnAxis(available.x(), available.x() + available.width(), width, right);
    const int y = placeOnAxis(available.y(), available.y() + available.height(), height, bottom);
    return {x, y, width, height};
}

}  // namespace quorbit
