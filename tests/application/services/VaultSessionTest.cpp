/*
 * Tests VaultSession's unlock window using a scripted unlocker and a fake clock. unlock asks the
 * unlocker only when the session is locked and opens a 60-second window that closes at its
 * deadline. extendIfUnlocked, lock and updateTimeout move or end that window. ScriptedUnlocker
 * counts calls, records the reason and answers as its flag says, so a test can tell whether the
 * owner was asked. The last test uses BlockingUnlocker to hold an unlock open on another thread
 * and checks that the session keeps answering meanwhile.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "application/services/VaultSession.h"
#include "support/FakeClock.h"

namespace quorbit {
namespace {

using namespace std::chrono_literals;

class ScriptedUnlocker final : public VaultUnlocking {
public:
    // Counts each call and keeps its reason. The answer flag chooses between unlocked and
    // cancelled.
    UnlockResult unlock(const std::string& reason) override {
        ++calls;
        lastReason = reason;
        return {answer ? UnlockResult::Outcome::unlocked : UnlockResult::Outcome::cancelled, {}};
    }

    bool answer = true;
    int calls = 0;
    std::string lastReason;
};

class VaultSessionTest : public ::testing::Test {
protected:
    ScriptedUnlocker unlocker;
    test::FakeClock clock;
    // Declared after unlocker and clock, so both are built before the session that refers to them.
    VaultSession session{unlocker, clock, 60s};
};

TEST_F(VaultSessionTest, StartsLockedAndUnlockExpiresAfterTheTimeout) {
    EXPECT_FALSE(session.isUnlocked());
    ASSERT_TRUE(session.unlock("Show codes").unlocked());
    EXPECT_EQ(unlocker.lastReason, "Show codes");

    clock.advance(59s);
    EXPECT_TRUE(session.isUnlocked());
    clock.advance(1s);
    // At exactly 60 s the session is locked, so the deadline is exclusive.
    EXPECT_FALSE(session.isUnlocked()) << "the deadline itself is no longer unlocked";
}

TEST_F(VaultSessionTest, RefusedUnlockLeavesTheSessionLocked) {
    unlocker.answer = false;
    EXPECT_FALSE(session.unlock("reason").unlocked());
    EXPECT_FALSE(session.isUnlocked());
    EXPECT_EQ(unlocker.calls, 1);
}

TEST_F(VaultSessionTest, UnlockWhileUnlockedExtendsWithoutAsking) {
    ASSERT_TRUE(session.unlock("first").unlocked());
    clock.advance(50s);
    // A second unlock inside the window succeeds without asking, and the call count stays 1.
    EXPECT_TRUE(session.unlock("second").unlocked());
    EXPECT_EQ(unlocker.calls, 1);

    clock.advance(59s);
    // 50 + 59 = 109 s after the first unlock is past its 60 s deadline, but only 59 s after the
    // second.
    EXPECT_TRUE(session.isUnlocked()) << "the deadline moved to 60 s after the second call";
}

TEST_F(VaultSessionTest, ExtendingNeverUnlocksALockedOrExpiredSession) {
    EXPECT_FALSE(session.extendIfUnlocked());
    EXPECT_FALSE(session.isUnlocked());

    ASSERT_TRUE(session.unlock("reason").unlocked());
    clock.advance(60s);
    // Once the window has run out, extendIfUnlocked returns false and stays locked.
    EXPECT_FALSE(session.extendIfUnlocked()) << "an auto-lock must not be undone by an extension";
    EXPECT_FALSE(session.isUnlocked());

    ASSERT_TRUE(session.unlock("again").unlocked());
    session.lock();
    EXPECT_FALSE(session.extendIfUnlocked());
    // Two calls: the first unlock and the one after expiry. Extending never asked the owner.
    EXPECT_EQ(unlocker.calls, 2);
}

TEST_F(VaultSessionTest, ExtendingAnUnlockedSessionMovesTheDeadline) {
    ASSERT_TRUE(session.unlock("reason").unlocked());
    clock.advance(40s);
    EXPECT_TRUE(session.extendIfUnlocked());
    clock.advance(40s);
    EXPECT_TRUE(session.isUnlocked());
}

TEST_F(VaultSessionTest, WithoutTimeoutTheSessionStaysUnlockedUntilLocked) {
    session.updateTimeout(std::nullopt);
    ASSERT_TRUE(session.unlock("reason").unlocked());
    // A hundred years on the fake clock.
    clock.advance(24h * 365 * 100);
    EXPECT_TRUE(session.isUnlocked());
    session.lock();
    EXPECT_FALSE(session.isUnlocked());
}

TEST_F(VaultSessionTest, UpdatingTheTimeoutRestartsARunningSessionOnly) {
    session.updateTimeout(300s);
    // Changing the timeout while locked does not unlock.
    EXPECT_FALSE(session.isUnlocked());

    ASSERT_TRUE(session.unlock("reason").unlocked());
    clock.advance(250s);
    // At 250 s into a 300 s window, the new 60 s counts from now: 59 s later the session is still
    // open, and 60 s later it is closed.
    session.updateTimeout(60s);
    clock.advance(59s);
    EXPECT_TRUE(session.isUnlocked()) << "the new interval counts from the update";
    clock.advance(1s);
    EXPECT_FALSE(session.isUnlocked());
}

// The unlock period runs on the monotonic clock: setting the wall clock either way right after
// an unlock neither extends nor shortens it.
TEST_F(VaultSessionTest, SettingTheWallClockNeitherExtendsNorShortensTheUnlockPeriod) {
    for (const std::chrono::hours shift : {-2h, 2h}) {
        // Locks first, so each shift starts from a fresh unlock.
        session.lock();
        ASSERT_TRUE(session.unlock("reason").unlocked());
        // set moves the wall time only; the window is still measured by advance.
        clock.set(clock.now() + shift);
        EXPECT_TRUE(session.isUnlocked()) << shift.count();

        clock.advance(59s);
        EXPECT_TRUE(session.isUnlocked()) << shift.count();
        clock.advance(1s);
        EXPECT_FALSE(session.isUnlocked()) << shift.count();
    }
}

// While the owner is being asked, the session keeps answering other callers.
class BlockingUnlocker final : public VaultUnlocking {
public:
    UnlockResult unlock(const std::string&) override {
        // Signals that the prompt has been reached, then blocks until the test sets answer.
        asked.set_value();
        return {answer.get_future().get() ? UnlockResult::Outcome::unlocked : UnlockResult::Outcome::cancelled, {}};
    }

    std::promise<void> asked;
    std::promise<bool> answer;
};

TEST(VaultSessionConcurrencyTest, OtherOperationsRunWhileTheOwnerIsAsked) {
    BlockingUnlocker unlocker;
    test::FakeClock clock;
    VaultSession session(unlocker, clock, 60s);

    auto unlocking = std::async(std::launch::async, [&] { return session.unlock("reason").unlocked(); });
    // Waits until unlock is inside the prompt, so the checks below run while it is pending.
    unlocker.asked.get_future().wait();
    EXPECT_FALSE(session.isUnlocked());
    EXPECT_FALSE(session.extendIfUnlocked());
    // lock returns while the prompt is pending, so the session does not wait on the unlocker.
    session.lock();

    unlocker.answer.set_value(true);
    EXPECT_TRUE(unlocking.get());
    // The answer arriving after that lock still leaves the session unlocked.
    EXPECT_TRUE(session.isUnlocked());
}

}  // namespace
}  // namespace quorbit
