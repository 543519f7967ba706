#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// GCC 12's LeakSanitizer takes a dynamic TLS block that starts 16 bytes into a page for one of
// glibc before 2.25, and scans from the address in the 16 bytes before it: under AddressSanitizer
// that is the heap chunk's header, so the leak check crashes. A dlopen'ed library with TLS (Qt's
// JPEG plugin loads libjpeg) lands there by chance; this program puts the block there on purpose.
// The block keeps the only pointer to a heap block, which must not be reported as leaked.

// A freed block is handed out again at once, instead of after the quarantine.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0"; }

namespace {

constexpr std::uintptr_t kPageSize = 4096;
constexpr std::uintptr_t kOldGlibcHeaderSize = 16;

using SlotAccessor = void** (*)();

SlotAccessor loadSlotAccessor(const char* modulePath) {
    void* module = dlopen(modulePath, RTLD_NOW);
    if (module == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return nullptr;
    }
    return reinterpret_cast<SlotAccessor>(dlsym(module, "quorbitThreadLocalValue"));
}

bool onTheMisreadOffset(const void* address) {
    return reinterpret_cast<std::uintptr_t>(address) % kPageSize == kOldGlibcHeaderSize;
}

// glibc allocates the module's block on the thread's first use, with malloc of the TLS size: the
// same size class as these blocks, so it takes the one freed last.
void** slotInABlockOnTheMisreadOffset(SlotAccessor accessor) {
    std::vector<void*> held;
    held.reserve(1024);
    void* block = std::malloc(sizeof(void*));
    while (!onTheMisreadOffset(block)) {
        held.push_back(block);
        block = std::malloc(sizeof(void*));
    }
    std::free(block);
    void** slot = accessor();
    for (void* kept : held) std::free(kept);
    return slot;
}

}  // namespace

int main(int argc, char** argv) {
    const SlotAccessor accessor = argc == 2 ? loadSlotAccessor(argv[1]) : nullptr;
    if (accessor == nullptr) return 2;
    void** slot = slotInABlockOnTheMisreadOffset(accessor);
    if (!onTheMisreadOffset(slot)) {
        std::fprintf(stderr, "the TLS block is at %p, not where the runtime misreads it\n", static_cast<void*>(slot));
        return 2;
    }
    *slot = std::malloc(64);
    return 0;
}
