/*
 * An in-memory journal of secret references kept in two sets: recorded_ holds what is currently
 * journalled, and earlier_ holds what it started with that nothing recorded since has touched.
 * leftByEarlierRuns returns refs present in both sets, so both recording a ref and settling it
 * drop it from the leftovers. A scripted error makes record throw before either set changes, and
 * keepRecords(true) turns settle into a no-op.
 */
#pragma once

#include <algorithm>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "application/ports/SecretJournal.h"
#include "domain/QuorbitError.h"

namespace quorbit::test {

// An in-memory secret journal. `leftByEarlierRuns` gives what it was built with, less what was
// recorded since; recording can be made to fail, and settling to keep its records, as a full
// disk would.
class FakeSecretJournal final : public SecretJournal {
public:
    // Starting entries count as both recorded and earlier, so before any call leftByEarlierRuns
    // returns all of them.
    explicit FakeSecretJournal(std::set<OtpSecretRef> earlier = {})
        : recorded_(earlier), earlier_(std::move(earlier)) {}

    void record(const std::vector<OtpSecretRef>& refs) override {
        const std::scoped_lock lock(mutex_);
        if (recordError_) throw *recordError_;
        for (const OtpSecretRef& ref : refs) {
            recorded_.insert(ref);
            earlier_.erase(ref);
        }
    }
    void settle(const std::vector<OtpSecretRef>& refs) noexcept override {
        const std::scoped_lock lock(mutex_);
        if (keepsRecords_) return;
        // Settling a ref that was never recorded does nothing.
        for (const OtpSecretRef& ref : refs) recorded_.erase(ref);
    }
    std::vector<OtpSecretRef> leftByEarlierRuns() override {
        const std::scoped_lock lock(mutex_);
        std::vector<OtpSecretRef> left;
        std::ranges::copy_if(earlier_, std::back_inserter(left),
                             [&](const auto& ref) { return recorded_.contains(ref); });
        return left;
    }

    std::set<OtpSecretRef> recorded() const {
        const std::scoped_lock lock(mutex_);
        return recorded_;
    }
    void failRecordsWith(std::optional<QuorbitError> error) {
        const std::scoped_lock lock(mutex_);
        recordError_ = std::move(error);
    }
    void keepRecords(bool keeps) {
        const std::scoped_lock lock(mutex_);
        keepsRecords_ = keeps;
    }

private:
    mutable std::mutex mutex_;
    std::set<OtpSecretRef> recorded_;
    std::set<OtpSecretRef> earlier_;
    std::optional<QuorbitError> recordError_;
    bool keepsRecords_ = false;
};

}  // namespace quorbit::test
