/*
 * Tests FinishSecretJournal, the step that takes a journal left by an earlier run and deletes each
 * recorded secret that no stored account names, then returns how many it deleted. The fixture
 * lists two accounts, records one of them and an orphan in the earlier journal, and keeps a
 * fourth, unrecorded secret in the store. The tests check that only the orphan goes and the list
 * is never saved. They also check what is left when the repository keeps a set-aside copy, when a
 * deletion is refused, when the journal is empty and when the list cannot be read.
 */
#include "application/usecases/FinishSecretJournal.h"

#include <gtest/gtest.h>

#include <set>

#include "UseCaseFixture.h"

namespace quorbit::test {
namespace {

using C = QuorbitError::Case;

// An earlier run recorded `settledAdd` (killed after its list save, before the record went) and
// `orphan` (an add killed before its list save, or a deletion after it). `foreign` belongs to
// another profile and was never ours to record.
struct FinishSecretJournalTest : UseCaseFixture {
    OtpAccount listed = storedAccount("Example", "alice");
    OtpAccount settledAdd = storedAccount("Example", "bob");
    // Random references, so they match no account the fixture stores.
    OtpSecretRef orphan{Uuid::random().toString()};
    OtpSecretRef foreign{Uuid::random().toString()};
    // The journal from the earlier run, filled in before any test step runs.
    FakeSecretJournal earlier{{settledAdd.secretRef, orphan}};

    FinishSecretJournalTest() {
        repository.setAccounts({listed, settledAdd});
        // All four references, the unrecorded foreign one included, have a secret in the store.
        for (const OtpSecretRef& ref : {listed.secretRef, settledAdd.secretRef, orphan, foreign})
            secretStore.saveSecret(SecretBytes{1}, ref);
    }
    // Returns the count of secrets deleted.
    std::size_t finish() { return FinishSecretJournal(repository, secretStore, earlier).execute(); }
    void expectKept(std::initializer_list<OtpSecretRef> refs) {
        for (const OtpSecretRef& ref : refs) EXPECT_TRUE(secretStore.contains(ref)) << ref.rawValue;
    }
};

TEST_F(FinishSecretJournalTest, DeletesWhatItRecordedThatNoAccountListsAndNothingElse) {
    // Only the orphan is deleted: settledAdd is listed and foreign was never recorded.
    EXPECT_EQ(finish(), 1u);
    EXPECT_FALSE(secretStore.contains(orphan));
    expectKept({listed.secretRef, settledAdd.secretRef, foreign});
    EXPECT_TRUE(earlier.recorded().empty());
    EXPECT_EQ(repository.saveCount(), 0);
}

TEST_F(FinishSecretJournalTest, DeletesNothingBesideAListWithAnUnreadableCopySetAside) {
    repository.setKeepsSetAsideCopies(true);
    EXPECT_EQ(finish(), 0u);
    expectKept({listed.secretRef, settledAdd.secretRef, orphan, foreign});
    // settledAdd still leaves the journal because its account is listed.
    EXPECT_EQ(earlier.recorded(), std::set<OtpSecretRef>{orphan}) << "left for a start with a whole list";
}

TEST_F(FinishSecretJournalTest, KeepsARefusedDeletionForTheNextStart) {
    // Every deletion is refused.
    secretStore.failDeletesWith(QuorbitError(C::keychainAccessDenied));
    EXPECT_EQ(errorCaseOf([&] { finish(); }), C::keychainAccessDenied);
    // settledAdd is cleared from the journal even though the run failed; only the refused orphan
    // stays recorded.
    EXPECT_EQ(earlier.recorded(), std::set<OtpSecretRef>{orphan});
    expectKept({orphan});
}

TEST_F(FinishSecretJournalTest, TouchesNeitherListNorKeyringWithoutRecordsOrWithAnUnreadableList) {
    FakeSecretJournal clean;
    EXPECT_EQ(FinishSecretJournal(repository, secretStore, clean).execute(), 0u);
    // With nothing recorded, the list is not even loaded.
    EXPECT_EQ(repository.loadCount(), 0) << "a clean journal costs the start nothing";

    repository.failLoadsWith(QuorbitError::persistenceFailure("unreadable"));
    EXPECT_EQ(errorCaseOf([&] { finish(); }), C::persistenceFailure);
    EXPECT_TRUE(secretStore.deleteRequests().empty());
    // An unreadable list stops the run before any deletion, and both records stay.
    EXPECT_EQ(earlier.recorded(), (std::set<OtpSecretRef>{settledAdd.secretRef, orphan}));
}

}  // namespace
}  // namespace quorbit::test
