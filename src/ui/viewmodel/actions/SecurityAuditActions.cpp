/*
 * Runs the security audit, keeps the set of ignored finding keys, and reads or clears the security
 * event log for the view model. Each piece of store or keyring work is packed into a lambda and
 * run on the serial worker. The coroutine side checks a QPointer to the view model after each
 * await, so nothing touches it once it is gone. runSecurityAudit goes through auditUnlocked, which
 * first makes sure the accounts are loaded, and then records one audit event with the number of
 * findings.
 */
#include "ui/viewmodel/actions/SecurityAuditActions.h"

#include <algorithm>
#include <utility>

#include <QPointer>

#include "application/ports/IgnoredIssuesStoring.h"
#include "application/ports/SecurityEventLogging.h"
#include "application/services/SecretFingerprintProvider.h"
#include "application/services/SecurityAuditService.h"
#include "ui/SerialWorker.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/viewmodel/actions/ActionContext.h"

namespace quorbit {

SecurityAuditActions::SecurityAuditActions(ActionContext& context) : context_(context) {}

// A throwing audit gives nullopt, with the error reported only while the view model exists. If the
// view model goes after a successful audit, the findings are still returned but no event is
// recorded. Example: 3 findings record "Security audit: 3 issues found", in English whatever the
// language.
QCoro::Task<std::optional<std::vector<SecurityAuditIssue>>> SecurityAuditActions::runSecurityAudit() {
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    std::vector<SecurityAuditIssue> findings;
    try {
        findings = co_await auditUnlocked();
    } catch (const std::exception& error) {
        if (alive) context_.reportError(error);
        co_return std::nullopt;
    }
    if (!alive) co_return findings;
    co_await context_.recordEvent(SecurityEventKind::securityAuditRun, std::nullopt, std::nullopt,
                                  "Security audit: " + std::to_string(findings.size()) + " issues found");
    co_return findings;
}

// After a lock the list is empty until the next load, and an audit of it would find nothing.
QCoro::Task<std::vector<SecurityAuditIssue>> SecurityAuditActions::auditUnlocked() {
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    if (context_.viewModel().isUnlocked()) {
        co_await context_.ensureUnlocked();
    } else {
        co_await context_.reloadThrowing();
    }
    // A view model that went during the unlock or reload gives an empty list rather than having
    // its accounts read.
    if (!alive) co_return std::vector<SecurityAuditIssue>{};
    const QuorbitViewModelPorts& ports = context_.ports();
    // The accounts and the language are copied into the lambda here, so the worker audits a
    // snapshot. Only the ports are taken by reference.
    auto audit = [&ports, accounts = context_.viewModel().accounts(), language = context_.localizer().language()] {
        // The ignored keys are read again at each audit, so a key saved by ignoreSecurityIssue
        // since the last run already drops that finding.
        const std::set<std::string> ignored = ports.ignoredIssuesStore.loadIgnoredKeys();
        return SecurityAuditService(ports.clock, longUnusedThresholdDays, language)
            .audit(accounts, SecretFingerprintProvider(ports.secretStore), ignored);
    };
    co_return co_await context_.worker().run(std::move(audit));
}

QCoro::Task<> SecurityAuditActions::ignoreSecurityIssue(SecurityAuditIssue issue) {
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    // Load, insert and save form one job on the worker, so they are not split across awaits.
    // Inserting a key already present leaves the set as it was.
    auto ignore = [&store = context_.ports().ignoredIssuesStore, key = issue.issueKey()] {
        std::set<std::string> keys = store.loadIgnoredKeys();
        keys.insert(key);
        store.saveIgnoredKeys(keys);
    };
    // A failed save is not raised as an error. It only sets the status line saying the finding
    // will return, and no event is recorded.
    bool stored = true;
    try {
        co_await context_.worker().run(std::move(ignore));
    } catch (const std::exception&) {
        stored = false;
    }
    if (!alive) co_return;
    if (!stored) {
        context_.viewModel().setStatusMessage(
            context_.text("The ignored finding could not be saved. It will show again in the next audit.",
                          "Не удалось сохранить игнорирование. Проблема снова появится при следующей проверке."));
        co_return;
    }
    co_await context_.recordEvent(SecurityEventKind::securityIssueIgnored, std::nullopt, std::nullopt,
                                  context_.text("Ignore", "Игнорировать").toStdString());
}

QCoro::Task<std::vector<SecurityEvent>> SecurityAuditActions::loadSecurityEvents() {
    auto load = [&log = context_.ports().securityEventLogger] { return log.loadEvents(); };
    std::vector<SecurityEvent> stored = co_await context_.worker().run(std::move(load));
    // The events come back reversed from the order loadEvents gives, so its last entry comes
    // first.
    std::reverse(stored.begin(), stored.end());
    co_return stored;
}

// Failures are not caught here; they reach whoever awaits this.
QCoro::Task<> SecurityAuditActions::clearSecurityLog() {
    auto clear = [&log = context_.ports().securityEventLogger] { log.clearEvents(); };
    co_await context_.worker().run(std::move(clear));
}

}  // namespace quorbit
