#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "application/ports/VaultUnlocking.h"

namespace quorbit::test {

// The owner's answer to every authentication request, set by the test; records the reasons.
class FakeVaultUnlocker final : public VaultUnlocking {
public:
    UnlockResult unlock(const std::string& reason) override {
        std::lock_guard lock(mutex_);
        reasons_.push_back(reason);
        return result_;
    }
    // A refusal is the owner's cancel.
    void setAccepts(bool accepts) {
        setResult({accepts ? UnlockResult::Outcome::unlocked : UnlockResult::Outcome::cancelled, {}});
    }
    void setResult(UnlockResult result) {
        std::lock_guard lock(mutex_);
        result_ = std::move(result);
    }
    std::vector<std::string> reasons() const {
        std::lock_guard lock(mutex_);
        return reasons_;
    }

private:
    mutable std::mutex mutex_;
    UnlockResult result_{UnlockResult::Outcome::unlocked, {}};
    std::vector<std::string> reasons_;
};

}  // namespace quorbit::test
