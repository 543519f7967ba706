/*
 * Runs the per-account actions: favorite toggle, HOTP advance, trash, restore and permanent
 * deletion. Each public method only builds an Action from four parts: the use case to run on the
 * ports, an optional English/Russian status pair, an optional security event, and whether it
 * deletes an account. `perform` then does the shared sequence. It unlocks first for a deletion,
 * runs the use case as one worker job, and forgets the cached secret. It then records the event
 * and reloads, and ends with either the leftover-secrets error or the status text.
 */
#include "ui/viewmodel/actions/AccountActions.h"

#include <utility>

#include <QPointer>

#include "application/usecases/AccountRemoval.h"
#include "application/usecases/AdvanceHotpCounter.h"
#include "application/usecases/DeleteAccountPermanently.h"
#include "application/usecases/MarkFavorite.h"
#include "application/usecases/MoveToTrash.h"
#include "application/usecases/RestoreAccount.h"
#include "ui/SerialWorker.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/viewmodel/actions/ActionContext.h"

namespace quorbit {
namespace {

// A use case made of the account list and the clock, run on one account.
template <typename UseCase>
std::function<void(const QuorbitViewModelPorts&)> onAccount(Uuid id) {
    // Only the id is captured; the use case object is built from the ports each time the job runs.
    return [id](const QuorbitViewModelPorts& ports) { UseCase(ports.repository, ports.clock).execute(id); };
}

}  // namespace

AccountActions::AccountActions(ActionContext& context) : context_(context) {}

QCoro::Task<> AccountActions::toggleFavorite(OtpAccount account) {
    // The new favorite state is the negation of the caller's copy of the account, so the toggle
    // flips what that snapshot showed.
    auto useCase = [id = account.id, isFavorite = !account.isFavorite](const QuorbitViewModelPorts& ports) {
        MarkFavorite(ports.repository, ports.clock).execute(id, isFavorite);
    };
    // No status text and no security event: a favorite toggle shows only through the reload.
    Action action{std::move(useCase), std::nullopt, std::nullopt, false};
    co_await perform(std::move(account), std::move(action));
}

QCoro::Task<> AccountActions::advanceHotpCounter(OtpAccount account) {
    Action action{onAccount<AdvanceHotpCounter>(account.id),
                  std::pair{"HOTP counter advanced", "HOTP счетчик увеличен"}, std::nullopt, false};
    co_await perform(std::move(account), std::move(action));
}

QCoro::Task<> AccountActions::moveToTrash(OtpAccount account) {
    Action action{onAccount<MoveToTrash>(account.id), std::pair{"Moved to Trash", "Перемещено в корзину"},
                  std::pair{SecurityEventKind::accountMovedToTrash, "Account moved to trash"}, false};
    co_await perform(std::move(account), std::move(action));
}

QCoro::Task<> AccountActions::restore(OtpAccount account) {
    Action action{onAccount<RestoreAccount>(account.id), std::pair{"Restored", "Восстановлено"},
                  std::pair{SecurityEventKind::accountRestored, "Account restored"}, false};
    co_await perform(std::move(account), std::move(action));
}

QCoro::Task<> AccountActions::deletePermanently(OtpAccount account) {
    auto useCase = [id = account.id](const QuorbitViewModelPorts& ports) {
        DeleteAccountPermanently(ports.repository, ports.secretStore, ports.secretJournal).execute(id);
    };
    Action action{std::move(useCase), std::pair{"Deleted", "Удалено"},
                  std::pair{SecurityEventKind::accountDeletedPermanently, "Account permanently deleted"}, true};
    co_await perform(std::move(account), std::move(action));
}

// The use case is one job on the worker; its event follows it at once, so a failing reload
// cannot hide a change that was saved. Only a deletion needs the vault unlocked beforehand; one
// whose secret the keyring kept has still removed the account, and says so in place of "Deleted".
QCoro::Task<> AccountActions::perform(OtpAccount account, Action action) {
    // Becomes null if the view model is destroyed while this coroutine is suspended; each check
    // after a co_await stops before touching it.
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    // Held by reference across the co_await and captured by reference into the job, so the ports
    // must outlive the job.
    const QuorbitViewModelPorts& ports = context_.ports();
    try {
        // On refusal ensureUnlocked throws, the catch below puts the error on the status line, and
        // the use case never runs.
        if (action.deletesAccount) co_await context_.ensureUnlocked(UnlockPurpose::deleteAccounts);
        auto job = [&ports, useCase = std::move(action.useCase)] {
            // The use case runs inside secretsLeftBy; its optional QuorbitError result is what the
            // worker hands back below, set when the account went but secrets remained.
            return AccountRemoval::secretsLeftBy([&] { useCase(ports); });
        };
        const std::optional<QuorbitError> secretsLeft = co_await context_.worker().run(std::move(job));
        if (!alive) co_return;
        // Done whether or not secrets were left behind, so the cache of this unlocked period no
        // longer serves the deleted account's secret.
        if (action.deletesAccount) context_.forgetSecret(account.secretRef);
        if (action.event) {
            co_await context_.recordEvent(action.event->first, account.id, account.label(), action.event->second);
            if (!alive) co_return;
        }
        co_await context_.reloadThrowing();
        if (!alive) co_return;
        // The leftover-secrets error takes the place of the status text, and is shown only after
        // the reload so the list already lacks the account.
        if (secretsLeft) {
            context_.reportError(*secretsLeft);
            co_return;
        }
        // Actions without a status pair, such as the favorite toggle, end here.
        if (!action.status) co_return;
        context_.viewModel().setStatusMessage(context_.text(action.status->first, action.status->second));
    } catch (const std::exception& error) {
        if (alive) context_.reportError(error);
    }
}

}  // namespace quorbit
