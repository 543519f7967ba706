/*
 * Checks that when the keyring refuses to delete secrets, each path that deletes accounts for good
 * still takes them off the view model's list, logs an event and reports secretDeletionIncomplete
 * on the status line, while the secret stays in the keyring and its reference is recorded in the
 * journal. A parameterized suite runs one scenario over three deletion paths. A second test drives
 * delete-all through its confirmations. Each test arranges the repository and the failing secrets
 * fake before taking the loaded model, then runs the action and waits for the status text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ui/viewmodel/DataActionsFixture.h"

namespace quorbit::test {
namespace {

// Each road that deletes accounts, run on `doomed` with `kept` beside it.
struct DeletionRoad {
    const char* name;
    // Receives the loaded model and the trashed account; the EmptyTrash road ignores the account
    // and reaches it only because it is the one trashed account.
    std::function<void(QuorbitViewModel&, const OtpAccount& doomed)> run;
};

class SecretsLeftInKeyringTest : public DataActionsFixture, public testing::WithParamInterface<DeletionRoad> {};

// The accounts are gone from the list before the keyring refuses: the panel shows them gone, the
// change is logged, and the status line says that the secrets go at the next start, not "Deleted".
TEST_P(SecretsLeftInKeyringTest, AreToldAfterTheAccountsAreShownGone) {
    const OtpAccount kept = store("Kept", "k");
    OtpAccount doomed = store("Doomed", "d");
    // Marking the account as trashed is what lets emptyTrash reach it; kept has no trashedAt, so
    // every road must leave it in the list.
    doomed.trashedAt = clock.now();
    repository.setAccounts({kept, doomed});
    // Every secret delete fails with keychainAccessDenied, yet the status waited for is
    // secretDeletionIncomplete, so the raw keychain case must not reach the status line.
    secrets.failDeletesWith(QuorbitError(QuorbitError::Case::keychainAccessDenied));
    // Taken only after the repository and secrets fakes are arranged, so the model starts from
    // both accounts and the refusing keyring.
    QuorbitViewModel& vm = loadedModel();

    GetParam().run(vm, doomed);

    // ASSERT ends the test if the status never appears, since the checks below would otherwise
    // read a deletion still in progress.
    ASSERT_TRUE(waitForStatus(describe(QuorbitError::Case::secretDeletionIncomplete)));
    EXPECT_EQ(vm.accounts(), std::vector<OtpAccount>{kept});
    EXPECT_TRUE(secrets.contains(doomed.secretRef));
    EXPECT_TRUE(journal.recorded().contains(doomed.secretRef));
    EXPECT_FALSE(events.events().empty());
}

// The last lambda makes each road's name the test-name suffix, e.g. .../BulkDelete, so names must
// be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Roads, SecretsLeftInKeyringTest,
                         testing::Values(DeletionRoad{"DeletePermanently",
                                                      [](QuorbitViewModel& vm, const OtpAccount& doomed) {
                                                          ViewModelHarness::run(vm.deletePermanently(doomed));
                                                      }},
                                         DeletionRoad{"BulkDelete",
                                                      [](QuorbitViewModel& vm, const OtpAccount& doomed) {
                                                          // The bulk path is given a one-element id list, so
                                                          // it must handle a single account like the
                                                          // single-account path.
                                                          ViewModelHarness::run(vm.performLifecycleAction(
                                                              DataLifecycleAction::deletePermanently(), {doomed.id}));
                                                      }},
                                         DeletionRoad{"EmptyTrash",
                                                      [](QuorbitViewModel& vm, const OtpAccount&) {
                                                          // An empty id list: emptyTrash acts on whatever is
                                                          // trashed, not on the ids passed.
                                                          ViewModelHarness::run(vm.performLifecycleAction(
                                                              DataLifecycleAction::emptyTrash(), {}));
                                                      }}),
                         [](const testing::TestParamInfo<DeletionRoad>& road) { return std::string(road.param.name); });

using DeleteAllLeavingSecretsTest = DataActionsFixture;

// Delete all runs from its two confirmations.
TEST_F(DeleteAllLeavingSecretsTest, IsToldAfterTheListIsShownEmpty) {
    const OtpAccount account = store("A", "a");
    secrets.failDeletesWith(QuorbitError(QuorbitError::Case::keychainAccessDenied));
    QuorbitViewModel& vm = loadedModel();
    // Two answers are queued, one for each of delete-all's two confirmations, and both take the
    // first button.
    dialogs.answerAlertWithFirstButton(true);
    dialogs.answerAlertWithFirstButton(true);

    vm.deleteAllTokensWithConfirmation();

    ASSERT_TRUE(waitForStatus(describe(QuorbitError::Case::secretDeletionIncomplete)));
    // The one stored account is gone from the list even though its secret could not be removed.
    EXPECT_TRUE(vm.accounts().empty());
    EXPECT_TRUE(journal.recorded().contains(account.secretRef));
}

}  // namespace
}  // namespace quorbit::test
