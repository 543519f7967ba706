#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QPoint>
#include <QRect>

class QScreen;

namespace quorbit {

// The index into `screens` (full geometries) of the screen that holds `point`, else of the one
// nearest to it; none without screens.
std::optional<std::size_t> nearestScreen(const std::vector<QRect>& screens, const QPoint& point);

// The live screen that holds `point`, else the nearest one; null without screens.
QScreen* screenNearest(const QPoint& point);

// Where every window of ours opens: on the monitor of the panel while the panel is shown, else
// on the monitor of the pointer, so that it appears where the user is looking.
QScreen* windowScreen();

}  // namespace quorbit
