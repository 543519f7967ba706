
#include <gtest/gtest.h>

#include "support/ThrownError.h"

#include <string>

#include "KeyringDaemon.h"
#include "PrivateBus.h"
#include "config/KeyringNames.h"
#include "domain/QuorbitError.h"
#include "domain/Uuid.h"
#include "infrastructure/keyring/KeyringSecretStore.h"
#include "infrastructure/keyring/SecretServiceClient.h"

// One client over the life of a keyring daemon that is killed and started again, as after a
// crash or a new login. The daemon runs on a private bus, in a copy of this program, so the
// session's own keyring is never touched.
namespace quorbit {
namespace {

constexpr const char* childMarker = "QUORBIT_TEST_KEYRING_DAEMON_RESTART";

void checkOneClientAcrossRestarts() {
    test::KeyringDaemon daemon;
    ASSERT_TRUE(daemon.start()) << "gnome-keyring-daemon did not start";
    SecretServiceClient client;
    KeyringSecretStore store{std::string(KeyringNames::service), std::string(KeyringNames::legacyService), client,
                             false};
    const OtpSecretRef first{Uuid::random().toString()}, second{Uuid::random().toString()},
        refused{Uuid::random().toString()};
    store.saveSecret(SecretBytes{0x01}, first);

    daemon.kill();
    ASSERT_TRUE(daemon.start()) << "gnome-keyring-daemon did not start again";
    store.saveSecret(SecretBytes{0x02}, second);

    daemon.kill();
    ASSERT_TRUE(daemon.start()) << "gnome-keyring-daemon did not start a third time";
    EXPECT_EQ(store.loadSecret(first), (SecretBytes{0x01}));

    daemon.kill();
    EXPECT_EQ(test::thrownError([&] { store.saveSecret(SecretBytes{0x03}, refused); }).errorCase(),
              QuorbitError::Case::keychainAccessDenied);
    ASSERT_TRUE(daemon.start()) << "gnome-keyring-daemon did not start a fourth time";
    EXPECT_EQ(store.loadSecret(second), (SecretBytes{0x02}));
    store.deleteSecret(first);
    EXPECT_EQ(test::thrownError([&] { store.loadSecret(first); }).errorCase(), QuorbitError::Case::keychainFailure);
}

TEST(KeyringDaemonRestart, OneClientKeepsWorkingWhenTheDaemonComesBack) {
    if (qEnvironmentVariableIsSet(childMarker)) {
        checkOneClientAcrossRestarts();
        return;
    }
    const test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    const test::PrivateBus::ChildRun child =
        bus.runTestInChildWithOwnHome("KeyringDaemonRestart.OneClientKeepsWorkingWhenTheDaemonComesBack", childMarker);
    EXPECT_TRUE(child.passed) << child.output;
}

}  // namespace
}  // namespace quorbit
