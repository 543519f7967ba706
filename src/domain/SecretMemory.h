#pragma once

#include <cstddef>

namespace quorbit {

// Memory for secrets that a core dump leaves out: every page it hands out is marked
// MADV_DONTDUMP. Small blocks share pages, in sizes of powers of two, and are kept for reuse;
// large ones get pages of their own, which go back to the system when released. A released
// block is wiped, large ones too. Safe to use from any thread.
class SecretMemory {
public:
    static constexpr std::size_t largestSharedBlock = 2048;

    // Aligned to 16 bytes at least; throws std::bad_alloc.
    static void* allocate(std::size_t bytes);
    // `bytes` as given to allocate.
    static void release(void* block, std::size_t bytes) noexcept;
};

}  // namespace quorbit
