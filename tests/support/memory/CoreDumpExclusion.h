#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace quorbit::test {

// Whether the mapping that holds `address` is left out of core dumps: the kernel lists it in
// /proc/self/smaps with the flag "dd" (MADV_DONTDUMP).
inline bool excludedFromCoreDumps(const void* address) {
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool inMapping = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t begin = 0, end = 0;
        char dash = 0;
        if (std::istringstream range(line); range >> std::hex >> begin >> dash >> end && dash == '-') {
            inMapping = begin <= wanted && wanted < end;
        } else if (inMapping && line.starts_with("VmFlags:")) {
            return (line + " ").find(" dd ") != std::string::npos;
        }
    }
    return false;
}

}  // namespace quorbit::test
