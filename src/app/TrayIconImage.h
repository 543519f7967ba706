#pragma once

#include <QImage>

namespace quorbit {

// The brand mark drawn at `side` x `side` pixels for a tray (ARGB32, not premultiplied): drawn
// at each size rather than scaled, so that it stays crisp.
QImage trayIconImage(int side);

}  // namespace quorbit
