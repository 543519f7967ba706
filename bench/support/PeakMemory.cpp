/*
 * Resets the kernel's high-water mark, samples resident size, runs the work and reads the mark
 * again, then prints that growth as a ratio to a size beside a fixed target.
 */
#include "support/PeakMemory.h"

#include <fstream>
#include <iomanip>
#include <iostream>

#include "support/memory/ProcessStatus.h"

namespace quorbit::bench {

std::optional<std::size_t> PeakMemory::growthDuring(const std::function<void()>& work) {
    // "5" resets the high-water mark to the present resident size.
    std::ofstream clear("/proc/self/clear_refs");
    // If the reset cannot be written, the mark could predate the work, so no value is returned
    // rather than an inflated one.
    if (!(clear << "5" << std::flush)) return std::nullopt;
    const auto before = test::processStatusBytes("VmRSS:");
    work();
    const auto peak = test::processStatusBytes("VmHWM:");
    if (!before || !peak) return std::nullopt;
    // Clamped at zero so an unsigned subtraction never wraps when the peak reads below the
    // starting size.
    return *peak > *before ? *peak - *before : 0;
}

void PeakMemory::printRatio(std::string_view what, std::optional<std::size_t> growth, std::size_t size) {
    std::cout << "ratio peak memory " << what << " / its size: ";
    if (growth) {
        std::cout << std::fixed << std::setprecision(3) << static_cast<double>(*growth) / static_cast<double>(size)
                  << " (peak growth " << *growth / 1'000'000 << " MB)";
    } else {
        std::cout << "not measured";
    }
    std::cout << " (target <= 3.0)" << std::endl;
}

}  // namespace quorbit::bench
