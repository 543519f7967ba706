#include "infrastructure/files/DataFolderLock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "TemporaryHome.h"

namespace quorbit {
namespace {

using namespace std::chrono_literals;
using Outcome = DataFolderLock::Outcome;

class DataFolderLockTest : public testing::Test {
protected:
    std::filesystem::path folder() const { return home.dataHome() / "Quorbit"; }

    test::TemporaryHome home;
};

// An flock belongs to an open file, so two locks of one process stand for two processes.
TEST_F(DataFolderLockTest, IsHeldByOneAtATimeAndFreeOnceItsHolderIsGone) {
    std::optional<DataFolderLock> first(std::in_place, folder());
    ASSERT_EQ(first->take(0ms), Outcome::held) << first->problem();
    EXPECT_EQ(test::modeOf(folder()), 0700u);
    EXPECT_EQ(test::modeOf(folder() / DataFolderLock::fileName), 0600u);

    DataFolderLock second(folder());
    EXPECT_EQ(second.take(300ms), Outcome::heldElsewhere);
    first.reset();
    EXPECT_EQ(second.take(0ms), Outcome::held);
}

// A launch during the wind-down of the one before starts once that one is gone.
TEST_F(DataFolderLockTest, WaitsForAHolderThatLetsGoWithinThePatience) {
    auto ending = std::make_unique<DataFolderLock>(folder());
    ASSERT_EQ(ending->take(0ms), Outcome::held);
    auto release = std::async(std::launch::async, [&ending] {
        std::this_thread::sleep_for(300ms);
        ending.reset();
    });
    DataFolderLock next(folder());
    EXPECT_EQ(next.take(10s), Outcome::held);
}

}  // namespace
}  // namespace quorbit
