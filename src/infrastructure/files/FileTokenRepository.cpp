/*
 * Stores the account list in one JSON file and folds a legacy account file into it once. Each
 * public call takes the mutex. Reads go through load(), which turns any failure into loadFailure's
 * error so a damaged file is named as such. Writes go through write(), which streams the encoded
 * list into a protected atomic write. Migration loads both files, appends the legacy accounts that
 * are not already there, writes the result, and only then deletes the legacy file.
 */
#include "infrastructure/files/FileTokenRepository.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "domain/QuorbitError.h"
#include "domain/UnicodeText.h"
#include "format/OtpAccountJson.h"
#include "format/OtpAccountListWriter.h"
#include "infrastructure/files/XdgDataDirectory.h"

namespace quorbit {

namespace {

// Two accounts repeat when they share an id or a secret reference, or when both issuer and account
// name match without regard to case. For example, "Mail"/"alice" repeats "MAIL"/"Alice" even when
// their ids differ.
bool repeats(const OtpAccount& candidate, const OtpAccount& existing) {
    return candidate.id == existing.id || candidate.secretRef.rawValue == existing.secretRef.rawValue ||
           (UnicodeText::caseInsensitiveEquals(candidate.issuer, existing.issuer) &&
            UnicodeText::caseInsensitiveEquals(candidate.accountName, existing.accountName));
}

void merge(std::vector<OtpAccount>& current, const std::vector<OtpAccount>& legacy) {
    for (const OtpAccount& account : legacy) {
        // Each legacy account is checked against the list as it grows, so a legacy account that
        // repeats one appended just before it is skipped too.
        const bool known =
            std::ranges::any_of(current, [&](const OtpAccount& existing) { return repeats(account, existing); });
        if (!known) current.push_back(account);
    }
}

[[noreturn]] void throwRemovalFailure(const std::filesystem::path& path, const std::error_code& error) {
    throw QuorbitError::persistenceFailure("Could not remove \"" + path.filename().string() + "\": " + error.message());
}

}  // namespace

FileTokenRepository::FileTokenRepository(std::filesystem::path file, std::filesystem::path legacyFile,
                                         DamagedFileReporting* reporting)
    : file_(std::move(file), reporting), legacyFile_(std::move(legacyFile)) {}

std::filesystem::path FileTokenRepository::defaultFileURL() {
    return XdgDataDirectory::quorbitFolder() / "accounts.json";
}

std::filesystem::path FileTokenRepository::legacyFileURL() {
    return XdgDataDirectory::legacyFolder() / "accounts.json";
}

std::vector<OtpAccount> FileTokenRepository::loadAccounts() {
    const std::scoped_lock lock(mutex_);
    return load(file_);
}

void FileTokenRepository::saveAccounts(const std::vector<OtpAccount>& accounts) {
    const std::scoped_lock lock(mutex_);
    file_.setAsideIfUnreadable<std::vector<OtpAccount>>(std::chrono::system_clock::now());
    write(accounts);
}

void FileTokenRepository::setAsideIfUnreadable() {
    const std::scoped_lock lock(mutex_);
    file_.setAsideIfUnreadable<std::vector<OtpAccount>>(std::chrono::system_clock::now());
}

bool FileTokenRepository::keepsSetAsideCopies() const { return file_.hasSetAsideCopies(); }

std::vector<OtpAccount> FileTokenRepository::migrateLegacyMetadataIfNeeded() {
    const std::scoped_lock lock(mutex_);
    std::error_code error;
    // With an error_code, exists() returns false on failure as well as on absence, so a legacy
    // path that cannot be checked is treated as absent.
    if (!std::filesystem::exists(legacyFile_.path(), error)) return load(file_);
    const std::vector<OtpAccount> legacy = load(legacyFile_);
    std::vector<OtpAccount> merged = load(file_);
    merge(merged, legacy);
    // The merged list is saved before the legacy file goes, so a failed write throws and leaves
    // the legacy file for the next attempt.
    write(merged);
    removeLegacyMetadata();
    return merged;
}

void FileTokenRepository::write(const std::vector<OtpAccount>& accounts) const {
    file_.writeProtectedPieces(
        [&accounts](const auto& put) { OtpAccountListWriter::write(accounts, JsonStoreFile::indent, put); });
}

std::vector<OtpAccount> FileTokenRepository::load(const JsonStoreFile& file) const {
    try {
        return file.load<std::vector<OtpAccount>>().value_or(std::vector<OtpAccount>{});
    } catch (const std::exception& error) {
        throw file.loadFailure(error);
    }
}

// The earlier product's folder goes only when nothing else is left in it.
void FileTokenRepository::removeLegacyMetadata() const {
    std::error_code error;
    if (!std::filesystem::remove(legacyFile_.path(), error) && error) throwRemovalFailure(legacyFile_.path(), error);
    const std::filesystem::path folder = legacyFile_.path().parent_path();
    const bool empty = std::filesystem::is_empty(folder, error);
    // A folder that cannot be listed is left in place without an error.
    if (error || !empty) return;
    if (!std::filesystem::remove(folder, error) && error) throwRemovalFailure(folder, error);
}

}  // namespace quorbit
