/*
 * Tests PortalGlobalShortcutService against a fake xdg-desktop-portal GlobalShortcuts interface.
 * The fake claims the portal's name on a connection of its own and is registered with SubPath, so
 * calls on request and session objects below the portal path reach the same handler. The service
 * creates a session and binds each pass's shortcuts in one BindShortcuts call. The fake answers
 * each request with a Response signal on a path it derives from the caller's name and
 * handle_token, and records every bind and every closed session. Tests check those records
 * together with the failures, confirmations and actions that the service reports through callbacks
 * set in start().
 */
#include "infrastructure/desktop/PortalGlobalShortcutService.h"

#include "application/ports/GlobalHotKeyRegistrationError.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorbit {
namespace {

using Action = KeyboardShortcutAction;
using Modifier = KeyboardShortcutModifier;

// Both the portal's object path and the path that Activated signals come from.
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// Key code 49 gives the name "Space" and any other code gives "C", which fits the codes 49 and 8
// used in the passes.
KeyboardShortcut shortcut(std::uint32_t keyCode, std::vector<Modifier> modifiers) {
    return {keyCode, keyCode == 49 ? "Space" : "C", std::move(modifiers), true};
}

// The portal's GlobalShortcuts interface as xdg-desktop-portal shows it where a backend
// implements it: requests answered on the request object the portal names, before the call
// returns as a fast portal may; sessions closed through their own object. Without `offered`
// the interface is missing, as with GNOME 43's and sway's backends.
class FakeShortcutsPortal : public QDBusVirtualObject {
public:
    // One shortcut as BindShortcuts sent it, with its preferred_trigger and description
    // properties.
    struct Bound {
        QString id;
        QString trigger;
        QString description;
        bool operator==(const Bound&) const = default;
    };

    // When false, every call except Close is declined, property reads included.
    bool offered = true;
    // When false, BindShortcuts still gets its method reply with the request path, but no Response
    // signal ever follows.
    bool answersBind = true;
    // The response code sent with Response; under the portal's Request interface, 0 means success.
    uint bindResponse = 0;
    // One entry per BindShortcuts call, in the order received, whether it was answered or not.
    std::vector<std::vector<Bound>> binds;
    std::vector<QString> closedSessions;
    // The path of the most recently created session, which tests use to send activations into it.
    QString session;

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Checked before offered, because Close arrives on session objects below the portal path.
        if (message.member() == QLatin1String("Close")) {
            closedSessions.push_back(message.path());
            connection.send(message.createReply());
            return true;
        }
        if (!offered) return false;
        // Every property Get is answered with 1, whatever property was asked for.
        if (message.member() == QLatin1String("Get")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(1U))));
            return true;
        }
        const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().constLast());
        // The portal convention: the caller's unique name without its leading colon and with dots
        // as underscores, so ":1.42" becomes "1_42", followed by the token. A caller can therefore
        // compute the path and listen on it before it calls.
        const QString sender = senderPathElement(message);
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                    .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        if (message.member() == QLatin1String("CreateSession")) {
            session = QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                          .arg(sender, options.value(QStringLiteral("session_handle_token")).toString());
            // The Response is sent before the method reply below, so a service that listened on
            // the request path only after the call returned would miss it.
            respond(connection, request, 0, {{QStringLiteral("session_handle"), session}});
        } else if (message.member() == QLatin1String("BindShortcuts")) {
            // The bind is recorded before deciding whether to answer, so unanswered calls still
            // count.
            binds.push_back(shortcutsOf(message.arguments().at(1)));
            if (answersBind) respond(connection, request, bindResponse, {});
        } else {
            return false;
        }
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        return true;
    }

    // Sends the portal's Activated arguments: session path, shortcut id, timestamp and options.
    // The service must ignore activations that name another session.
    void activate(const QDBusConnection& connection, const QString& inSession, const QString& id) const {
        QDBusMessage signal = QDBusMessage::createSignal(kPortalPath, kShortcutsInterface, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(inSession)) << id << qulonglong(1) << QVariantMap();
        connection.send(signal);
    }

private:
    static QString senderPathElement(const QDBusMessage& message) {
        QString sender = message.service().mid(1);
        return sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    }

    static void respond(const QDBusConnection& connection, const QString& request, uint response,
                        const QVariantMap& results) {
        QDBusMessage answer = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        answer << response << results;
        connection.send(answer);
    }

    // Reads the array of (id, property map) structures. A property missing from the map comes out
    // as an empty string.
    static std::vector<Bound> shortcutsOf(const QVariant& argument) {
        std::vector<Bound> shortcuts;
        const QDBusArgument list = argument.value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString id;
            QVariantMap properties;
            list.beginStructure();
            list >> id >> properties;
            list.endStructure();
            shortcuts.push_back({id, properties.value(QStringLiteral("preferred_trigger")).toString(),
                                 properties.value(QStringLiteral("description")).toString()});
        }
        list.endArray();
        return shortcuts;
    }
};

class PortalGlobalShortcutServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "needs a session bus";
        // Every object below the portal's path: the portal itself and the sessions it makes.
        ASSERT_TRUE(portalBus_.registerVirtualObject(kPortalPath, &portal_, QDBusConnection::SubPath));
        // With this name claimed, the service's portal calls reach this connection.
        ASSERT_TRUE(portalBus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        start();
    }

    // A run of the program: a service of its own on the same bus.
    void start() {
        service_.reset();
        // The lambda reads language_ at call time, so a test can change it after start().
        service_.emplace([this] { return language_; }, QDBusConnection::sessionBus(), std::chrono::milliseconds(300));
        service_->setOnAction([this](Action action) { actions_.push_back(action); });
        service_->setOnFailure([this](const GlobalHotKeyRegistrationError& error) { failures_.push_back(error); });
        service_->setOnConfirmed([this] { ++confirmations_; });
    }

    void TearDown() override {
        service_.reset();
        // UnregisterTree also removes the objects registered below the path through SubPath.
        portalBus_.unregisterObject(kPortalPath, QDBusConnection::UnregisterTree);
        portalBus_.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        // Frees the connection name so the next test's connectToBus makes a new connection rather
        // than reusing this one.
        QDBusConnection::disconnectFromBus(portalBus_.name());
    }

    // One registration pass, as HotKeyRegistration makes it.
    void registerPass(const std::vector<std::pair<KeyboardShortcut, Action>>& shortcuts) {
        // Unlike the KGlobalAccel fixture, this does not wait; each test waits for the fake state
        // or callbacks it checks.
        service_->unregisterAll();
        service_->installEventHandlerIfNeeded();
        for (const auto& [keys, action] : shortcuts) service_->registerShortcut(keys, action);
    }

    // Counts the binds received over the whole test, across restarts.
    bool waitForBinds(std::size_t count) {
        return QTest::qWaitFor([&] { return portal_.binds.size() >= count; }, 5000);
    }

    AppLanguage language_ = AppLanguage::english;
    QDBusConnection portalBus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-shortcuts-portal");
    FakeShortcutsPortal portal_;
    std::optional<PortalGlobalShortcutService> service_;
    std::vector<Action> actions_;
    std::vector<GlobalHotKeyRegistrationError> failures_;
    int confirmations_ = 0;
};

const std::vector<std::pair<KeyboardShortcut, Action>> defaults{
    {shortcut(49, {Modifier::option, Modifier::command}), Action::openPanel},
    {shortcut(8, {Modifier::option, Modifier::command}), Action::copyCode},
};

TEST_F(PortalGlobalShortcutServiceTest, BindsThePassInOneCallAndAnActivationFiresItsAction) {
    registerPass(defaults);
    ASSERT_TRUE(waitForBinds(1));
    using Bound = FakeShortcutsPortal::Bound;
    // option becomes ALT and command becomes CTRL; the descriptions are the English ones.
    EXPECT_EQ(portal_.binds.front(), (std::vector<Bound>{{"open-panel", "CTRL+ALT+space", "Open main panel"},
                                                         {"copy-code", "CTRL+ALT+c", "Copy quick-access code"}}));

    portal_.activate(portalBus_, portal_.session, QStringLiteral("copy-code"));
    // An activation in a session other than the service's own must not fire an action.
    portal_.activate(portalBus_, QStringLiteral("/org/freedesktop/portal/desktop/session/other/x"),
                     QStringLiteral("open-panel"));
    portal_.activate(portalBus_, portal_.session, QStringLiteral("open-panel"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return actions_.size() >= 2; }, 5000));
    EXPECT_EQ(actions_, (std::vector<Action>{Action::copyCode, Action::openPanel}))
        << "an activation in another program's session fired an action";
    EXPECT_TRUE(failures_.empty());
    EXPECT_EQ(confirmations_, 1);
}

// The desktop may name the shortcuts after the session: a new name at each start would leave
// the user's keys behind and ask again.
TEST_F(PortalGlobalShortcutServiceTest, EveryRunBindsInASessionOfTheSameName) {
    std::vector<std::string> sessions;
    for (int run = 0; run < 2; ++run) {
        start();
        registerPass(defaults);
        // Binds accumulate in the same fake across runs, so run n waits for n+1 of them.
        ASSERT_TRUE(waitForBinds(run + 1));
        // Only the last path element comes from the service's session_handle_token; the element
        // before it comes from the caller's bus name and differs between connections.
        sessions.push_back(portal_.session.section(QLatin1Char('/'), -1).toStdString());
    }
    EXPECT_EQ(sessions.front(), sessions.back());
}

TEST_F(PortalGlobalShortcutServiceTest, NoAnswerWithinTheWaitIsReportedAndNotAskedForAgain) {
    portal_.answersBind = false;
    registerPass(defaults);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failures_.empty(); }, 5000))
        << "a bind without answer was awaited for ever";
    EXPECT_EQ(failures_.front(), GlobalHotKeyRegistrationError::unanswered());
    // After the wait runs out, the service closes the session it had opened.
    EXPECT_TRUE(QTest::qWaitFor([&] { return portal_.closedSessions.size() == 1; }, 5000));

    registerPass(defaults);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures_.size() == 2; }, 5000));
    // A repeat of the unanswered pass reports again without sending a second BindShortcuts.
    EXPECT_EQ(portal_.binds.size(), 1U);
    EXPECT_EQ(confirmations_, 0);
}

TEST_F(PortalGlobalShortcutServiceTest, TheSameShortcutsAgainAskTheDesktopNothingAndAChangeBindsAfresh) {
    registerPass(defaults);
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmations_ == 1; }, 5000));
    const QString first = portal_.session;
    registerPass(defaults);
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmations_ == 2; }, 5000)) << "an unchanged pass was not confirmed";
    // An unchanged pass is confirmed without a new call to the portal.
    EXPECT_EQ(portal_.binds.size(), 1U);

    registerPass({defaults.front()});
    ASSERT_TRUE(waitForBinds(2));
    EXPECT_EQ(portal_.binds.back().size(), 1U);
    // A changed pass closes the old session and binds in a new one, containing only the one
    // shortcut left.
    EXPECT_EQ(portal_.closedSessions, std::vector<QString>{first});

    // Both off: nothing is bound and the session goes.
    const QString second = portal_.session;
    registerPass({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal_.closedSessions.size() == 2; }, 5000));
    EXPECT_EQ(portal_.closedSessions.back(), second);
    // An empty pass only closes the session; no bind is sent.
    EXPECT_EQ(portal_.binds.size(), 2U);
}

TEST_F(PortalGlobalShortcutServiceTest, ARefusalIsReportedAfterEachPassAndNotAskedForAgain) {
    portal_.bindResponse = 1;
    registerPass(defaults);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures_.size() == 1; }, 5000));
    // A Response code of 1 is reported as refused(1).
    EXPECT_EQ(failures_.front(), GlobalHotKeyRegistrationError::refused(1));

    registerPass(defaults);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures_.size() == 2; }, 5000));
    // Repeating the refused shortcuts is answered from what the service remembers; a changed pass,
    // with the portal now answering 0, asks again.
    EXPECT_EQ(portal_.binds.size(), 1U) << "the desktop was asked again for shortcuts it refused";

    portal_.bindResponse = 0;
    registerPass({defaults.back()});
    ASSERT_TRUE(waitForBinds(2));
    // A fixed wait, since what is checked is that no further failure arrives.
    QTest::qWait(100);
    EXPECT_EQ(failures_.size(), 2U);
}

TEST_F(PortalGlobalShortcutServiceTest, ADesktopWithoutTheInterfaceMakesRegistrationUnavailable) {
    portal_.offered = false;
    registerPass(defaults);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failures_.empty(); }, 5000));
    // The first pass fails asynchronously with unavailable.
    EXPECT_EQ(failures_.front().errorCase(), GlobalHotKeyRegistrationError::Case::unavailable);
    try {
        // Once the interface is known to be missing, a later pass throws from one of its calls
        // instead of reporting through the callback.
        registerPass(defaults);
        ADD_FAILURE() << "a second pass went on without the interface";
    } catch (const GlobalHotKeyRegistrationError& error) {
        EXPECT_EQ(error.errorCase(), GlobalHotKeyRegistrationError::Case::unavailable);
    }
    QTest::qWait(100);
    EXPECT_TRUE(portal_.binds.empty());
}

TEST_F(PortalGlobalShortcutServiceTest, AKeyWithoutANameIsRefusedAtOnce) {
    service_->installEventHandlerIfNeeded();
    try {
        // 0xFF has no trigger name, so the service rejects it at once, naming the action.
        service_->registerShortcut(shortcut(0xFF, {Modifier::command}), Action::copyCode);
        ADD_FAILURE() << "a key code without a key was registered";
    } catch (const GlobalHotKeyRegistrationError& error) {
        EXPECT_EQ(error.errorCase(), GlobalHotKeyRegistrationError::Case::registrationFailed);
        EXPECT_EQ(error.action(), Action::copyCode);
    }
}

TEST_F(PortalGlobalShortcutServiceTest, DescriptionsFollowTheInterfaceLanguage) {
    language_ = AppLanguage::russian;
    registerPass({defaults.front()});
    ASSERT_TRUE(waitForBinds(1));
    // The Russian text of the open-panel description.
    EXPECT_EQ(portal_.binds.front().front().description, QStringLiteral("Открыть главную панель"));
}

}  // namespace
}  // namespace quorbit
