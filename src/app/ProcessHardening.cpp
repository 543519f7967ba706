/*
 * Zeroes the soft and hard core-file limits and returns true when the kernel accepts.
 */
#include "app/ProcessHardening.h"

#include <sys/resource.h>

namespace quorbit {

bool ProcessHardening::apply() {
    const rlimit noCore{0, 0};
    return ::setrlimit(RLIMIT_CORE, &noCore) == 0;
}

}  // namespace quorbit
