#include "infrastructure/files/FileSecretJournal.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include <QLoggingCategory>

#include "config/LogCategoryNames.h"
#include "format/JsonTextWriter.h"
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

// The set is changed in place and put back when the write fails: an import records thousands.
void FileSecretJournal::record(const std::vector<OtpSecretRef>& refs) {
    if (refs.empty()) return;
    const std::scoped_lock lock(mutex_);
    std::set<std::string>& recorded = this->recorded();
    std::vector<std::string> added;
    for (const OtpSecretRef& ref : refs) {
        if (recorded.insert(ref.rawValue).second) added.push_back(ref.rawValue);
    }
    if (!added.empty()) {
        try {
            write(recorded);
        } catch (...) {
            for (const std::string& ref : added) recorded.erase(ref);
            throw;
        }
    }
    for (const OtpSecretRef& ref : refs) earlier_.erase(ref.rawValue);
}

void FileSecretJournal::settle(const std::vector<OtpSecretRef>& refs) noexcept {
    if (refs.empty()) return;
    const std::scoped_lock lock(mutex_);
    std::vector<std::string> removed;
    try {
        std::set<std::string>& recorded = this->recorded();
        for (const OtpSecretRef& ref : refs) {
            if (recorded.erase(ref.rawValue) > 0) removed.push_back(ref.rawValue);
        }
        if (!removed.empty()) write(recorded);
    } catch (const std::exception& error) {
        if (recorded_) recorded_->insert(removed.begin(), removed.end());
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

// An empty journal is no file. Its removal needs no sync: should a crash undo it, the journal
// names only changes the list has already settled, and the next start settles them again.
void FileSecretJournal::write(const std::set<std::string>& refs) const {
    if (!refs.empty()) {
        std::string text;
        try {
            JsonTextWriter json(text, JsonStoreFile::indent);
            json.beginArray();
            for (const std::string& ref : refs) json.string(ref);
            json.endArray();
        } catch (const std::exception& error) {
            throw file_.persistenceFailure(error);
        }
        file_.writeProtectedText(text);
        return;
    }
    std::error_code error;
    std::filesystem::remove(file_.path(), error);
    if (error) throw file_.persistenceFailure(std::system_error(error));
}

}  // namespace quorbit
