#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "domain/OtpSecretRef.h"
#include "domain/SecretBytes.h"
#include "domain/TimePoint.h"
#include "ui/viewmodel/SecretCache.h"

namespace quorbit {

class ActionContext;
class CodeCopying;

// The codes of the unlocked accounts, made again when a period ends or what they are made from
// changes, and the secrets they are made from, cached for one unlocked period. A turn in which
// only the countdown moves touches no account. Reads the accounts and the codes from the view
// model and publishes through it. Lives on the GUI thread.
class CodeRefresh final {
public:
    CodeRefresh(ActionContext& context, CodeCopying& codeCopying);

    // Recomputes the codes; a failure goes to the status line once.
    QCoro::Task<> reloadCodes();
    void dropEndedCodes();
    // A reload put this failure on the status line: codes failing alike do not put it there again.
    void rememberCodeError(std::string description) {
        lastCodeError_ = std::move(description);
        settledState_.reset();  // the next turn tells its own failure again
    }
    // The accounts were replaced: the next turn makes every code again.
    void accountsChanged() { ++codeInputsGeneration_; }

    QCoro::Task<SecretBytes> loadSecretCached(OtpSecretRef ref);
    void clearSecretCache();
    void forgetSecret(const OtpSecretRef& ref);
    bool holdsSecrets() const { return !secretCache_.empty(); }
    // The user asked: a keyring that refused or failed before may be asked again.
    void forgetRefusal() { secretCache_.forgetRefusal(); }

private:
    QCoro::Task<> reloadCodesThrowing();
    // What a turn depends on besides the time: the accounts and the secret cache.
    std::uint64_t turnState() const { return codeInputsGeneration_ + secretCache_.changes(); }
    bool periodEndedSinceCodes(TimePoint now) const;
    void reportCodeError(const std::string& description);
    std::vector<OtpSecretRef> unreadSecretRefs(std::size_t limit) const;
    std::vector<OtpSecretRef> firstScreenfulSecretRefs() const;
    QCoro::Task<> readRemainingSecrets();

    ActionContext& context_;
    CodeCopying& codeCopying_;
    // The lock generation whose secrets outside the first screenful are being read.
    std::optional<std::uint64_t> readingRemainingFor_;
    TimePoint codesComputedAt_;
    // Counts the changes of what codes are made from (the accounts; with the cache's version,
    // the cached secrets), so that a tick can tell whether the codes it published last are
    // still those of the accounts.
    std::uint64_t codeInputsGeneration_ = 0;
    std::uint64_t codesInputs_ = ~std::uint64_t(0);
    std::uint64_t codesAccounts_ = ~std::uint64_t(0);  // the generation the codes were made in
    // The distinct periods of the TOTP codes, so that a turn finds a period's end without the accounts.
    std::vector<std::int64_t> periods_;
    // The turn state in which a turn last found nothing to read and left nothing changed: while it
    // holds and no period ends, a turn only moves the countdown.
    std::optional<std::uint64_t> settledState_;
    std::optional<std::string> lastCodeError_;
    // Last, so that the reads its destruction unwinds find the rest of this object still there.
    SecretCache secretCache_;
};

}  // namespace quorbit
