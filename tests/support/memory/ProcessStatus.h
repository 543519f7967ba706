#pragma once

#include <cstddef>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace quorbit::test {

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in bytes; none when /proc cannot tell.
inline std::optional<std::size_t> processStatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with(field)) continue;
        std::istringstream value(line.substr(field.size()));
        std::size_t kibibytes = 0;
        if (value >> kibibytes) return kibibytes * 1024;
    }
    return std::nullopt;
}

}  // namespace quorbit::test
