/*
 * Tests DataLifecycleService, which sorts accounts into trash, untagged, long-unused and HOTP
 * categories, moves them in and out of the trash, tags them and deletes them for good. Each test
 * stores accounts in a fake repository and their secrets in a fake store. It then builds a fresh
 * service over these fakes, a fake journal, a fake clock and a last argument of 180, which the
 * long-unused cases show to be the day threshold. For deletion the service saves the list without
 * the doomed accounts, with their secret references already in the journal, and only then deletes
 * secrets, so a refused deletion leaves the remainder journaled for the next start. The fixture
 * pins TZ because days are counted on the local calendar.
 */
#include "application/services/DataLifecycleService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/QuorbitError.h"
#include "support/FakeClock.h"
#include "support/FakeSecretJournal.h"
#include "support/FakeSecretStore.h"
#include "support/FakeTokenRepository.h"
#include "support/ThrownError.h"

namespace quorbit {
namespace {

using namespace std::chrono_literals;

constexpr auto day = std::chrono::hours(24);
const TimePoint now{std::chrono::seconds(1'700'000'000)};

// Each call makes a new id and secret reference, tagged "work" and created ten days before now;
// the change runs last and may override any of that.
OtpAccount account(std::string issuer, std::function<void(OtpAccount&)> change = {}) {
    OtpAccount a;
    a.id = Uuid::random();
    a.issuer = std::move(issuer);
    a.accountName = "user";
    a.secretRef = OtpSecretRef{Uuid::random().toString()};
    a.tags = {"work"};
    a.createdAt = now - 10 * day;
    a.updatedAt = a.createdAt;
    if (change) change(a);
    return a;
}

void trash(OtpAccount& a) { a.trashedAt = now - day; }

// Days are counted on the local calendar, so each test names its time zone.
class DataLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the caller's TZ so that TearDown can put it back. UTC makes calendar days plain
        // 24-hour periods.
        if (const char* tz = std::getenv("TZ")) previousZone_ = tz;
        useZone("UTC");
    }
    void TearDown() override {
        // Restores or removes TZ, and tzset makes the C library reload it.
        if (previousZone_) {
            ::setenv("TZ", previousZone_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    static void useZone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

    void store(std::vector<OtpAccount> accounts) {
        // Every account gets a secret, so that a deletion has something to remove.
        for (const auto& a : accounts) secrets.saveSecret(SecretBytes::fromText("secret"), a.secretRef);
        repository.setAccounts(std::move(accounts));
    }
    // A new service per call: all state lives in the fakes, so successive calls see each other's
    // saves.
    DataLifecycleService service() { return DataLifecycleService(repository, secrets, journal, clock, 180); }

    test::FakeTokenRepository repository;
    test::FakeSecretStore secrets;
    test::FakeSecretJournal journal;
    test::FakeClock clock{now};

private:
    std::optional<std::string> previousZone_;
};

TEST_F(DataLifecycle, StatsCountTrashedAccountsOnlyAsTrash) {
    const auto old = account("Bank", [](auto& a) {
        a.type = OtpType::hotp;
        a.tags.clear();
        a.createdAt = now - 200 * day;
    });
    store({old});
    // Before trashing, the one account counts once in each of the other three categories, because
    // it is HOTP, untagged and 200 days old.
    EXPECT_EQ(service().getLifecycleStats(), (DataLifecycleStats{0, 1, 1, 1}));

    service().moveToTrash({old.id});
    // Once trashed it counts only as trash, and both stamps take the clock's time.
    EXPECT_EQ(service().getLifecycleStats(), (DataLifecycleStats{1, 0, 0, 0}));
    const auto saved = repository.accounts().front();
    EXPECT_EQ(saved.trashedAt, now);
    EXPECT_EQ(saved.updatedAt, now);
}

TEST_F(DataLifecycle, CategoriesListTheirMembersInRepositoryOrder) {
    const auto trashedHotp = account("T", [](auto& a) {
        trash(a);
        a.type = OtpType::hotp;
        a.tags.clear();
        a.createdAt = now - 400 * day;
    });
    const auto hotp = account("H", [](auto& a) { a.type = OtpType::hotp; });
    const auto untagged = account("U", [](auto& a) { a.tags.clear(); });
    const auto oldHotp = account("O", [](auto& a) {
        a.type = OtpType::hotp;
        a.createdAt = now - 300 * day;
    });
    store({trashedHotp, hotp, untagged, oldHotp});

    // trashedHotp also meets the HOTP, untagged and age rules but appears only under trash. The
    // HOTP list keeps repository order, hotp before oldHotp.
    const std::vector<std::pair<DataLifecycleCategory, std::vector<OtpAccount>>> cases{
        {DataLifecycleCategory::trash, {trashedHotp}},
        {DataLifecycleCategory::untagged, {untagged}},
        {DataLifecycleCategory::longUnused, {oldHotp}},
        {DataLifecycleCategory::hotp, {hotp, oldHotp}},
    };
    for (const auto& [category, members] : cases) {
        SCOPED_TRACE(std::string(rawValue(category)));
        EXPECT_EQ(service().getAccounts(category), members);
    }
}

TEST_F(DataLifecycle, LongUnusedCountsWholeCalendarDaysFromLastUseOrCreation) {
    struct Case {
        const char* name;
        std::optional<std::chrono::system_clock::duration> usedAgo;
        std::chrono::system_clock::duration createdAgo;
        bool longUnused;
    };
    const Case cases[] = {
        {"used exactly 180 days ago", 180 * day, 400 * day, true},
        {"used 179 days 23 hours ago", 179 * day + 23h, 400 * day, false},
        {"created long ago, used yesterday", day, 300 * day, false},
        {"never used, created 180 days ago", std::nullopt, 180 * day, true},
        {"last use in the future", -400 * day, 400 * day, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store({account("A", [&](auto& a) {
            a.createdAt = now - c.createdAgo;
            if (c.usedAgo) a.lastUsedAt = now - *c.usedAgo;
        })});
        // store replaces the accounts on each pass, so exactly zero or one can match.
        EXPECT_EQ(service().getAccounts(DataLifecycleCategory::longUnused).size(), c.longUnused ? 1u : 0u);
    }
}

TEST_F(DataLifecycle, CalendarDaysFollowTheLocalWallClockAcrossDaylightSaving) {
    useZone("Europe/Berlin");
    // 2024-06-01 12:00 summer time; 180 calendar days earlier is 2023-12-04 12:00 winter time,
    // one hour less than 180 x 24 hours.
    clock.set(TimePoint(std::chrono::seconds(1'717'236'000)));
    const TimePoint sameWallClock(std::chrono::seconds(1'701'687'600));
    // A, at exactly 180 calendar days, counts even though it is an hour short of 180 × 24 hours;
    // B, one second later, does not.
    store({account("A", [&](auto& a) { a.lastUsedAt = sameWallClock; }),
           account("B", [&](auto& a) { a.lastUsedAt = sameWallClock + 1s; })});

    const auto members = service().getAccounts(DataLifecycleCategory::longUnused);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].issuer, "A");
}

TEST_F(DataLifecycle, PermanentDeletionSavesTheRestBeforeDeletingTheRecordedSecrets) {
    const auto active = account("Active");
    const auto trashed1 = account("T1", trash);
    const auto kept = account("Kept");
    const auto trashed2 = account("T2", trash);
    store({active, trashed1, kept, trashed2});
    // Runs at every save: each doomed account already missing from the list must still have its
    // secret and a journal entry, which proves that saving comes before deleting.
    repository.observeSaves([&](const auto& saved) {
        for (const OtpAccount& gone : {trashed1, trashed2}) {
            if (std::ranges::find(saved, gone) != saved.end()) continue;
            EXPECT_TRUE(secrets.contains(gone.secretRef)) << "a secret goes only after the list without it";
            EXPECT_TRUE(journal.recorded().contains(gone.secretRef));
        }
    });

    service().emptyTrash();
    EXPECT_EQ(repository.accounts(), (std::vector{active, kept}));
    // Secrets are deleted in repository order.
    EXPECT_EQ(secrets.deleteRequests(), (std::vector{trashed1.secretRef, trashed2.secretRef}));
    // Clears the observer so that the next deletion is not checked against the trash rule.
    repository.observeSaves({});

    // deletePermanently also removes an account that is not in the trash, and it ignores an
    // unknown id.
    service().deletePermanently({active.id, Uuid::random()});
    EXPECT_EQ(repository.accounts(), (std::vector{kept}));
    EXPECT_FALSE(secrets.contains(active.secretRef));
    EXPECT_TRUE(secrets.contains(kept.secretRef));
    // With every deletion done, nothing is left in the journal.
    EXPECT_TRUE(journal.recorded().empty());
}

TEST_F(DataLifecycle, NothingToDeleteStillSavesTheList) {
    const auto active = account("Active");
    store({active});
    service().emptyTrash();
    service().deletePermanently({Uuid::random()});
    EXPECT_TRUE(secrets.deleteRequests().empty());
    // Both calls saved the list even though nothing changed.
    EXPECT_EQ(repository.saveCount(), 2);
    EXPECT_EQ(repository.accounts(), (std::vector{active}));
}

// The accounts are gone from the list before any secret is deleted: a refused one and those after
// it stay in the journal for the next start, and the caller hears that they did.
TEST_F(DataLifecycle, ARefusedSecretDeletionLeavesTheRestToTheNextStart) {
    const std::vector<std::pair<const char*, std::function<void(DataLifecycleService&, const std::set<Uuid>&)>>>
        actions{
            {"emptyTrash", [](auto& s, const auto&) { s.emptyTrash(); }},
            {"deletePermanently", [](auto& s, const auto& ids) { s.deletePermanently(ids); }},
        };
    for (const auto& [name, act] : actions) {
        // The deletion fails at the first or the second doomed secret.
        for (const std::size_t failingAt : {0u, 1u}) {
            SCOPED_TRACE(std::string(name) + " failing at " + std::to_string(failingAt));
            const auto active = account("Active");
            const std::vector doomed{account("A", trash), account("B", trash), account("C", trash)};
            repository.setAccounts({});
            store({active, doomed[0], doomed[1], doomed[2]});
            secrets.failDeletesWith(QuorbitError(QuorbitError::Case::keychainAccessDenied),
                                    doomed[failingAt].secretRef);
            auto lifecycle = service();
            const std::set<Uuid> ids{doomed[0].id, doomed[1].id, doomed[2].id};
            // Whatever the store threw, the caller sees secretDeletionIncomplete.
            EXPECT_EQ(test::thrownError([&] { act(lifecycle, ids); }).errorCase(),
                      QuorbitError::Case::secretDeletionIncomplete);
            EXPECT_EQ(repository.accounts(), (std::vector{active}));
            std::set<OtpSecretRef> left;
            // The refused secret and those after it remain: at failingAt 1, B and C stay while A
            // is gone.
            for (std::size_t n = failingAt; n < doomed.size(); ++n) left.insert(doomed[n].secretRef);
            EXPECT_EQ(journal.recorded(), left);
            for (const OtpSecretRef& ref : left) EXPECT_TRUE(secrets.contains(ref));
            // Clears the failure and settles the journal, so the next pass starts from an empty
            // journal.
            secrets.failDeletesWith(std::nullopt);
            journal.settle({left.begin(), left.end()});
        }
    }
}

TEST_F(DataLifecycle, RestoreAndMoveToTrashStampEveryGivenAccount) {
    const auto trashed = account("T", trash);
    const auto active = account("A");
    const auto untouched = account("U", trash);
    store({trashed, active, untouched});
    clock.advance(1h);

    // Restore clears trashedAt on a trashed account, only stamps updatedAt on an active one, and
    // skips the unknown id. untouched was not named and stays equal.
    service().restore({trashed.id, active.id, Uuid::random()});
    auto saved = repository.accounts();
    EXPECT_FALSE(saved[0].trashedAt);
    EXPECT_EQ(saved[0].updatedAt, clock.now());
    // Builds the expected value as a copy of active with a new updatedAt, reusing the factory.
    EXPECT_EQ(saved[1], account("", [&](auto& a) {
                  a = active;
                  a.updatedAt = clock.now();
              }));
    EXPECT_EQ(saved[2], untouched);

    clock.advance(1h);
    service().moveToTrash({untouched.id});
    EXPECT_EQ(repository.accounts()[2].trashedAt, clock.now());

    const int saves = repository.saveCount();
    const auto before = repository.accounts();
    // An id that matches nothing still causes one save, of an unchanged list.
    service().moveToTrash({Uuid::random()});
    EXPECT_EQ(repository.saveCount(), saves + 1);
    EXPECT_EQ(repository.accounts(), before);
}

TEST_F(DataLifecycle, AddTagTrimsItAndKeepsAnExistingSpelling) {
    const auto tagged = account("Tagged", [](auto& a) { a.tags = {"work"}; });
    const auto other = account("Other", [](auto& a) { a.tags = {"zeta"}; });
    const auto skipped = account("Skipped");
    store({tagged, other, skipped});

    // A tag that trims to nothing returns before the repository is even loaded.
    service().addTag(" \n ", {tagged.id});
    EXPECT_EQ(repository.loadCount(), 0);
    EXPECT_EQ(repository.saveCount(), 0);

    clock.advance(1h);
    // "  Work " is trimmed to "Work". Tagged already has "work", so that spelling stays and no
    // duplicate appears. Other gains "Work", listed before "zeta", and skipped was not named so it
    // stays unchanged.
    service().addTag("  Work ", {tagged.id, other.id});
    const auto saved = repository.accounts();
    EXPECT_EQ(saved[0].tags, (std::vector<std::string>{"work"}));
    EXPECT_EQ(saved[0].updatedAt, clock.now());
    EXPECT_EQ(saved[1].tags, (std::vector<std::string>{"Work", "zeta"}));
    EXPECT_EQ(saved[2], skipped);
}

}  // namespace
}  // namespace quorbit
