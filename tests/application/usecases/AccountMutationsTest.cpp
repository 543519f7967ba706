/*
 * Tests the single-account mutation use cases (OTP settings, HOTP counter, favourite, trash,
 * restore, permanent delete) against the fixture's repository, clock and secret store. Each test
 * seeds three accounts with the target in the middle, runs one use case by id, then checks the
 * returned account, the record read back at index 1, and the save and load counts.
 * expectOnlyOtpFieldsChanged confirms that identity fields and both neighbours are unchanged. A
 * parameterised suite runs the same not-found and repository-failure checks over all six use cases
 * through a shared callable.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <limits>

#include "UseCaseFixture.h"
#include "application/usecases/AdvanceHotpCounter.h"
#include "application/usecases/DeleteAccountPermanently.h"
#include "application/usecases/MarkFavorite.h"
#include "application/usecases/MoveToTrash.h"
#include "application/usecases/RestoreAccount.h"
#include "application/usecases/UpdateAccountOtpSettings.h"

namespace quorbit::test {
namespace {

using C = QuorbitError::Case;
using std::chrono::seconds;

// Three stored accounts; the middle one is changed so that a moved or mixed-up element shows.
struct AccountMutationsTest : UseCaseFixture {
    OtpAccount before = storedAccount("Alpha", "a");
    OtpAccount target = storedAccount("Beta", "b");
    OtpAccount after = storedAccount("Gamma", "c");

    // Giving the target a tag and a lastUsedAt five seconds before startTime sets it apart from
    // its neighbours. Advancing the clock 60 seconds afterwards means an updatedAt equal to
    // clock.now() shows that the use case stamped the record.
    AccountMutationsTest() {
        target.lastUsedAt = startTime - seconds(5);
        target.tags = {"work"};
        repository.setAccounts({before, target, after});
        clock.advance(seconds(60));
    }

    // Relies on the repository keeping the order given to setAccounts. at() throws if fewer than
    // two accounts are stored.
    OtpAccount saved() const { return repository.accounts().at(1); }

    // The fields that no mutation may touch, and the neighbours, are as they were.
    void expectOnlyOtpFieldsChanged() const {
        // Tags, favourite flag, trash date, updatedAt and the OTP fields are deliberately not
        // compared, so each mutation test checks whichever of these it changed.
        const std::vector<OtpAccount> accounts = repository.accounts();
        ASSERT_EQ(accounts.size(), 3u);
        EXPECT_EQ(accounts[0], before);
        EXPECT_EQ(accounts[2], after);
        EXPECT_EQ(accounts[1].id, target.id);
        EXPECT_EQ(accounts[1].issuer, target.issuer);
        EXPECT_EQ(accounts[1].accountName, target.accountName);
        EXPECT_EQ(accounts[1].secretRef, target.secretRef);
        EXPECT_EQ(accounts[1].createdAt, target.createdAt);
        EXPECT_EQ(accounts[1].lastUsedAt, target.lastUsedAt);
    }
};

TEST_F(AccountMutationsTest, UpdateOtpSettingsCopiesTheDraftAndRaisesANegativeCounterToZero) {
    // The draft fields are type, algorithm, digits, period, counter and tags. A HOTP draft with
    // period 0 is accepted, and the counter -5 is stored as 0. Tags keep their given order, {"b",
    // "A"}, unsorted.
    const OtpSettingsDraft settings{OtpType::hotp, OtpAlgorithm::sha256, 7, 0, -5, {"b", "A"}};
    const OtpAccount updated = UpdateAccountOtpSettings(repository, clock).execute(target.id, settings);

    EXPECT_EQ(updated, saved());
    EXPECT_EQ(updated.type, OtpType::hotp);
    EXPECT_EQ(updated.algorithm, OtpAlgorithm::sha256);
    EXPECT_EQ(updated.digits, 7);
    EXPECT_EQ(updated.period, 0);
    EXPECT_EQ(updated.hotpCounter, 0);
    EXPECT_EQ(updated.tags, settings.tags) << "the caller normalises";
    EXPECT_EQ(updated.updatedAt, clock.now());
    expectOnlyOtpFieldsChanged();
}

TEST_F(AccountMutationsTest, UpdateOtpSettingsRejectsUnusableNumbersBeforeLoading) {
    // Nine or five digits, and a TOTP period of 0, all give invalidSecret, while 6, 7 and 8 digits
    // pass elsewhere in this file. loadCount staying 0 shows the draft is checked before the
    // repository is touched.
    for (const OtpSettingsDraft& settings : {OtpSettingsDraft{OtpType::totp, OtpAlgorithm::sha1, 9, 30, 0, {}},
                                             OtpSettingsDraft{OtpType::hotp, OtpAlgorithm::sha1, 5, 30, 0, {}},
                                             OtpSettingsDraft{OtpType::totp, OtpAlgorithm::sha1, 6, 0, 0, {}}}) {
        EXPECT_EQ(errorCaseOf([&] { UpdateAccountOtpSettings(repository, clock).execute(target.id, settings); }),
                  C::invalidSecret)
            << settings.digits << " digits, period " << settings.period;
    }
    EXPECT_EQ(repository.loadCount(), 0);
}

// A tag stored before the bound stays; a new one beyond it is refused with nothing saved.
TEST_F(AccountMutationsTest, UpdateOtpSettingsRefusesOnlyANewTagTooLong) {
    // The 257-character tag fails with invalidTokenURI and a detail naming the tag. Once that tag
    // is already stored on the account, resubmitting it is accepted, so only newly added tags meet
    // the length check.
    const std::string tooLong(257, 't');
    const UpdateAccountOtpSettings update(repository, clock);
    const QuorbitError refused = thrownError([&] {
        update.execute(target.id, {OtpType::totp, OtpAlgorithm::sha1, 6, 30, 0, {"work", tooLong}});
    });
    EXPECT_EQ(refused.errorCase(), C::invalidTokenURI);
    EXPECT_NE(refused.detail().find("tag"), std::string::npos) << refused.detail();
    EXPECT_EQ(repository.saveCount(), 0);

    target.tags = {tooLong};
    repository.setAccounts({before, target, after});
    EXPECT_EQ(update.execute(target.id, {OtpType::totp, OtpAlgorithm::sha1, 8, 30, 0, {tooLong}}).digits, 8);
}

TEST_F(AccountMutationsTest, AdvanceHotpCounterLeavesATotpAccountUnsaved) {
    // The target is TOTP, so the account comes back equal to what was stored and nothing is
    // written.
    EXPECT_EQ(AdvanceHotpCounter(repository, clock).execute(target.id), target);
    EXPECT_EQ(repository.saveCount(), 0);
}

TEST_F(AccountMutationsTest, AdvanceHotpCounterStepsAHotpAccountByOne) {
    target.type = OtpType::hotp;
    target.hotpCounter = 41;
    repository.setAccounts({before, target, after});

    const OtpAccount advanced = AdvanceHotpCounter(repository, clock).execute(target.id);

    EXPECT_EQ(advanced, saved());
    EXPECT_EQ(advanced.hotpCounter, 42);
    EXPECT_EQ(advanced.updatedAt, clock.now());
    expectOnlyOtpFieldsChanged();
}

TEST_F(AccountMutationsTest, AdvanceHotpCounterRefusesToOverflowTheCounter) {
    target.type = OtpType::hotp;
    // At INT64_MAX, a step of one would overflow. The use case reports invalidSecret and saves
    // nothing rather than wrapping.
    target.hotpCounter = std::numeric_limits<std::int64_t>::max();
    repository.setAccounts({before, target, after});

    EXPECT_EQ(errorCaseOf([&] { AdvanceHotpCounter(repository, clock).execute(target.id); }), C::invalidSecret);
    EXPECT_EQ(repository.saveCount(), 0);
}

TEST_F(AccountMutationsTest, MarkFavoriteStampsAndSavesEvenWhenTheFlagIsUnchanged) {
    // Passing false still produces exactly one save and a fresh updatedAt, with no skip for an
    // unchanged value.
    MarkFavorite(repository, clock).execute(target.id, false);
    EXPECT_EQ(repository.saveCount(), 1);
    EXPECT_EQ(saved().updatedAt, clock.now());

    MarkFavorite(repository, clock).execute(target.id, true);
    EXPECT_TRUE(saved().isFavorite);
    expectOnlyOtpFieldsChanged();
}

TEST_F(AccountMutationsTest, MoveToTrashAndRestoreSetAndClearTheTrashDate) {
    MoveToTrash(repository, clock).execute(target.id);
    EXPECT_EQ(saved().trashedAt, clock.now());
    EXPECT_EQ(saved().updatedAt, clock.now());

    clock.advance(seconds(10));
    // Trashing an already trashed account is not a no-op: trashedAt moves to the new clock time,
    // here 10 seconds later.
    MoveToTrash(repository, clock).execute(target.id);
    EXPECT_EQ(saved().trashedAt, clock.now()) << "already trashed: a fresh date";

    clock.advance(seconds(10));
    RestoreAccount(repository, clock).execute(target.id);
    EXPECT_FALSE(saved().isTrashed());
    EXPECT_EQ(saved().updatedAt, clock.now());
    expectOnlyOtpFieldsChanged();
}

TEST_F(AccountMutationsTest, ATrashedAccountCanStillBeEdited) {
    // A trash date does not block other edits, and the edit leaves that date in place.
    target.trashedAt = startTime;
    repository.setAccounts({before, target, after});
    MarkFavorite(repository, clock).execute(target.id, true);
    EXPECT_TRUE(saved().isFavorite);
    EXPECT_TRUE(saved().isTrashed());
}

// name labels the case in gtest output and in the generated test names. run performs one use case
// on the fixture for the given id.
struct SingleAccountAction {
    const char* name;
    std::function<void(AccountMutationsTest&, const Uuid&)> run;
    friend void PrintTo(const SingleAccountAction& action, std::ostream* out) { *out << action.name; }
};

class SingleAccountActionTest : public AccountMutationsTest,
                                public ::testing::WithParamInterface<SingleAccountAction> {};

TEST_P(SingleAccountActionTest, FailsWithAccountNotFoundAndWritesNothing) {
    // A random id matches none of the three stored accounts. The empty delete-request list matters
    // for DeleteAccountPermanently, which must not remove a secret it cannot find.
    EXPECT_EQ(errorCaseOf([&] { GetParam().run(*this, Uuid::random()); }), C::accountNotFound);
    EXPECT_EQ(repository.saveCount(), 0);
    EXPECT_TRUE(secretStore.deleteRequests().empty());
}

TEST_P(SingleAccountActionTest, PassesRepositoryFailuresOn) {
    // Load failure and save failure are checked one after the other, with the load failure cleared
    // in between. Both must surface as persistenceFailure.
    repository.failLoadsWith(QuorbitError::persistenceFailure("unreadable"));
    EXPECT_EQ(errorCaseOf([&] { GetParam().run(*this, target.id); }), C::persistenceFailure);
    repository.failLoadsWith(std::nullopt);
    repository.failSavesWith(QuorbitError::persistenceFailure("disk full"));
    EXPECT_EQ(errorCaseOf([&] { GetParam().run(*this, target.id); }), C::persistenceFailure);
}

INSTANTIATE_TEST_SUITE_P(
    UseCases, SingleAccountActionTest,
    ::testing::Values(
        SingleAccountAction{"UpdateAccountOtpSettings",
                            [](AccountMutationsTest& self, const Uuid& id) {
                                // A default draft must pass validation, since validation runs
                                // before loading. Otherwise the not-found test would see
                                // invalidSecret instead of accountNotFound.
                                UpdateAccountOtpSettings(self.repository, self.clock).execute(id, OtpSettingsDraft{});
                            }},
        SingleAccountAction{"AdvanceHotpCounter",
                            [](AccountMutationsTest& self, const Uuid& id) {
                                // Every account is switched to HOTP because a TOTP account returns
                                // without saving. Without this, the save-failure check would never
                                // reach a save.
                                std::vector<OtpAccount> accounts = self.repository.accounts();
                                for (OtpAccount& account : accounts) account.type = OtpType::hotp;
                                self.repository.setAccounts(accounts);
                                AdvanceHotpCounter(self.repository, self.clock).execute(id);
                            }},
        SingleAccountAction{"MarkFavorite",
                            [](AccountMutationsTest& self, const Uuid& id) {
                                MarkFavorite(self.repository, self.clock).execute(id, true);
                            }},
        SingleAccountAction{
            "MoveToTrash",
            [](AccountMutationsTest& self, const Uuid& id) { MoveToTrash(self.repository, self.clock).execute(id); }},
        SingleAccountAction{"RestoreAccount",
                            [](AccountMutationsTest& self, const Uuid& id) {
                                RestoreAccount(self.repository, self.clock).execute(id);
                            }},
        SingleAccountAction{"DeleteAccountPermanently",
                            [](AccountMutationsTest& self, const Uuid& id) {
                                // Unlike the others, this use case also needs the secret store and
                                // journal, which is why the not-found test checks delete requests.
                                DeleteAccountPermanently(self.repository, self.secretStore, self.journal).execute(id);
                            }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quorbit::test
