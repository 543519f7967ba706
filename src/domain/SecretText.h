#pragma once

#include <string>

#include "domain/SecretAllocator.h"

namespace quorbit {

// Text that holds secrets while it is built, such as a backup's payload before it is sealed:
// its buffer lives in SecretMemory, out of core dumps and wiped when released.
using SecretText = std::basic_string<char, std::char_traits<char>, SecretAllocator<char>>;

}  // namespace quorbit
