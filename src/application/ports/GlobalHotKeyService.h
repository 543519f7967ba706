#pragma once

#include <functional>

#include "application/ports/GlobalHotKeyRegistrationError.h"
#include "application/settings/KeyboardShortcut.h"
#include "application/settings/KeyboardShortcutAction.h"

namespace quorbit {

// System-wide shortcuts. Registration throws GlobalHotKeyRegistrationError. The action
// handler is called on the GUI thread whenever a registered shortcut is pressed.
class GlobalHotKeyService {
public:
    using ActionHandler = std::function<void(KeyboardShortcutAction)>;
    using FailureHandler = std::function<void(const GlobalHotKeyRegistrationError&)>;
    using ConfirmationHandler = std::function<void()>;

    virtual ~GlobalHotKeyService() = default;
    virtual void setOnAction(ActionHandler handler) = 0;
    virtual const ActionHandler& onAction() const = 0;
    virtual void installEventHandlerIfNeeded() = 0;
    virtual void registerShortcut(const KeyboardShortcut& shortcut, KeyboardShortcutAction action) = 0;
    virtual void unregisterAll() = 0;
    // Where the desktop answers later, a registration it then refuses is reported here, on the
    // GUI thread; services that answer at once throw instead and never call it.
    virtual void setOnFailure(FailureHandler handler) { (void)handler; }
    // True where a registration pass is only a request: the desktop confirms each pass later
    // (the confirmation handler) or refuses it (the failure handler), and until then the
    // shortcuts are not known to work.
    virtual bool confirmsLater() const { return false; }
    virtual void setOnConfirmed(ConfirmationHandler handler) { (void)handler; }
};

}  // namespace quorbit
