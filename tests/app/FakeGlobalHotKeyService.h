#pragma once

#include <map>
#include <optional>
#include <vector>

#include "application/ports/GlobalHotKeyRegistrationError.h"
#include "application/ports/GlobalHotKeyService.h"

namespace quorbit::test {

// Records registrations; a test can make the session lack key grabs, refuse one action, or
// answer later as a desktop service does.
class FakeGlobalHotKeyService final : public GlobalHotKeyService {
public:
    void setOnAction(ActionHandler handler) override { onAction_ = std::move(handler); }
    const ActionHandler& onAction() const override { return onAction_; }
    void installEventHandlerIfNeeded() override {
        if (unavailable) throw GlobalHotKeyRegistrationError::unavailable();
    }
    void registerShortcut(const KeyboardShortcut& shortcut, KeyboardShortcutAction action) override {
        if (refused == action) throw GlobalHotKeyRegistrationError::registrationFailed(action, 10);
        registered[action] = shortcut;
    }
    void unregisterAll() override {
        registered.clear();
        ++unregisterCount;
    }
    void setOnFailure(FailureHandler handler) override { onFailure_ = std::move(handler); }
    bool confirmsLater() const override { return answersLater; }
    void setOnConfirmed(ConfirmationHandler handler) override { onConfirmed_ = std::move(handler); }
    // A refusal that comes after the registration pass, as a desktop portal's does.
    void failLater(const GlobalHotKeyRegistrationError& error) const {
        if (onFailure_) onFailure_(error);
    }
    void confirm() const {
        if (onConfirmed_) onConfirmed_();
    }

    // The desktop binds the shortcuts and answers later, as the portal and KGlobalAccel do.
    bool answersLater = false;
    bool unavailable = false;
    std::optional<KeyboardShortcutAction> refused;
    std::map<KeyboardShortcutAction, KeyboardShortcut> registered;
    int unregisterCount = 0;

private:
    ActionHandler onAction_;
    FailureHandler onFailure_;
    ConfirmationHandler onConfirmed_;
};

}  // namespace quorbit::test
