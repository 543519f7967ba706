#include "domain/SecretMemory.h"

#include <openssl/crypto.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QUORBIT_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define QUORBIT_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define QUORBIT_POISON(block, bytes) ((void)(block), (void)(bytes))
#define QUORBIT_UNPOISON(block, bytes) ((void)(block), (void)(bytes))
#endif

namespace quorbit {
namespace {

constexpr std::size_t smallestBlock = 16;
constexpr std::size_t sizeClasses = std::countr_zero(SecretMemory::largestSharedBlock / smallestBlock) + 1;
constexpr std::size_t pagesOfBlocks = 64 * 1024;

std::size_t pageSize() {
    static const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t wholePages(std::size_t bytes) { return (bytes + pageSize() - 1) / pageSize() * pageSize(); }

// A kernel without MADV_DONTDUMP still gives the pages; RLIMIT_CORE 0 then keeps them out.
void* mapPages(std::size_t bytes) {
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    madvise(pages, bytes, MADV_DONTDUMP);
    return pages;
}

std::size_t sizeClassOf(std::size_t bytes) {
    return static_cast<std::size_t>(std::countr_zero(std::bit_ceil(std::max(bytes, smallestBlock)) / smallestBlock));
}

constexpr std::size_t blockSize(std::size_t sizeClass) { return smallestBlock << sizeClass; }

// Free blocks of each size, linked through their first bytes.
struct FreeBlock {
    FreeBlock* next;
};

struct SharedBlocks {
    std::mutex mutex;
    std::array<FreeBlock*, sizeClasses> free{};

    void addPages(std::size_t sizeClass) {
        auto* pages = static_cast<std::byte*>(mapPages(pagesOfBlocks));
        for (std::size_t offset = pagesOfBlocks; offset > 0; offset -= blockSize(sizeClass)) {
            push(sizeClass, pages + offset - blockSize(sizeClass));
        }
    }

    void push(std::size_t sizeClass, void* block) {
        free[sizeClass] = new (block) FreeBlock{free[sizeClass]};
        QUORBIT_POISON(static_cast<std::byte*>(block) + sizeof(FreeBlock), blockSize(sizeClass) - sizeof(FreeBlock));
    }
};

// Never destroyed: secrets held by other static objects are released after every destructor.
SharedBlocks& sharedBlocks() {
    static auto* blocks = new SharedBlocks;
    return *blocks;
}

}  // namespace

void* SecretMemory::allocate(std::size_t bytes) {
    if (bytes > largestSharedBlock) return mapPages(wholePages(bytes));
    const std::size_t sizeClass = sizeClassOf(bytes);
    SharedBlocks& blocks = sharedBlocks();
    const std::scoped_lock lock(blocks.mutex);
    if (blocks.free[sizeClass] == nullptr) blocks.addPages(sizeClass);
    FreeBlock* block = blocks.free[sizeClass];
    blocks.free[sizeClass] = block->next;
    QUORBIT_UNPOISON(block, bytes);
    // Past the bytes asked for, the block stays out of reach for the sanitizer.
    QUORBIT_POISON(reinterpret_cast<std::byte*>(block) + bytes, blockSize(sizeClass) - bytes);
    return block;
}

// Pages of their own are wiped before they go too: the system zeroes them only when it hands
// them out again, and until then they keep the secret in memory no longer ours.
void SecretMemory::release(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes > largestSharedBlock) {
        OPENSSL_cleanse(block, bytes);
        munmap(block, wholePages(bytes));
        return;
    }
    const std::size_t sizeClass = sizeClassOf(bytes);
    QUORBIT_UNPOISON(block, blockSize(sizeClass));
    OPENSSL_cleanse(block, blockSize(sizeClass));
    SharedBlocks& blocks = sharedBlocks();
    const std::scoped_lock lock(blocks.mutex);
    blocks.push(sizeClass, block);
}

}  // namespace quorbit
