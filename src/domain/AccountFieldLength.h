#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "domain/QuorbitError.h"

namespace quorbit {

// The longest issuer, account name and tag an account may come in with, from a link, a
// migration payload, a backup or the form. No service needs more (an e-mail address, the
// longest name in use, has at most 254 characters); without a bound a crafted backup could
// store a name of megabytes that every later save writes again. Stored accounts are read
// whatever their length.
class AccountFieldLength {
public:
    AccountFieldLength() = delete;

    // In Unicode characters (code points), counted as given, before trimming.
    static constexpr std::size_t maxCharacters = 256;

    // Whether the text has at most maxCharacters; only its first characters past the bound are looked at.
    static bool fits(std::string_view text);
    // The error naming the first field that does not fit, in the order issuer, account name, tags.
    static std::optional<QuorbitError> firstTooLong(std::string_view issuer, std::string_view accountName,
                                                    std::span<const std::string> tags = {});
    // Throws that error.
    static void require(std::string_view issuer, std::string_view accountName, std::span<const std::string> tags = {});
};

}  // namespace quorbit
