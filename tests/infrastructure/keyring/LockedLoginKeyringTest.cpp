// GLib first: Qt's keywords would break its headers.
#include <gio/gio.h>

#include <gtest/gtest.h>

#include "support/ThrownError.h"

#include <string>

#include "KeyringDaemon.h"
#include "PrivateBus.h"
#include "RefusingKeyringPrompter.h"
#include "config/KeyringNames.h"
#include "domain/QuorbitError.h"
#include "infrastructure/keyring/KeyringSecretStore.h"
#include "infrastructure/keyring/SecretServiceClient.h"

// gnome-keyring with its login collection locked: the store must not count a secret the user
// refused to unlock the keyring for. The daemon and its prompter run on a private bus, in a copy
// of this program, so the session's own keyring stays unlocked for the other tests.
namespace quorbit {
namespace {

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
    const test::RefusingKeyringPrompter user;
    LockedKeyring keyring;
    ASSERT_TRUE(keyring.start());
    const OtpSecretRef added{"ADDED-WHILE-LOCKED"};
    EXPECT_EQ(test::thrownError([&] { keyring.store.saveSecret(SecretBytes{0x02}, added); }).errorCase(),
              QuorbitError::Case::keychainAccessDenied);
    EXPECT_EQ(user.prompts(), 1);
    EXPECT_FALSE(itemExists(added.rawValue));
    EXPECT_TRUE(itemExists(keyring.stored.rawValue));
}

TEST(LockedLoginKeyring, AStoreWhosePromptIsDismissedIsRefusedAndKeepsNothing) {
    if (qEnvironmentVariableIsSet(childMarker)) {
        checkADismissedStoreKeepsNothing();
        return;
    }
    const test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    const test::PrivateBus::ChildRun child = bus.runTestInChildWithOwnHome(
        "LockedLoginKeyring.AStoreWhosePromptIsDismissedIsRefusedAndKeepsNothing", childMarker);
    EXPECT_TRUE(child.passed) << child.output;
}

}  // namespace
}  // namespace quorbit
