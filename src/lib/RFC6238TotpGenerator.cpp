/*
 * Computes HOTP codes, and TOTP codes whose time step serves as the HOTP counter. Each overload
 * that takes a raw secret prepares a key and forwards to the PreparedOtpKey overload. That
 * overload checks the digit count and counter, computes the HMAC of the big-endian counter,
 * applies dynamic truncation and reduces the result modulo a power of ten. secondsRemaining
 * reports how long the current step lasts.
 */
#include "lib/RFC6238TotpGenerator.h"

#include "domain/QuorbitError.h"
#include "lib/Hmac.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

namespace quorbit {
namespace {

// Indexed by the digit count, which is checked to be 6 to 8 before use.
constexpr std::array<std::uint32_t, 9> powersOfTen{1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

[[noreturn]] void failInvalidSecret() { throw QuorbitError(QuorbitError::Case::invalidSecret); }

std::array<std::uint8_t, 8> bigEndian(std::uint64_t counter) {
    std::array<std::uint8_t, 8> bytes{};
    // Fills from the last byte down, shifting after each one, e.g. counter 1 gives seven zero
    // bytes and then 0x01.
    for (std::size_t i = bytes.size(); i-- > 0; counter >>= 8) bytes[i] = static_cast<std::uint8_t>(counter);
    return bytes;
}

std::uint32_t truncate(std::span<const std::uint8_t> mac) {
    // The low four bits of the final byte choose an offset from 0 to 15, so offset + 3 is at most
    // 18, inside even a 20-byte SHA-1 digest.
    const std::size_t offset = mac.back() & 0x0Fu;
    // Masking the top bit keeps the value within 31 bits, from 0 to 2147483647.
    return (static_cast<std::uint32_t>(mac[offset] & 0x7Fu) << 24) |
           (static_cast<std::uint32_t>(mac[offset + 1]) << 16) | (static_cast<std::uint32_t>(mac[offset + 2]) << 8) |
           static_cast<std::uint32_t>(mac[offset + 3]);
}

std::string zeroPadded(std::uint32_t code, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    // Writes digits from the right and leaves the rest as zeros, e.g. 42 with 6 digits gives
    // "000042".
    for (auto it = text.rbegin(); code > 0; ++it, code /= 10) *it = static_cast<char>('0' + code % 10);
    return text;
}

std::int64_t wholeSecondsSinceEpoch(TimePoint date) {
    return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
}

}  // namespace

PreparedOtpKey RFC6238TotpGenerator::prepareKey(const SecretBytes& secret, OtpAlgorithm algorithm) const {
    return PreparedOtpKey(secret, algorithm);
}

std::string RFC6238TotpGenerator::hotpCode(const SecretBytes& secret, OtpAlgorithm algorithm, int digits,
                                           std::int64_t counter) const {
    return hotpCode(prepareKey(secret, algorithm), digits, counter);
}

std::string RFC6238TotpGenerator::totpCode(const SecretBytes& secret, OtpAlgorithm algorithm, int digits,
                                           std::int64_t period, TimePoint date) const {
    return totpCode(prepareKey(secret, algorithm), digits, period, date);
}

std::string RFC6238TotpGenerator::hotpCode(const PreparedOtpKey& key, int digits, std::int64_t counter) const {
    if (digits < 6 || digits > 8) throw QuorbitError::invalidOtpSetting(QuorbitError::invalidDigitsDetail);
    if (counter < 0) throw QuorbitError::invalidOtpSetting(QuorbitError::invalidCounterDetail);
    std::array<std::uint8_t, Hmac::maxDigestSize> mac{};
    const std::size_t size = key.hmac().compute(bigEndian(static_cast<std::uint64_t>(counter)), mac);
    const std::uint32_t value = truncate(std::span(mac.data(), size));
    // The digest comes from the secret, so it is wiped before the buffer goes out of scope.
    OPENSSL_cleanse(mac.data(), mac.size());
    return zeroPadded(value % powersOfTen[static_cast<std::size_t>(digits)], digits);
}

std::string RFC6238TotpGenerator::totpCode(const PreparedOtpKey& key, int digits, std::int64_t period,
                                           TimePoint date) const {
    if (period < 1) throw QuorbitError::invalidOtpSetting(QuorbitError::invalidPeriodDetail);
    // Rejects times before the epoch before any division, so the counter is never negative.
    if (date.time_since_epoch().count() < 0) failInvalidSecret();
    // Whole periods of the truncated seconds equal the floor of the exact quotient.
    return hotpCode(key, digits, wholeSecondsSinceEpoch(date) / period);
}

int RFC6238TotpGenerator::secondsRemaining(std::int64_t period, TimePoint date) const {
    if (period < 1) return 0;
    const std::int64_t elapsed = wholeSecondsSinceEpoch(date) % period;
    // Before the epoch the periods continue backwards, so the result stays within 1 to period.
    const std::int64_t remaining = elapsed < 0 ? -elapsed : period - elapsed;
    // Clamped so that a very large period cannot overflow int.
    return static_cast<int>(std::min<std::int64_t>(remaining, std::numeric_limits<int>::max()));
}

}  // namespace quorbit
