/*
 * Runs an import of many accounts as a chain of jobs on the serial worker. The plan first builds a
 * PendingImport on the worker. writeSecretsInSlices then stores its secrets one budgeted slice at
 * a time and shows progress in the status line. A last job either commits the list or discards the
 * secrets already written. A Running flag is shared by the member, this frame and every slice, so
 * cancel() can stop the loop. run refuses to start while another run holds the flag, and finish()
 * clears it and signals runningChanged_.
 */
#include "ui/viewmodel/actions/BulkImport.h"

#include <exception>
#include <utility>

#include <QPointer>

#include "application/ports/SecretJournal.h"
#include "application/ports/SecretStore.h"
#include "ui/SerialWorker.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/viewmodel/actions/ActionContext.h"
#include "ui/viewmodel/actions/WorkerSlice.h"

namespace quorbit {

// Atomic because cancel() may set it while a slice on the worker reads it in its budget test.
struct BulkImport::Running {
    std::atomic<bool> cancelled = false;
};

BulkImport::BulkImport(ActionContext& context, std::function<void()> runningChanged)
    : context_(context), runningChanged_(std::move(runningChanged)) {}

// With no import running this does nothing; a set flag stops the current slice after its next
// write and keeps the loop from starting another.
void BulkImport::cancel() {
    if (running_) running_->cancelled = true;
}

QCoro::Task<std::optional<std::vector<OtpAccount>>> BulkImport::run(std::function<PendingImport()> plan) {
    // A second import while one runs returns nothing at once and leaves the first untouched.
    if (running_) co_return std::nullopt;
    // Becomes null if the view model is destroyed during any co_await below; each resume checks it
    // before touching the view model again.
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    // Kept in a local as well as in running_, so this frame and the slices still hold the flag
    // after finish() resets the member.
    const std::shared_ptr<Running> running = std::make_shared<Running>();
    running_ = running;
    runningChanged_();
    const QuorbitViewModelPorts& ports = context_.ports();
    std::exception_ptr failure;
    std::optional<std::vector<OtpAccount>> added;
    try {
        // The PendingImport goes into a shared_ptr so the slice, commit and discard jobs, each a
        // separate worker run, all work on the same object.
        auto check = [plan = std::move(plan)] { return std::make_shared<PendingImport>(plan()); };
        const std::shared_ptr<PendingImport> pending = co_await context_.worker().run(std::move(check));
        if (!alive) co_return std::nullopt;
        const bool allWritten = co_await writeSecretsInSlices(pending, running);
        if (allWritten) {
            auto save = [pending, &ports] {
                return pending->commit(ports.repository, ports.secretStore, ports.secretJournal);
            };
            added = co_await context_.worker().run(std::move(save));
        } else {
            auto discard = [pending, &ports] { pending->discard(ports.secretStore, ports.secretJournal); };
            co_await context_.worker().run(std::move(discard));
        }
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!alive) co_return std::nullopt;
    finish();
    if (failure) std::rethrow_exception(failure);
    // Failures were rethrown above, so an empty result here can only mean the import was
    // cancelled.
    if (!added) context_.viewModel().setStatusMessage(QString::fromStdString(context_.localizer().importCancelled()));
    co_return added;
}

// False when the import was cancelled; the secrets written so far are still in the store then.
// A slice that fails deletes them itself, in the same job.
QCoro::Task<bool> BulkImport::writeSecretsInSlices(std::shared_ptr<PendingImport> pending,
                                                   std::shared_ptr<Running> running) {
    SecretStore& store = context_.ports().secretStore;
    SecretJournal& journal = context_.ports().secretJournal;
    showProgress(*pending);
    // Each pass is one worker job, so other worker jobs can run between passes; the loop ends when
    // every secret is written or the flag is set.
    while (!pending->allSecretsWritten() && !running->cancelled) {
        auto slice = [pending, running, &store, &journal] {
            // The count at the start of the slice, so the budget measures only this slice's
            // writes: for example, 40 written before and 55 now gives 15.
            const std::size_t first = pending->secretsWritten();
            const WorkerSlice budget;
            auto sliceOver = [&] { return running->cancelled || budget.isOver(pending->secretsWritten() - first); };
            try {
                pending->writeSecrets(store, journal, sliceOver);
            } catch (...) {
                pending->discard(store, journal);
                throw;
            }
        };
        co_await context_.worker().run(std::move(slice));
        // Progress is refreshed after each slice, including the last one or a cancelled one.
        showProgress(*pending);
    }
    co_return !running->cancelled;
}

void BulkImport::showProgress(const PendingImport& pending) {
    // The written count and the total are cast to int64 for the localizer's progress text.
    context_.viewModel().setStatusMessage(QString::fromStdString(context_.localizer().importProgress(
        static_cast<std::int64_t>(pending.secretsWritten()), static_cast<std::int64_t>(pending.size()))));
}

// Clears the running flag and tells the owner, so isRunning() turns false and a new import may
// start.
void BulkImport::finish() {
    running_.reset();
    runningChanged_();
}

}  // namespace quorbit
