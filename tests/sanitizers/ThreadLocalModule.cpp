// Loaded with dlopen, so glibc gives each thread a block of its own for this on first use.
namespace {

thread_local void* value = nullptr;

}  // namespace

extern "C" void** quorbitThreadLocalValue() { return &value; }
