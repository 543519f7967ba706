/*
 * A test double for the clipboard port that records each copy request with its optional clearing
 * delay and counts the two kinds of clearing request. All of this sits under one mutex, so tests
 * can read the tallies from another thread. clearCodeNow releases the lock before running the
 * whenClearedNow hook, so the hook may itself call copies() or the counters without deadlocking.
 */
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "application/ports/ClipboardService.h"

namespace quorbit::test {

// Records every copy with its clearing delay, and the clearings asked for.
class FakeClipboard final : public ClipboardService {
public:
    struct Copy {
        std::string text;
        std::optional<std::chrono::seconds> clearAfter;
        // Defaulted equality lets a test compare copies() against an expected vector directly.
        bool operator==(const Copy&) const = default;
    };

    void copyEphemeral(const std::string& text, std::optional<std::chrono::seconds> clearAfter) override {
        std::lock_guard lock(mutex_);
        copies_.push_back({text, clearAfter});
    }
    void clearCodeNow() override {
        {
            std::lock_guard lock(mutex_);
            ++clearingsNow_;
        }
        if (whenClearedNow) whenClearedNow();
    }
    void clearOverdueCode() override {
        std::lock_guard lock(mutex_);
        ++overdueChecks_;
    }

    std::vector<Copy> copies() const {
        std::lock_guard lock(mutex_);
        return copies_;
    }
    int clearingsNow() const {
        std::lock_guard lock(mutex_);
        return clearingsNow_;
    }
    int overdueChecks() const {
        std::lock_guard lock(mutex_);
        return overdueChecks_;
    }

    // Runs inside each clearCodeNow, to see what else holds at that moment.
    std::function<void()> whenClearedNow;

private:
    mutable std::mutex mutex_;
    std::vector<Copy> copies_;
    int clearingsNow_ = 0;
    int overdueChecks_ = 0;
};

}  // namespace quorbit::test
