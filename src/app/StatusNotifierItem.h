#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QPoint>
#include <QString>

#include "app/DBusMenu.h"
#include "app/StatusNotifierWire.h"

class QDBusServiceWatcher;
class QMenu;

namespace quorbit {

// Our own org.kde.StatusNotifierItem on the session bus, for tray hosts that find items through
// an org.kde.StatusNotifierWatcher (Plasma, xfce4-panel, swaybar, GNOME's AppIndicator
// extension). Qt's own item keeps the point of the click from us and always offers its menu,
// which some hosts open on a left click; this one reports the host's point with each
// activation, and offers the menu's entries (About, Quit) to hosts that keep the menu for the
// right button. The item registers again whenever a watcher appears anew.
class StatusNotifierItem final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(quorbit::SniIconPixmaps IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ noName)
    Q_PROPERTY(quorbit::SniIconPixmaps OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ noName)
    Q_PROPERTY(quorbit::SniIconPixmaps AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ noName)
    Q_PROPERTY(quorbit::SniToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menuPath)

public:
    static constexpr auto watcherService = "org.kde.StatusNotifierWatcher";
    static constexpr auto itemPath = "/StatusNotifierItem";
    static constexpr auto menuObjectPath = "/MenuBar";

    // `menu` (About, Quit) must outlive the item.
    explicit StatusNotifierItem(QMenu& menu, QDBusConnection bus = QDBusConnection::sessionBus(),
                                QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Whether a watcher is on the bus, so that a host may show the item.
    static bool watcherPresent(const QDBusConnection& bus = QDBusConnection::sessionBus());
    // GNOME's AppIndicator extension opens an item's menu on a left click whenever the menu
    // has entries, and activates it on a double click only.
    static bool hostOpensMenuOnLeftClick(const QDBusConnection& bus = QDBusConnection::sessionBus());
    // For that host: every activation is answered as cancelled. Until an activation has
    // succeeded once, it sends one on each single click of an item without menu entries; a
    // cancelled one changes nothing of that, and it records nothing for it.
    void answerActivationsAsCancelled(bool cancelled) { activationsCancelled_ = cancelled; }

    // Exports the item and its menu and registers with the watcher. False when there is no
    // watcher or the objects cannot be exported.
    bool publish();
    QString serviceName() const { return serviceName_; }
    // Whether the host's menu holds the entries; without them a host opens no menu of its own.
    void setMenuEntriesOffered(bool offered);

public slots:
    Q_SCRIPTABLE void Activate(int x, int y);
    Q_SCRIPTABLE void ContextMenu(int x, int y);
    Q_SCRIPTABLE void SecondaryActivate(int x, int y);
    Q_SCRIPTABLE void Scroll(int delta, const QString& orientation);
    Q_SCRIPTABLE void ProvideXdgActivationToken(const QString& token);

signals:
    // A left click, at the host's point (in screen coordinates).
    void activated(QPoint point);
    // A request for the menu where the host drew none of its own.
    void contextMenuRequested(QPoint point);

private:
    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return QStringLiteral("quorbit"); }
    QString title() const { return QStringLiteral("Quorbit"); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString iconName() const { return QStringLiteral("quorbit"); }
    SniIconPixmaps iconPixmap() const { return pixmaps_; }
    QString noName() const { return {}; }
    SniIconPixmaps noPixmaps() const { return {}; }
    SniToolTip toolTip() const;
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menuPath() const { return QDBusObjectPath(QString::fromLatin1(menuObjectPath)); }

    void registerWithWatcher();

    QDBusConnection bus_;
    DBusMenu menu_;
    SniIconPixmaps pixmaps_;
    QString serviceName_;
    QDBusServiceWatcher* watcherWatch_ = nullptr;
    bool published_ = false;
    bool activationsCancelled_ = false;
};

}  // namespace quorbit
