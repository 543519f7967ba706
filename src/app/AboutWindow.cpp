#include "app/AboutWindow.h"

#include <QVBoxLayout>

#include "app/WindowCentring.h"
#include "ui/ObjectNames.h"
#include "ui/kit/LocalizedText.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/windows/AboutView.h"

namespace quorbit {

AboutWindow::AboutWindow(QuorbitViewModel& viewModel, QWidget* parent) : QWidget(parent), viewModel_(viewModel) {
    setObjectName(objectnames::app::aboutWindow);
    // Above the always-on-top panel, which would otherwise cover it.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setMinimumSize(560, 560);
    resize(620, 680);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(new AboutView(viewModel_, this));
}

void AboutWindow::showCentred() {
    setWindowTitle(localized(viewModel_.settings().language, "About", "О программе"));
    centreOnScreen(*this, screen());
    show();
    raise();
    activateWindow();
}

}  // namespace quorbit
