#pragma once

#include <optional>
#include <string>

#include "application/settings/KeyboardShortcut.h"

namespace quorbit {

// A stored shortcut as the desktop portal's preferred trigger, in the freedesktop shortcut
// form: modifiers and an XKB key name joined by "+", e.g. "CTRL+ALT+space". Qt's mapping of the
// stored modifiers: command = CTRL, option = ALT, control = LOGO, shift = SHIFT.
class PortalShortcutTrigger {
public:
    // None for a key the stored code does not name.
    static std::optional<std::string> of(const KeyboardShortcut& shortcut);
};

}  // namespace quorbit
