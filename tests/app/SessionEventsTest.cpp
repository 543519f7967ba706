/*
 * Runs LogindSessionEventSource against a logind mock on a private D-Bus and checks that the view
 * model locks on the session's events, and that the sleep delay inhibitor is held, let go and
 * taken again in the right order. MockLogind is made once per test suite and shared through a
 * static pointer. Each test's SetUp points the fixture's sessionEventSource at a fresh source on
 * that bus, then builds, starts and unlocks the view model. The test then drives logind by mock
 * calls or raw signals and waits for the lock. A last test gives the source a bus that cannot be
 * reached.
 */
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QTest>

#include <memory>
#include <optional>

#include "infrastructure/desktop/LogindSessionEventSource.h"
#include "ui/viewmodel/ViewModelFixture.h"

namespace quorbit::test {
namespace {

const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString login1Path = QStringLiteral("/org/freedesktop/login1");
// c7 matches both the session the mock adds and the XDG_SESSION_ID that SetUp sets.
const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/c7");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");

// A private bus that stands in for the system bus, with python-dbusmock's logind on it and one
// session ("c7") that is ours through $XDG_SESSION_ID; or, for a program started outside any
// session, none that logind will name as ours.
class MockLogind {
public:
    enum class OwnSession { found, missing };

    // Every step that can fail returns early and leaves ready_ false, so SetUp reports a broken
    // mock at once instead of each test timing out. dbus-daemon prints its address as its first
    // line of output, which is why the constructor waits for output before reading a line.
    explicit MockLogind(OwnSession ownSession = OwnSession::found) {
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!bus_.waitForReadyRead(10000)) return;
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The mock is told to use the session bus, but that address is the private daemon's, so
        // neither real bus is touched.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        logind_.setProcessEnvironment(environment);
        logind_.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"),
                       QStringLiteral("--template"), QStringLiteral("logind")});
        QDBusConnection bus = connection(QStringLiteral("test-driver"));
        // Calls made before the mock owns the login1 name would fail, so the seat, the user and
        // the session are added only once the name is registered, within 10 s.
        if (!QTest::qWaitFor([&] { return bus.interface()->isServiceRegistered(login1).value(); }, 10000)) return;
        call(login1Path, QStringLiteral("AddSeat"), {QStringLiteral("seat0")});
        call(login1Path, QStringLiteral("AddUser"), {1000u, QStringLiteral("owner"), true});
        call(login1Path, QStringLiteral("AddSession"),
             {QStringLiteral("c7"), QStringLiteral("seat0"), 1000u, QStringLiteral("owner"), true});
        // With OwnSession::missing, GetSession is replaced by a method that always raises
        // NoSessionForPID, the way logind answers for a process outside any session.
        if (ownSession == OwnSession::missing &&
            !call(login1Path, QStringLiteral("AddMethod"),
                  {managerInterface, QStringLiteral("GetSession"), QStringLiteral("s"), QStringLiteral("o"),
                   QStringLiteral("raise dbus.exceptions.DBusException('no session for this process', "
                                  "name='org.freedesktop.login1.NoSessionForPID')")}))
            return;
        ready_ = true;
    }
    // Both child processes are killed and waited for, so neither outlives the suite.
    ~MockLogind() {
        logind_.kill();
        logind_.waitForFinished();
        bus_.kill();
        bus_.waitForFinished();
    }

    bool ready() const { return ready_; }
    // Each name opens its own connection, so the source's two connections, the test driver and the
    // screen-saver sender are separate peers on the one bus.
    QDBusConnection connection(const QString& name) const { return QDBusConnection::connectToBus(address_, name); }

    // True only for a method reply; an error reply or no answer gives false. The interface
    // defaults to the mock's control interface.
    bool call(const QString& path, const QString& method, const QVariantList& arguments,
              const QString& interface = mockInterface) const {
        QDBusMessage message = QDBusMessage::createMethodCall(login1, path, interface, method);
        message.setArguments(arguments);
        return connection(QStringLiteral("test-driver")).call(message).type() == QDBusMessage::ReplyMessage;
    }

    // Emits the manager's PrepareForSleep with starting as its one boolean: true before sleep,
    // false on waking.
    bool emitPrepareForSleep(bool starting) const {
        return call(login1Path, QStringLiteral("EmitSignal"),
                    {managerInterface, QStringLiteral("PrepareForSleep"), QStringLiteral("b"), QVariantList{starting}});
    }

    // How many of Quorbit's delay inhibitors for sleep logind holds now; -1 when it does not say.
    int sleepInhibitors() const {
        // ListInhibitors answers with an array of (what, who, why, mode, uid, pid) structures.
        // Only delay-mode sleep inhibitors with Quorbit's who and why strings are counted, so
        // inhibitors of other programs do not disturb the count.
        const QDBusMessage reply = connection(QStringLiteral("test-driver"))
                                       .call(QDBusMessage::createMethodCall(login1, login1Path, managerInterface,
                                                                            QStringLiteral("ListInhibitors")));
        if (reply.type() != QDBusMessage::ReplyMessage) return -1;
        const auto inhibitors = reply.arguments().constFirst().value<QDBusArgument>();
        int count = 0;
        inhibitors.beginArray();
        while (!inhibitors.atEnd()) {
            QString what, who, why, mode;
            uint uid = 0, pid = 0;
            inhibitors.beginStructure();
            inhibitors >> what >> who >> why >> mode >> uid >> pid;
            inhibitors.endStructure();
            if (what == QLatin1String("sleep") && who == QLatin1String("Quorbit") &&
                why == QLatin1String("Lock the vault before sleep") && mode == QLatin1String("delay"))
                ++count;
        }
        inhibitors.endArray();
        return count;
    }

private:
    QProcess bus_;
    QProcess logind_;
    QString address_;
    bool ready_ = false;
};

class SessionEventsTest : public ViewModelFixture {
protected:
    // XDG_SESSION_ID is set before the source is built, and both of the source's connections go to
    // the private bus. The lock-on-sleep setting must start on, since the inhibitor tests expect
    // one to be held from the start.
    void SetUp() override {
        ASSERT_TRUE(logind->ready()) << "the mock logind did not come up";
        qputenv("XDG_SESSION_ID", "c7");
        source.emplace(logind->connection(QStringLiteral("as-system")),
                       logind->connection(QStringLiteral("as-session")));
        sessionEventSource = &*source;
        ASSERT_TRUE(settingsStore.loadSettings().lockOnSleepOrScreenLock);
        makeViewModel();
        run(viewModel->start());
        run(viewModel->unlock());
        ASSERT_TRUE(viewModel->isUnlocked());
    }
    // The view model is reset here so it does not outlive source, which sessionEventSource points
    // into and which is destroyed with this class's members, before the base fixture's.
    void TearDown() override {
        viewModel.reset();
        qunsetenv("XDG_SESSION_ID");
    }

    // Polls for up to 5 s, because the lock arrives asynchronously over the bus.
    bool locksTheViewModel() const {
        return QTest::qWaitFor([&] { return !viewModel->isUnlocked(); }, 5000);
    }

    static bool logindHolds(int inhibitors) {
        return QTest::qWaitFor([&] { return logind->sleepInhibitors() == inhibitors; }, 5000);
    }

    // A whole sleep: the inhibitor is held while awake, still held when the vault locks and the
    // copied code goes, let go after that, and taken again on waking.
    void expectSleepWaitsForTheLock() {
        // heldAtLock is taken at the first lock-state change that shows the model locked, and
        // heldAtClearing when the clipboard is cleared. Both must still see one inhibitor; only
        // after both does the count drop to 0.
        ASSERT_TRUE(logindHolds(1)) << "no sleep inhibitor was taken";
        std::optional<int> heldAtLock;
        std::optional<int> heldAtClearing;
        QObject::connect(viewModel.get(), &QuorbitViewModel::lockStateChanged, viewModel.get(), [&] {
            if (!viewModel->isUnlocked() && !heldAtLock) heldAtLock = logind->sleepInhibitors();
        });
        clipboard.whenClearedNow = [&] { heldAtClearing = logind->sleepInhibitors(); };

        ASSERT_TRUE(logind->emitPrepareForSleep(true));
        ASSERT_TRUE(locksTheViewModel());
        EXPECT_EQ(heldAtLock, 1) << "the inhibitor was let go before the lock";
        EXPECT_EQ(heldAtClearing, 1) << "the inhibitor was let go before the copied code was cleared";
        EXPECT_TRUE(logindHolds(0)) << "the inhibitor outlived the lock";

        ASSERT_TRUE(logind->emitPrepareForSleep(false));
        EXPECT_TRUE(logindHolds(1)) << "no inhibitor was taken again after waking";
    }

    // One mock serves the whole suite. logind is static so that a derived suite can replace it
    // with a mock set up differently.
    static void SetUpTestSuite() { logind = std::make_unique<MockLogind>(); }
    static void TearDownTestSuite() { logind.reset(); }

    static inline std::unique_ptr<MockLogind> logind;
    std::optional<LogindSessionEventSource> source;
};

TEST_F(SessionEventsTest, SleepWaitsForTheLock) { expectSleepWaitsForTheLock(); }

// Turning the setting off lets the inhibitor go, and a sleep and wake with the setting off must
// not take one again. The fixed 300 ms wait gives a wrong inhibitor time to appear, since waiting
// for 0 would pass at once.
TEST_F(SessionEventsTest, TheInhibitorIsHeldOnlyWhileTheSettingIsOn) {
    ASSERT_TRUE(logindHolds(1));
    AppSettings settings = viewModel->settings();
    settings.lockOnSleepOrScreenLock = false;
    viewModel->setSettings(settings);
    EXPECT_TRUE(logindHolds(0));

    ASSERT_TRUE(logind->emitPrepareForSleep(true));
    ASSERT_TRUE(logind->emitPrepareForSleep(false));
    QTest::qWait(300);
    EXPECT_EQ(logind->sleepInhibitors(), 0) << "waking took an inhibitor with the setting off";

    settings.lockOnSleepOrScreenLock = true;
    viewModel->setSettings(settings);
    EXPECT_TRUE(logindHolds(1));
}

// The session at sessionPath is the one named by XDG_SESSION_ID, so a lock of that session reaches
// the source.
TEST_F(SessionEventsTest, TheSessionsLockSignalLocks) {
    ASSERT_TRUE(
        logind->call(sessionPath, QStringLiteral("Lock"), {}, QStringLiteral("org.freedesktop.login1.Session")));
    EXPECT_TRUE(locksTheViewModel());
}

// Setting the session's Active property to false stands for the user switching away, and that must
// lock.
TEST_F(SessionEventsTest, LosingTheActiveSessionLocks) {
    ASSERT_TRUE(logind->call(
        sessionPath, QStringLiteral("UpdateProperties"),
        {QStringLiteral("org.freedesktop.login1.Session"), QVariantMap{{QStringLiteral("Active"), false}}}));
    EXPECT_TRUE(locksTheViewModel());
}

// The waking half of PrepareForSleep alone must not lock; the 300 ms wait gives a wrong lock time
// to arrive.
TEST_F(SessionEventsTest, WakingUpDoesNotLock) {
    ASSERT_TRUE(logind->emitPrepareForSleep(false));
    QTest::qWait(300);
    EXPECT_TRUE(viewModel->isUnlocked());
}

// ActiveChanged(true) is sent as a broadcast from a connection of its own on the same bus, with no
// service behind it.
TEST_F(SessionEventsTest, TheScreenSaverStartingLocks) {
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                     QStringLiteral("org.freedesktop.ScreenSaver"),
                                                     QStringLiteral("ActiveChanged"));
    signal << true;
    ASSERT_TRUE(logind->connection(QStringLiteral("screen-saver")).send(signal));
    EXPECT_TRUE(locksTheViewModel());
}

// PrepareForSleep is the manager's: a program that logind places in no session of its own (one
// started outside a login session) still hears it and holds sleep for its lock.
class SessionEventsWithoutOwnSessionTest : public SessionEventsTest {
protected:
    // Only the suite's mock differs; every fixture step, including XDG_SESSION_ID, stays the same,
    // so the source has to cope with GetSession failing.
    static void SetUpTestSuite() { logind = std::make_unique<MockLogind>(MockLogind::OwnSession::missing); }
};

TEST_F(SessionEventsWithoutOwnSessionTest, SleepWaitsForTheLock) { expectSleepWaitsForTheLock(); }

// Both connections point at a socket path that does not exist, and watching must report no event
// within 100 ms.
TEST(SessionEventsWithoutLogindTest, ReportsNothing) {
    QDBusConnection nowhere =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"), QStringLiteral("nowhere"));
    LogindSessionEventSource source(nowhere, nowhere);
    int events = 0;
    source.watch([&](SessionEventSource::Event) { ++events; });
    QTest::qWait(100);
    EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace quorbit::test
