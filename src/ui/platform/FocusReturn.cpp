/*
 * Records the focused control and its window, or a fallback window, as guarded pointers. It later
 * reactivates that window and refocuses the control, either at once or when another window is next
 * hidden.
 */
#include "ui/platform/FocusReturn.h"

#include <QApplication>
#include <QWindow>

#include <memory>

namespace quorbit {

FocusReturn::FocusReturn(QWidget* fallback)
    : control_(QApplication::focusWidget()), window_(control_ ? control_->window() : fallback) {}

void FocusReturn::restore() const {
    if (!window_ || !window_->isVisible()) return;
    window_->activateWindow();
    if (control_ && control_->isVisible() && control_->isEnabled()) control_->setFocus(Qt::ActiveWindowFocusReason);
}

void FocusReturn::restoreAfterHiding(QWidget& window) const {
    QWindow* handle = window.windowHandle();
    if (!handle) return;
    // The shared connection lets the handler disconnect itself after the first hide; the lambda
    // holds a copy of this object, so it may outlive the caller.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        QObject::connect(handle, &QWindow::visibleChanged, &window, [focus = *this, connection](bool visible) {
            if (visible) return;
            QObject::disconnect(*connection);
            focus.restore();
        });
}

}  // namespace quorbit
