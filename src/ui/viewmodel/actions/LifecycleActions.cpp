/*
 * Serves the Data Lifecycle Center: statistics, accounts by category, bulk tag, trash, restore and
 * delete actions, a review-opened event and opening the diagnostics folder. Each worker job builds
 * its own DataLifecycleService over the context's ports. performLifecycleAction first unlocks for
 * deletions, then makes the change on the worker, records security events, reloads, and finally
 * reports any secrets the keyring kept. openDiagnostics creates the data folder when needed and
 * reports on the status line whether a file manager opened it.
 */
#include "ui/viewmodel/actions/LifecycleActions.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <QPointer>
#include <QUrl>

#include "application/services/DataLifecycleService.h"
#include "application/usecases/AccountRemoval.h"
#include "ui/SerialWorker.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/viewmodel/actions/ActionContext.h"
#include "ui/viewmodel/ports/DesktopServices.h"

namespace quorbit {
namespace {

using Case = DataLifecycleAction::Case;

// Only emptying the trash and permanent deletion remove secrets and need an unlock; trash, restore
// and tagging do not.
bool deletesSecrets(const DataLifecycleAction& action) {
    return action.actionCase() == Case::emptyTrash || action.actionCase() == Case::deletePermanently;
}

// Every case returns, so each action calls exactly one service method; the set of ids is not used
// by emptyTrash.
void perform(const DataLifecycleService& service, const DataLifecycleAction& action, const std::set<Uuid>& ids) {
    switch (action.actionCase()) {
    case Case::addTag: service.addTag(action.tag(), ids); return;
    case Case::emptyTrash: service.emptyTrash(); return;
    case Case::deletePermanently: service.deletePermanently(ids); return;
    case Case::restore: service.restore(ids); return;
    case Case::moveToTrash: service.moveToTrash(ids); return;
    }
}

// A new service is built for each job, on the worker thread that uses it, with the class's
// unusedThresholdDays.
DataLifecycleService serviceOver(const QuorbitViewModelPorts& ports) {
    return DataLifecycleService(ports.repository, ports.secretStore, ports.secretJournal, ports.clock,
                                LifecycleActions::unusedThresholdDays);
}

}  // namespace

LifecycleActions::LifecycleActions(ActionContext& context) : context_(context) {}

QCoro::Task<DataLifecycleStats> LifecycleActions::lifecycleStats() {
    auto count = [&ports = context_.ports()] { return serviceOver(ports).getLifecycleStats(); };
    co_return co_await context_.worker().run(std::move(count));
}

QCoro::Task<std::vector<OtpAccount>> LifecycleActions::lifecycleAccounts(DataLifecycleCategory category) {
    auto members = [&ports = context_.ports(), category] { return serviceOver(ports).getAccounts(category); };
    co_return co_await context_.worker().run(std::move(members));
}

QCoro::Task<> LifecycleActions::recordLifecycleReviewOpened() {
    co_await context_.recordEvent(SecurityEventKind::dataLifecycleReviewOpened, std::nullopt, std::nullopt,
                                  "Data Lifecycle Center opened");
}

// The events follow the change at once, so a failing reload cannot leave a change unrecorded. A
// deletion whose secrets the keyring kept has still removed the accounts, and says so.
QCoro::Task<> LifecycleActions::performLifecycleAction(DataLifecycleAction action, std::set<Uuid> accountIds) {
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    const QuorbitViewModelPorts& ports = context_.ports();
    try {
        // If the unlock throws, the catch below reports it and nothing is changed.
        if (deletesSecrets(action)) co_await context_.ensureUnlocked(UnlockPurpose::deleteAccounts);
        auto job = [&ports, action, accountIds] {
            // The change runs inside secretsLeftBy. A keyring error comes back as a value, and it
            // is reported only after the events and the reload.
            return AccountRemoval::secretsLeftBy([&] { perform(serviceOver(ports), action, accountIds); });
        };
        const std::optional<QuorbitError> secretsLeft = co_await context_.worker().run(std::move(job));
        if (!alive) co_return;
        // Events are recorded before the reload, so a failing reload cannot leave a completed
        // change unrecorded.
        co_await recordEvents(action, accountIds);
        if (!alive) co_return;
        co_await context_.reloadThrowing();
        if (alive && secretsLeft) context_.reportError(*secretsLeft);
    } catch (const std::exception& error) {
        if (alive) context_.reportError(error);
    }
}

QCoro::Task<> LifecycleActions::recordEvents(const DataLifecycleAction& action, const std::set<Uuid>& accountIds) {
    // The count is the number of ids given; emptying the trash ignores it.
    const std::string count = std::to_string(accountIds.size());
    switch (action.actionCase()) {
    case Case::emptyTrash:
        co_await context_.recordEvent(SecurityEventKind::trashEmptied, std::nullopt, std::nullopt, "Trash emptied");
        co_return;
    case Case::deletePermanently:
        // Each id gets its own event, awaited in turn, before the summary. Three ids give three
        // accountDeletedPermanently events and then "Bulk deleted 3 accounts".
        for (const Uuid& id : accountIds) {
            co_await context_.recordEvent(SecurityEventKind::accountDeletedPermanently, id, std::nullopt,
                                          "Permanently deleted in bulk action");
        }
        co_await recordBulkEvent("Bulk deleted " + count + " accounts");
        co_return;
    case Case::restore: co_await recordBulkEvent("Bulk restored " + count + " accounts"); co_return;
    case Case::moveToTrash: co_await recordBulkEvent("Bulk moved " + count + " accounts to trash"); co_return;
    case Case::addTag: co_await recordBulkEvent("Bulk added tag to " + count + " accounts"); co_return;
    }
}

QCoro::Task<> LifecycleActions::recordBulkEvent(std::string message) {
    co_await context_.recordEvent(SecurityEventKind::bulkActionCompleted, std::nullopt, std::nullopt,
                                  std::move(message));
}

void LifecycleActions::openDiagnostics() {
    const std::filesystem::path& folder = context_.ports().dataFolder;
    QuorbitViewModel& viewModel = context_.viewModel();
    const AppLocalizer localizer = context_.localizer();
    std::error_code error;
    // create_directories returns true only when it made the folder, so only a new folder has its
    // permissions narrowed to the owner. An existing folder gives false with no error and is left
    // as it is.
    if (std::filesystem::create_directories(folder, error)) {
        std::error_code ignored;  // a folder we cannot narrow is still one we can open
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
    }
    // This error comes only from creating the folder; a failure to set permissions is ignored
    // above.
    if (error) {
        viewModel.setStatusMessage(QString::fromStdString(localizer.diagnosticsError(error.message())));
        return;
    }
    // Without a file manager nothing opens the folder; saying "opened" would be false.
    if (!context_.ports().desktop.openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())))) {
        viewModel.setStatusMessage(QString::fromStdString(localizer.diagnosticsError(
            context_.pick("no file manager could open ", "файловый менеджер не открыл папку ") + folder.string())));
        return;
    }
    viewModel.setStatusMessage(
        QString::fromStdString(context_.pick("Diagnostics folder opened", "Папка с логами открыта")));
}

}  // namespace quorbit
