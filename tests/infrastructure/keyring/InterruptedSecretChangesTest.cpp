/*
 * Checks that the secret journal lets the next start finish changes that a killed run left half
 * done, against the real keyring. `EXPECT_EXIT` runs `AddToken` or `DeleteAllTokens` in a forked
 * child whose wrapper raises SIGKILL at a chosen point. The parent then looks at the keyring and
 * the account list. It runs `FinishSecretJournal` over fresh objects, as the next start would, and
 * checks the result. Each fixture uses a random service name and a temporary folder, so its
 * keyring items and files meet no other run's.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "KeyringItems.h"
#include "application/SystemClock.h"
#include "application/usecases/AddToken.h"
#include "application/usecases/DeleteAllTokens.h"
#include "application/usecases/FinishSecretJournal.h"
#include "config/KeyringNames.h"
#include "domain/Uuid.h"
#include "infrastructure/files/FileSecretJournal.h"
#include "infrastructure/files/FileTokenRepository.h"
#include "infrastructure/keyring/KeyringSecretStore.h"
#include "infrastructure/keyring/SecretServiceClient.h"
#include "lib/Base32Codec.h"
#include "support/StoredAccount.h"

// A run killed with SIGKILL in the middle of writing or deleting secrets, then the next start,
// against the real keyring of the test session. The run is a forked child: nothing in the parent
// talks to the keyring before the fork.
namespace quorbit {
namespace {

using test::KeyringItems;

// The account list of the killed run.
class KilledAtSave final : public TokenRepository {
public:
    explicit KilledAtSave(TokenRepository& inner) : inner_(inner) {}
    std::vector<OtpAccount> loadAccounts() override { return inner_.loadAccounts(); }
    // Never delegates: the process dies at the list save, after `AddToken` has already written the
    // secret and recorded it in the journal.
    void saveAccounts(const std::vector<OtpAccount>&) override { std::raise(SIGKILL); }

private:
    TokenRepository& inner_;
};

// The keyring of the killed run: the process dies as it is about to delete secret `killAt`.
class KilledAtDeletion final : public SecretStore {
public:
    KilledAtDeletion(SecretStore& inner, int killAt) : inner_(inner), left_(killAt) {}
    void saveSecret(const SecretBytes& secret, const OtpSecretRef& ref) override { inner_.saveSecret(secret, ref); }
    SecretBytes loadSecret(const OtpSecretRef& ref) override { return inner_.loadSecret(ref); }
    void deleteSecret(const OtpSecretRef& ref) override {
        // `left_` counts down. With `killAt` 3, the first two deletions complete and the process
        // dies before the third.
        if (--left_ == 0) std::raise(SIGKILL);
        inner_.deleteSecret(ref);
    }

private:
    SecretStore& inner_;
    int left_;
};

class InterruptedSecretChangesTest : public testing::Test {
protected:
    QTemporaryDir home;
    // A random suffix keeps this fixture's keyring items apart from every other run and profile.
    const std::string service = "Quorbit journal test " + Uuid::random().toString();
    const std::filesystem::path folder = std::filesystem::path(home.path().toStdString()) / "Quorbit";
    const std::filesystem::path accountsFile = folder / "accounts.json";

    // Builds a new repository over the same files on each call, so each check reads the files as
    // they are now.
    FileTokenRepository repository() const { return FileTokenRepository(accountsFile, folder / "legacy.json"); }
    FileSecretJournal journal() const { return FileSecretJournal(folder / "secret-journal.json"); }

    // What the program does after its next start.
    void startAgain() {
        SecretServiceClient client;
        KeyringSecretStore store = storeOver(client);
        FileTokenRepository list = repository();
        FileSecretJournal recorded = journal();
        FinishSecretJournal(list, store, recorded).execute();
    }

    KeyringSecretStore storeOver(KeyringClient& client) const {
        return KeyringSecretStore(service, std::string(KeyringNames::legacyService), client, false);
    }

    // Looks in the keyring directly through `KeyringItems`, not through the store under test.
    bool holdsSecret(const OtpSecretRef& ref) const { return !KeyringItems::find(service, ref.rawValue).empty(); }
};

TEST_F(InterruptedSecretChangesTest, AnAddKilledBeforeItsListSaveLeavesNoSecretBehind) {
    // Stands for an item that the journal does not name; it must survive the cleanup.
    const OtpSecretRef otherProfiles{Uuid::random().toString()};
    EXPECT_EXIT(
        {
            SecretServiceClient client;
            KeyringSecretStore store = storeOver(client);
            store.saveSecret(SecretBytes{9}, otherProfiles);
            FileTokenRepository list = repository();
            KilledAtSave killed(list);
            FileSecretJournal recorded = journal();
            TokenDraft draft;
            draft.issuer = "Example";
            draft.accountName = "alice";
            draft.secretBase32 = SecretBytes::fromText("JBFHX9CSUMMI2IFV");
            const Base32Codec codec;
            const SystemClock clock;
            AddToken(killed, store, recorded, codec, clock).execute(draft);
        },
        testing::KilledBySignal(SIGKILL), "");
    // The killed run must have left exactly one recorded reference, and its secret must still be
    // in the keyring.
    const std::vector<OtpSecretRef> added = journal().leftByEarlierRuns();
    ASSERT_EQ(added.size(), 1u);
    ASSERT_TRUE(holdsSecret(added[0])) << "killed after the secret was written";

    startAgain();

    EXPECT_FALSE(holdsSecret(added[0]));
    EXPECT_TRUE(holdsSecret(otherProfiles)) << "nothing the journal does not name is touched";
    EXPECT_TRUE(journal().leftByEarlierRuns().empty());
    SecretServiceClient client;
    // The keyring is real and outlives the test, so the extra item is removed by hand.
    storeOver(client).deleteSecret(otherProfiles);
}

TEST_F(InterruptedSecretChangesTest, ADeletionKilledHalfwayLeavesNoAccountWithoutItsSecret) {
    std::vector<OtpAccount> accounts;
    for (const char* name : {"alice", "bob", "carol", "dave", "erin"})
        accounts.push_back(test::storedAccount("Example", name));
    EXPECT_EXIT(
        {
            SecretServiceClient client;
            KeyringSecretStore store = storeOver(client);
            FileTokenRepository list = repository();
            list.saveAccounts(accounts);
            for (const OtpAccount& account : accounts) store.saveSecret(SecretBytes{1}, account.secretRef);
            KilledAtDeletion killed(store, 3);
            FileSecretJournal recorded = journal();
            DeleteAllTokens(list, killed, recorded).execute();
        },
        testing::KilledBySignal(SIGKILL), "");
    for (const OtpAccount& account : repository().loadAccounts()) {
        EXPECT_TRUE(holdsSecret(account.secretRef)) << account.accountName << " is listed without its secret";
    }
    // Empty because `DeleteAllTokens` saved the empty list before it deleted any secret.
    EXPECT_TRUE(repository().loadAccounts().empty()) << "the list is saved before any secret is deleted";

    startAgain();

    // After the restart all five secrets are gone, including the three the killed run never
    // reached.
    for (const OtpAccount& account : accounts) {
        EXPECT_FALSE(holdsSecret(account.secretRef)) << "the deletion of " << account.accountName << " is finished";
    }
}

}  // namespace
}  // namespace quorbit
