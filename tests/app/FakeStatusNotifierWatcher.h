#pragma once

#include <mutex>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QTest>

namespace quorbit::test {

// A tray host's watcher on the test session bus, on a connection of its own (as a host is
// another process): records the items that register, and is gone with the object.
class FakeStatusNotifierWatcher final : public QDBusVirtualObject {
public:
    FakeStatusNotifierWatcher()
        : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-tray-host"))) {
        bus_.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), this);
        bus_.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }
    ~FakeStatusNotifierWatcher() override {
        bus_.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        bus_.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-tray-host"));
    }

    // The connection the host calls the items from.
    QDBusConnection& bus() { return bus_; }

    // Calls the item that registered first, as the host does, and waits for its answer.
    QDBusMessage callItem(const QString& path, const QString& interface, const QString& method,
                          const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(registered().value(0), path, interface, method);
        message.setArguments(arguments);
        QDBusPendingCall pending = bus_.asyncCall(message);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); })) return {};
        return pending.reply();
    }
    QDBusMessage activate(const char* method, const QPoint& point) {
        return callItem(QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"),
                        QString::fromLatin1(method), {point.x(), point.y()});
    }

    QStringList registered() const {
        std::lock_guard lock(mutex_);
        return registered_;
    }

    QString introspect(const QString& /*path*/) const override {
        return QStringLiteral(R"(<interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
</interface>)");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("RegisterStatusNotifierItem")) return false;
        {
            std::lock_guard lock(mutex_);
            registered_.append(message.arguments().value(0).toString());
        }
        connection.send(message.createReply());
        return true;
    }

private:
    QDBusConnection bus_;
    mutable std::mutex mutex_;
    QStringList registered_;
};

}  // namespace quorbit::test
