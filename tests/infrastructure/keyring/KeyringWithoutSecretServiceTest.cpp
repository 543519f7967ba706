/*
 * Checks that every KeyringSecretStore operation fails with keychainAccessDenied, and a message
 * naming the missing service, when no Secret Service exists. The test runs twice. The parent
 * starts a private bus and reruns this same test in a child process marked by an environment
 * variable. The child, seeing the marker, drives the real SecretServiceClient. Afterwards the
 * parent checks that nothing left a Secret Service registered on the private bus.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "support/ThrownError.h"

#include <functional>
#include <string>

#include "PrivateBus.h"
#include "config/KeyringNames.h"
#include "domain/QuorbitError.h"
#include "infrastructure/keyring/KeyringSecretStore.h"
#include "infrastructure/keyring/SecretServiceClient.h"

// The store's answer when nothing provides the Secret Service: on a private bus without any
// service files nothing can be started on demand.
namespace quorbit {
namespace {

constexpr const char* childMarker = "QUORBIT_TEST_BUS_WITHOUT_SECRET_SERVICE";
constexpr const char* secretServiceName = "org.freedesktop.secrets";

bool secretServiceRegistered(const QString& busAddress) {
    const QString name = QStringLiteral("private-bus-check");
    bool registered = false;
    {
        // The connection lives in this inner scope so it is released before disconnectFromBus
        // drops the named connection.
        const QDBusConnection connection = QDBusConnection::connectToBus(busAddress, name);
        // An unconnected bus counts as no service registered.
        registered = connection.isConnected() && connection.interface()->isServiceRegistered(secretServiceName).value();
    }
    QDBusConnection::disconnectFromBus(name);
    return registered;
}

// Checks three things: the error case, the detail naming the missing service, and the full
// message, which must also name the possible providers.
void expectMissingServiceNamed(const std::function<void()>& action) {
    const QuorbitError error = test::thrownError(action);
    EXPECT_EQ(error.errorCase(), QuorbitError::Case::keychainAccessDenied);
    EXPECT_NE(error.detail().find("no Secret Service is running"), std::string::npos) << error.detail();
    EXPECT_NE(std::string(error.what()).find("GNOME Keyring, KWallet or KeePassXC"), std::string::npos) << error.what();
}

void checkEveryOperationWithoutTheService() {
    SecretServiceClient client;
    KeyringSecretStore store{std::string(KeyringNames::service), std::string(KeyringNames::legacyService), client,
                             false};
    const OtpSecretRef ref{"REF-WITHOUT-SERVICE"};
    expectMissingServiceNamed([&] { store.saveSecret(SecretBytes{0x01}, ref); });
    expectMissingServiceNamed([&] { store.loadSecret(ref); });
    expectMissingServiceNamed([&] { store.deleteSecret(ref); });
    // The read of a start with accounts stored: every secret at once.
    expectMissingServiceNamed([&] { (void)store.loadSecrets({ref, OtpSecretRef{"REF-2"}}); });
}

TEST(KeyringWithoutSecretService, IsRefusedAccessThatNamesTheMissingService) {
    if (qEnvironmentVariableIsSet(childMarker)) {
        checkEveryOperationWithoutTheService();
        return;
    }
    const test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    QProcessEnvironment marker;
    // The child only tests whether the marker is set, so any value works.
    marker.insert(childMarker, "1");
    const test::PrivateBus::ChildRun child =
        bus.runTestInChild("KeyringWithoutSecretService.IsRefusedAccessThatNamesTheMissingService", marker);
    EXPECT_TRUE(child.passed) << child.output;

    EXPECT_FALSE(secretServiceRegistered(bus.address())) << "something started a Secret Service on demand";
}

}  // namespace
}  // namespace quorbit
