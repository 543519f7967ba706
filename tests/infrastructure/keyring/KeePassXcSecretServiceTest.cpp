#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "support/ThrownError.h"

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "KeePassXcService.h"
#include "PrivateBus.h"
#include "PrivateDisplay.h"
#include "UnlockDialogCloser.h"
#include "config/KeyringNames.h"
#include "domain/QuorbitError.h"
#include "infrastructure/keyring/KeyringSecretStore.h"
#include "infrastructure/keyring/SecretServiceClient.h"

// KeePassXC as the Secret Service, on a bus and a display of the test's own, so that no other
// provider answers and its dialogs meet no other window. Each step of the client runs in a
// fresh copy of this program, as a new start of Quorbit would; its step is named in the
// environment. Closing KeePassXC's unlock dialog stands for the user who does not unlock it.
namespace quorbit {
namespace {

using namespace std::chrono_literals;

constexpr const char* stepVariable = "QUORBIT_TEST_KEEPASSXC_STEP";
// Where the step finds KeePassXC's windows.
constexpr const char* displayVariable = "QUORBIT_TEST_KEEPASSXC_DISPLAY";
constexpr const char* processVariable = "QUORBIT_TEST_KEEPASSXC_PROCESS";
const std::vector<OtpSecretRef> refs{OtpSecretRef{"KEEPASSXC-FIRST"}, OtpSecretRef{"KEEPASSXC-SECOND"},
                                     OtpSecretRef{"KEEPASSXC-THIRD"}};

SecretBytes secretOf(const OtpSecretRef& ref) { return SecretBytes::fromText("secret of " + ref.rawValue); }

void expectRefused(const std::function<void()>& action) {
    const QuorbitError error = test::thrownError(action);
    EXPECT_EQ(error.errorCase(), QuorbitError::Case::keychainAccessDenied) << error.detail();
}

// The program stops while KeePassXC's unlock dialog waits for the user: its prompt is dismissed,
// so the store ends at once, refused. (KeePassXC 2.7 leaves its own dialog open even so.)
void stopWhileAsking(SecretServiceClient& client, KeyringSecretStore& store) {
    const QString display = qEnvironmentVariable(displayVariable);
    const qint64 keepassxc = qEnvironmentVariable(processVariable).toLongLong();
    auto storing = std::async(std::launch::async, [&] {
        return test::thrownError([&] { store.saveSecret(secretOf(refs.front()), refs.front()); }).errorCase();
    });
    for (int wait = 0; wait < 100 && !test::UnlockDialogCloser::dialogShown(display, keepassxc); ++wait) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(test::UnlockDialogCloser::dialogShown(display, keepassxc)) << "no unlock dialog was shown";
    client.dismissPrompts();
    if (storing.wait_for(5s) != std::future_status::ready) {
        const test::UnlockDialogCloser user(display, keepassxc);  // so that the step can end
        storing.wait();
        FAIL() << "the dialog stayed after the program stopped";
    }
    EXPECT_EQ(storing.get(), QuorbitError::Case::keychainAccessDenied);
}

void runStep(const std::string& step) {
    SecretServiceClient client;
    KeyringSecretStore store{std::string(KeyringNames::service), std::string(KeyringNames::legacyService), client,
                             false};
    if (step == "store") {
        for (const OtpSecretRef& ref : refs) store.saveSecret(secretOf(ref), ref);
        for (const OtpSecretRef& ref : refs) EXPECT_EQ(store.loadSecret(ref), secretOf(ref));
    } else if (step == "read") {
        const std::vector<std::optional<SecretBytes>> read = store.loadSecrets(refs);
        for (std::size_t index = 0; index < refs.size(); ++index) EXPECT_EQ(read[index], secretOf(refs[index]));
        EXPECT_EQ(store.loadSecret(refs.back()), secretOf(refs.back()));
    } else if (step == "storeLocked") {
        expectRefused([&] { store.saveSecret(secretOf(refs.front()), refs.front()); });
    } else if (step == "nothingStored") {
        EXPECT_EQ(test::thrownError([&] { store.loadSecret(refs.front()); }).errorCase(),
                  QuorbitError::Case::keychainFailure);
    } else if (step == "stopWhileAsking") {
        stopWhileAsking(client, store);
    } else if (step == "useLocked") {
        expectRefused([&] { store.loadSecrets(refs); });
        expectRefused([&] { store.loadSecret(refs.front()); });
        expectRefused([&] { store.deleteSecret(refs.front()); });
    } else {
        FAIL() << "unknown step " << step;
    }
}

class KeePassXcSecretService : public testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsSet(stepVariable)) return;
        bus = std::make_unique<test::PrivateBus>();
        ASSERT_FALSE(bus->address().isEmpty()) << "dbus-daemon did not start";
        display = std::make_unique<test::PrivateDisplay>();
        ASSERT_FALSE(display->name().isEmpty()) << "Xvfb did not start";
        keepassxc = std::make_unique<test::KeePassXcService>(bus->address(), display->name());
        ASSERT_TRUE(keepassxc->start()) << "KeePassXC did not serve its database";
    }

    // True when this process is a step's copy: it has run the step and the test ends there.
    static bool ranAsStep() {
        if (!qEnvironmentVariableIsSet(stepVariable)) return false;
        runStep(qEnvironmentVariable(stepVariable).toStdString());
        return true;
    }

    void step(const char* name) {
        QProcessEnvironment environment;
        environment.insert(stepVariable, name);
        environment.insert(displayVariable, display->name());
        environment.insert(processVariable, QString::number(keepassxc->processId()));
        const QString test =
            QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "." +
            testing::UnitTest::GetInstance()->current_test_info()->name();
        const test::PrivateBus::ChildRun child = bus->runTestInChild(test, environment);
        EXPECT_TRUE(child.passed) << name << ":\n" << child.output;
    }

    // Only in the test itself, not in the copies that run its steps.
    std::unique_ptr<test::PrivateBus> bus;
    std::unique_ptr<test::PrivateDisplay> display;
    std::unique_ptr<test::KeePassXcService> keepassxc;
};

TEST_F(KeePassXcSecretService, KeepsSecretsAcrossStartsOfTheClient) {
    if (ranAsStep()) return;
    step("store");
    step("read");
}

// The item is not there: the account must not be saved as if it were.
TEST_F(KeePassXcSecretService, AStoreWhoseUnlockIsDismissedIsRefusedAndKeepsNothing) {
    if (ranAsStep()) return;
    ASSERT_TRUE(keepassxc->lock());
    {
        const test::UnlockDialogCloser user(display->name(), keepassxc->processId());
        step("storeLocked");
        EXPECT_GE(user.closed(), 1);
    }
    ASSERT_TRUE(keepassxc->unlock());
    step("nothingStored");
}

TEST_F(KeePassXcSecretService, APromptStillOpenIsDismissedWhenTheProgramStops) {
    if (ranAsStep()) return;
    ASSERT_TRUE(keepassxc->lock());
    step("stopWhileAsking");
}

// Each refused operation shows the unlock dialog once at most, never once per item.
TEST_F(KeePassXcSecretService, AnOperationOnALockedDatabaseIsRefusedAfterOneDialog) {
    if (ranAsStep()) return;
    step("store");
    ASSERT_TRUE(keepassxc->lock());
    {
        const test::UnlockDialogCloser user(display->name(), keepassxc->processId());
        step("useLocked");
        // Requests made while its dialog is still up share it.
        EXPECT_GE(user.closed(), 1);
        EXPECT_LE(user.closed(), 3);
    }
    ASSERT_TRUE(keepassxc->unlock());
    step("read");
}

}  // namespace
}  // namespace quorbit
