#include "ui/platform/CaretBlinkLimit.h"

#include <QApplication>
#include <QEvent>

namespace quorbit {
namespace {

bool isUserAction(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
    case QEvent::WindowActivate: return true;
    default: return false;
    }
}

}  // namespace

CaretBlinkLimit::CaretBlinkLimit(std::chrono::milliseconds idleTime, QObject* parent)
    : QObject(parent), flashTime_(QApplication::cursorFlashTime()) {
    idle_.setSingleShot(true);
    idle_.setInterval(idleTime);
    connect(&idle_, &QTimer::timeout, this, &CaretBlinkLimit::stopBlinking);
    idle_.start();
}

CaretBlinkLimit::~CaretBlinkLimit() { QApplication::setCursorFlashTime(flashTime_); }

// A flash time of zero keeps the caret shown without a timer; a focused line edit follows the
// change at once.
void CaretBlinkLimit::stopBlinking() { QApplication::setCursorFlashTime(0); }

bool CaretBlinkLimit::eventFilter(QObject* watched, QEvent* event) {
    // Only the events of widgets and windows: the application sees each one once through them.
    if (isUserAction(event->type()) && watched->isWidgetType()) {
        if (QApplication::cursorFlashTime() != flashTime_) QApplication::setCursorFlashTime(flashTime_);
        idle_.start();
    }
    return false;
}

}  // namespace quorbit
