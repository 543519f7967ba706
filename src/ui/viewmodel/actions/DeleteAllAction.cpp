/*
 * Deletes every account and its secret after two critical confirmations. deleteAllTokens unlocks
 * and empties the list on the worker, which hands back the secret references. It then clears the
 * secret cache and reloads. deleteSecretsInSlices removes the secrets in budgeted worker slices,
 * with progress in the status line. The event is recorded, and then either the incomplete deletion
 * or success is reported. After every await the code checks that the view model still exists
 * before going on.
 */
#include "ui/viewmodel/actions/DeleteAllAction.h"

#include <cstdint>
#include <utility>

#include <QPointer>

#include "application/usecases/AccountRemoval.h"
#include "application/usecases/DeleteAllTokens.h"
#include "ui/SerialWorker.h"
#include "ui/viewmodel/Detach.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/viewmodel/actions/ActionContext.h"
#include "ui/viewmodel/actions/WorkerSlice.h"

namespace quorbit {
namespace {

using AlertStyle = DialogPresenter::AlertStyle;

}  // namespace

DeleteAllAction::DeleteAllAction(ActionContext& context) : context_(context) {}

void DeleteAllAction::deleteAllTokensWithConfirmation() {
    const bool first =
        context_.confirm(AlertStyle::critical, context_.pick("Delete all tokens?", "Удалить все токены?"),
                         context_.pick("This removes all account metadata and deletes all linked secrets "
                                       "from the system keyring.",
                                       "Удаляет все метаданные и секреты."),
                         context_.pick("Continue", "Продолжить"), true);
    // Cancelling the first dialog ends here, without the second dialog.
    if (!first) return;
    const bool second =
        context_.confirm(AlertStyle::critical, context_.pick("Confirm permanent deletion", "Подтверждение удаления"),
                         context_.pick("This cannot be undone. Make an encrypted backup first if you may need these "
                                       "tokens later.",
                                       "Это действие необратимо."),
                         context_.pick("Delete All", "Удалить все"), true);
    // Detached, so the caller returns once the second dialog closes.
    if (second) detach(deleteAllTokens());
}

QCoro::Task<> DeleteAllAction::deleteAllTokens() {
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    const QuorbitViewModelPorts& ports = context_.ports();
    try {
        co_await context_.ensureUnlocked(UnlockPurpose::deleteAccounts);
        // The references go into a shared_ptr to const, so every slice job reads the same list
        // without copying it.
        auto empty = [&ports] {
            return std::make_shared<const std::vector<OtpSecretRef>>(
                DeleteAllTokens(ports.repository, ports.secretStore, ports.secretJournal).emptyList());
        };
        const std::shared_ptr<const std::vector<OtpSecretRef>> refs = co_await context_.worker().run(std::move(empty));
        if (!alive) co_return;
        // The list is shown empty, without codes, before the first secret goes.
        context_.clearSecretCache();
        co_await context_.reloadThrowing();
        if (!alive) co_return;
        // The list is empty even when the keyring kept secrets: that is told in place of success.
        const std::optional<QuorbitError> secretsLeft = co_await deleteSecretsInSlices(refs);
        if (!alive) co_return;
        // The event is recorded even when some secrets were left, because the list itself is
        // already empty.
        co_await context_.recordEvent(SecurityEventKind::accountDeletedPermanently, std::nullopt, std::nullopt,
                                      "All tokens deleted");
        if (!alive) co_return;
        if (secretsLeft) {
            context_.reportError(*secretsLeft);
            co_return;
        }
        context_.viewModel().setStatusMessage(context_.text("All tokens deleted", "Все токены удалены"));
    } catch (const std::exception& error) {
        if (alive) context_.reportError(error);
    }
}

// A deletion cut short (the program ending) leaves the rest in the journal for the next start.
QCoro::Task<std::optional<QuorbitError>> DeleteAllAction::deleteSecretsInSlices(
    std::shared_ptr<const std::vector<OtpSecretRef>> refs) {
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    const QuorbitViewModelPorts& ports = context_.ports();
    // The number of references handled so far; each slice resumes from it, and deleteSecrets
    // returns the new count.
    std::size_t deleted = 0;
    while (deleted < refs->size()) {
        showProgress(deleted, refs->size());
        // deleted is captured by value, so each job starts where the last one stopped; the budget
        // is given the count done so far.
        auto slice = [&ports, refs, deleted] {
            const WorkerSlice budget;
            return AccountRemoval(ports.repository, ports.secretStore, ports.secretJournal)
                .deleteSecrets(*refs, deleted, [&budget](std::size_t done) { return budget.isOver(done); });
        };
        try {
            deleted = co_await context_.worker().run(std::move(slice));
        } catch (const QuorbitError& error) {
            // Only an incomplete deletion is returned as a value; any other error propagates to
            // deleteAllTokens' catch.
            if (error.errorCase() != QuorbitError::Case::secretDeletionIncomplete) throw;
            co_return error;
        }
        if (!alive) co_return std::nullopt;
    }
    // Shows the final count, such as 120 of 120; an empty list showed no progress at all, so none
    // is shown here either.
    if (!refs->empty()) showProgress(deleted, refs->size());
    co_return std::nullopt;
}

void DeleteAllAction::showProgress(std::size_t deleted, std::size_t total) {
    context_.viewModel().setStatusMessage(QString::fromStdString(
        context_.localizer().deletionProgress(static_cast<std::int64_t>(deleted), static_cast<std::int64_t>(total))));
}

}  // namespace quorbit
