#include "app/StatusNotifierItem.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDebug>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <unistd.h>

#include "app/TrayIconImage.h"

namespace quorbit {
namespace {

constexpr auto watcherPath = "/StatusNotifierWatcher";
// GLib's own form of a G_IO_ERROR_CANCELLED error sent over D-Bus.
constexpr auto cancelledError = "org.gtk.GDBus.UnmappedGError.Quark._g_2dio_2derror_2dquark.Code19";
constexpr auto watcherInterface = "org.kde.StatusNotifierWatcher";
// Hosts pick the size nearest to their panel's; each is drawn at its own size to stay crisp.
constexpr int pixmapSides[] = {16, 22, 24, 32, 48, 64};

// The brand mark, which carries its own contrast, as ARGB32 in network byte order.
SniIconPixmaps brandPixmaps() {
    SniIconPixmaps pixmaps;
    for (const int side : pixmapSides) {
        const QImage image = trayIconImage(side);
        QByteArray argb(static_cast<qsizetype>(side) * side * 4, Qt::Uninitialized);
        auto* out = reinterpret_cast<uchar*>(argb.data());
        for (int y = 0; y < side; ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < side; ++x, out += 4) qToBigEndian(line[x], out);
        }
        pixmaps.append({side, side, argb});
    }
    return pixmaps;
}

QString processName(uint pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

}  // namespace

StatusNotifierItem::StatusNotifierItem(QMenu& menu, QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), menu_(menu), pixmaps_(brandPixmaps()) {
    registerStatusNotifierWire();
    static int made = 0;
    serviceName_ = QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(::getpid()).arg(++made);
}

StatusNotifierItem::~StatusNotifierItem() {
    if (!published_) return;
    bus_.unregisterService(serviceName_);
    bus_.unregisterObject(QString::fromLatin1(itemPath));
    bus_.unregisterObject(QString::fromLatin1(menuObjectPath));
}

bool StatusNotifierItem::watcherPresent(const QDBusConnection& bus) {
    const QDBusConnectionInterface* daemon = bus.interface();
    return daemon && daemon->isServiceRegistered(QString::fromLatin1(watcherService)).value();
}

bool StatusNotifierItem::hostOpensMenuOnLeftClick(const QDBusConnection& bus) {
    const QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon) return false;
    const QDBusReply<uint> pid = daemon->servicePid(QString::fromLatin1(watcherService));
    return pid.isValid() && processName(pid.value()) == QLatin1String("gnome-shell");
}

bool StatusNotifierItem::publish() {
    if (published_) return true;
    if (!watcherPresent(bus_)) return false;
    const auto exported = QDBusConnection::ExportScriptableContents;
    if (!bus_.registerObject(QString::fromLatin1(itemPath), this, exported)) return false;
    if (!bus_.registerObject(QString::fromLatin1(menuObjectPath), &menu_, exported)) {
        bus_.unregisterObject(QString::fromLatin1(itemPath));
        return false;
    }
    // Without a name of its own the item is known by the connection's unique name.
    if (!bus_.registerService(serviceName_)) serviceName_ = bus_.baseService();
    published_ = true;
    // A host that starts (or restarts) after us brings its watcher anew: register with it too.
    watcherWatch_ = new QDBusServiceWatcher(QString::fromLatin1(watcherService), bus_,
                                            QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcherWatch_, &QDBusServiceWatcher::serviceRegistered, this, &StatusNotifierItem::registerWithWatcher);
    registerWithWatcher();
    return true;
}

void StatusNotifierItem::setMenuEntriesOffered(bool offered) { menu_.setEntriesOffered(offered); }

void StatusNotifierItem::registerWithWatcher() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(watcherService), QString::fromLatin1(watcherPath), QString::fromLatin1(watcherInterface),
        QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceName_;
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher* answered) {
        const QDBusPendingReply<> reply = *answered;
        if (reply.isError()) qWarning().noquote() << "The tray refused the status item:" << reply.error().message();
        answered->deleteLater();
    });
}

SniToolTip StatusNotifierItem::toolTip() const { return {iconName(), {}, title(), {}}; }

void StatusNotifierItem::Activate(int x, int y) {
    emit activated(QPoint(x, y));
    if (activationsCancelled_ && calledFromDBus()) {
        sendErrorReply(QString::fromLatin1(cancelledError), QStringLiteral("Handled"));
    }
}

void StatusNotifierItem::ContextMenu(int x, int y) { emit contextMenuRequested(QPoint(x, y)); }

// The middle button and the wheel have no use here.
void StatusNotifierItem::SecondaryActivate(int /*x*/, int /*y*/) {}

void StatusNotifierItem::Scroll(int /*delta*/, const QString& /*orientation*/) {}

// Sent before an activation on Wayland hosts; the panel is an X11 window there, placed by us.
void StatusNotifierItem::ProvideXdgActivationToken(const QString& /*token*/) {}

}  // namespace quorbit
