#include "app/SettingsWindowHost.h"

#include "ui/platform/FocusReturn.h"
#include "ui/platform/WindowFit.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/windows/AboutView.h"

namespace quorbit {

SettingsWindowHost::SettingsWindowHost(QuorbitViewModel& viewModel, QObject* parent)
    : QObject(parent), viewModel_(viewModel) {}

SettingsWindowHost::~SettingsWindowHost() { delete window_; }

void SettingsWindowHost::show() {
    if (!window_) window_ = makeWindow();
    const bool opening = !window_->isVisible();
    const FocusReturn focus;
    if (opening) fitOnScreen(*window_);
    window_->show();
    if (opening) focus.restoreAfterHiding(*window_);
    window_->raise();
    window_->activateWindow();
    (void)viewModel_.start();
}

QWidget* SettingsWindowHost::makeWindow() const {
    auto* window = new SettingsWindow(viewModel_, new AboutView(viewModel_));
    // Not kept above others: a keyring's own prompt must be able to cover it. A dialog, so
    // that tiling compositors float it.
    window->setWindowFlags(Qt::Dialog);
    return window;
}

}  // namespace quorbit
