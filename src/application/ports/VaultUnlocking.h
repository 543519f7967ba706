#pragma once

#include <string>

#include "application/ports/UnlockResult.h"

namespace quorbit {

// Asks the owner to authenticate. Blocks until answered; never fails: a refusal is a result.
class VaultUnlocking {
public:
    virtual ~VaultUnlocking() = default;
    virtual UnlockResult unlock(const std::string& reason) = 0;
};

}  // namespace quorbit
