/*
 * Starts and kills a gnome-keyring-daemon test process, judging both by whether
 * org.freedesktop.secrets is registered on the session bus.
 */
#include "KeyringDaemon.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QThread>

namespace quorbit::test {
namespace {

bool secretServiceOnBus() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.secrets").value();
}

// Polls up to 100 times, 100 ms apart (about ten seconds), until the name's presence matches
// wanted.
bool waitUntilOnBus(bool wanted) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (secretServiceOnBus() == wanted) return true;
        QThread::msleep(100);
    }
    return false;
}

}  // namespace

KeyringDaemon::~KeyringDaemon() { kill(); }

bool KeyringDaemon::start(LoginKeyring login) {
    QStringList arguments{"--foreground", "--components=secrets"};
    // With --unlock the daemon reads the login keyring's password from standard input.
    if (login == LoginKeyring::unlocked) arguments.append("--unlock");
    process_.start("gnome-keyring-daemon", arguments);
    if (!process_.waitForStarted()) return false;
    // The password goes out now: nothing runs an event loop that would write it later.
    if (login == LoginKeyring::unlocked) {
        process_.write("quorbit-test");
        process_.waitForBytesWritten();
    }
    process_.closeWriteChannel();
    return waitUntilOnBus(true);
}

void KeyringDaemon::kill() {
    // Returns early for a daemon never started or already gone, so the destructor can call this
    // unconditionally.
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished();
    waitUntilOnBus(false);
}

}  // namespace quorbit::test
