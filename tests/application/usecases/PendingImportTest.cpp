/*
 * Checks PendingImport, which carries a batch of prepared accounts and their secrets through
 * writeSecrets and then commit or discard, or through both steps at once with storeAll.
 * writeSecrets can run in slices: its last argument is asked between secrets, and several tests
 * stop a slice once secretsWritten() reaches one, then change the list before finishing. All tests
 * share the fixture's repository, secret store and journal, and check what each holds after a
 * commit, a failed commit or a discard. WhenTaken decides whether an account already in the list
 * fails the whole import or is skipped.
 */
#include "application/usecases/PendingImport.h"

#include <gtest/gtest.h>

#include <set>

#include "UseCaseFixture.h"

namespace quorbit::test {
namespace {

using C = QuorbitError::Case;

struct PendingImportTest : UseCaseFixture {
    // Each secret is built from the account name, so no two entries in a test share one; issuer
    // and account name go both into the stored account and into the entry.
    static PendingImport::Entry entry(const std::string& issuer, const std::string& accountName) {
        OtpAccount account = storedAccount(issuer, accountName);
        return {account, SecretBytes::fromText("secret of " + accountName), issuer, accountName};
    }

    PendingImport pendingOf(std::vector<PendingImport::Entry> entries, PendingImport::WhenTaken whenTaken) {
        return PendingImport(std::move(entries), whenTaken);
    }

    // Keeps the accounts' order, so the expectations check where the import placed its accounts
    // and not only which ones were added.
    static std::vector<std::string> names(const std::vector<OtpAccount>& accounts) {
        std::vector<std::string> result;
        for (const OtpAccount& account : accounts) result.push_back(account.accountName);
        return result;
    }
};

// Other work runs between the slices of an import: the save keeps what it did to the list.
TEST_F(PendingImportTest, TheSaveKeepsWhatChangedInTheListMeanwhile) {
    OtpAccount used = storedAccount("Stored", "used");
    repository.setAccounts({used});
    PendingImport pending = pendingOf({entry("New", "a"), entry("New", "b")}, PendingImport::WhenTaken::fail);
    // The predicate turns true once one secret is written, so this slice ends with "a" written and
    // "b" not.
    pending.writeSecrets(secretStore, journal, [&] { return pending.secretsWritten() == 1; });

    // The list is replaced between slices: "used" gets a last-use time and another account
    // appears, neither of which the import saw when it began.
    used.lastUsedAt = startTime;
    repository.setAccounts({used, storedAccount("Other", "added meanwhile")});
    // An empty predicate never stops the slice, so "b" is written here.
    pending.writeSecrets(secretStore, journal, {});
    const std::vector<OtpAccount> added = pending.commit(repository, secretStore, journal);

    EXPECT_EQ(names(added), (std::vector<std::string>{"a", "b"}));
    // The commit appends "a" and "b" after the list as it is now, keeping "added meanwhile" and
    // the new lastUsedAt of "used", and saves it once.
    EXPECT_EQ(names(repository.accounts()), (std::vector<std::string>{"used", "added meanwhile", "a", "b"}));
    EXPECT_EQ(repository.accounts().front().lastUsedAt, startTime);
    EXPECT_EQ(repository.saveCount(), 1);
    EXPECT_EQ(secretStore.size(), 2u);
}

// The same account may have been added while the secrets were written: an all-or-nothing
// import then fails whole, a merge skips that one account.
TEST_F(PendingImportTest, AnAccountAddedMeanwhileFailsOrIsSkippedWithItsSecretRemoved) {
    // The fail run comes first and ends with an empty secret store; in the other order the secret
    // kept by the skip run would still be counted.
    for (const auto whenTaken : {PendingImport::WhenTaken::fail, PendingImport::WhenTaken::skip}) {
        repository.setAccounts({});
        PendingImport pending = pendingOf({entry("New", "a"), entry("New", "b")}, whenTaken);
        pending.writeSecrets(secretStore, journal, {});
        // "NEW"/"B" differs from the entry "New"/"b" only in letter case and still counts as
        // taken.
        repository.setAccounts({storedAccount("NEW", "B")});

        if (whenTaken == PendingImport::WhenTaken::fail) {
            EXPECT_EQ(errorCaseOf([&] { pending.commit(repository, secretStore, journal); }), C::duplicateAccount);
            // The failed commit leaves the list as it was and removes both secrets the import
            // wrote.
            EXPECT_EQ(repository.accounts().size(), 1u);
            EXPECT_EQ(secretStore.size(), 0u);
        } else {
            EXPECT_EQ(names(pending.commit(repository, secretStore, journal)), (std::vector<std::string>{"a"}));
            EXPECT_EQ(names(repository.accounts()), (std::vector<std::string>{"B", "a"}));
            EXPECT_EQ(secretStore.size(), 1u);
        }
    }
}

// The secret of a skipped account goes too when the save fails, as those of the kept ones.
TEST_F(PendingImportTest, AFailedSaveAfterASkipLeavesNoSecretOfTheImport) {
    PendingImport pending = pendingOf({entry("New", "a"), entry("New", "b")}, PendingImport::WhenTaken::skip);
    pending.writeSecrets(secretStore, journal, {});
    // Entry "a" is taken, so the skip drops it; the save then fails, and the secrets of both "a"
    // and "b" must be gone.
    repository.setAccounts({storedAccount("NEW", "A")});
    repository.failSavesWith(QuorbitError::persistenceFailure("disk full"));

    EXPECT_EQ(errorCaseOf([&] { pending.commit(repository, secretStore, journal); }), C::persistenceFailure);
    EXPECT_EQ(secretStore.size(), 0u);
    EXPECT_EQ(names(repository.accounts()), (std::vector<std::string>{"A"}));
}

TEST_F(PendingImportTest, ATakenIdIsReplacedAndACancelledImportIsDiscarded) {
    PendingImport::Entry first = entry("New", "a");
    OtpAccount holder = storedAccount("Stored", "holder");
    // The holder has another issuer and name but the same id as the entry, so only the id is
    // taken, not the account.
    holder.id = first.account.id;
    repository.setAccounts({holder});
    PendingImport kept = pendingOf({first}, PendingImport::WhenTaken::skip);
    // storeAll writes and commits in one call, and the account is still added, under a new id.
    const std::vector<OtpAccount> added = kept.storeAll(repository, secretStore, journal);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NE(added.front().id, holder.id);

    PendingImport cancelled = pendingOf({entry("New", "b"), entry("New", "c")}, PendingImport::WhenTaken::fail);
    // Only "b" is written before the slice stops, so the store goes from the one secret kept above
    // to two.
    cancelled.writeSecrets(secretStore, journal, [&] { return cancelled.secretsWritten() == 1; });
    EXPECT_EQ(secretStore.size(), 2u);
    cancelled.discard(secretStore, journal);
    EXPECT_EQ(secretStore.size(), 1u);
    EXPECT_EQ(cancelled.secretsWritten(), 0u);
    // discard saves nothing: the only save is the one storeAll made.
    EXPECT_EQ(repository.saveCount(), 1);
}

// Every reference is in the journal before the first secret is written; it leaves once the list
// names the account or the secret is deleted again, and stays when that is not known.
TEST_F(PendingImportTest, RecordsEveryReferenceBeforeTheFirstSecretUntilTheImportIsSettled) {
    const auto refsOf = [](const std::vector<PendingImport::Entry>& entries) {
        std::set<OtpSecretRef> refs;
        for (const PendingImport::Entry& entry : entries) refs.insert(entry.account.secretRef);
        return refs;
    };
    const std::vector<PendingImport::Entry> committed{entry("New", "a"), entry("New", "b")};
    PendingImport pending = pendingOf(committed, PendingImport::WhenTaken::fail);
    pending.writeSecrets(secretStore, journal, [&] { return pending.secretsWritten() == 1; });
    // Both references are recorded though only one secret has been written so far.
    EXPECT_EQ(journal.recorded(), refsOf(committed));
    pending.writeSecrets(secretStore, journal, {});
    pending.commit(repository, secretStore, journal);
    EXPECT_TRUE(journal.recorded().empty());

    const std::vector<PendingImport::Entry> cancelled{entry("New", "c"), entry("New", "d")};
    PendingImport discarded = pendingOf(cancelled, PendingImport::WhenTaken::fail);
    discarded.writeSecrets(secretStore, journal, [&] { return discarded.secretsWritten() == 1; });
    discarded.discard(secretStore, journal);
    EXPECT_TRUE(journal.recorded().empty());

    const std::vector<PendingImport::Entry> failing{entry("New", "e"), entry("New", "f")};
    PendingImport failed = pendingOf(failing, PendingImport::WhenTaken::fail);
    secretStore.failSavesWith(QuorbitError::keychainFailure("timed out"));
    // The write of "e" fails, so writeSecrets throws before "f" is tried.
    EXPECT_EQ(errorCaseOf([&] { failed.writeSecrets(secretStore, journal, {}); }), C::keychainFailure);
    // The reference of "f" leaves, as its secret was never written; the one of "e" stays.
    failed.discard(secretStore, journal);
    EXPECT_EQ(journal.recorded(), std::set<OtpSecretRef>{failing[0].account.secretRef})
        << "a write that failed may have stored its secret";

    journal.failRecordsWith(QuorbitError::persistenceFailure("disk full"));
    secretStore.failSavesWith(std::nullopt);
    PendingImport unrecorded = pendingOf({entry("New", "g")}, PendingImport::WhenTaken::fail);
    EXPECT_EQ(errorCaseOf([&] { unrecorded.writeSecrets(secretStore, journal, {}); }), C::persistenceFailure);
    // No secret is written when the journal cannot record the references first.
    EXPECT_EQ(unrecorded.secretsWritten(), 0u);
}

}  // namespace
}  // namespace quorbit::test
