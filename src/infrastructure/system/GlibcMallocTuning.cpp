/*
 * Fixes glibc's mmap threshold at 128 KiB, so allocations of at least that size are mapped.
 */
#include "infrastructure/system/GlibcMallocTuning.h"

#include <malloc.h>

namespace quorbit {

void GlibcMallocTuning::returnLargeBlocksWhenFreed() {
    constexpr int largeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
}

}  // namespace quorbit
