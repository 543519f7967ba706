#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace quorbit {

// A stored file that is there but cannot be decoded: where it is and, when its text does not
// parse, the byte at which the reader gave up.
struct DamagedFile {
    std::filesystem::path path;
    std::optional<std::uint64_t> byte;  // none when the text parses but is not what the store keeps

    bool operator==(const DamagedFile&) const = default;
};

}  // namespace quorbit
