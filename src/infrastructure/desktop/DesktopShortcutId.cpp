/*
 * Maps each shortcut action to its fixed desktop name, and a name back to its action.
 */
#include "infrastructure/desktop/DesktopShortcutId.h"

namespace quorbit {

QString DesktopShortcutId::of(KeyboardShortcutAction action) {
    return action == KeyboardShortcutAction::openPanel ? QStringLiteral("open-panel") : QStringLiteral("copy-code");
}

std::optional<KeyboardShortcutAction> DesktopShortcutId::action(const QString& id) {
    // The reverse lookup names each known action and compares. An id naming neither action gives
    // none.
    for (const auto action : {KeyboardShortcutAction::openPanel, KeyboardShortcutAction::copyCode}) {
        if (of(action) == id) return action;
    }
    return std::nullopt;
}

}  // namespace quorbit
