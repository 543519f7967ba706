#pragma once

#include <string>

#include "domain/Uuid.h"

namespace quorbit {

// One account's code of a refresh turn, as the view model publishes it.
struct ComputedCode {
    Uuid id;
    std::string code;
};

}  // namespace quorbit
