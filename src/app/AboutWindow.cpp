/*
 * Builds a dialog-flagged window with a minimum and starting size that holds the about view;
 * showCentred titles it in the chosen language, fits it on screen and brings it to the front.
 */
#include "app/AboutWindow.h"

#include <QVBoxLayout>

#include "ui/ObjectNames.h"
#include "ui/kit/LocalizedText.h"
#include "ui/platform/WindowFit.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/windows/AboutView.h"

namespace quorbit {

AboutWindow::AboutWindow(QuorbitViewModel& viewModel, QWidget* parent) : QWidget(parent), viewModel_(viewModel) {
    setObjectName(objectnames::app::aboutWindow);
    // An ordinary window that tiling compositors float; only the panel is kept above others.
    setWindowFlags(Qt::Dialog);
    setMinimumSize(560, 560);
    resize(620, 680);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(new AboutView(viewModel_, this));
}

void AboutWindow::showCentred() {
    // The title is set at each showing rather than in the constructor, so a language change made
    // between showings is reflected.
    setWindowTitle(localized(viewModel_.settings().language, "About", "О программе"));
    fitOnScreen(*this);
    show();
    raise();
    activateWindow();
}

}  // namespace quorbit
