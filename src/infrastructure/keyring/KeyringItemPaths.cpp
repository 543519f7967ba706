/*
 * A mutex-guarded map from service to account to path. remember overwrites, find needs both levels
 * to match, and forgetPaths drops entries by path value.
 */
#include "infrastructure/keyring/KeyringItemPaths.h"

namespace quorbit {

std::optional<std::string> KeyringItemPaths::find(const std::string& service, const std::string& account) const {
    const std::scoped_lock lock(mutex_);
    const auto paths = pathOfAccount_.find(service);
    if (paths == pathOfAccount_.end()) return std::nullopt;
    const auto path = paths->second.find(account);
    if (path == paths->second.end()) return std::nullopt;
    return path->second;
}

void KeyringItemPaths::remember(const std::string& service, const std::string& account, const std::string& path) {
    const std::scoped_lock lock(mutex_);
    pathOfAccount_[service].insert_or_assign(account, path);
}

void KeyringItemPaths::forgetPaths(const std::set<std::string>& paths) {
    // An empty set returns without taking the lock.
    if (paths.empty()) return;
    const std::scoped_lock lock(mutex_);
    for (auto& [service, pathOfAccount] : pathOfAccount_) {
        // Scans every entry of every service, so a path is dropped whatever service remembered it.
        std::erase_if(pathOfAccount, [&](const auto& entry) { return paths.contains(entry.second); });
    }
}

void KeyringItemPaths::clear() {
    const std::scoped_lock lock(mutex_);
    pathOfAccount_.clear();
}

}  // namespace quorbit
