#pragma once

#include <cstdint>
#include <exception>

#include "application/settings/KeyboardShortcutAction.h"

namespace quorbit {

// Why the global shortcuts could not be registered; its user texts come from AppLocalizer.
class GlobalHotKeyRegistrationError : public std::exception {
public:
    // unavailable: the session has no X11 server to grab keys on (pure Wayland, or no connection).
    // Where the desktop binds the shortcuts: refused (with the desktop's response, 1 for a
    // cancelled request), unanswered within the wait, or bound with no keys for one action.
    enum class Case { registrationFailed, duplicateShortcut, unavailable, refused, unanswered, noKeys };

    static GlobalHotKeyRegistrationError registrationFailed(KeyboardShortcutAction action, std::int32_t status) {
        return {Case::registrationFailed, action, status};
    }
    static GlobalHotKeyRegistrationError duplicateShortcut() {
        return {Case::duplicateShortcut, KeyboardShortcutAction::openPanel, 0};
    }
    static GlobalHotKeyRegistrationError unavailable() {
        return {Case::unavailable, KeyboardShortcutAction::openPanel, 0};
    }
    static GlobalHotKeyRegistrationError refused(std::int32_t response) {
        return {Case::refused, KeyboardShortcutAction::openPanel, response};
    }
    static GlobalHotKeyRegistrationError unanswered() {
        return {Case::unanswered, KeyboardShortcutAction::openPanel, 0};
    }
    static GlobalHotKeyRegistrationError noKeys(KeyboardShortcutAction action) { return {Case::noKeys, action, 0}; }
    // Whether the error describes the session's shortcuts for as long as nothing changes, not
    // one attempt: the desktop lets no program have them, or did not bind them.
    bool isLasting() const noexcept;

    Case errorCase() const noexcept { return case_; }
    KeyboardShortcutAction action() const noexcept { return action_; }  // registrationFailed, noKeys
    std::int32_t status() const noexcept { return status_; }            // registrationFailed, refused
    const char* what() const noexcept override;

    bool operator==(const GlobalHotKeyRegistrationError& other) const noexcept;

private:
    GlobalHotKeyRegistrationError(Case errorCase, KeyboardShortcutAction action, std::int32_t status)
        : case_(errorCase), action_(action), status_(status) {}

    Case case_;
    KeyboardShortcutAction action_;
    std::int32_t status_;
};

}  // namespace quorbit
