/*
 * Implements the store file. readText fills the reused text_ buffer, the header's templates decode
 * it and track knownSound_, and releaseLargeBuffers drops the buffers a large file leaves.
 * Protected writes create the folder, write atomically, retry once, and mark the file sound;
 * best-effort writes log instead of throwing. damage() decides whether a failed load may move the
 * file aside under a stamped name, and describe() words errors without quoting file content.
 */
#include "infrastructure/files/JsonStoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <QLoggingCategory>

#include "config/LogCategoryNames.h"
#include "domain/Iso8601Date.h"
#include "domain/QuorbitError.h"
#include "format/JsonDocumentPrinter.h"
#include "format/JsonError.h"
#include "format/JsonSyntaxError.h"
#include "infrastructure/files/AtomicFileWriter.h"

namespace quorbit {

namespace {

Q_LOGGING_CATEGORY(storageLog, LogCategoryNames::storage)

// "2026-12-10T10:15:00Z" becomes "20261210T101500Z", a stamp that is safe in file names.
std::string compactStamp(TimePoint now) {
    std::string stamp = Iso8601Date::format(now);
    std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
    return stamp;
}

std::string encoded(const nlohmann::json& value) { return JsonDocumentPrinter::print(value, JsonStoreFile::indent); }

// Shortages of the system's, which pass: the file itself may be sound.
bool isPassingShortage(const std::error_code& error) {
    // Only POSIX-style codes are judged here; a code from any other category is never a passing
    // shortage.
    if (error.category() != std::generic_category() && error.category() != std::system_category()) return false;
    switch (error.value()) {
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case ENOBUFS:
    case EAGAIN:
    case EINTR: return true;
    default: return false;
    }
}

}  // namespace

JsonStoreFile::JsonStoreFile(std::filesystem::path path, DamagedFileReporting* reporting)
    : path_(std::move(path)), reporting_(reporting) {}

std::filesystem::path JsonStoreFile::setAsideName(const std::filesystem::path& file, TimePoint now) {
    // With a stamp S, "accounts.json" becomes "accounts.json.corrupt-S"; while that name exists,
    // the loop tries "-2", "-3" and so on. exists() without an error_code throws on failure, and
    // moveAside catches that.
    const std::string base = file.string() + ".corrupt-" + compactStamp(now);
    std::filesystem::path aside = base;
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

bool JsonStoreFile::hasSetAsideCopies() const {
    const std::string prefix = path_.filename().string() + ".corrupt-";
    std::error_code error;
    // Any name with the prefix counts. A folder that cannot be listed sets error and gives an
    // empty iteration, so the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator(path_.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(prefix)) return true;
    }
    return false;
}

// Opened without blocking and refused unless it is a regular file: a pipe in the file's place
// would hold the worker until someone writes to it, and a device might never end.
bool JsonStoreFile::readText() const {
    const int descriptor = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // A missing file is the one open failure that is not an error: load() then returns no value.
    if (descriptor < 0 && errno == ENOENT) return false;
    const auto fail = [&](int error) {
        throw std::system_error(error, std::generic_category(), "Could not read \"" + path_.filename().string() + "\"");
    };
    if (descriptor < 0) fail(errno);
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        const int error = errno;
        ::close(descriptor);
        fail(error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(descriptor);
        // A folder in the file's place fails as EISDIR and anything else that is not a regular
        // file fails as EINVAL; damage() later inspects the path again to classify it.
        fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }
    text_.clear();
    if (info.st_size > 0) {
        // The padding bytes are room for the reader's in-place decode. st_size is only a hint,
        // since the loop reads to end of file whatever the size.
        text_.reserve(static_cast<std::size_t>(info.st_size) + JsonReader::padding);  // read in place
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        // An interrupted read is retried rather than reported as a read failure.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            const int error = errno;
            ::close(descriptor);
            fail(error);
        }
        if (count == 0) break;
        text_.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return true;
}

void JsonStoreFile::releaseLargeBuffers() const {
    // Buffers up to 64 KiB stay for the next load; above that, both the text and the reader's
    // buffers are released.
    constexpr std::size_t keptTextBytes = 64 * 1024;
    if (text_.capacity() <= keptTextBytes) return;
    // A swap: moving an empty string in copies its (no) characters into the buffer and keeps it.
    std::string().swap(text_);
    reader_ = JsonReader();
}

void JsonStoreFile::writeProtected(const nlohmann::json& value) const {
    std::string text;
    try {
        text = encoded(value);
    } catch (const std::exception& error) {
        throw persistenceFailure(error);
    }
    writeProtectedText(text);
}

void JsonStoreFile::writeProtectedText(std::string_view bytes) const {
    writeProtectedPieces([bytes](const auto& put) { put(bytes); });
}

void JsonStoreFile::writeProtectedPieces(const AtomicFileWriter::TextSource& source) const {
    try {
        // The folder creation and both attempts sit inside the outer try, so any failure, the
        // retry's included, becomes persistenceFailure.
        AtomicFileWriter::createFolder(path_.parent_path());
        try {
            AtomicFileWriter::write(path_, source);
        } catch (const std::system_error&) {
            // The plain retry of the protected write; this second error is the one reported.
            AtomicFileWriter::write(path_, source);
        }
        // setAsideIfUnreadable skips its reread while this holds; the next load resets it to false
        // at its start.
        knownSound_ = true;
    } catch (const std::exception& error) {
        throw persistenceFailure(error);
    }
}

bool JsonStoreFile::writeBestEffort(const nlohmann::json& value) const noexcept {
    try {
        AtomicFileWriter::createFolder(path_.parent_path());
        AtomicFileWriter::write(path_, encoded(value));
        return true;
    } catch (const std::exception& error) {
        qCWarning(storageLog, "%s", describe(error).c_str());
        return false;
    }
}

bool JsonStoreFile::moveAside(TimePoint now) const noexcept {
    try {
        const std::filesystem::path aside = setAsideName(path_, now);
        // If naming or renaming throws, the file stays where it is and false tells the caller not
        // to write over it. Only successful moves reach the reporter.
        std::filesystem::rename(path_, aside);
        qCWarning(storageLog, "\"%s\" could not be read and was moved aside as \"%s\"", path_.filename().c_str(),
                  aside.filename().c_str());
        if (reporting_ != nullptr) reporting_->fileSetAside(path_, aside);
        return true;
    } catch (const std::exception& error) {
        qCWarning(storageLog, "\"%s\" could not be read and not be moved aside: %s", path_.filename().c_str(),
                  error.what());
        return false;
    }
}

QuorbitError JsonStoreFile::persistenceFailure(const std::exception& error) const {
    const auto* systemError = dynamic_cast<const std::system_error*>(&error);
    return QuorbitError::persistenceFailure(describe(error), systemError ? systemError->code() : std::error_code());
}

std::optional<DamagedFile> JsonStoreFile::damage(const std::exception& error) const {
    if (dynamic_cast<const JsonError*>(&error) != nullptr) {
        const auto* syntaxError = dynamic_cast<const JsonSyntaxError*>(&error);
        DamagedFile damaged{path_, std::nullopt};
        // A syntax error at byte 0 carries no position, so byte stays empty.
        if (syntaxError != nullptr && syntaxError->byte() != 0) damaged.byte = syntaxError->byte();
        return damaged;
    }
    const auto* systemError = dynamic_cast<const std::system_error*>(&error);
    // Errors that are neither JSON nor system errors, and passing shortages, are not blamed on the
    // file.
    if (systemError == nullptr || isPassingShortage(systemError->code())) return std::nullopt;
    // The entry itself must be there: a folder of ours that cannot be searched leaves nothing
    // that setting aside could move.
    std::error_code ignored;
    // symlink_status does not follow links, so a dangling symlink still counts as present;
    // status() then follows it.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ignored))) return std::nullopt;
    const std::filesystem::file_status status = std::filesystem::status(path_, ignored);
    // A folder, pipe or device in the file's place is notAFile. Anything else the system refused
    // to read is unreadable and keeps the system's code.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return DamagedFile{.path = path_, .byte = std::nullopt, .problem = DamagedFile::Problem::notAFile};
    }
    return DamagedFile{.path = path_,
                       .byte = std::nullopt,
                       .problem = DamagedFile::Problem::unreadable,
                       .readError = systemError->code()};
}

QuorbitError JsonStoreFile::loadFailure(const std::exception& error) const {
    std::optional<DamagedFile> damaged = damage(error);
    if (!damaged) return persistenceFailure(error);
    return persistenceFailure(error).inDamagedFile(std::move(*damaged));
}

std::string JsonStoreFile::describe(const std::exception& error) const {
    // A parse error's own text is not shown, so that no reader's message can quote the file.
    if (const auto* parseError = dynamic_cast<const JsonSyntaxError*>(&error)) {
        // For example, a syntax error at byte 17 of accounts.json ends with "isn't in the correct
        // format (byte 17)."
        const std::string where = parseError->byte() == 0 ? "" : " (byte " + std::to_string(parseError->byte()) + ")";
        return "The data in \"" + path_.filename().string() +
               "\" couldn't be read because it isn't in the correct format" + where + ".";
    }
    if (dynamic_cast<const JsonError*>(&error) != nullptr) {
        return "\"" + path_.filename().string() + "\": " + error.what();
    }
    // Other errors show their own message; for readText's failures, that message already names the
    // file.
    return error.what();
}

}  // namespace quorbit
