#include "ui/viewmodel/CodeRefresh.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <utility>

#include "application/ports/Clock.h"
#include "application/usecases/CurrentCode.h"
#include "domain/QuorbitError.h"
#include "lib/TotpGenerating.h"
#include "ui/viewmodel/ComputedCode.h"
#include "ui/viewmodel/Detach.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/viewmodel/actions/ActionContext.h"
#include "ui/viewmodel/actions/CodeCopying.h"
#include "ui/viewmodel/ports/QuorbitViewModelPorts.h"

namespace quorbit {
namespace {

std::int64_t periodIndex(TimePoint time, std::int64_t period) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    return seconds >= 0 ? seconds / period : (seconds - period + 1) / period;
}

}  // namespace

CodeRefresh::CodeRefresh(ActionContext& context, CodeCopying& codeCopying)
    : context_(context), codeCopying_(codeCopying), secretCache_(context.ports().secretStore, context.worker()) {}

void CodeRefresh::clearSecretCache() {
    secretCache_.clear();
    ++codeInputsGeneration_;
}

void CodeRefresh::forgetSecret(const OtpSecretRef& ref) {
    secretCache_.erase(ref);
    ++codeInputsGeneration_;
}

bool CodeRefresh::periodEndedSinceCodes(TimePoint now) const {
    return std::ranges::any_of(periods_, [&](std::int64_t period) {
        return periodIndex(now, period) != periodIndex(codesComputedAt_, period);
    });
}

// While a turn waits (on the keyring or behind a long job), TOTP codes whose period ended
// meanwhile go and the countdowns of the others move on. Only a period's end needs the accounts.
void CodeRefresh::dropEndedCodes() {
    const TimePoint now = context_.ports().clock.now();
    std::vector<Uuid> ended;
    if (periodEndedSinceCodes(now) || codesAccounts_ != codeInputsGeneration_) {
        const std::map<Uuid, std::string>& codes = context_.viewModel().codes();
        for (const OtpAccount& account : context_.viewModel().accounts()) {
            if (account.type != OtpType::totp || account.period < 1 || !codes.contains(account.id)) continue;
            if (periodIndex(now, account.period) != periodIndex(codesComputedAt_, account.period)) {
                ended.push_back(account.id);
            }
        }
    }
    context_.publishCountdown(ended, now);
}

QCoro::Task<> CodeRefresh::reloadCodes() {
    std::optional<std::string> failure;
    try {
        co_await reloadCodesThrowing();
    } catch (const std::exception& error) {
        failure = context_.localizer().errorDescription(error);
    }
    if (failure) reportCodeError(*failure);
}

// A failing account fails every second; its text goes to the status line once.
void CodeRefresh::reportCodeError(const std::string& description) {
    if (lastCodeError_ == description) return;
    lastCodeError_ = description;
    context_.viewModel().setStatusMessage(QString::fromStdString(description));
}

// Each account on its own: one that has no code gets no entry, the others are still shown.
// The first failure is passed on after the codes are published. The secrets of the first
// screenful come first, in one small read; the others follow in the background, and their
// accounts get codes once read. Accounts that read of many left out are read on their own,
// which says why, once: until the user asks again, a failed read is not repeated. A code stays what it was while its
// account, its secret and (for TOTP) its period are the same. Once a turn has settled, the turns
// until a period ends or the accounts or the cache change only move the countdown, touching no
// account: a thousand of them then cost a tick nothing.
QCoro::Task<> CodeRefresh::reloadCodesThrowing() {
    const QuorbitViewModelPorts& ports = context_.ports();
    if (const TimePoint now = ports.clock.now(); settledState_ == turnState() && !periodEndedSinceCodes(now)) {
        context_.publishCountdown({}, now);
        co_return;
    }
    settledState_.reset();  // a turn that ends early settles nothing
    const std::vector<OtpAccount>& accounts = context_.viewModel().accounts();
    const std::map<Uuid, std::string>& codes = context_.viewModel().codes();
    const std::uint64_t generation = context_.lockGeneration();
    std::optional<QuorbitError> refusal = secretCache_.refusal();
    const bool unread = !unreadSecretRefs(1).empty();
    if (unread) {
        refusal = co_await secretCache_.loadMany(firstScreenfulSecretRefs());
        if (generation != context_.lockGeneration()) co_return;
        if (!refusal) detach(readRemainingSecrets());
    }
    std::vector<ComputedCode> computed;
    computed.reserve(accounts.size());
    std::exception_ptr firstFailure = refusal ? std::make_exception_ptr(*refusal) : nullptr;
    // What changes while this turn waits makes the next one compute every code again.
    const std::uint64_t inputs = codeInputsGeneration_ + secretCache_.version();
    const bool sameInputs = codesInputs_ == inputs;
    const std::uint64_t state = turnState();
    // The codes count as made at the start: one made after a period ended is made again.
    const TimePoint started = ports.clock.now();
    std::vector<std::int64_t> periods;
    // A TOTP account without a valid period is made again every turn, as it always was.
    bool everyTurn = false;
    auto addCode = [&](const OtpAccount& account) {
        try {
            const TimePoint now = ports.clock.now();
            const bool totp = account.type == OtpType::totp;
            if (totp && account.period < 1) everyTurn = true;
            if (totp && account.period >= 1 && std::ranges::find(periods, account.period) == periods.end()) {
                periods.push_back(account.period);
            }
            const auto previous = sameInputs ? codes.find(account.id) : codes.end();
            const bool samePeriod = !totp || (account.period >= 1 && periodIndex(now, account.period) ==
                                                                         periodIndex(codesComputedAt_, account.period));
            if (previous != codes.end() && samePeriod) {
                computed.push_back({account.id, previous->second});
            } else if (const PreparedOtpKey* key =
                           secretCache_.preparedKey(account.secretRef, account.algorithm, ports.generator)) {
                computed.push_back({account.id, currentCode(ports.generator, account, *key, now)});
            }
        } catch (const std::exception&) {
            if (!firstFailure) firstFailure = std::current_exception();
        }
    };
    std::vector<OtpAccount> leftOut;
    for (const OtpAccount& account : accounts) {
        if (account.isTrashed()) continue;
        if (secretCache_.find(account.secretRef) != nullptr) {
            addCode(account);
        } else if (!refusal && secretCache_.isLeftOut(account.secretRef) &&
                   !secretCache_.hasFailed(account.secretRef)) {
            leftOut.push_back(account);
        }
    }
    for (const OtpAccount& account : leftOut) {
        try {
            co_await secretCache_.load(account.secretRef);
            if (generation != context_.lockGeneration()) co_return;
            addCode(account);
        } catch (const std::exception&) {
            if (generation != context_.lockGeneration()) co_return;
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    codesComputedAt_ = started;
    codesInputs_ = inputs;
    codesAccounts_ = codeInputsGeneration_;
    periods_ = std::move(periods);
    // Settled: nothing left to read and nothing changed meanwhile, so until the state or a period
    // changes, the next turns would make the same codes and only the countdown moves.
    const bool settled = !everyTurn && (!unread || refusal) && state == turnState();
    settledState_ = settled ? std::optional(state) : std::nullopt;
    context_.publishCodes(computed, ports.clock.now());
    if (firstFailure) std::rethrow_exception(firstFailure);
    lastCodeError_.reset();
}

// In list order, at most `limit`, trashed accounts left out.
std::vector<OtpSecretRef> CodeRefresh::unreadSecretRefs(std::size_t limit) const {
    std::vector<OtpSecretRef> unread;
    for (const OtpAccount& account : context_.viewModel().accounts()) {
        if (unread.size() == limit) break;
        if (!account.isTrashed() && secretCache_.isUnread(account.secretRef)) unread.push_back(account.secretRef);
    }
    return unread;
}

// The quick-access account and the rows a panel shows first; the cache skips what it has.
std::vector<OtpSecretRef> CodeRefresh::firstScreenfulSecretRefs() const {
    constexpr std::size_t rowsOfAScreenful = 16;
    std::vector<OtpSecretRef> refs;
    if (const std::optional<OtpAccount> quick = codeCopying_.quickAccessAccount()) refs.push_back(quick->secretRef);
    for (const OtpAccount& account : codeCopying_.firstVisibleAccounts(rowsOfAScreenful)) {
        if (!account.isTrashed()) refs.push_back(account.secretRef);
    }
    return refs;
}

// One batch at a time, so that a copy of an account not read yet waits for one batch at most;
// a lock or a refused keyring stops it. The codes follow once every secret is read.
QCoro::Task<> CodeRefresh::readRemainingSecrets() {
    constexpr std::size_t batchSize = 250;
    const std::uint64_t generation = context_.lockGeneration();
    if (readingRemainingFor_ == generation) co_return;
    readingRemainingFor_ = generation;
    bool read = false;
    bool refused = false;
    while (generation == context_.lockGeneration() && !refused) {
        std::vector<OtpSecretRef> batch = unreadSecretRefs(batchSize);
        if (batch.empty()) break;
        refused = (co_await secretCache_.loadMany(std::move(batch))).has_value();
        read = true;
    }
    if (generation != context_.lockGeneration()) co_return;
    readingRemainingFor_.reset();
    if (read && !refused) co_await reloadCodes();
}

QCoro::Task<SecretBytes> CodeRefresh::loadSecretCached(OtpSecretRef ref) {
    co_return co_await secretCache_.load(std::move(ref));
}

}  // namespace quorbit
