#pragma once

#include <memory>
#include <optional>

#include <QMenu>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "app/HotKeyRegistration.h"
#include "app/LastTrayClick.h"
#include "application/settings/KeyboardShortcutAction.h"
#include "infrastructure/desktop/SwayWindowEvents.h"
#include "infrastructure/desktop/SwayWindowPlacement.h"

class QScreen;
class QSystemTrayIcon;

namespace quorbit {

class AboutWindow;
class GlobalHotKeyService;
class PanelWindow;
class QuorbitViewModel;
class SettingsWindowHost;
class StatusNotifierItem;

// The program's presence on the desktop: the tray item with its menu, the panel it toggles,
// the About window and the global shortcuts. Without a tray the panel is an ordinary window,
// shown at start, whose header carries the menu and whose closing ends the program.
class TrayItem final : public QObject {
    Q_OBJECT

public:
    // How the desktop shows tray items: our own StatusNotifierItem where a watcher is on the
    // session bus, Qt's icon in an XEmbed tray, or nothing.
    enum class Host { statusNotifier, xembed, none };

    TrayItem(QuorbitViewModel& viewModel, GlobalHotKeyService& hotKeyService, SettingsWindowHost& settingsWindow,
             Host host, LastTrayClick lastClick = LastTrayClick(), QObject* parent = nullptr);
    ~TrayItem() override;

    static Host availableHost();

    // A click on the tray item: hides the panel when it is shown where the user is, else
    // opens it at the tray on the current desktop. `point` is where the host says the click
    // was; without it, the icon's place or the pointer.
    void togglePanel(std::optional<QPoint> point = std::nullopt);
    // Opens the panel at the tray when the tray's place is known, else in the last corner.
    void showPanel();
    void showAboutWindow();
    PanelWindow* panel() const;

    // The brand mark drawn for the tray at the sizes panels ask for, with the installed icon
    // by the same name preferred.
    static QIcon statusIconImage();

private:
    // The panel opens by itself once the view model has started.
    QCoro::Task<> showPanelAfterStart();
    void makeTrayItem();
    void makeXEmbedIcon();
    bool makeStatusNotifierItem();
    void makePanel();
    // Where the tray icon is when its host says so; else the pointer, for a click.
    std::optional<QPoint> trayAnchor(bool clicked) const;
    // Picks the screen and the corner for the panel. Without an anchor the corner stays; before
    // the first one, it comes from the last click of an earlier run or the desktop's reserved edges.
    void aimPanel(std::optional<QPoint> anchor);
    void aimAt(const QPoint& anchor);
    void aimAtReservedEdge();
    void presentPanel();
    void positionPanel();
    void placePanelShownBySway(std::uint32_t x11Window);
    QRect usableArea(const QScreen& screen) const;
    void relabelMenu();
    void handleHotKey(KeyboardShortcutAction action);
    void closePanel();

    QuorbitViewModel& viewModel_;
    GlobalHotKeyService& hotKeyService_;
    SettingsWindowHost& settingsWindow_;
    Host host_;
    LastTrayClick lastClick_;
    HotKeyRegistration hotKeys_;
    QMenu menu_;
    QAction* aboutAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;
    StatusNotifierItem* statusNotifier_ = nullptr;
    // The host keeps its menu for itself (it opens it on a left click): the panel carries it.
    bool menuInPanel_ = false;
    QPointer<PanelWindow> panel_;
    QPointer<QScreen> panelScreen_;
    Qt::Corner panelCorner_ = Qt::TopRightCorner;
    bool aimed_ = false;
    SwayWindowPlacement sway_;
    SwayWindowEvents swayWindows_;
    QPointer<AboutWindow> aboutWindow_;
};

}  // namespace quorbit
