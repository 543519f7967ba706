#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "application/ports/UnlockResult.h"
#include "application/settings/CodeFormat.h"
#include "application/settings/KeyboardShortcutAction.h"
#include "domain/AccountFilterSelection.h"
#include "domain/AppLanguage.h"
#include "domain/DamagedFile.h"
#include "domain/OtpAccount.h"
#include "domain/SecurityEventKind.h"

namespace quorbit {

class GlobalHotKeyRegistrationError;

// The interface texts that are built from values, in English or Russian. Texts built from
// numbers never inflect: English puts the number between words, Russian after a colon.
class AppLocalizer {
public:
    explicit AppLocalizer(AppLanguage language) : language_(language) {}

    AppLanguage language() const noexcept { return language_; }

    // The user message for any failure. A QuorbitError is described by its case; a
    // std::system_error in the generic or system category by its errno value (file errors);
    // anything else by its own what(), unless that contains "checksum" or "keychain" in any
    // letter case. An error about one line of an imported text names that line first.
    std::string errorDescription(const std::exception& error) const;
    // A stored file found present but unreadable or undecodable, by its name.
    std::string damagedFileDescription(const DamagedFile& file) const;
    std::string hotKeyRegistrationError(const std::exception& error) const;
    // While the desktop has not yet confirmed the global shortcuts it was asked to bind.
    std::string hotKeysAwaitingDesktop() const;
    // An action's name as the desktop lists it beside the shortcut.
    std::string shortcutActionTitle(KeyboardShortcutAction action) const;

    std::string importedOtpAuthTokens(std::int64_t count) const;
    std::string importedTokens(std::int64_t count) const;
    // A running import in the status line, thousands separated ("Importing 2,500 of 10,000…").
    std::string importProgress(std::int64_t done, std::int64_t total) const;
    std::string importCancelled() const;
    // A running deletion of accounts' secrets, counted as an import is ("Deleting 256 of 1,200…").
    std::string deletionProgress(std::int64_t done, std::int64_t total) const;
    // Why the owner's authentication closed without unlocking, with what the stack said; none
    // for an unlock or the owner's own cancel.
    std::optional<std::string> unlockFailure(const UnlockResult& result) const;
    std::string pbkdf2TooLowWarning(std::int64_t minimumIterations) const;
    std::string copied(std::string_view name) const;
    std::string launchAtLoginError(std::string_view detail) const;
    std::string diagnosticsError(std::string_view detail) const;
    std::string securityAuditSummary(std::int64_t critical, std::int64_t warnings, std::int64_t info) const;
    std::string securityEventDescription(SecurityEventKind kind) const;

    // The spoken name of an account row: it changes with the code only, so that a screen reader
    // does not read the row again every second. The countdown is its description.
    std::string accountAccessibility(const OtpAccount& account, const std::optional<std::string>& code,
                                     bool codeVisible, CodeFormat codeFormat) const;
    std::string secondsRemaining(std::int64_t seconds) const;

    std::string filterTitle(const AccountFilterSelection& filter) const;

    // A literal of the caller: the Russian text for Russian, the English one otherwise.
    std::string pick(std::string_view english, std::string_view russian) const;

private:
    // "2,500 of 10,000" / "2 500 из 10 000".
    std::string countOf(std::int64_t done, std::int64_t total) const;
    std::string codeContinuation(const OtpAccount& account, const std::string& shownCode, bool codeVisible) const;
    std::optional<std::string> desktopBindingError(const GlobalHotKeyRegistrationError& error) const;

    AppLanguage language_;
};

}  // namespace quorbit
