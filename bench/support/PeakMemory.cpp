#include "support/PeakMemory.h"

#include <fstream>

#include "support/memory/ProcessStatus.h"

namespace quorbit::bench {

std::optional<std::size_t> PeakMemory::growthDuring(const std::function<void()>& work) {
    // "5" resets the high-water mark to the present resident size.
    std::ofstream clear("/proc/self/clear_refs");
    if (!(clear << "5" << std::flush)) return std::nullopt;
    const auto before = test::processStatusBytes("VmRSS:");
    work();
    const auto peak = test::processStatusBytes("VmHWM:");
    if (!before || !peak) return std::nullopt;
    return *peak > *before ? *peak - *before : 0;
}

}  // namespace quorbit::bench
