#pragma once

#include <exception>
#include <optional>

#include <QString>

#include "application/settings/AppSettings.h"

namespace quorbit {

class GlobalHotKeyService;
class QuorbitViewModel;

// Registers the two global shortcuts from the settings, all over again each time. A failure
// (the same combination twice, a combination held elsewhere or refused by the desktop) becomes
// the status line; the first shortcut stays when only the second fails. The next successful
// registration clears that line again, unless something else replaced it. A desktop that lets
// no program have global shortcuts, or did not bind them, is the view model's lasting hot-key
// notice instead: a status message would be replaced by the next one, as by the introduction's,
// and never be seen. Where the desktop confirms a pass later, the notice says it is awaited
// until the desktop has answered.
class HotKeyRegistration {
public:
    HotKeyRegistration(GlobalHotKeyService& service, QuorbitViewModel& viewModel);
    ~HotKeyRegistration();
    HotKeyRegistration(const HotKeyRegistration&) = delete;
    HotKeyRegistration& operator=(const HotKeyRegistration&) = delete;

    void registerHotKeys(const AppSettings& settings);

private:
    void registerAll(const AppSettings& settings);
    void report(const std::exception& error, AppLanguage language);

    GlobalHotKeyService& service_;
    QuorbitViewModel& viewModel_;
    std::optional<QString> hotKeyStatusMessage_;
};

}  // namespace quorbit
