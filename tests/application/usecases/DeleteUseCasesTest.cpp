/*
 * Tests DeleteAccountPermanently and DeleteAllTokens. Both save the shortened list before they
 * delete secrets, and the journal names each secret from before that save until its deletion goes
 * through. The fixture stores three accounts, the third in the trash, each with a secret.
 * Observers on repository saves record what exists at the moment of the save. Other tests check
 * the outcomes when a deletion is refused, which gives secretDeletionIncomplete with the list
 * already saved, and when the list or the journal cannot be saved, in which case nothing is
 * deleted.
 */
#include <gtest/gtest.h>

#include <set>

#include "UseCaseFixture.h"
#include "application/usecases/DeleteAccountPermanently.h"
#include "application/usecases/DeleteAllTokens.h"

namespace quorbit::test {
namespace {

using C = QuorbitError::Case;

struct DeleteUseCasesTest : UseCaseFixture {
    // A copy of the accounts handed to the repository; the tests compare the repository and look
    // up references against it.
    std::vector<OtpAccount> accounts{storedAccount("Alpha", "a"), storedAccount("Beta", "b"),
                                     storedAccount("Gamma", "c")};

    DeleteUseCasesTest() {
        // Gamma is in the trash, so deletion is tested on a trashed account as well as on listed
        // ones.
        accounts[2].trashedAt = startTime;
        repository.setAccounts(accounts);
        // Every secret holds the same bytes; the tests look only at which references exist.
        for (const OtpAccount& account : accounts) secretStore.saveSecret(SecretBytes{1, 2, 3}, account.secretRef);
    }
};

// The list goes first: a run cut off after it leaves a secret the journal names, never an account
// without its secret.
TEST_F(DeleteUseCasesTest, DeletePermanentlySavesTheListBeforeItDeletesTheRecordedSecret) {
    bool secretKeptAtSave = false;
    bool recordedAtSave = false;
    repository.observeSaves([&](const std::vector<OtpAccount>&) {
        secretKeptAtSave = secretStore.contains(accounts[1].secretRef);
        recordedAtSave = journal.recorded().contains(accounts[1].secretRef);
    });

    // Deletes Beta, the middle account.
    DeleteAccountPermanently(repository, secretStore, journal).execute(accounts[1].id);

    EXPECT_TRUE(secretKeptAtSave);
    EXPECT_TRUE(recordedAtSave);
    EXPECT_EQ(repository.accounts(), (std::vector<OtpAccount>{accounts[0], accounts[2]}));
    EXPECT_FALSE(secretStore.contains(accounts[1].secretRef));
    // After a complete deletion the journal is empty again.
    EXPECT_TRUE(journal.recorded().empty());
}

TEST_F(DeleteUseCasesTest, DeletePermanentlyTakesAccountsInAndOutOfTheTrash) {
    // Deletes the trashed Gamma first and then the listed Alpha.
    DeleteAccountPermanently(repository, secretStore, journal).execute(accounts[2].id);
    DeleteAccountPermanently(repository, secretStore, journal).execute(accounts[0].id);
    EXPECT_EQ(repository.accounts(), (std::vector<OtpAccount>{accounts[1]}));
    // Only Beta's secret remains.
    EXPECT_EQ(secretStore.size(), 1u);
}

TEST_F(DeleteUseCasesTest, DeletePermanentlyLeavesARefusedSecretToTheNextStart) {
    secretStore.failDeletesWith(QuorbitError(C::keychainAccessDenied));
    EXPECT_EQ(errorCaseOf([&] { DeleteAccountPermanently(repository, secretStore, journal).execute(accounts[1].id); }),
              C::secretDeletionIncomplete);
    EXPECT_EQ(repository.accounts(), (std::vector<OtpAccount>{accounts[0], accounts[2]}));
    EXPECT_TRUE(secretStore.contains(accounts[1].secretRef));
    // The refused reference stays in the journal so a later start can delete it.
    EXPECT_EQ(journal.recorded(), std::set<OtpSecretRef>{accounts[1].secretRef});
}

// Two runs: first the list save fails, then the journal record fails.
TEST_F(DeleteUseCasesTest, DeletePermanentlyDeletesNothingWhenTheListOrTheJournalCannotBeSaved) {
    repository.failSavesWith(QuorbitError::persistenceFailure("disk full"));
    EXPECT_EQ(errorCaseOf([&] { DeleteAccountPermanently(repository, secretStore, journal).execute(accounts[1].id); }),
              C::persistenceFailure);
    // After the failed list save the journal holds nothing for Beta.
    EXPECT_TRUE(journal.recorded().empty());

    repository.failSavesWith(std::nullopt);
    journal.failRecordsWith(QuorbitError::persistenceFailure("disk full"));
    EXPECT_EQ(errorCaseOf([&] { DeleteAccountPermanently(repository, secretStore, journal).execute(accounts[1].id); }),
              C::persistenceFailure);

    // After both runs, the list, all three secrets and the request log are unchanged, so no
    // deletion was even attempted.
    EXPECT_EQ(repository.accounts(), accounts);
    EXPECT_EQ(secretStore.size(), 3u);
    EXPECT_TRUE(secretStore.deleteRequests().empty());
}

// Checks that all three secrets exist and are recorded when the empty list is saved, and that
// deletion then follows the list's order.
TEST_F(DeleteUseCasesTest, DeleteAllSavesAnEmptyListBeforeItDeletesEverySecret) {
    std::size_t secretsAtSave = 0;
    std::size_t recordedAtSave = 0;
    repository.observeSaves([&](const std::vector<OtpAccount>&) {
        secretsAtSave = secretStore.size();
        recordedAtSave = journal.recorded().size();
    });

    DeleteAllTokens(repository, secretStore, journal).execute();

    EXPECT_EQ(secretsAtSave, 3u);
    EXPECT_EQ(recordedAtSave, 3u);
    EXPECT_TRUE(repository.accounts().empty());
    // Deleting everything saves the list once, not once per account.
    EXPECT_EQ(repository.saveCount(), 1);
    EXPECT_EQ(secretStore.deleteRequests(),
              (std::vector<OtpSecretRef>{accounts[0].secretRef, accounts[1].secretRef, accounts[2].secretRef}));
    EXPECT_TRUE(journal.recorded().empty());
}

// An empty list is still saved once, and no deletion is requested.
TEST_F(DeleteUseCasesTest, DeleteAllOnAnEmptyListSavesAnEmptyListAndDeletesNothing) {
    repository.setAccounts({});
    DeleteAllTokens(repository, secretStore, journal).execute();
    EXPECT_EQ(repository.saveCount(), 1);
    EXPECT_TRUE(secretStore.deleteRequests().empty());
}

// The list is empty already; the secret refused and those after it stay in the journal.
TEST_F(DeleteUseCasesTest, DeleteAllStopsAtARefusedDeletionAndLeavesTheRestToTheNextStart) {
    // Only deletions of Beta's secret fail, so the run gets through Alpha and then stops.
    secretStore.failDeletesWith(QuorbitError::keychainFailure("boom"), accounts[1].secretRef);
    EXPECT_EQ(errorCaseOf([&] { DeleteAllTokens(repository, secretStore, journal).execute(); }),
              C::secretDeletionIncomplete);
    EXPECT_TRUE(repository.accounts().empty());
    EXPECT_FALSE(secretStore.contains(accounts[0].secretRef));
    // Two requests: Alpha's went through and Beta's was refused; Gamma's was never requested.
    EXPECT_EQ(secretStore.deleteRequests().size(), 2u);
    EXPECT_EQ(journal.recorded(), (std::set<OtpSecretRef>{accounts[1].secretRef, accounts[2].secretRef}));
}

}  // namespace
}  // namespace quorbit::test
