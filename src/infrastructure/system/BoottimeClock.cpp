/*
 * Gives CLOCK_BOOTTIME's reading as one duration: the whole seconds plus the nanoseconds past
 * them.
 */
#include "infrastructure/system/BoottimeClock.h"

#include <time.h>

namespace quorbit {

MonotonicClock::Duration BoottimeClock::elapsed() const {
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace quorbit
