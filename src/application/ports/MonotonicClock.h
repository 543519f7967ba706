#pragma once

#include <chrono>

namespace quorbit {

// Time that only moves forward, whatever the wall clock is set to, and goes on counting while
// the computer sleeps; time limits that protect are measured on it.
class MonotonicClock {
public:
    using Duration = std::chrono::nanoseconds;

    virtual ~MonotonicClock() = default;
    // Since a fixed moment of this boot; only differences mean anything.
    virtual Duration elapsed() const = 0;
};

}  // namespace quorbit
