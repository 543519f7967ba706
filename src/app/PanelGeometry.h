#pragma once

#include <optional>

#include <QPoint>
#include <QRect>

namespace quorbit {

// The corner of the usable area `available` nearest to `point` (the tray icon or the pointer);
// a point on a middle line counts as top or right.
Qt::Corner nearestCorner(const QRect& available, const QPoint& point);

// The corner of the tray before any click, guessed from the edges a desktop reserves on a
// screen (its full geometry `screen` less its usable area `available`): a bar along the top or
// bottom holds the tray at its right end, a bar along a side at its bottom; the thicker bar
// wins, a top or bottom one before a side one. None when nothing is reserved.
std::optional<Qt::Corner> reservedEdgeCorner(const QRect& screen, const QRect& available);

// Where the floating panel goes on a screen whose usable area is `available`: in `corner`,
// 14 px from the edges, shrunk to fit (never below 240 x 360, never larger than `current`),
// and kept on the screen. An empty area leaves `current` as it is.
QRect panelGeometry(const QRect& available, const QRect& current, Qt::Corner corner);

}  // namespace quorbit
