#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace quorbit {

// Writes whole files so that a crash at any point leaves either the old or the new file,
// complete: a temporary file in the same folder (mode 0600), fsync, rename over the target,
// fsync of the folder. Stale temporary files a killed writer left for the same target are
// removed after a successful write. Holds no state, so any thread may call it.
class AtomicFileWriter {
public:
    AtomicFileWriter() = delete;

    static constexpr std::filesystem::perms fileMode = std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write;
    static constexpr std::filesystem::perms folderMode = std::filesystem::perms::owner_all;

    // Creates the folder and any missing parents with mode 0700; existing folders stay as they are.
    // Throws std::system_error.
    static void createFolder(const std::filesystem::path& folder);

    // Replaces `target` by `bytes`; the target's folder must exist. A target that is a link
    // stays one: the file the links end at is replaced in its own folder. Throws
    // std::system_error naming the file, and then leaves the previous file and no temporary
    // file behind.
    static void write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
    static void write(const std::filesystem::path& target, std::string_view text);

    // A text handed over in pieces: called once for each write, it calls `put` with each piece
    // in order. Each piece is written as it comes, so that the whole text is never held.
    using TextSource = std::function<void(const std::function<void(std::string_view piece)>& put)>;
    // The same, for a text written in pieces; what the source throws leaves the previous file
    // and no temporary file behind too, and passes through.
    static void write(const std::filesystem::path& target, const TextSource& source);
};

}  // namespace quorbit
