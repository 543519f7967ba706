#pragma once

#include "application/ports/MonotonicClock.h"

namespace quorbit {

// CLOCK_BOOTTIME: monotonic, and unlike CLOCK_MONOTONIC (std::chrono::steady_clock) it keeps
// counting through suspend, so a vault left unlocked before a sleep locks on waking.
class BoottimeClock final : public MonotonicClock {
public:
    Duration elapsed() const override;
};

}  // namespace quorbit
