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

void KeyringItemPaths::forget(const std::string& service, const std::string& account) {
    const std::scoped_lock lock(mutex_);
    if (const auto paths = pathOfAccount_.find(service); paths != pathOfAccount_.end()) paths->second.erase(account);
}

}  // namespace quorbit
