/*
 * Replaces one account's OTP settings and tags through AccountChange, which finds the account by
 * id and passes it to the lambda. The draft's type, digits and period are checked first, outside
 * the change. The tag check runs inside the change because it needs the stored tags, and the clock
 * stamps the update last.
 */
#include "application/usecases/UpdateAccountOtpSettings.h"

#include <algorithm>

#include "application/usecases/AccountChange.h"
#include "application/usecases/OtpSettingsRule.h"
#include "domain/AccountFieldLength.h"
#include "domain/QuorbitError.h"

namespace quorbit {

UpdateAccountOtpSettings::UpdateAccountOtpSettings(TokenRepository& repository, const Clock& clock)
    : repository_(repository), clock_(clock) {}

namespace {

// A tag stored before the bound existed stays with its account.
void requireNewTagsFit(const std::vector<std::string>& stored, const std::vector<std::string>& edited) {
    for (const std::string& tag : edited) {
        const bool kept = std::ranges::any_of(stored, [&tag](const std::string& had) { return had == tag; });
        if (!kept && !AccountFieldLength::fits(tag)) throw QuorbitError::fieldTooLong(QuorbitError::tagTooLongDetail);
    }
}

}  // namespace

OtpAccount UpdateAccountOtpSettings::execute(const Uuid& accountID, const OtpSettingsDraft& settings) const {
    OtpSettingsRule::require(settings.type, settings.digits, settings.period);
    return AccountChange(repository_).apply(accountID, [&](OtpAccount& account) {
        // Runs before every assignment, so a too-long new tag throws while the account is still
        // unchanged.
        requireNewTagsFit(account.tags, settings.tags);
        account.type = settings.type;
        account.algorithm = settings.algorithm;
        account.digits = settings.digits;
        account.period = settings.period;
        account.hotpCounter = std::max<std::int64_t>(settings.hotpCounter, 0);
        account.tags = settings.tags;
        account.updatedAt = clock_.now();
    });
}

}  // namespace quorbit
