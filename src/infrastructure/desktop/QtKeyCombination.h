#pragma once

#include <optional>

#include "application/settings/KeyboardShortcut.h"

namespace quorbit {

// A stored shortcut as Qt's key combination in its integer form (modifiers | key), which
// KGlobalAccel's D-Bus service takes. Qt's mapping of the stored modifiers: command = Ctrl,
// option = Alt, control = Meta, shift = Shift.
class QtKeyCombination {
public:
    // None for a key the stored code does not name.
    static std::optional<int> of(const KeyboardShortcut& shortcut);
};

}  // namespace quorbit
