/*
 * Makes one account's code and records its use in a single load-change-save of the whole list. The
 * account is checked against the reference its secret was read under. One clock reading both makes
 * the code and stamps the use, and a failed save is returned rather than thrown.
 */
#include "application/usecases/UseCurrentCode.h"

#include <limits>

#include "application/usecases/AccountChange.h"
#include "application/usecases/CurrentCode.h"
#include "domain/QuorbitError.h"

namespace quorbit {

UseCurrentCode::UseCurrentCode(TokenRepository& repository, const TotpGenerating& generator, const Clock& clock)
    : repository_(repository), generator_(generator), clock_(clock) {}

UseCurrentCode::Result UseCurrentCode::execute(const Uuid& accountID, const OtpSecretRef& secretRef,
                                               const SecretBytes& secret) const {
    std::vector<OtpAccount> accounts = repository_.loadAccounts();
    OtpAccount& account = *AccountChange::find(accounts, accountID);
    if (account.secretRef != secretRef) throw QuorbitError(QuorbitError::Case::accountNotFound);
    const bool isHotp = account.type == OtpType::hotp;
    // At the int64 maximum the increment below would overflow, so it is refused before a code is
    // made.
    if (isHotp && account.hotpCounter == std::numeric_limits<std::int64_t>::max()) {
        throw QuorbitError(QuorbitError::Case::invalidSecret);
    }
    const TimePoint now = clock_.now();
    std::string code = currentCode(generator_, account, secret, now);
    account.lastUsedAt = now;
    account.updatedAt = now;
    if (isHotp) ++account.hotpCounter;
    try {
        repository_.saveAccounts(accounts);
    } catch (const std::exception&) {
        return {isHotp ? std::nullopt : std::optional(std::move(code)), std::current_exception()};
    }
    return {std::move(code), nullptr};
}

}  // namespace quorbit
