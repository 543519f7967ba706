#pragma once

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "application/ports/DamagedFileReporting.h"
#include "domain/DamagedFile.h"
#include "domain/QuorbitError.h"
#include "domain/TimePoint.h"
#include "format/JsonReader.h"
#include "infrastructure/files/AtomicFileWriter.h"

namespace quorbit {

// One JSON file of a store: reading, the two write policies of the stores (pretty-printed,
// sorted keys, atomic, mode 0600 in a 0700 folder) and the moving aside of a file that
// cannot be decoded, or is there but cannot be read at all (a folder in its place, say). Holds
// the path, and the text and reader buffers that one load of a small file leaves to the next,
// so reading it again takes no fresh memory; those of a large file (the account list of many
// accounts), several times its size, go after the load instead of staying for the life of the
// program. The store serialises the calls.
class JsonStoreFile {
public:
    static constexpr int indent = 2;

    // `reporting`, when given, hears of every file set aside.
    explicit JsonStoreFile(std::filesystem::path path, DamagedFileReporting* reporting = nullptr);

    const std::filesystem::path& path() const { return path_; }

    // The decoded file, or no value when there is no file. Throws std::system_error when the
    // file cannot be read and JsonError when it does not decode as T.
    template <typename T>
    std::optional<T> load() const {
        knownSound_ = false;
        std::optional<T> value;
        if (readText()) value = reader_.decodeInPlace<T>(text_);
        knownSound_ = true;
        releaseLargeBuffers();
        return value;
    }

    // load() for files that a later write may replace: a missing file gives T{}; a damaged
    // file (see damage()) is moved aside first and also gives T{}. No value when the file could
    // not be read for another reason or not be moved aside, in which case it must not be
    // overwritten.
    template <typename T>
    std::optional<T> loadReplacingCorrupt(TimePoint now) const {
        try {
            return load<T>().value_or(T{});
        } catch (const std::exception& error) {
            if (!damage(error) || !moveAside(now)) return std::nullopt;
            return T{};
        }
    }

    // Before a protected write replaces the file: a damaged file (see damage()) is moved aside
    // first. The write is refused with QuorbitError::persistenceFailure when such a file cannot
    // be moved aside, and when the read failed for a reason that is not the file's (no memory,
    // too many open files): nothing to judge it by. Free when the last load or write of this
    // object found the file sound.
    template <typename T>
    void setAsideIfUnreadable(TimePoint now) const {
        if (knownSound_) return;
        try {
            (void)load<T>();
        } catch (const std::exception& error) {
            if (!damage(error)) throw persistenceFailure(error);
            if (!moveAside(now)) {
                throw QuorbitError::persistenceFailure("\"" + path_.filename().string() +
                                                       "\" cannot be read and could not be set aside");
            }
        }
    }

    // What a failed load says about the file: damaged when it does not decode, when something
    // other than a file is in its place, and when the system refuses to read it. None when it
    // failed for a reason that is not the file's (no memory, too many open files, a missing or
    // unreadable folder), which setting the file aside would not mend.
    std::optional<DamagedFile> damage(const std::exception& error) const;

    // A free name beside `file` for an unreadable copy of it: `name.corrupt-<time>`, with a
    // number added when that is taken.
    static std::filesystem::path setAsideName(const std::filesystem::path& file, TimePoint now);

    // True when an unreadable copy of this file was set aside beside it, in this run or before.
    bool hasSetAsideCopies() const;

    // Creates the folder, encodes, writes atomically and retries the write once; the last
    // failure is thrown as QuorbitError::persistenceFailure.
    void writeProtected(const nlohmann::json& value) const;
    // writeProtected() for text already encoded in the stores' layout.
    void writeProtectedText(std::string_view text) const;
    // writeProtectedText() for text encoded in pieces as it is written; the retry encodes again.
    void writeProtectedPieces(const AtomicFileWriter::TextSource& source) const;
    // The same in one attempt, with failures dropped; false when nothing was written.
    bool writeBestEffort(const nlohmann::json& value) const noexcept;

    // A description for QuorbitError::persistenceFailure that never quotes file content.
    std::string describe(const std::exception& error) const;
    // The store's error for a failed read or write, with the system's code when there is one.
    QuorbitError persistenceFailure(const std::exception& error) const;
    // persistenceFailure() for a failed load; a damaged file (see damage()) is named as such.
    QuorbitError loadFailure(const std::exception& error) const;

private:
    bool readText() const;  // into text_; false when there is no file
    void releaseLargeBuffers() const;
    bool moveAside(TimePoint now) const noexcept;

    std::filesystem::path path_;
    DamagedFileReporting* reporting_;
    mutable bool knownSound_ = false;
    mutable std::string text_;
    mutable JsonReader reader_;
};

}  // namespace quorbit
