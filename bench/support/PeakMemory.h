#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace quorbit::bench {

// How far this process's resident memory rose above where it stood while `work` ran, read
// from the kernel's high-water mark (Linux). No value when /proc cannot tell.
class PeakMemory {
public:
    static std::optional<std::size_t> growthDuring(const std::function<void()>& work);
    // "ratio peak memory <what> / its size: <growth / size> (target <= 3.0)" on standard output.
    static void printRatio(std::string_view what, std::optional<std::size_t> growth, std::size_t size);
};

}  // namespace quorbit::bench
