#pragma once

#include <optional>

#include <QString>

#include "application/settings/KeyboardShortcutAction.h"

namespace quorbit {

// The names by which a desktop's shortcut service knows the two actions. The desktop keeps the
// user's keys under them, so they never change.
class DesktopShortcutId {
public:
    static QString of(KeyboardShortcutAction action);
    // None for a name that is not one of ours.
    static std::optional<KeyboardShortcutAction> action(const QString& id);
};

}  // namespace quorbit
