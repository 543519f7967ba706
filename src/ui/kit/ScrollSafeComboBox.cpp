#include "ui/kit/ScrollSafeComboBox.h"

#include <QWheelEvent>

namespace quorbit {

// The wheel does not take the focus either, or the first turn over the box would give it.
ScrollSafeComboBox::ScrollSafeComboBox(QWidget* parent) : QComboBox(parent) { setFocusPolicy(Qt::StrongFocus); }

// An ignored wheel event goes on to the parents, up to the scrolling page.
void ScrollSafeComboBox::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

}  // namespace quorbit
