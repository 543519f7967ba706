/*
 * Turns logind and screen saver D-Bus signals into session events for one handler. Sleep and wake
 * come from the manager's PrepareForSleep signal. Screen locks come from the session's Lock
 * signal, its LockedHint property or any ActiveChanged signal on the screen saver interface, and a
 * switch away comes from Active turning false. watch stores the handler and subscribes, either at
 * once with injected buses or on the next event loop turn with the system and session buses. While
 * sleep delaying is wanted and sleep is watched, a logind delay inhibitor is held as a duplicated
 * descriptor. Closing that descriptor lets sleep proceed.
 */
#include "infrastructure/desktop/LogindSessionEventSource.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QLoggingCategory>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include "config/LogCategoryNames.h"

namespace quorbit {
namespace {

// Info messages are on by default, so the notes about a reduced watch reach the log.
Q_LOGGING_CATEGORY(sessionLog, LogCategoryNames::session, QtInfoMsg)

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString screenSaverInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// This limits both the blocking GetSession call and the asynchronous Inhibit request.
constexpr int callTimeoutMs = 2000;

}  // namespace

LogindSessionEventSource::LogindSessionEventSource(QObject* parent) : QObject(parent) {}

LogindSessionEventSource::LogindSessionEventSource(QDBusConnection systemBus, QDBusConnection sessionBus,
                                                   QObject* parent)
    : QObject(parent), systemBus_(std::move(systemBus)), sessionBus_(std::move(sessionBus)) {}

// Any held inhibitor is closed so logind stops waiting on it.
LogindSessionEventSource::~LogindSessionEventSource() { letSleepGo(); }

void LogindSessionEventSource::watch(Handler handler) {
    handler_ = std::move(handler);
    // Buses given to the constructor are used at once; otherwise both are fetched and subscribed
    // on the next event loop turn, after watch returns.
    if (systemBus_) {
        subscribe();
        return;
    }
    QTimer::singleShot(0, this, [this] {
        systemBus_ = QDBusConnection::systemBus();
        sessionBus_ = QDBusConnection::sessionBus();
        subscribe();
    });
}

void LogindSessionEventSource::setDelaysSleep(bool delays) {
    // This takes or drops the inhibitor now; before sleep is watched, the wish is only stored, and
    // watchSleep acts on it.
    delaysSleep_ = delays;
    holdSleepAsWanted();
}

void LogindSessionEventSource::subscribe() {
    // A failed sleep watch skips the session watch, and each case logs once what still works.
    if (!watchSleep()) {
        qCInfo(sessionLog) << "logind is not reachable; sleep and session switches will not lock the vault";
    } else if (!watchSession()) {
        qCInfo(sessionLog) << "logind names no session of this program; sleep locks the vault, but a lock of the"
                              " session or a switch away from it does not";
    }
    // The screen saver signal does not depend on logind, so it is watched even when logind is
    // unreachable.
    if (sessionBus_->isConnected()) {
        // Any screen saver of the session may send it, so no sender is named.
        sessionBus_->connect(QString(), QString(), screenSaverInterface, QStringLiteral("ActiveChanged"), this,
                             SLOT(onScreenSaverActiveChanged(bool)));
    }
}

bool LogindSessionEventSource::watchSleep() {
    if (!systemBus_->isConnected()) return false;
    systemBus_->connect(logindService, logindPath, managerInterface, QStringLiteral("PrepareForSleep"), this,
                        SLOT(onPrepareForSleep(bool)));
    // This is set before holdSleepAsWanted runs, since that takes no inhibitor while sleep is
    // unwatched.
    watchingSleep_ = true;
    holdSleepAsWanted();
    return true;
}

bool LogindSessionEventSource::watchSession() {
    // An empty path means logind named no session, so no session signals are connected.
    const QString session = sessionPath();
    if (session.isEmpty()) return false;
    systemBus_->connect(logindService, session, sessionInterface, QStringLiteral("Lock"), this, SLOT(onSessionLock()));
    systemBus_->connect(logindService, session, sessionInterface, QStringLiteral("Unlock"), this,
                        SLOT(onSessionUnlock()));
    systemBus_->connect(logindService, session, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                        SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList)));
    return true;
}

// The session of $XDG_SESSION_ID, else the one logind finds for this process ("auto").
QString LogindSessionEventSource::sessionPath() const {
    QString id = qEnvironmentVariable("XDG_SESSION_ID");
    if (id.isEmpty()) id = QStringLiteral("auto");
    QDBusMessage call =
        QDBusMessage::createMethodCall(logindService, logindPath, managerInterface, QStringLiteral("GetSession"));
    call << id;
    // The call blocks for up to callTimeoutMs; an error reply, a timeout or a reply without
    // arguments gives an empty path.
    const QDBusMessage reply = systemBus_->call(call, QDBus::Block, callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().constFirst().value<QDBusObjectPath>().path();
}

// Asked without waiting: logind's answer comes back through the event loop.
void LogindSessionEventSource::holdSleepAsWanted() {
    // When delaying is not wanted, sleep is unwatched or a sleep is under way, the inhibitor is
    // dropped and no new one is asked for until waking.
    if (!delaysSleep_ || !watchingSleep_ || asleep_) {
        letSleepGo();
        return;
    }
    // Only one inhibitor is held or asked for at a time; without inhibitAsked_, a second call
    // before logind answers would request a second inhibitor.
    if (inhibitor_ >= 0 || inhibitAsked_) return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(logindService, logindPath, managerInterface, QStringLiteral("Inhibit"));
    // In delay mode, logind postpones sleep until the descriptor closes or its delay limit passes.
    call << QStringLiteral("sleep") << QStringLiteral("Quorbit") << QStringLiteral("Lock the vault before sleep")
         << QStringLiteral("delay");
    // This stays false when the call could not be sent, so a later setting change or wake asks
    // again.
    inhibitAsked_ = systemBus_->callWithCallback(call, this, SLOT(onInhibitorTaken(QDBusMessage)),
                                                 SLOT(onInhibitRefused(QDBusError)), callTimeoutMs);
}

void LogindSessionEventSource::letSleepGo() {
    // A negative value means no inhibitor is held, so a second call does nothing.
    if (inhibitor_ < 0) return;
    ::close(inhibitor_);
    inhibitor_ = -1;
}

// Qt's copy of the descriptor closes with the reply; ours is the one that holds the inhibitor.
void LogindSessionEventSource::onInhibitorTaken(const QDBusMessage& reply) {
    inhibitAsked_ = false;
    const auto inhibitor = reply.arguments().value(0).value<QDBusUnixFileDescriptor>();
    // F_DUPFD_CLOEXEC gives a descriptor of our own that child processes do not inherit; a failed
    // duplicate leaves it negative.
    if (inhibitor.isValid()) inhibitor_ = ::fcntl(inhibitor.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    if (inhibitor_ < 0) {
        qCInfo(sessionLog) << "logind gave no sleep inhibitor; the vault may lock only after waking";
        return;
    }
    // The setting or a sleep may have come while logind answered.
    holdSleepAsWanted();
}

void LogindSessionEventSource::onInhibitRefused(const QDBusError& error) {
    // Clearing the flag lets the next setting change or wake ask again.
    inhibitAsked_ = false;
    qCInfo(sessionLog) << "logind refused a sleep inhibitor (" << error.message()
                       << "); the vault may lock only after waking";
}

void LogindSessionEventSource::onPrepareForSleep(bool starting) {
    // While asleep_ is true, holdSleepAsWanted drops the inhibitor; on waking it takes a new one
    // if delaying is still wanted.
    asleep_ = starting;
    // The handler locks before it returns, so the inhibitor goes only after the lock.
    report(starting ? Event::willSleep : Event::woke);
    holdSleepAsWanted();
}

void LogindSessionEventSource::onSessionLock() { reportScreenLocked(); }

// An unlock only re-arms the lock report; no event is sent for it.
void LogindSessionEventSource::onSessionUnlock() { screenLocked_ = false; }

void LogindSessionEventSource::onSessionPropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                                          const QStringList&) {
    // PropertiesChanged comes for every interface of the session object, and only Session's
    // properties count here.
    if (interfaceName != sessionInterface) return;
    // LockedHint true goes through the same single report as the Lock signal, and false re-arms
    // it.
    if (const auto locked = changed.find(QStringLiteral("LockedHint")); locked != changed.end()) {
        if (locked->toBool()) {
            reportScreenLocked();
        } else {
            screenLocked_ = false;
        }
    }
    // Active turning false, as on a switch to another session, is reported each time; becoming
    // active again sends nothing.
    if (const auto active = changed.find(QStringLiteral("Active")); active != changed.end() && !active->toBool()) {
        report(Event::sessionResignedActive);
    }
}

void LogindSessionEventSource::onScreenSaverActiveChanged(bool active) {
    if (active) {
        reportScreenLocked();
    } else {
        screenLocked_ = false;
    }
}

void LogindSessionEventSource::reportScreenLocked() {
    // The Lock signal, LockedHint and the screen saver may all fire for one lock; only the first
    // is reported until an unlock clears the flag.
    if (screenLocked_) return;
    screenLocked_ = true;
    report(Event::screenLocked);
}

void LogindSessionEventSource::report(Event event) const {
    // Events that come before watch, or while the handler is empty, are dropped.
    if (handler_) handler_(event);
}

}  // namespace quorbit
