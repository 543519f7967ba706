/*
 * Every port call takes the mutex, logs itself through record, and may throw a scripted failure
 * there before touching the items map. putItem, item and the other test hooks bypass record, so
 * they neither appear in calls() nor trip failures.
 */
#include "support/FakeKeyringClient.h"

namespace quorbit::test {
namespace {

const char* nameOf(FakeKeyringClient::Operation operation) {
    switch (operation) {
    case FakeKeyringClient::Operation::save: return "save";
    case FakeKeyringClient::Operation::load: return "load";
    case FakeKeyringClient::Operation::remove: return "remove";
    case FakeKeyringClient::Operation::loadMany: return "loadMany";
    }
    // Reached only for a value outside the four named enumerators.
    return "";
}

}  // namespace

void FakeKeyringClient::save(const std::string& service, const std::string& account, const SecretBytes& data,
                             bool synchronizable) {
    std::lock_guard lock(mutex_);
    record(Operation::save, service);
    // Set after the failure check in record, so a failed save leaves the previous flag in place.
    lastSaveSynchronizable_ = synchronizable;
    SecretBytes stored = data;
    // Appending one zero byte makes the stored item one byte longer than the data given, so a
    // read-back comparison sees different bytes.
    if (storeAlteredBytes_) stored.push_back(0x00);
    items_[{service, account}] = std::move(stored);
}

SecretBytes FakeKeyringClient::load(const std::string& service, const std::string& account) {
    std::lock_guard lock(mutex_);
    record(Operation::load, service);
    const auto found = items_.find({service, account});
    // A missing item throws itemNotFound rather than returning empty bytes.
    if (found == items_.end()) throw KeyringClientError::itemNotFound();
    return found->second;
}

void FakeKeyringClient::remove(const std::string& service, const std::string& account) {
    std::lock_guard lock(mutex_);
    record(Operation::remove, service);
    // Erasing an absent key does nothing, so removing a missing item succeeds.
    items_.erase({service, account});
}

std::map<std::string, SecretBytes> FakeKeyringClient::loadMany(const std::string& service,
                                                               const std::vector<std::string>& accounts) {
    std::lock_guard lock(mutex_);
    record(Operation::loadMany, service);
    std::map<std::string, SecretBytes> secrets;
    for (const std::string& account : accounts) {
        const auto found = items_.find({service, account});
        // Accounts without an item are left out, so the map can hold fewer entries than accounts
        // asked for, and an account listed twice appears once.
        if (found != items_.end()) secrets.emplace(account, found->second);
    }
    return secrets;
}

void FakeKeyringClient::putItem(const std::string& service, const std::string& account, SecretBytes data) {
    std::lock_guard lock(mutex_);
    items_[{service, account}] = std::move(data);
}

std::optional<SecretBytes> FakeKeyringClient::item(const std::string& service, const std::string& account) const {
    std::lock_guard lock(mutex_);
    const auto found = items_.find({service, account});
    if (found == items_.end()) return std::nullopt;
    return found->second;
}

std::optional<bool> FakeKeyringClient::lastSaveSynchronizable() const {
    std::lock_guard lock(mutex_);
    return lastSaveSynchronizable_;
}

void FakeKeyringClient::fail(Operation operation, const std::string& service, KeyringClientError error) {
    std::lock_guard lock(mutex_);
    // A later failure for the same operation and service replaces the earlier one. Each one then
    // applies to every later call of that operation on that service.
    failures_.insert_or_assign({operation, service}, std::move(error));
}

void FakeKeyringClient::storeAlteredBytes(bool altered) {
    std::lock_guard lock(mutex_);
    storeAlteredBytes_ = altered;
}

std::vector<std::string> FakeKeyringClient::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void FakeKeyringClient::record(Operation operation, const std::string& service) {
    // The call is logged before the failure check, which is why failed calls still show in
    // calls().
    calls_.push_back(std::string(nameOf(operation)) + " " + service);
    const auto failure = failures_.find({operation, service});
    if (failure != failures_.end()) throw failure->second;
}

}  // namespace quorbit::test
