/*
 * Handles an account list that exists but cannot be read. startFreshList asks the user with a
 * warning that names the file, then detaches setAsideAndReload. That task unlocks for replacing
 * the account list, has the repository set the unreadable file aside on the worker, and reloads.
 * setAsideDamagedList is the shared first step, also awaited before an import, which then does
 * without the reload.
 */
#include "ui/viewmodel/actions/DamagedListRecovery.h"

#include <QPointer>

#include "application/ports/TokenRepository.h"
#include "ui/SerialWorker.h"
#include "ui/viewmodel/Detach.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/viewmodel/actions/ActionContext.h"

namespace quorbit {

DamagedListRecovery::DamagedListRecovery(ActionContext& context) : context_(context) {}

void DamagedListRecovery::startFreshList() {
    const auto& damaged = context_.viewModel().damagedAccountList();
    // With no damaged list recorded, nothing is asked or moved.
    if (!damaged) return;
    const std::string name = damaged->path.filename().string();
    const bool confirmed = context_.confirm(
        DialogPresenter::AlertStyle::warning,
        context_.pick("Start a new account list?", "Начать новый список аккаунтов?"),
        context_.pick("\"" + name + "\" is kept beside it as \"" + name +
                          ".corrupt-<time>\", and Quorbit starts with an empty list. The secrets stay in the system "
                          "keyring: restoring a backup later brings the accounts back.",
                      "Файл «" + name + "» останется рядом под именем «" + name +
                          ".corrupt-<время>», а Quorbit начнёт с пустого списка. Секреты остаются в системной связке "
                          "ключей: резервная копия позже вернёт аккаунты."),
        context_.pick("Start New List", "Начать новый список"));
    // Detached, so the call returns as soon as the dialog closes.
    if (confirmed) detach(setAsideAndReload());
}

QCoro::Task<> DamagedListRecovery::setAsideAndReload() {
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    try {
        co_await setAsideDamagedList();
        // The reload is skipped if the view model is gone.
        if (!alive) co_return;
        co_await context_.reloadThrowing();
    } catch (const std::exception& error) {
        // Errors are shown only while the view model exists.
        if (alive) context_.reportError(error);
    }
}

QCoro::Task<> DamagedListRecovery::setAsideDamagedList() {
    co_await context_.ensureUnlocked(UnlockPurpose::replaceAccountList);
    co_await context_.worker().run([&repository = context_.ports().repository] { repository.setAsideIfUnreadable(); });
}

}  // namespace quorbit
