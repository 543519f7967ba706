/*
 * One mutex and one condition variable govern the store. Reads count themselves first and may then
 * block until holdReads(false) notifies them, which lets tests observe calls in flight. Saves and
 * deletes never block. The counters rise even for reads that go on to throw the scripted load
 * error.
 */
#include "support/FakeSecretStore.h"

#include <utility>

namespace quorbit::test {

void FakeSecretStore::saveSecret(const SecretBytes& secret, const OtpSecretRef& ref) {
    std::lock_guard lock(mutex_);
    if (saveError_) throw *saveError_;
    // insert_or_assign overwrites a secret already saved under the same ref.
    secrets_.insert_or_assign(ref, secret);
}

SecretBytes FakeSecretStore::loadSecret(const OtpSecretRef& ref) {
    std::unique_lock lock(mutex_);
    ++singleReads_;
    ++secretsRead_;
    // The wait releases the mutex, so tests can call holdReads or read the counters while this
    // read is parked.
    readsReleased_.wait(lock, [this] { return !readsHeld_; });
    if (loadError_) throw *loadError_;
    const auto found = secrets_.find(ref);
    if (found == secrets_.end()) throw QuorbitError::keychainFailure("Item not found");
    return found->second;
}

void FakeSecretStore::deleteSecret(const OtpSecretRef& ref) {
    std::lock_guard lock(mutex_);
    deleteRequests_.push_back(ref);
    // The request is logged before the failure check, so failed deletions are listed too; with
    // deleteErrorRef_ set, only that ref fails.
    if (deleteError_ && (!deleteErrorRef_ || *deleteErrorRef_ == ref)) throw *deleteError_;
    secrets_.erase(ref);
}

std::vector<std::optional<SecretBytes>> FakeSecretStore::loadSecrets(const std::vector<OtpSecretRef>& refs) {
    std::unique_lock lock(mutex_);
    // Each batch takes its number before waiting, so with holdBatchReadsAfter(2) the first and
    // second batches pass and the third waits until holdReads(false).
    const int batch = ++batchReads_;
    secretsRead_ += static_cast<int>(refs.size());
    readsReleased_.wait(lock,
                        [this, batch] { return !readsHeld_ && !(batchesLetThrough_ && batch > *batchesLetThrough_); });
    if (loadError_) throw *loadError_;
    // The result keeps the order of refs, and a ref with no secret leaves nullopt at its index
    // instead of failing the batch.
    std::vector<std::optional<SecretBytes>> found(refs.size());
    for (std::size_t index = 0; index < refs.size(); ++index) {
        if (const auto secret = secrets_.find(refs[index]); secret != secrets_.end()) found[index] = secret->second;
    }
    return found;
}

std::optional<SecretBytes> FakeSecretStore::secret(const OtpSecretRef& ref) const {
    std::lock_guard lock(mutex_);
    const auto found = secrets_.find(ref);
    if (found == secrets_.end()) return std::nullopt;
    return found->second;
}

bool FakeSecretStore::contains(const OtpSecretRef& ref) const {
    std::lock_guard lock(mutex_);
    return secrets_.contains(ref);
}

std::size_t FakeSecretStore::size() const {
    std::lock_guard lock(mutex_);
    return secrets_.size();
}

std::vector<OtpSecretRef> FakeSecretStore::deleteRequests() const {
    std::lock_guard lock(mutex_);
    return deleteRequests_;
}

int FakeSecretStore::singleReads() const {
    std::lock_guard lock(mutex_);
    return singleReads_;
}

int FakeSecretStore::secretsRead() const {
    std::lock_guard lock(mutex_);
    return secretsRead_;
}

int FakeSecretStore::batchReads() const {
    std::lock_guard lock(mutex_);
    return batchReads_;
}

void FakeSecretStore::holdReads(bool held) {
    {
        std::lock_guard lock(mutex_);
        readsHeld_ = held;
        // Releasing reads also drops the batch limit; otherwise a batch past it would stay parked
        // after release.
        if (!held) batchesLetThrough_.reset();
    }
    // Notifying after the lock is released lets the woken readers take the mutex at once.
    readsReleased_.notify_all();
}

void FakeSecretStore::holdBatchReadsAfter(int batchReads) {
    std::lock_guard lock(mutex_);
    batchesLetThrough_ = batchReads;
}

void FakeSecretStore::failSavesWith(std::optional<QuorbitError> error) {
    std::lock_guard lock(mutex_);
    saveError_ = std::move(error);
}

void FakeSecretStore::failLoadsWith(std::optional<QuorbitError> error) {
    std::lock_guard lock(mutex_);
    loadError_ = std::move(error);
}

void FakeSecretStore::failDeletesWith(std::optional<QuorbitError> error, std::optional<OtpSecretRef> onlyFor) {
    std::lock_guard lock(mutex_);
    deleteError_ = std::move(error);
    // Passing nullopt as the error turns deletion failures off, whatever onlyFor says.
    deleteErrorRef_ = std::move(onlyFor);
}

}  // namespace quorbit::test
