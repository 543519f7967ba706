/*
 * Runs a KeePassXC process as the Secret Service provider for tests, on the bus and display given
 * to the constructor. start builds everything in a temporary home. It imports an XML database into
 * db.kdbx, writes a settings file, then launches the program with a rewritten environment and
 * feeds it the password on standard input. lock and unlock call the program's main-window D-Bus
 * interface. Each state change is then confirmed by polling the Locked property of the default
 * collection over one shared named connection, which the destructor drops.
 */
#include "KeePassXcService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

namespace quorbit::test {
namespace {

// The same password sets the database key in makeDatabase, opens the database in start and unlocks
// it again in unlock.
constexpr const char* password = "quorbit-test";
constexpr const char* connectionName = "keepassxc-control";
// The exposed group is named in the database's metadata by its UUID in braces; the XML gives
// the same UUID in Base64.
constexpr const char* databaseXml =
    R"(<?xml version="1.0" encoding="utf-8" standalone="yes"?>
<KeePassFile><Meta><Generator>quorbit-test</Generator><DatabaseName>quorbit-test</DatabaseName>
<CustomData><Item><Key>FDO_SECRETS_EXPOSED_GROUP</Key><Value>{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}</Value></Item>
</CustomData></Meta><Root><Group><UUID>Dx4tPEtaaXiHlqW0w9Lh8A==</UUID><Name>Root</Name></Group></Root></KeePassFile>
)";
// Written to config/keepassxc/keepassxc.ini, where the program finds it because start points
// XDG_CONFIG_HOME at the config folder.
constexpr const char* settings = "[General]\nSingleInstance=false\nConfigVersion=2\n[GUI]\nCheckForUpdates=false\n"
                                 "[FdoSecrets]\nEnabled=true\nConfirmAccessItem=false\n";

// True only if the file opened and every byte of text, its terminating zero excluded, was written.
bool writeFile(const QString& path, const char* text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == qint64(qstrlen(text));
}

}  // namespace

KeePassXcService::KeePassXcService(QString busAddress, QString display)
    : busAddress_(std::move(busAddress)), display_(std::move(display)) {}

// Asks the process to end first and allows it five seconds before killing it, so a hung process
// cannot hold up the test's end.
KeePassXcService::~KeePassXcService() {
    process_.terminate();
    if (!process_.waitForFinished(5'000)) {
        process_.kill();
        process_.waitForFinished();
    }
    QDBusConnection::disconnectFromBus(connectionName);
}

// The key derivation is made as cheap as the tool allows, so that opening costs little.
bool KeePassXcService::makeDatabase() {
    if (!writeFile(home_.filePath("db.xml"), databaseXml)) return false;
    // keepassxc-cli is sent the password twice on standard input, for the new password and its
    // confirmation, and then end of input. The import fails if it takes over 30 seconds or exits
    // nonzero.
    QProcess import;
    import.start("keepassxc-cli", {"import", "--quiet", "--set-password", "--decryption-time", "100",
                                   home_.filePath("db.xml"), home_.filePath("db.kdbx")});
    import.write(QByteArray(password) + "\n" + password + "\n");
    import.closeWriteChannel();
    return import.waitForFinished(30'000) && import.exitCode() == 0;
}

bool KeePassXcService::start() {
    if (!home_.isValid() || !makeDatabase() || !QDir(home_.path()).mkpath("config/keepassxc") ||
        !writeFile(home_.filePath("config/keepassxc/keepassxc.ini"), settings)) {
        return false;
    }
    // The home and XDG folders are all moved into the temporary home, so the program's config,
    // data and cache stay inside it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home_.path());
    environment.insert("XDG_CONFIG_HOME", home_.filePath("config"));
    environment.insert("XDG_DATA_HOME", home_.filePath("data"));
    environment.insert("XDG_CACHE_HOME", home_.filePath("cache"));
    environment.insert("XDG_RUNTIME_DIR", home_.path());
    environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress_);
    environment.insert("DISPLAY", display_);
    environment.insert("QT_QPA_PLATFORM", display_.isEmpty() ? "offscreen" : "xcb");
    // Sanitizer settings of the test run are not KeePassXC's.
    environment.remove("LD_PRELOAD");
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    // With --pw-stdin the program reads the password from standard input; the channel is closed
    // after one line so that read ends.
    process_.start("keepassxc", {"--pw-stdin", home_.filePath("db.kdbx")});
    if (!process_.waitForStarted()) return false;
    process_.write(QByteArray(password) + "\n");
    process_.waitForBytesWritten();
    process_.closeWriteChannel();
    // It takes the bus name before it has opened the database.
    return waitUntilLocked(false);
}

bool KeePassXcService::lock() { return callMainWindow("lockAllDatabases", {}) && waitUntilLocked(true); }

bool KeePassXcService::unlock() {
    return callMainWindow("openDatabase", {home_.filePath("db.kdbx"), QString(password)}) && waitUntilLocked(false);
}

// Returns false when the question goes unanswered: an error reply, a two-second timeout, or no
// arguments. In that case locked is left untouched. Get returns the value wrapped in a D-Bus
// variant, which is unwrapped before the bool conversion.
bool KeePassXcService::collectionLocked(bool& locked) const {
    QDBusMessage get = QDBusMessage::createMethodCall("org.freedesktop.secrets",
                                                      "/org/freedesktop/secrets/aliases/default",
                                                      "org.freedesktop.DBus.Properties", "Get");
    get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    const QDBusMessage reply =
        QDBusConnection::connectToBus(busAddress_, connectionName).call(get, QDBus::Block, 2'000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    locked = reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
    return true;
}

// Polls up to 150 times, 100 ms apart, so it gives up after about 15 seconds. It stops at once if
// the process is no longer running.
bool KeePassXcService::waitUntilLocked(bool wanted) const {
    for (int attempt = 0; attempt < 150; ++attempt) {
        // Starts as the opposite of wanted so a failed query never passes for the wanted state.
        bool locked = !wanted;
        if (process_.state() != QProcess::Running) return false;
        if (collectionLocked(locked) && locked == wanted) return true;
        QThread::msleep(100);
    }
    return false;
}

// True only for a normal reply within ten seconds; an error reply or timeout gives false.
bool KeePassXcService::callMainWindow(const QString& method, const QVariantList& arguments) const {
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.secrets", "/keepassxc",
                                                       "org.keepassxc.KeePassXC.MainWindow", method);
    call.setArguments(arguments);
    return QDBusConnection::connectToBus(busAddress_, connectionName).call(call, QDBus::Block, 10'000).type() ==
           QDBusMessage::ReplyMessage;
}

}  // namespace quorbit::test
