#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace quorbit {

// The first geometry of a window, inside its frame, on a screen whose usable area is
// `available`: the wanted size (at least `minimum`) cut down to what fits with the frame
// around it, centred, and moved so that the frame, title bar included, lies in the area. An
// empty area gives the size at the origin.
QRect firstWindowGeometry(const QRect& available, const QMargins& frame, QSize wanted, QSize minimum);

// Gives `window`, before it is shown, that geometry for its current and minimum size on
// `screen`, by default the one every window of ours opens on (windowScreen()). A screen too
// small for its minimum lowers that minimum, so the window fits and its content scrolls.
void fitOnScreen(QWidget& window, const QScreen* screen = nullptr);
void fitInArea(QWidget& window, const QRect& available);

}  // namespace quorbit
