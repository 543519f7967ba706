#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "application/ports/MonotonicClock.h"
#include "application/ports/VaultUnlocking.h"

namespace quorbit {

// Whether the vault is unlocked, in memory only: every run starts locked. Safe to call from
// any thread; each operation runs alone, and `unlock` does not hold the session while the
// owner is asked. Only a successful `unlock` turns a locked session into an unlocked one. The
// period is measured on a monotonic clock, so setting the wall clock cannot stretch it.
class VaultSession {
public:
    using Timeout = std::optional<std::chrono::seconds>;  // none: never expires

    VaultSession(VaultUnlocking& unlocker, const MonotonicClock& clock, Timeout timeout);

    bool isUnlocked() const;
    // Extends an unlocked session without asking; otherwise asks the owner with the reason.
    UnlockResult unlock(const std::string& reason);
    // Moves the deadline when still unlocked; a locked session stays locked.
    bool extendIfUnlocked();
    void lock();
    // A running session restarts its interval with the new length; a locked one stays locked.
    void updateTimeout(Timeout timeout);

private:
    bool isUnlockedLocked() const;
    void extendLocked();

    VaultUnlocking& unlocker_;
    const MonotonicClock& clock_;
    mutable std::mutex mutex_;
    Timeout timeout_;
    std::optional<MonotonicClock::Duration> unlockedUntil_;
};

}  // namespace quorbit
