/*
 * Centres the window's inner geometry on the usable area of the given screen, else of
 * windowScreen(); with no screen it does nothing.
 */
#include "ui/platform/WindowCentring.h"

#include <QScreen>
#include <QWidget>

#include "ui/platform/WindowScreen.h"

namespace quorbit {

void centreOnScreen(QWidget& window, const QScreen* screen) {
    if (!screen) screen = windowScreen();
    if (!screen) return;
    QRect frame = window.geometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.setGeometry(frame);
}

}  // namespace quorbit
