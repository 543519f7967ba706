#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

namespace quorbit {

// A stored file that is there but cannot be read or decoded: where it is and what is wrong.
struct DamagedFile {
    enum class Problem {
        content,     // its text does not parse, or is not what the store keeps
        notAFile,    // a folder (or a pipe, a socket, a device) is in its place
        unreadable,  // the system refuses to read it: `readError` says why
    };

    std::filesystem::path path;
    // Where a text that does not parse stops being JSON; none when it parses but is not what the
    // store keeps, and for the other problems.
    std::optional<std::uint64_t> byte;
    Problem problem = Problem::content;
    std::error_code readError{};

    bool operator==(const DamagedFile&) const = default;
};

}  // namespace quorbit
