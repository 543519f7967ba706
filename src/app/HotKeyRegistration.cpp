/*
 * Connects the hot-key service with the view model. Registration always starts from an empty set.
 * Thrown failures and the service's later failure callbacks both go through report(), which picks
 * either the lasting hot-key notice or the status line. hotKeyStatusMessage_ remembers which
 * status text came from here, so a later success clears only that text.
 */
#include "app/HotKeyRegistration.h"

#include "application/ports/GlobalHotKeyRegistrationError.h"
#include "application/ports/GlobalHotKeyService.h"
#include "application/text/AppLocalizer.h"
#include "ui/viewmodel/QuorbitViewModel.h"

namespace quorbit {

HotKeyRegistration::HotKeyRegistration(GlobalHotKeyService& service, QuorbitViewModel& viewModel)
    : service_(service), viewModel_(viewModel) {
    // The language is read when the failure arrives, from the view model's current settings, not
    // from the settings last registered.
    service_.setOnFailure(
        [this](const GlobalHotKeyRegistrationError& error) { report(error, viewModel_.settings().language); });
    service_.setOnConfirmed([this] { viewModel_.setHotKeyNotice(std::nullopt); });
}

HotKeyRegistration::~HotKeyRegistration() {
    // Cleared so that the service cannot call back into this object after it is destroyed.
    service_.setOnFailure(nullptr);
    service_.setOnConfirmed(nullptr);
}

void HotKeyRegistration::registerHotKeys(const AppSettings& settings) {
    try {
        registerAll(settings);
    } catch (const std::exception& error) {
        report(error, settings.language);
        return;
    }
    std::optional<QString> awaited;
    if (service_.confirmsLater()) {
        awaited = QString::fromStdString(AppLocalizer(settings.language).hotKeysAwaitingDesktop());
    }
    viewModel_.setHotKeyNotice(awaited);
    // Cleared only while the status line still shows this object's own text. If another message
    // has replaced it, that message stays.
    if (viewModel_.statusMessage() == hotKeyStatusMessage_) viewModel_.setStatusMessage(std::nullopt);
    hotKeyStatusMessage_.reset();
}

void HotKeyRegistration::report(const std::exception& error, AppLanguage language) {
    const QString text = QString::fromStdString(AppLocalizer(language).hotKeyRegistrationError(error));
    const auto* hotKeyError = dynamic_cast<const GlobalHotKeyRegistrationError*>(&error);
    // Lasting errors become the notice. Any other exception, including ones that are not hot-key
    // errors, goes to the status line and clears the notice.
    if (hotKeyError != nullptr && hotKeyError->isLasting()) {
        viewModel_.setHotKeyNotice(text);
        return;
    }
    viewModel_.setHotKeyNotice(std::nullopt);
    hotKeyStatusMessage_ = text;
    viewModel_.setStatusMessage(text);
}

void HotKeyRegistration::registerAll(const AppSettings& settings) {
    service_.unregisterAll();
    const auto openKey = settings.openPanelShortcut.registrationKey();
    const auto copyKey = settings.copyCodeShortcut.registrationKey();
    // This check runs after unregisterAll, so a duplicate leaves no shortcut registered. Both keys
    // must exist for the check to apply.
    if (openKey && copyKey && *openKey == *copyKey) throw GlobalHotKeyRegistrationError::duplicateShortcut();
    service_.installEventHandlerIfNeeded();
    if (settings.openPanelShortcut.isEnabled) {
        service_.registerShortcut(settings.openPanelShortcut, KeyboardShortcutAction::openPanel);
    }
    if (settings.copyCodeShortcut.isEnabled) {
        service_.registerShortcut(settings.copyCodeShortcut, KeyboardShortcutAction::copyCode);
    }
}

}  // namespace quorbit
