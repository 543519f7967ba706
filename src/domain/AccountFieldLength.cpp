/*
 * Bounds incoming issuers, account names and tags by counting UTF-8 code points, and turns the
 * first field over the bound into the matching fieldTooLong error, which require throws.
 */
#include "domain/AccountFieldLength.h"

#include <algorithm>

namespace quorbit {

// A byte that does not continue a UTF-8 sequence starts a character.
bool AccountFieldLength::fits(std::string_view text) {
    // A text of at most 256 bytes cannot hold more than 256 characters, so the byte scan is
    // skipped.
    if (text.size() <= maxCharacters) return true;
    std::size_t characters = 0;
    for (const char byte : text) {
        // Continuation bytes have the top bits 10; 300 two-byte letters (600 bytes) return false
        // at the 257th lead byte.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80 && ++characters > maxCharacters) return false;
    }
    return true;
}

std::optional<QuorbitError> AccountFieldLength::firstTooLong(std::string_view issuer, std::string_view accountName,
                                                             std::span<const std::string> tags) {
    if (!fits(issuer)) return QuorbitError::fieldTooLong(QuorbitError::issuerTooLongDetail);
    if (!fits(accountName)) return QuorbitError::fieldTooLong(QuorbitError::accountNameTooLongDetail);
    if (!std::ranges::all_of(tags, [](const std::string& tag) { return fits(tag); })) {
        return QuorbitError::fieldTooLong(QuorbitError::tagTooLongDetail);
    }
    return std::nullopt;
}

void AccountFieldLength::require(std::string_view issuer, std::string_view accountName,
                                 std::span<const std::string> tags) {
    if (std::optional<QuorbitError> error = firstTooLong(issuer, accountName, tags)) throw *error;
}

}  // namespace quorbit
