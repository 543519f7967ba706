#include "infrastructure/files/FileSecretJournal.h"

#include <chrono>

#include <QLoggingCategory>

#include "config/LogCategoryNames.h"
#include "infrastructure/files/XdgDataDirectory.h"

namespace quorbit {
namespace {

Q_LOGGING_CATEGORY(storageLog, LogCategoryNames::storage)

}  // namespace

FileSecretJournal::FileSecretJournal(std::filesystem::path file, DamagedFileReporting* reporting)
    : file_(std::move(file), reporting) {}

std::filesystem::path FileSecretJournal::defaultFileURL() {
    return XdgDataDirectory::quorbitFolder() / "secret-journal.json";
}

void FileSecretJournal::record(const std::vector<OtpSecretRef>& refs) {
    if (refs.empty()) return;
    const std::scoped_lock lock(mutex_);
    std::set<std::string>& recorded = this->recorded();
    std::set<std::string> changed = recorded;
    for (const OtpSecretRef& ref : refs) changed.insert(ref.rawValue);
    if (changed.size() != recorded.size()) write(changed);
    recorded = std::move(changed);
    for (const OtpSecretRef& ref : refs) earlier_.erase(ref.rawValue);
}

void FileSecretJournal::settle(const std::vector<OtpSecretRef>& refs) noexcept {
    if (refs.empty()) return;
    const std::scoped_lock lock(mutex_);
    try {
        std::set<std::string>& recorded = this->recorded();
        std::set<std::string> changed = recorded;
        for (const OtpSecretRef& ref : refs) changed.erase(ref.rawValue);
        if (changed.size() == recorded.size()) return;
        write(changed);
        recorded = std::move(changed);
    } catch (const std::exception& error) {
        qCWarning(storageLog, "secret journal records kept for the next start: %s", error.what());
    }
}

std::vector<OtpSecretRef> FileSecretJournal::leftByEarlierRuns() {
    const std::scoped_lock lock(mutex_);
    const std::set<std::string>& recorded = this->recorded();
    std::vector<OtpSecretRef> left;
    for (const std::string& ref : earlier_) {
        if (recorded.contains(ref)) left.push_back(OtpSecretRef{ref});
    }
    return left;
}

// A file that cannot be read is never written over: its records may be all that names a secret
// left behind.
std::set<std::string>& FileSecretJournal::recorded() {
    if (recorded_) return *recorded_;
    file_.setAsideIfUnreadable<std::vector<std::string>>(std::chrono::system_clock::now());
    std::vector<std::string> refs;
    try {
        refs = file_.load<std::vector<std::string>>().value_or(std::vector<std::string>{});
    } catch (const std::exception& error) {
        throw file_.persistenceFailure(error);
    }
    std::erase(refs, std::string());
    recorded_.emplace(refs.begin(), refs.end());
    earlier_ = *recorded_;
    return *recorded_;
}

void FileSecretJournal::write(const std::set<std::string>& refs) const { file_.writeProtected(refs); }

}  // namespace quorbit
