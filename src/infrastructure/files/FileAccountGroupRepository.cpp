/*
 * Keeps the account groups as a JSON array of strings in one store file. Every load and save
 * normalises the list through AccountTags, and each call runs under the mutex. A load that fails
 * because the file itself is damaged moves the file aside and returns no groups; any other failure
 * is thrown as a persistence failure.
 */
#include "infrastructure/files/FileAccountGroupRepository.h"

#include <chrono>

#include "domain/AccountTags.h"
#include "domain/QuorbitError.h"
#include "infrastructure/files/XdgDataDirectory.h"

namespace quorbit {

FileAccountGroupRepository::FileAccountGroupRepository(std::filesystem::path file, DamagedFileReporting* reporting)
    : file_(std::move(file), reporting) {}

std::filesystem::path FileAccountGroupRepository::defaultFileURL() {
    return XdgDataDirectory::quorbitFolder() / "groups.json";
}

std::vector<std::string> FileAccountGroupRepository::loadGroups() {
    const std::scoped_lock lock(mutex_);
    try {
        return AccountTags::normalize(file_.load<std::vector<std::string>>().value_or(std::vector<std::string>{}));
    } catch (const std::exception& error) {
        if (!file_.damage(error)) throw file_.persistenceFailure(error);
        // Tags live on the accounts too: a damaged list of groups is set aside and reported
        // rather than stop every reload.
        file_.setAsideIfUnreadable<std::vector<std::string>>(std::chrono::system_clock::now());
        return {};
    }
}

void FileAccountGroupRepository::saveGroups(const std::vector<std::string>& groups) {
    const std::scoped_lock lock(mutex_);
    // A damaged file is moved aside before the write replaces it; when it cannot be moved, or the
    // read failed for a reason that is not the file's, this throws and nothing is written.
    file_.setAsideIfUnreadable<std::vector<std::string>>(std::chrono::system_clock::now());
    file_.writeProtected(AccountTags::normalize(groups));
}

}  // namespace quorbit
