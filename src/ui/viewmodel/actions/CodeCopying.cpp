/*
 * Serves the account list's actions: the filters offered, the visible accounts, revealing codes
 * and copying a code. The visible accounts come from the view model's accounts, query and settings
 * through search_. A copy first checks the keychain trust message. stampAndSaveCode then unlocks,
 * finds the account's secret reference and runs UseCurrentCode on the worker, checking the lock
 * generation after each wait. showCopied then fills the clipboard and status. The copy is recorded
 * and the list reloaded, and a detached task later clears the copied mark. unsavedStampTold_ lasts
 * across copies, so a failing stamp save is reported once.
 */
#include "ui/viewmodel/actions/CodeCopying.h"

#include <algorithm>
#include <utility>

#include <QPointer>

#include "application/VisibleAccounts.h"
#include "application/ports/ClipboardService.h"
#include "application/ports/TokenRepository.h"
#include "application/usecases/AccountChange.h"
#include "application/usecases/UseCurrentCode.h"
#include "domain/QuorbitError.h"
#include "ui/SerialWorker.h"
#include "ui/viewmodel/Detach.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/viewmodel/actions/ActionContext.h"
#include "ui/viewmodel/ports/DelayTimer.h"

namespace quorbit {
namespace {

// Raised when the lock generation moved during a copy, so a code read before a lock is never
// handed out.
[[noreturn]] void failLocked() { throw QuorbitError(QuorbitError::Case::locked); }

// Rethrowing is the only way to reach the exception held by an exception_ptr; the caught error is
// turned into the localizer's description.
std::string describe(const AppLocalizer& localizer, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return localizer.errorDescription(error);
    }
}

}  // namespace

CodeCopying::CodeCopying(ActionContext& context) : context_(context) {}

std::vector<AccountFilterSelection> CodeCopying::availableFilters() const {
    const QuorbitViewModel& viewModel = context_.viewModel();
    // The order is all, favorites and recent, then the trash only when trashed tokens are shown,
    // then one tag filter per group in accountGroups order.
    std::vector<AccountFilterSelection> filters{AccountFilterSelection::all(), AccountFilterSelection::favorites(),
                                                AccountFilterSelection::recent()};
    if (viewModel.settings().showTrashedTokens) filters.push_back(AccountFilterSelection::trash());
    for (const std::string& group : viewModel.accountGroups()) filters.push_back(AccountFilterSelection::tag(group));
    return filters;
}

std::vector<OtpAccount> CodeCopying::visibleAccounts() const {
    const QuorbitViewModel& viewModel = context_.viewModel();
    return quorbit::visibleAccounts(search_, viewModel.accounts(), viewModel.query().toStdString(),
                                    viewModel.settings());
}

std::vector<std::size_t> CodeCopying::visibleAccountPositions() const {
    const QuorbitViewModel& viewModel = context_.viewModel();
    // Uses the same inputs as visibleAccounts, so each position lines up with one account of that
    // list.
    return quorbit::visibleAccountPositions(search_, viewModel.accounts(), viewModel.query().toStdString(),
                                            viewModel.settings());
}

std::vector<OtpAccount> CodeCopying::firstVisibleAccounts(std::size_t count) const {
    const QuorbitViewModel& viewModel = context_.viewModel();
    return quorbit::firstVisibleAccounts(search_, viewModel.accounts(), viewModel.query().toStdString(),
                                         viewModel.settings(), count);
}

QCoro::Task<> CodeCopying::primaryAction(OtpAccount account) {
    // A trashed account never copies: a click on it toggles its code visibility, as it does for
    // every account when copy-on-click is off.
    if (!account.isTrashed() && context_.viewModel().settings().copyCodeOnClick) {
        co_await copyCode(std::move(account));
    } else {
        toggleCodeVisibility(account);
    }
}

void CodeCopying::toggleCodeVisibility(const OtpAccount& account) {
    std::set<Uuid> revealed = context_.viewModel().revealedAccountIDs();
    // erase returns how many entries it removed; zero means the account was hidden, so it is
    // revealed instead.
    if (!revealed.erase(account.id)) revealed.insert(account.id);
    context_.setRevealedAccountIDs(std::move(revealed));
}

// The code reaches the clipboard only when nothing locked the vault on the way. Its event is
// recorded before the reload, so a failing reload cannot hide a copy that happened; such a
// failure keeps the panel open and the mark on the row.
QCoro::Task<> CodeCopying::copyCode(OtpAccount account) {
    // Without the user's acceptance the copy stops quietly, before any unlock.
    if (!context_.ensureKeychainTrustMessageAccepted()) co_return;
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    bool reloaded = false;
    try {
        const UseCurrentCode::Result used = co_await stampAndSaveCode(account.id);
        if (!alive) co_return;
        // No code comes back when the next counter could not be saved; that is reported and
        // nothing reaches the clipboard.
        if (!used.code) {
            reportUnsavedCounter(used.saveFailure);
            co_return;
        }
        showCopied(account.id, *used.code, used.saveFailure);
        co_await context_.recordEvent(SecurityEventKind::codeCopied, account.id, account.label(), "Code copied");
        if (!alive) co_return;
        co_await context_.reloadThrowing();
        // Counts as reloaded only when the view model survived the reload.
        reloaded = !alive.isNull();
    } catch (const std::exception& error) {
        if (alive) context_.reportError(error);
    }
    if (!reloaded) co_return;
    if (context_.viewModel().settings().closeMenuAfterCopy) context_.closePanel();
    // Detached, so copyCode returns without waiting for copiedMarkDuration.
    detach(clearCopiedMarkLater(account.id));
}

// Unlocks, reads the secret of the stored account and stamps its use; throws `locked` when the
// vault was locked on the way (after the save, the stamp stays but no code is handed out).
QCoro::Task<UseCurrentCode::Result> CodeCopying::stampAndSaveCode(Uuid accountId) {
    co_await context_.ensureUnlocked();
    // Read after the unlock; any lock during the waits below changes it.
    const std::uint64_t generation = context_.lockGeneration();
    const QuorbitViewModelPorts& ports = context_.ports();
    // The list is loaded fresh on the worker, so the secret reference is the stored one and not
    // the caller's possibly stale copy.
    auto findSecretRef = [&repository = ports.repository, accountId] {
        std::vector<OtpAccount> accounts = repository.loadAccounts();
        return AccountChange::find(accounts, accountId)->secretRef;
    };
    const OtpSecretRef secretRef = co_await context_.worker().run(std::move(findSecretRef));
    const SecretBytes secret = co_await context_.loadSecretCached(secretRef);
    // A lock during the secret load makes the secret unusable for this copy.
    if (generation != context_.lockGeneration()) failLocked();
    // The use case is built inside the job so it runs wholly on the worker, with the secret
    // captured into the lambda.
    auto use = [&ports, accountId, secretRef, secret] {
        return UseCurrentCode(ports.repository, ports.generator, ports.clock).execute(accountId, secretRef, secret);
    };
    UseCurrentCode::Result used = co_await context_.worker().run(std::move(use));
    // Checked again after the job: the saved stamp stays, but no code is returned.
    if (generation != context_.lockGeneration()) failLocked();
    co_return used;
}

void CodeCopying::showCopied(const Uuid& accountId, const std::string& code, const std::exception_ptr& unsavedStamp) {
    QuorbitViewModel& viewModel = context_.viewModel();
    const AppSettings& settings = viewModel.settings();
    // The code goes to the clipboard as an ephemeral copy, with the clipboard-clear setting as its
    // duration.
    context_.ports().clipboard.copyEphemeral(code, seconds(settings.clipboardClear));
    context_.setCopiedAccountID(accountId);
    std::set<Uuid> revealed = viewModel.revealedAccountIDs();
    // The copied account's code is also revealed in the list.
    revealed.insert(accountId);
    context_.setRevealedAccountIDs(std::move(revealed));
    std::string status = context_.localizer().copied(format(settings.codeFormat, code));
    // The failure is told only when the last copy's stamp was saved: fail, fail, success, fail
    // tells the first and fourth.
    if (unsavedStamp && !unsavedStampTold_) {
        status += context_.pick(". Its last use could not be saved: ", ". Время использования не сохранено: ") +
                  describe(context_.localizer(), unsavedStamp);
    }
    // Any successful save resets the flag, so the next failure is told again.
    unsavedStampTold_ = unsavedStamp != nullptr;
    context_.showCodeInStatus(QString::fromStdString(status));
}

void CodeCopying::reportUnsavedCounter(const std::exception_ptr& saveFailure) {
    context_.viewModel().setStatusMessage(QString::fromStdString(
        context_.pick("The code was not copied: its next counter could not be saved, and the same code would be "
                      "given again. ",
                      "Код не скопирован: не удалось сохранить следующее значение счётчика, и тот же код был бы "
                      "выдан повторно. ") +
        describe(context_.localizer(), saveFailure)));
}

// A later copy owns the mark: this one then leaves it alone.
QCoro::Task<> CodeCopying::clearCopiedMarkLater(Uuid accountId) {
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    // If the view model is destroyed during the wait, alive turns null and nothing is cleared.
    co_await context_.ports().delays.wait(copiedMarkDuration);
    // Cleared only if this account still holds the mark; a later copy of another account keeps its
    // own mark.
    if (alive && alive->copiedAccountID() == accountId) context_.setCopiedAccountID(std::nullopt);
}

// The non-trashed account with the latest last use wins; accounts never used are skipped.
std::optional<OtpAccount> CodeCopying::quickAccessAccount() const {
    const std::vector<OtpAccount>& accounts = context_.viewModel().accounts();
    const OtpAccount* lastUsed = nullptr;
    for (const OtpAccount& account : accounts) {
        if (account.isTrashed() || !account.lastUsedAt) continue;
        // The strict comparison keeps the earlier account in list order when two last uses are
        // equal.
        if (!lastUsed || *account.lastUsedAt > *lastUsed->lastUsedAt) lastUsed = &account;
    }
    if (lastUsed) return *lastUsed;
    // Only the trash shows trashed accounts, and it shows nothing else.
    std::vector<OtpAccount> first = firstVisibleAccounts(1);
    // Nothing is chosen when the list is empty or shows the trash.
    if (first.empty() || first.front().isTrashed()) return std::nullopt;
    return std::move(first.front());
}

QCoro::Task<> CodeCopying::copyQuickAccessCode() {
    if (std::optional<OtpAccount> account = quickAccessAccount()) {
        co_await copyCode(std::move(*account));
        co_return;
    }
    // Reached only when no account qualifies; nothing is copied.
    context_.viewModel().setStatusMessage(context_.text("No active account is available for quick copy.",
                                                        "Нет активного аккаунта для быстрого копирования."));
}

}  // namespace quorbit
