/*
 * Checks the OTP settings and throws invalidOtpSetting with the detail of the first setting out of
 * range; the period is checked only for totp.
 */
#include "application/usecases/OtpSettingsRule.h"

#include "domain/QuorbitError.h"

namespace quorbit {

void OtpSettingsRule::require(OtpType type, std::int64_t digits, std::int64_t period) {
    if (digits < 6 || digits > 8) throw QuorbitError::invalidOtpSetting(QuorbitError::invalidDigitsDetail);
    if (type == OtpType::totp && period < 1) throw QuorbitError::invalidOtpSetting(QuorbitError::invalidPeriodDetail);
}

}  // namespace quorbit
