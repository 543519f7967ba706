#pragma once

#include <atomic>
#include <chrono>

#include "application/ports/Clock.h"
#include "application/ports/MonotonicClock.h"

namespace quorbit::test {

// A wall clock and a monotonic clock that stand still until a test moves them: `advance` lets
// time pass on both, `set` only sets the wall clock, as a user changing the time would. Safe
// to read from other threads.
class FakeClock final : public Clock, public MonotonicClock {
public:
    explicit FakeClock(TimePoint start = TimePoint(std::chrono::seconds(1'700'000'000))) : now_(start) {}

    TimePoint now() const override { return now_.load(); }
    Duration elapsed() const override { return elapsed_.load(); }
    void set(TimePoint time) { now_.store(time); }
    void advance(std::chrono::system_clock::duration by) {
        now_.store(now_.load() + by);
        elapsed_.store(elapsed_.load() + std::chrono::duration_cast<Duration>(by));
    }

private:
    std::atomic<TimePoint> now_;
    std::atomic<Duration> elapsed_{Duration(std::chrono::hours(1))};
};

}  // namespace quorbit::test
