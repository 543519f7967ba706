// GLib first: Qt's keywords would break its headers.
#include <gio/gio.h>

#include <gtest/gtest.h>

#include "support/ThrownError.h"

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "KeyringDaemon.h"
#include "PrivateBus.h"
#include "StandInKeyringPrompter.h"
#include "config/KeyringNames.h"
#include "domain/QuorbitError.h"
#include "infrastructure/keyring/KeyringSecretStore.h"
#include "infrastructure/keyring/SecretServiceClient.h"

// gnome-keyring with its login collection locked or not made yet: the store must not count a
// secret the user refused to unlock or make the keyring for, and the end of the program must not
// end the keyring. The daemon and its prompter
// run on a private bus, in a copy of this program, so the session's own keyring stays unlocked for the other tests.
namespace quorbit {
namespace {

using namespace std::chrono_literals;

constexpr const char* childMarker = "QUORBIT_TEST_LOCKED_LOGIN_KEYRING";
const std::string service{KeyringNames::service};

GVariant* callService(const char* method, GVariant* arguments) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                  "org.freedesktop.Secret.Service", method, arguments, nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    g_object_unref(bus);
    return reply;
}

bool lockLoginCollection() {
    GVariant* reply =
        callService("Lock", g_variant_new_parsed("([objectpath '/org/freedesktop/secrets/collection/login'],)"));
    if (reply == nullptr) return false;
    g_variant_unref(reply);
    return true;
}

// Locked items are found too: no prompt is needed to see that an item exists.
bool itemExists(const std::string& account) {
    GVariantBuilder attributes;
    g_variant_builder_init(&attributes, G_VARIANT_TYPE("a{ss}"));
    g_variant_builder_add(&attributes, "{ss}", "service", service.c_str());
    g_variant_builder_add(&attributes, "{ss}", "account", account.c_str());
    GVariant* reply = callService("SearchItems", g_variant_new("(a{ss})", &attributes));
    if (reply == nullptr) return false;
    GVariant* unlocked = nullptr;
    GVariant* locked = nullptr;
    g_variant_get(reply, "(@ao@ao)", &unlocked, &locked);
    const bool exists = g_variant_n_children(unlocked) + g_variant_n_children(locked) > 0;
    g_variant_unref(unlocked);
    g_variant_unref(locked);
    g_variant_unref(reply);
    return exists;
}

struct LockedKeyring {
    test::KeyringDaemon daemon;
    SecretServiceClient client;
    KeyringSecretStore store{service, std::string(KeyringNames::legacyService), client, false};
    const OtpSecretRef stored{"STORED-BEFORE-THE-LOCK"};

    bool start() {
        if (!daemon.start()) return false;
        store.saveSecret(SecretBytes{0x01}, stored);
        return lockLoginCollection();
    }
};

void checkADismissedStoreKeepsNothing() {
    const test::StandInKeyringPrompter user(test::StandInKeyringPrompter::User::cancels);
    LockedKeyring keyring;
    ASSERT_TRUE(keyring.start());
    const OtpSecretRef added{"ADDED-WHILE-LOCKED"};
    EXPECT_EQ(test::thrownError([&] { keyring.store.saveSecret(SecretBytes{0x02}, added); }).errorCase(),
              QuorbitError::Case::keychainAccessDenied);
    EXPECT_EQ(user.prompts(), 1);
    EXPECT_FALSE(itemExists(added.rawValue));
    EXPECT_TRUE(itemExists(keyring.stored.rawValue));
}

template <typename Condition>
bool becomesTrue(Condition&& condition) {
    for (int wait = 0; wait < 100 && !condition(); ++wait) std::this_thread::sleep_for(50ms);
    return condition();
}

// The program stops while gnome-keyring's unlock prompt waits for the user. The daemon cannot
// withdraw that prompt and aborts when asked to dismiss it, which would take the keyring from
// every program of the session: the prompt is left to the user, whose answer ends the store.
void checkAPromptStillOpenAtTheEndIsLeftToTheUser() {
    test::StandInKeyringPrompter user(test::StandInKeyringPrompter::User::waits);
    LockedKeyring keyring;
    ASSERT_TRUE(keyring.start());
    auto storing = std::async(std::launch::async, [&] {
        return test::thrownError([&] { keyring.store.saveSecret(SecretBytes{0x02}, OtpSecretRef{"ADDED"}); })
            .errorCase();
    });
    ASSERT_TRUE(becomesTrue([&] { return user.prompts() == 1; })) << "no prompt was opened";
    keyring.client.dismissPrompts();
    EXPECT_TRUE(itemExists(keyring.stored.rawValue)) << "the keyring daemon is gone";
    user.cancelOpenPrompts();
    if (storing.wait_for(5s) != std::future_status::ready) {
        keyring.daemon.kill();  // so that the step can end, if libsecret notices
        storing.wait();
        FAIL() << "the store outlived the user's answer";
    }
    EXPECT_EQ(storing.get(), QuorbitError::Case::keychainAccessDenied);
}

// A fresh home has no keyring until the user makes one: the first store asks the service to make
// the default one, through its own prompt, as every program storing a password does.
void checkAFirstStoreAsksForAKeyringAndARefusalKeepsNothing() {
    const test::StandInKeyringPrompter user(test::StandInKeyringPrompter::User::cancels);
    test::KeyringDaemon daemon;
    ASSERT_TRUE(daemon.start(test::KeyringDaemon::LoginKeyring::none));
    SecretServiceClient client;
    KeyringSecretStore store{service, std::string(KeyringNames::legacyService), client, false};
    const OtpSecretRef first{"FIRST-OF-ALL"};
    EXPECT_EQ(test::thrownError([&] { store.saveSecret(SecretBytes{0x03}, first); }).errorCase(),
              QuorbitError::Case::keychainAccessDenied);
    EXPECT_EQ(user.prompts(), 1) << "no keyring was offered";
    EXPECT_FALSE(itemExists(first.rawValue));
}

void runInChild(const char* test, void (*check)()) {
    if (qEnvironmentVariableIsSet(childMarker)) {
        check();
        return;
    }
    const test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    const test::PrivateBus::ChildRun child =
        bus.runTestInChildWithOwnHome(QStringLiteral("LockedLoginKeyring.%1").arg(test), childMarker);
    EXPECT_TRUE(child.passed) << child.output;
}

TEST(LockedLoginKeyring, AStoreWhosePromptIsDismissedIsRefusedAndKeepsNothing) {
    runInChild("AStoreWhosePromptIsDismissedIsRefusedAndKeepsNothing", &checkADismissedStoreKeepsNothing);
}

TEST(LockedLoginKeyring, AFirstStoreWithoutAnyKeyringAsksForOneAndARefusalKeepsNothing) {
    runInChild("AFirstStoreWithoutAnyKeyringAsksForOneAndARefusalKeepsNothing",
               &checkAFirstStoreAsksForAKeyringAndARefusalKeepsNothing);
}

TEST(LockedLoginKeyring, APromptStillOpenWhenTheProgramStopsIsLeftToTheUser) {
    runInChild("APromptStillOpenWhenTheProgramStopsIsLeftToTheUser", &checkAPromptStillOpenAtTheEndIsLeftToTheUser);
}

}  // namespace
}  // namespace quorbit
