/*
 * Keeps at most one window from a factory: show raises a visible window or builds a new one, and
 * onBuilt runs after each new window is shown. release hides the old window and schedules its
 * deletion.
 */
#include "ui/windows/WidgetWindowHolder.h"

#include <utility>

#include "ui/platform/FocusReturn.h"
#include "ui/platform/WindowFit.h"

namespace quorbit {

WidgetWindowHolder::WidgetWindowHolder(std::function<QWidget*()> build, std::function<void()> onBuilt)
    : build_(std::move(build)), onBuilt_(std::move(onBuilt)) {}

WidgetWindowHolder::~WidgetWindowHolder() { release(); }

void WidgetWindowHolder::show() {
    // A visible window is only brought forward, never rebuilt.
    if (window_ && window_->isVisible()) {
        window_->raise();
        window_->activateWindow();
        return;
    }
    // A hidden window is discarded and rebuilt, not shown again.
    release();
    window_ = build_();
    // With delete-on-close off, closing only hides the window, so window_ stays valid until
    // release.
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    fitOnScreen(*window_);
    const FocusReturn focus;
    window_->show();
    focus.restoreAfterHiding(*window_);
    window_->raise();
    window_->activateWindow();
    if (onBuilt_) onBuilt_();
}

void WidgetWindowHolder::close() {
    if (window_) window_->close();
}

// The window may be the caller of whatever released it (a completion it delivered).
void WidgetWindowHolder::release() {
    if (!window_) return;
    window_->hide();
    window_->deleteLater();
    window_ = nullptr;
}

}  // namespace quorbit
