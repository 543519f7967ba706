/*
 * Tests KGlobalAccelShortcutService against a fake kglobalaccel daemon. The fake runs on a second
 * session-bus connection that claims the daemon's service name, so the service's D-Bus calls reach
 * it as they would reach the real daemon. start() builds a new service whose callbacks append to
 * the fixture's action, failure and confirmation records. registerPass makes one registration pass
 * and waits for one more failure or confirmation. The fake's per-action state outlives each
 * service, so tests can edit it between passes and call start() again to act as a restart.
 */
#include "infrastructure/desktop/KGlobalAccelShortcutService.h"

#include "application/ports/GlobalHotKeyRegistrationError.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorbit {
namespace {

using Action = KeyboardShortcutAction;
using Modifier = KeyboardShortcutModifier;

// The fake claims this name in SetUp; once it is dropped, isOffered reports false and a pass is
// refused.
const QString kService = QStringLiteral("org.kde.kglobalaccel");

// Qt's key combinations in their integer form, as KDE stores them.
constexpr int ctrlAltSpace = (Qt::ControlModifier | Qt::AltModifier | Qt::Key_Space).toCombined();
constexpr int ctrlAltC = (Qt::ControlModifier | Qt::AltModifier | Qt::Key_C).toCombined();
// Expected for key 49 with shift and option, since option becomes Alt and command becomes Control,
// as the default pass shows.
constexpr int shiftAltSpace = (Qt::ShiftModifier | Qt::AltModifier | Qt::Key_Space).toCombined();
// The service never sends this; a test writes it into the fake as keys the user picked in the
// desktop's settings.
constexpr int metaX = (Qt::MetaModifier | Qt::Key_X).toCombined();

// The display name follows the key code: 49 gives "Space" and any other code gives "C", which fits
// the only two codes these tests use, 49 and 8.
KeyboardShortcut shortcut(std::uint32_t keyCode, std::vector<Modifier> modifiers) {
    return {keyCode, keyCode == 49 ? "Space" : "C", std::move(modifiers), true};
}

// KGlobalAccel's service as KDE's daemon keeps it: actions of components made by doRegister,
// fresh until their keys are first set; keys kept from an earlier run (the desktop's settings
// file) win over the ones sent unless the call says NoAutoloading; keys another shortcut holds
// are left out of the answer. Presses come from the component's object.
class FakeKGlobalAccel : public QDBusVirtualObject {
public:
    // keys are what the action is bound to and what setShortcut answers with; defaults change only
    // on calls with flag bit 1; fresh stays true until the first call without that bit; present
    // follows bit 2, and setInactive clears it.
    struct Action {
        QList<int> keys;
        QList<int> defaults;
        bool fresh = true;
        bool present = false;
    };

    // When false, every call is swallowed without a reply, which is how the "no answer" case is
    // made.
    bool answers = true;
    // Combinations held by another shortcut; they are dropped from the keys the fake stores and
    // answers with.
    std::set<int> taken;
    // try_emplace in doRegister never resets an entry, and start() does not clear this map, so
    // keys set in one run are still there in the next.
    std::map<std::pair<QString, QString>, Action> actions;  // (component, action)
    std::set<QString> componentTitles;

    QString introspect(const QString&) const override { return {}; }

    // The first argument is a string list of at least four entries: component, action and, at
    // index 2, the component's title. Unknown members and calls for unregistered actions are
    // declined by returning false.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning true without sending a reply leaves the caller waiting until its own timeout.
        if (!answers) return true;
        const QStringList id = message.arguments().value(0).toStringList();
        if (id.size() < 4) return false;
        const std::pair key{id.at(0), id.at(1)};
        if (message.member() == QLatin1String("doRegister")) {
            actions.try_emplace(key);
            componentTitles.insert(id.at(2));
            connection.send(message.createReply());
            return true;
        }
        const auto found = actions.find(key);
        // setInactive or setShortcut for an action that doRegister never created is declined.
        if (found == actions.end()) return false;
        Action& action = found->second;
        if (message.member() == QLatin1String("setInactive")) {
            action.present = false;
            connection.send(message.createReply());
            return true;
        }
        if (message.member() != QLatin1String("setShortcut")) return false;
        const QList<int> keys = qdbus_cast<QList<int>>(message.arguments().at(1));
        const uint flags = message.arguments().at(2).toUInt();
        // Bit 1 records defaults only, leaving keys, present and fresh as they were.
        if ((flags & 1U) != 0) {
            action.defaults = keys;
        } else {
            // A setShortcut without bit 2, or a setInactive call, leaves present false; the
            // restart test checks this for copy-code once it drops out of a pass.
            action.present = (flags & 2U) != 0;
            // Stored keys win unless the action is fresh or bit 4 is set. In the restart test,
            // metaX survives a pass that sends ctrlAltSpace, while a later pass must yield
            // shiftAltSpace, so that pass has to carry bit 4.
            if (action.fresh || (flags & 4U) != 0) {
                action.keys.clear();
                // With taken = {ctrlAltC}, copy-code is stored with no keys at all, which the
                // service must report as noKeys(copyCode).
                for (const int combination : keys) {
                    if (!taken.contains(combination)) action.keys << combination;
                }
                action.fresh = false;
            }
        }
        // A defaults call echoes the keys it sent; any other call answers with the keys actually
        // stored after filtering, so the service can see what was left out.
        connection.send(message.createReply(QVariant::fromValue((flags & 1U) != 0 ? keys : action.keys)));
        return true;
    }

    // Looks actions up under the "quorbit" component; at() throws std::out_of_range if the action
    // was never registered.
    Action& action(const char* id) { return actions.at({QStringLiteral("quorbit"), QString::fromLatin1(id)}); }

    // Emits globalShortcutPressed from the object path of the named component. The service has to
    // tell components apart, because one test presses under "kwin".
    static void press(const QDBusConnection& connection, const QString& component, const QString& id) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/component/") + component,
                                                         QStringLiteral("org.kde.kglobalaccel.Component"),
                                                         QStringLiteral("globalShortcutPressed"));
        signal << component << id << qlonglong(1);
        connection.send(signal);
    }
};

class KGlobalAccelShortcutServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP inside SetUp skips the test body as well.
        if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "needs a session bus";
        // Registering on a connection of its own lets the fake and the service exchange messages
        // across the bus, as two processes would.
        ASSERT_TRUE(daemonBus_.registerVirtualObject(QStringLiteral("/kglobalaccel"), &daemon_));
        ASSERT_TRUE(daemonBus_.registerService(kService));
        start();
    }

    void TearDown() override {
        service_.reset();
        daemonBus_.unregisterObject(QStringLiteral("/kglobalaccel"));
        daemonBus_.unregisterService(kService);
        // connectToBus returns an existing connection of the same name, so disconnecting here lets
        // the next test's fixture open a new one.
        QDBusConnection::disconnectFromBus(daemonBus_.name());
    }

    // A run of the program: a service of its own on the same bus.
    void start() {
        // The old service is destroyed before the new one is built, while daemon_ keeps its state,
        // so a second call to start() acts like a program restart.
        service_.reset();
        service_.emplace([] { return AppLanguage::english; }, QDBusConnection::sessionBus(),
                         std::chrono::milliseconds(300));
        service_->setOnAction([this](Action action) { actions_.push_back(action); });
        service_->setOnFailure([this](const GlobalHotKeyRegistrationError& error) { failures_.push_back(error); });
        service_->setOnConfirmed([this] { ++confirmations_; });
    }

    // One registration pass, as HotKeyRegistration makes it; true once the service answered it.
    bool registerPass(const std::vector<std::pair<KeyboardShortcut, Action>>& shortcuts) {
        // A pass counts as answered when failures plus confirmations grow past this count. For
        // example, after one confirmed pass the count is 1, and the next pass returns as soon as
        // the sum reaches 2.
        const std::size_t answers = failures_.size() + static_cast<std::size_t>(confirmations_);
        service_->unregisterAll();
        service_->installEventHandlerIfNeeded();
        for (const auto& [keys, action] : shortcuts) service_->registerShortcut(keys, action);
        // qWaitFor runs the event loop, which the D-Bus replies and signals need in order to be
        // delivered.
        return QTest::qWaitFor([&] { return failures_.size() + static_cast<std::size_t>(confirmations_) > answers; },
                               5000);
    }

    // A separately named connection gets its own unique bus name, distinct from the service's
    // sessionBus().
    QDBusConnection daemonBus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-kglobalaccel");
    FakeKGlobalAccel daemon_;
    // Kept optional so that start() can destroy one service and build another in place.
    std::optional<KGlobalAccelShortcutService> service_;
    std::vector<Action> actions_;
    std::vector<GlobalHotKeyRegistrationError> failures_;
    int confirmations_ = 0;
};

// The fake should receive these as ctrlAltSpace and ctrlAltC.
const std::vector<std::pair<KeyboardShortcut, Action>> defaults{
    {shortcut(49, {Modifier::option, Modifier::command}), Action::openPanel},
    {shortcut(8, {Modifier::option, Modifier::command}), Action::copyCode},
};

TEST_F(KGlobalAccelShortcutServiceTest, BindsBothUnderOneComponentAndAPressFiresItsAction) {
    EXPECT_TRUE(KGlobalAccelShortcutService::isOffered(QDBusConnection::sessionBus()));
    ASSERT_TRUE(registerPass(defaults));
    EXPECT_EQ(confirmations_, 1);
    EXPECT_EQ(daemon_.componentTitles, std::set<QString>{QStringLiteral("Quorbit")});
    ASSERT_EQ(daemon_.actions.size(), 2U);
    EXPECT_EQ(daemon_.action("open-panel").keys, QList<int>{ctrlAltSpace});
    EXPECT_EQ(daemon_.action("open-panel").defaults, QList<int>{ctrlAltSpace});
    EXPECT_EQ(daemon_.action("copy-code").keys, QList<int>{ctrlAltC});
    EXPECT_TRUE(daemon_.action("copy-code").present);

    FakeKGlobalAccel::press(daemonBus_, QStringLiteral("quorbit"), QStringLiteral("copy-code"));
    FakeKGlobalAccel::press(daemonBus_, QStringLiteral("kwin"), QStringLiteral("open-panel"));
    FakeKGlobalAccel::press(daemonBus_, QStringLiteral("quorbit"), QStringLiteral("open-panel"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return actions_.size() >= 2; }, 5000));
    EXPECT_EQ(actions_, (std::vector<Action>{Action::copyCode, Action::openPanel}))
        << "another component's press fired an action";
}

// Keys chosen in the desktop's settings survive a restart; a choice made in ours replaces them.
TEST_F(KGlobalAccelShortcutServiceTest, TheDesktopsKeysAreKeptAtStartAndOurNewChoiceReplacesThem) {
    ASSERT_TRUE(registerPass(defaults));
    daemon_.action("open-panel").keys = {metaX};
    start();
    ASSERT_TRUE(registerPass(defaults));
    EXPECT_EQ(daemon_.action("open-panel").keys, QList<int>{metaX}) << "a start overwrote the user's keys";

    ASSERT_TRUE(registerPass({{shortcut(49, {Modifier::shift, Modifier::option}), Action::openPanel}}));
    EXPECT_EQ(daemon_.action("open-panel").keys, QList<int>{shiftAltSpace});
    EXPECT_FALSE(daemon_.action("copy-code").present) << "a shortcut turned off stayed active";
    EXPECT_TRUE(failures_.empty());

    // Turned off, a press of its old keys does nothing.
    FakeKGlobalAccel::press(daemonBus_, QStringLiteral("quorbit"), QStringLiteral("copy-code"));
    QTest::qWait(100);
    EXPECT_TRUE(actions_.empty());
}

TEST_F(KGlobalAccelShortcutServiceTest, WhatTheDesktopDidNotBindIsReportedForEveryPass) {
    struct Case {
        const char* name;
        bool answers;
        std::set<int> taken;
        GlobalHotKeyRegistrationError failure;
    };
    const std::vector<Case> cases{
        {"keys held elsewhere", true, {ctrlAltC}, GlobalHotKeyRegistrationError::noKeys(Action::copyCode)},
        {"no answer", false, {}, GlobalHotKeyRegistrationError::unanswered()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        daemon_.answers = c.answers;
        daemon_.taken = c.taken;
        // Clearing makes every action fresh again, so the taken filter applies on the first
        // setShortcut of each case.
        daemon_.actions.clear();
        failures_.clear();
        // The new service sees the fake as it was just set up.
        start();
        ASSERT_TRUE(registerPass(defaults));
        ASSERT_TRUE(registerPass(defaults));
        // Each of the two passes must report the same failure, not only the first one.
        EXPECT_EQ(failures_, (std::vector<GlobalHotKeyRegistrationError>{c.failure, c.failure}));
        // confirmations_ is never reset between cases; neither case may confirm.
        EXPECT_EQ(confirmations_, 0);
    }
}

TEST_F(KGlobalAccelShortcutServiceTest, WithoutTheServiceTheBindIsRefused) {
    // Only the name is dropped; the fake's object stays registered.
    daemonBus_.unregisterService(kService);
    EXPECT_FALSE(KGlobalAccelShortcutService::isOffered(QDBusConnection::sessionBus()));
    ASSERT_TRUE(registerPass(defaults));
    EXPECT_EQ(failures_, std::vector<GlobalHotKeyRegistrationError>{GlobalHotKeyRegistrationError::refused(2)});
}

}  // namespace
}  // namespace quorbit
