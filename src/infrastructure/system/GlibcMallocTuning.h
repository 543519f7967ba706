#pragma once

namespace quorbit {

// How glibc's allocator treats large blocks in this process. Applied at start, before the
// first large block is freed; programs that measure what the app does apply it too.
struct GlibcMallocTuning {
    // glibc raises its mmap threshold to the size of each large block freed, so that the next
    // such block comes from the heap and stays there once freed: the account list and its
    // parser's buffers, read again at every unlock, would stay for the life of the program. A
    // fixed threshold gives large blocks back to the system when they are freed.
    static void returnLargeBlocksWhenFreed();
};

}  // namespace quorbit
