/*
 * Computes the one-time code currently shown for an account. Each call checks the stored type,
 * digit count and period before generating. HOTP accounts then use their stored counter, and TOTP
 * accounts use their period and the given time. Two overloads cover an already prepared key and a
 * raw secret with the account's algorithm.
 */
#include "application/usecases/CurrentCode.h"

#include "application/usecases/OtpSettingsRule.h"

namespace quorbit {
namespace {

// A stored digit count wider than int must not wrap into a usable one.
int checkedDigits(const OtpAccount& account) {
    // Runs before the narrowing cast below, so the cast sees only settings the rule has accepted.
    OtpSettingsRule::require(account.type, account.digits, account.period);
    return static_cast<int>(account.digits);
}

}  // namespace

std::string currentCode(const TotpGenerating& generator, const OtpAccount& account, const PreparedOtpKey& key,
                        TimePoint now) {
    const int digits = checkedDigits(account);
    if (account.type == OtpType::hotp) return generator.hotpCode(key, digits, account.hotpCounter);
    return generator.totpCode(key, digits, account.period, now);
}

// Here the account's algorithm goes to the generator; the prepared-key overload passes none.
std::string currentCode(const TotpGenerating& generator, const OtpAccount& account, const SecretBytes& secret,
                        TimePoint now) {
    const int digits = checkedDigits(account);
    if (account.type == OtpType::hotp) {
        return generator.hotpCode(secret, account.algorithm, digits, account.hotpCounter);
    }
    return generator.totpCode(secret, account.algorithm, digits, account.period, now);
}

}  // namespace quorbit
