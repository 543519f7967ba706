#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace quorbit {

// Where each account's item was last seen, per service name. The keyring finds an item by its
// attributes only by looking at every item it holds, so a read of a few secrets among many
// spends most of its time searching: a remembered path saves that search. It is a hint, never
// the truth: a path is forgotten as soon as the service announces its item changed or deleted.
// Safe to use from any thread.
class KeyringItemPaths {
public:
    std::optional<std::string> find(const std::string& service, const std::string& account) const;
    void remember(const std::string& service, const std::string& account, const std::string& path);
    void forgetPaths(const std::set<std::string>& paths);
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::unordered_map<std::string, std::string>> pathOfAccount_;  // by service
};

}  // namespace quorbit
