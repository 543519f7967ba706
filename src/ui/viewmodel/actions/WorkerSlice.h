#pragma once

#include <chrono>
#include <cstddef>

namespace quorbit {

// One slice of a long keyring job on the serial worker: it ends after a while or a number of
// items, so that a copy or another change waits no longer than that for the worker. The first
// item of a slice always runs.
class WorkerSlice {
public:
    // One keyring write or deletion takes about 13 ms.
    static constexpr std::chrono::milliseconds duration{50};
    // A fast store still lets other work in after this many.
    static constexpr std::size_t maxItems = 256;

    WorkerSlice() : end_(std::chrono::steady_clock::now() + duration) {}

    bool isOver(std::size_t done) const {
        return done >= maxItems || (done > 0 && std::chrono::steady_clock::now() >= end_);
    }

private:
    std::chrono::steady_clock::time_point end_;
};

}  // namespace quorbit
