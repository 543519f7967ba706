#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

#include "application/ports/SessionEventSource.h"

namespace quorbit {

// Sleep, screen lock and session switches from logind on the system bus (the manager's
// PrepareForSleep, the session's Lock signal, its LockedHint and Active properties) and from
// the screen saver on the session bus (ActiveChanged). Without logind it logs one line and
// reports none of logind's events. PrepareForSleep is the manager's, so it is heard also where
// logind names no session of this program. While sleep is to be delayed it holds a logind
// "delay" inhibitor for sleep, lets it go once the handler has taken willSleep, and takes it
// again on waking. GUI thread only.
class LogindSessionEventSource final : public QObject, public SessionEventSource {
    Q_OBJECT

public:
    // The system's and the session's buses, reached on the turn of the event loop after
    // watch(): their round trips do not hold up the start.
    explicit LogindSessionEventSource(QObject* parent = nullptr);
    // Private buses, watched at once (tests).
    LogindSessionEventSource(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent = nullptr);
    ~LogindSessionEventSource() override;

    void watch(Handler handler) override;
    void setDelaysSleep(bool delays) override;

private slots:
    void onPrepareForSleep(bool starting);
    void onInhibitorTaken(const QDBusMessage& reply);
    void onInhibitRefused(const QDBusError& error);
    void onSessionLock();
    void onSessionUnlock();
    void onSessionPropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                    const QStringList& invalidated);
    void onScreenSaverActiveChanged(bool active);

private:
    void subscribe();
    bool watchSleep();
    bool watchSession();
    QString sessionPath() const;
    // Takes the inhibitor or lets it go, as the setting and the state of sleep want it.
    void holdSleepAsWanted();
    void letSleepGo();
    void reportScreenLocked();
    void report(Event event) const;

    std::optional<QDBusConnection> systemBus_;
    std::optional<QDBusConnection> sessionBus_;
    Handler handler_;
    // One lock of the screen can arrive as a signal, a property and the screen saver; it is
    // reported once, until the screen is unlocked again.
    bool screenLocked_ = false;
    bool delaysSleep_ = false;
    bool watchingSleep_ = false;
    // Between PrepareForSleep(true) and PrepareForSleep(false).
    bool asleep_ = false;
    bool inhibitAsked_ = false;
    // Our own descriptor of logind's inhibitor: closing it lets the sleep go on.
    int inhibitor_ = -1;
};

}  // namespace quorbit
