#include "support/FakeTokenRepository.h"

#include <utility>

namespace quorbit::test {

FakeTokenRepository::FakeTokenRepository(std::vector<OtpAccount> accounts) : accounts_(std::move(accounts)) {}

std::vector<OtpAccount> FakeTokenRepository::loadAccounts() {
    std::lock_guard lock(mutex_);
    ++loadCount_;
    // A set load error is thrown before damage is looked at, and the count has already risen, so
    // failed loads are counted too.
    if (loadError_) throw *loadError_;
    if (damaged_) throw QuorbitError::persistenceFailure("damaged").inDamagedFile(*damaged_);
    return accounts_;
}

void FakeTokenRepository::saveAccounts(const std::vector<OtpAccount>& accounts) {
    // The observer is copied under the lock, so the call below uses this copy even if observeSaves
    // replaces it meanwhile.
    SaveObserver observer;
    {
        std::lock_guard lock(mutex_);
        // A save that throws here leaves both the stored list and saveCount as they were.
        if (saveError_) throw *saveError_;
        if (damaged_) throw QuorbitError::persistenceFailure("a damaged list is never written over");
        observer = observer_;
    }
    // Outside the lock, so the observer may read this repository.
    if (observer) observer(accounts);
    // Only a save that got past the errors, the damage check and the observer raises saveCount.
    std::lock_guard lock(mutex_);
    ++saveCount_;
    accounts_ = accounts;
}

std::vector<OtpAccount> FakeTokenRepository::accounts() const {
    std::lock_guard lock(mutex_);
    return accounts_;
}

void FakeTokenRepository::setAccounts(std::vector<OtpAccount> accounts) {
    std::lock_guard lock(mutex_);
    accounts_ = std::move(accounts);
}

void FakeTokenRepository::appendAccount(const OtpAccount& account) {
    std::lock_guard lock(mutex_);
    accounts_.push_back(account);
}

int FakeTokenRepository::loadCount() const {
    std::lock_guard lock(mutex_);
    return loadCount_;
}

int FakeTokenRepository::saveCount() const {
    std::lock_guard lock(mutex_);
    return saveCount_;
}

void FakeTokenRepository::failLoadsWith(std::optional<QuorbitError> error) {
    std::lock_guard lock(mutex_);
    loadError_ = std::move(error);
}

void FakeTokenRepository::damage(DamagedFile file) {
    std::lock_guard lock(mutex_);
    damaged_ = std::move(file);
}

void FakeTokenRepository::setAsideIfUnreadable() {
    std::lock_guard lock(mutex_);
    // With nothing damaged this returns at once, so setAsideCount counts only real set-asides.
    if (!damaged_) return;
    ++setAsideCount_;
    damaged_.reset();
    // Clearing the list together with the damage means later loads no longer fail on damage and
    // return an empty list.
    accounts_.clear();
}

int FakeTokenRepository::setAsideCount() const {
    std::lock_guard lock(mutex_);
    return setAsideCount_;
}

void FakeTokenRepository::failSavesWith(std::optional<QuorbitError> error) {
    std::lock_guard lock(mutex_);
    saveError_ = std::move(error);
}

void FakeTokenRepository::observeSaves(SaveObserver observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

}  // namespace quorbit::test
