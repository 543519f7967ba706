#include "app/PanelWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

#include "config/AppIdentity.h"
#include "infrastructure/desktop/EwmhWindowState.h"
#include "ui/ObjectNames.h"

namespace quorbit {

PanelWindow::PanelWindow(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setObjectName(objectnames::app::panelWindow);
    setWindowTitle(
        QString::fromUtf8(AppIdentity::productName.data(), static_cast<qsizetype>(AppIdentity::productName.size())));
    if (kind_ == Kind::floating) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        winId();
        desktopState_ = new EwmhWindowState(*windowHandle(), this);
    } else {
        setWindowFlags(Qt::Window);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    resize(panelSize);
}

void PanelWindow::setContent(QWidget* content) {
    delete content_;
    content_ = content;
    layout()->addWidget(content_);
}

bool PanelWindow::isShownOnCurrentDesktop() const {
    return desktopState_ != nullptr ? desktopState_->isShownOnCurrentDesktop() : isVisible();
}

void PanelWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && kind_ == Kind::floating) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

// An accepted close only hides the window, so the floating panel stays for the tray to bring
// back; refusing it would also refuse the application's quit, which closes every window first.
void PanelWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (kind_ == Kind::ordinary) emit closedByUser();
}

// Frameless, so the background is where the panel is dragged from. The move starts only once the
// pointer has travelled with the button held: a window manager that takes a move started on a quick
// click keeps it after the release and carries the panel along with the next click.
void PanelWindow::mousePressEvent(QMouseEvent* event) {
    if (kind_ == Kind::floating && event->button() == Qt::LeftButton) {
        pressedAt_ = event->globalPosition();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PanelWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) {
        pressedAt_.reset();
        QWidget::mouseMoveEvent(event);
        return;
    }
    if ((event->globalPosition() - *pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
    pressedAt_.reset();
    if (windowHandle()) windowHandle()->startSystemMove();
    emit systemMoveStarted();
}

void PanelWindow::mouseReleaseEvent(QMouseEvent* event) {
    pressedAt_.reset();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace quorbit
