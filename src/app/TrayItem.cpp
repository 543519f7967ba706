#include "app/TrayItem.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

#include "app/AboutWindow.h"
#include "app/PanelGeometry.h"
#include "app/PanelWindow.h"
#include "app/SettingsWindowHost.h"
#include "app/StatusNotifierItem.h"
#include "app/TrayClick.h"
#include "app/TrayIconImage.h"
#include "application/ports/GlobalHotKeyService.h"
#include "ui/ObjectNames.h"
#include "ui/kit/LocalizedText.h"
#include "ui/panel/PanelView.h"
#include "ui/platform/WindowCentring.h"
#include "ui/platform/WindowScreen.h"
#include "ui/viewmodel/QuorbitViewModel.h"

namespace quorbit {
namespace {

constexpr auto lateRepositionDelay = std::chrono::milliseconds(120);
// Panels draw tray icons at these sizes; each is rendered at its own size to stay crisp.
constexpr int trayIconSizes[] = {16, 22, 24, 32};

// Some hosts send 0,0 when they know no point.
std::optional<QPoint> hostPoint(const QPoint& point) {
    if (point.isNull()) return std::nullopt;
    return point;
}

}  // namespace

TrayItem::TrayItem(QuorbitViewModel& viewModel, GlobalHotKeyService& hotKeyService, SettingsWindowHost& settingsWindow,
                   Host host, LastTrayClick lastClick, QObject* parent)
    : QObject(parent), viewModel_(viewModel), hotKeyService_(hotKeyService), settingsWindow_(settingsWindow),
      host_(host), lastClick_(std::move(lastClick)), hotKeys_(hotKeyService, viewModel) {
    aboutAction_ = menu_.addAction(QString());
    menu_.addSeparator();
    quitAction_ = menu_.addAction(QString());
    menu_.setObjectName(objectnames::app::trayMenu);
    quitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(aboutAction_, &QAction::triggered, this, &TrayItem::showAboutWindow);
    connect(quitAction_, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    connect(&menu_, &QMenu::aboutToShow, this, &TrayItem::relabelMenu);
    relabelMenu();
    makeTrayItem();

    QPointer<TrayItem> self(this);
    hotKeys_.registerHotKeys(viewModel_.settings());
    viewModel_.setClosePanelAction([self] {
        if (self) self->closePanel();
    });
    hotKeyService_.setOnAction([self](KeyboardShortcutAction action) {
        QTimer::singleShot(0, self, [self, action] {
            if (self) self->handleHotKey(action);
        });
    });
    // Every change of a setting registers the shortcuts again, after the view model has
    // finished reacting to it.
    connect(
        &viewModel_, &QuorbitViewModel::settingsChanged, this,
        [this] { hotKeys_.registerHotKeys(viewModel_.settings()); }, Qt::QueuedConnection);
    connect(&viewModel_, &QuorbitViewModel::settingsChanged, this, &TrayItem::relabelMenu);
    connect(&swayWindows_, &SwayWindowEvents::windowShown, this, &TrayItem::placePanelShownBySway);
    (void)showPanelAfterStart();
}

TrayItem::~TrayItem() {
    viewModel_.setClosePanelAction(nullptr);
    hotKeyService_.setOnAction(nullptr);
    delete panel_;
    delete aboutWindow_;
}

TrayItem::Host TrayItem::availableHost() {
    if (StatusNotifierItem::watcherPresent()) return Host::statusNotifier;
    if (QSystemTrayIcon::isSystemTrayAvailable()) return Host::xembed;
    return Host::none;
}

PanelWindow* TrayItem::panel() const { return panel_; }

// The panel is made while the worker runs the start, on a GUI thread that would otherwise
// only wait, and shown once the start has finished.
QCoro::Task<> TrayItem::showPanelAfterStart() {
    QPointer<TrayItem> self(this);
    QCoro::Task<> starting = viewModel_.start();
    if (!panel_) makePanel();
    co_await std::move(starting);
    if (self) showPanel();
}

QIcon TrayItem::statusIconImage() {
    QIcon drawn;
    for (const int side : trayIconSizes) drawn.addPixmap(QPixmap::fromImage(trayIconImage(side)));
    return QIcon::fromTheme(QStringLiteral("quorbit"), drawn);
}

void TrayItem::makeTrayItem() {
    if (host_ == Host::statusNotifier && makeStatusNotifierItem()) return;
    if (host_ != Host::none) makeXEmbedIcon();
}

bool TrayItem::makeStatusNotifierItem() {
    auto* item = new StatusNotifierItem(menu_, QDBusConnection::sessionBus(), this);
    menuInPanel_ = StatusNotifierItem::hostOpensMenuOnLeftClick();
    item->setMenuEntriesOffered(!menuInPanel_);
    item->answerActivationsAsCancelled(menuInPanel_);
    if (!item->publish()) {
        delete item;
        menuInPanel_ = false;
        return false;
    }
    connect(item, &StatusNotifierItem::activated, this, [this](QPoint point) { togglePanel(hostPoint(point)); });
    connect(item, &StatusNotifierItem::contextMenuRequested, this,
            [this](QPoint point) { menu_.popup(hostPoint(point).value_or(QCursor::pos())); });
    statusNotifier_ = item;
    return true;
}

// Also where a watcher refused our own item: Qt's then registers in its place.
void TrayItem::makeXEmbedIcon() {
    tray_ = new QSystemTrayIcon(this);
    // The mark carries its own contrast: the panel's colour is unknown, and our theme is not it.
    tray_->setIcon(statusIconImage());
    tray_->setToolTip(QStringLiteral("Quorbit"));
    tray_->setContextMenu(&menu_);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (trayClick(reason) == TrayClick::togglePanel) togglePanel();
    });
    tray_->show();
}

void TrayItem::relabelMenu() {
    const AppLanguage language = viewModel_.settings().language;
    aboutAction_->setText(localized(language, "About", "О программе"));
    quitAction_->setText(localized(language, "Quit", "Выход"));
}

void TrayItem::togglePanel(std::optional<QPoint> point) {
    if (panel_ && panel_->isShownOnCurrentDesktop()) {
        panel_->hide();
        return;
    }
    const std::optional<QPoint> anchor = point ? point : trayAnchor(true);
    if (anchor) lastClick_.save(*anchor);
    aimPanel(anchor);
    presentPanel();
}

void TrayItem::showPanel() {
    aimPanel(trayAnchor(false));
    presentPanel();
}

std::optional<QPoint> TrayItem::trayAnchor(bool clicked) const {
    if (tray_) {
        // An icon the tray has not docked yet is still at the origin.
        const QRect icon = tray_->geometry();
        if (!icon.isEmpty() && !icon.topLeft().isNull()) return icon.center();
    }
    if (clicked) return QCursor::pos();
    return std::nullopt;
}

void TrayItem::aimPanel(std::optional<QPoint> anchor) {
    if (anchor) {
        aimAt(*anchor);
        return;
    }
    if (aimed_ && panelScreen_) return;
    if (const auto remembered = lastClick_.load()) {
        aimAt(*remembered);
    } else {
        aimAtReservedEdge();
    }
}

// The screen that holds the tray's point (its own area, not the primary's) and its corner nearest
// to that point.
void TrayItem::aimAt(const QPoint& anchor) {
    panelScreen_ = screenNearest(anchor);
    if (!panelScreen_) return;
    panelCorner_ = nearestCorner(panelScreen_->availableGeometry(), anchor);
    aimed_ = true;
}

// The primary screen first: most desktops put their tray there. Where nothing is reserved yet
// (a panel that starts after us), the next opening looks again.
void TrayItem::aimAtReservedEdge() {
    QList<QScreen*> screens = QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen()) screens.prepend(primary);
    for (QScreen* screen : screens) {
        if (const auto corner = reservedEdgeCorner(screen->geometry(), screen->availableGeometry())) {
            panelScreen_ = screen;
            panelCorner_ = *corner;
            aimed_ = true;
            return;
        }
    }
    panelScreen_ = QGuiApplication::primaryScreen();
}

void TrayItem::presentPanel() {
    if (!panel_) makePanel();
    // Mapped again, a panel left on another desktop comes to this one.
    if (panel_->isVisible() && !panel_->isShownOnCurrentDesktop()) panel_->hide();
    panel_->showNormal();
    panel_->raise();
    panel_->activateWindow();
    if (panel_->kind() != PanelWindow::Kind::floating) return;
    // The window manager may still move a window it has just mapped: place it again on the
    // next turn and a little later.
    positionPanel();
    QPointer<TrayItem> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->positionPanel();
    });
    QTimer::singleShot(lateRepositionDelay, this, [self] {
        if (self && self->panel_ && self->panel_->isVisible()) self->positionPanel();
    });
}

void TrayItem::makePanel() {
    const auto kind = host_ == Host::none ? PanelWindow::Kind::ordinary : PanelWindow::Kind::floating;
    panel_ = new PanelWindow(kind);
    auto* view = new PanelView(viewModel_);
    connect(view, &PanelView::settingsRequested, &settingsWindow_, &SettingsWindowHost::show);
    panel_->addAction(quitAction_);
    if (kind == PanelWindow::Kind::ordinary || menuInPanel_) view->setHeaderMenu(&menu_);
    if (kind == PanelWindow::Kind::ordinary) {
        connect(panel_, &PanelWindow::closedByUser, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        centreOnScreen(*panel_);
    }
    panel_->setContent(view);
}

void TrayItem::positionPanel() {
    if (!panel_) return;
    const QScreen* screen = panelScreen_ ? panelScreen_.data() : screenNearest(QCursor::pos());
    if (!screen) return;
    const QRect placed = panelGeometry(usableArea(*screen), panel_->geometry(), panelCorner_);
    // Sway centres a floating X11 window again whenever it asks to move, and would do so after its
    // own move here: a panel sway shows is moved by sway alone.
    if (sway_.available() && sway_.move(static_cast<std::uint32_t>(panel_->winId()), placed.topLeft())) return;
    panel_->setGeometry(placed);
}

// Sway shows a window, centred, only once Xwayland has drawn it, which a busy session may do after
// every move asked on showing.
void TrayItem::placePanelShownBySway(std::uint32_t x11Window) {
    if (panel_ && panel_->kind() == PanelWindow::Kind::floating && panel_->isVisible() &&
        x11Window == static_cast<std::uint32_t>(panel_->winId()))
        positionPanel();
}

// The screen's available area, or on sway, which reserves nothing for its bars on X11, the area of
// the workspace shown on that screen.
QRect TrayItem::usableArea(const QScreen& screen) const {
    if (sway_.available()) {
        const auto areas = sway_.visibleWorkspaceAreas();
        if (areas) {
            if (const auto index = nearestScreen(*areas, screen.geometry().center())) return (*areas)[*index];
        }
    }
    return screen.availableGeometry();
}

void TrayItem::showAboutWindow() {
    if (!aboutWindow_) aboutWindow_ = new AboutWindow(viewModel_);
    aboutWindow_->showCentred();
}

void TrayItem::handleHotKey(KeyboardShortcutAction action) {
    switch (action) {
    case KeyboardShortcutAction::openPanel: showPanel(); break;
    case KeyboardShortcutAction::copyCode: (void)viewModel_.copyQuickAccessCode(); break;
    }
}

// Without a tray nothing could bring a hidden window back, so the ordinary window is only
// minimised.
void TrayItem::closePanel() {
    if (!panel_) return;
    if (panel_->kind() == PanelWindow::Kind::floating) {
        panel_->hide();
    } else {
        panel_->showMinimized();
    }
}

}  // namespace quorbit
