/*
 * Keeps the vault's unlocked state as a deadline on the monotonic clock, with every read and write
 * of it under one mutex. `unlock` first tries to extend a live session. If that fails, it drops
 * the lock while the unlocker asks the owner, then takes it again only to set the new deadline.
 * The private methods ending in Locked expect the caller to hold the mutex.
 */
#include "application/services/VaultSession.h"

namespace quorbit {

VaultSession::VaultSession(VaultUnlocking& unlocker, const MonotonicClock& clock, Timeout timeout)
    : unlocker_(unlocker), clock_(clock), timeout_(timeout) {}

bool VaultSession::isUnlocked() const {
    std::lock_guard guard(mutex_);
    return isUnlockedLocked();
}

UnlockResult VaultSession::unlock(const std::string& reason) {
    if (extendIfUnlocked()) return {UnlockResult::Outcome::unlocked, {}};
    // The owner may take a while to answer; other operations go on meanwhile.
    UnlockResult result = unlocker_.unlock(reason);
    if (!result.unlocked()) return result;
    // A `lock()` that runs while the owner is being asked does not cancel this: the successful
    // answer still sets a fresh deadline here.
    std::lock_guard guard(mutex_);
    extendLocked();
    return result;
}

bool VaultSession::extendIfUnlocked() {
    std::lock_guard guard(mutex_);
    if (!isUnlockedLocked()) return false;
    extendLocked();
    return true;
}

void VaultSession::lock() {
    std::lock_guard guard(mutex_);
    unlockedUntil_.reset();
}

void VaultSession::updateTimeout(Timeout timeout) {
    std::lock_guard guard(mutex_);
    timeout_ = timeout;
    if (isUnlockedLocked()) extendLocked();
}

bool VaultSession::isUnlockedLocked() const { return unlockedUntil_ && *unlockedUntil_ > clock_.elapsed(); }

void VaultSession::extendLocked() {
    // Without a timeout the deadline is the largest duration, so the check in isUnlockedLocked
    // stays true until lock() clears it.
    unlockedUntil_ = timeout_ ? clock_.elapsed() + *timeout_ : MonotonicClock::Duration::max();
}

}  // namespace quorbit
