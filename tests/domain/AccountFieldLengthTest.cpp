/*
 * Checks AccountFieldLength: fits counts UTF-8 characters, not bytes, against a bound of 256, and
 * firstTooLong checks the issuer, then the account name, then each tag, and reports the first that
 * does not fit.
 */
#include "domain/AccountFieldLength.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorbit {
namespace {

// Joins count copies of one character, which may take several bytes.
std::string repeated(std::string_view character, std::size_t count) {
    std::string text;
    for (std::size_t n = 0; n < count; ++n) text += character;
    return text;
}

// Characters are counted, not bytes: 256 Cyrillic letters take 512 bytes and still fit.
TEST(AccountFieldLength, CountsCharactersUpToTheBound) {
    // 256 characters fit whatever their bytes, 257 never do: 255 four-byte characters plus two
    // letters make 257.
    const struct {
        const char* name;
        std::string text;
        bool fits;
    } cases[] = {
        {"empty", "", true},
        {"256 ASCII", std::string(256, 'a'), true},
        {"257 ASCII", std::string(257, 'a'), false},
        {"256 two-byte letters", repeated("ж", 256), true},
        {"257 two-byte letters", repeated("ж", 257), false},
        {"256 four-byte emoji", repeated("\xF0\x9F\x94\x91", 256), true},
        {"255 emoji and two letters", repeated("\xF0\x9F\x94\x91", 255) + "ab", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AccountFieldLength::fits(c.text), c.fits) << c.name;
}

TEST(AccountFieldLength, NamesTheFirstFieldTooLong) {
    const std::string tooLong(257, 'x');
    const std::vector<std::string> longTag{"work", tooLong};
    // Each case makes one field too long along with every later one, so only the order of the
    // checks decides which detail comes back; a field that is too long is reported as
    // invalidTokenURI with that field's detail.
    const struct {
        const char* name;
        std::string issuer;
        std::string accountName;
        std::vector<std::string> tags;
        std::optional<std::string_view> detail;
    } cases[] = {
        {"all fit", std::string(256, 'i'), std::string(256, 'n'), {std::string(256, 't')}, std::nullopt},
        {"issuer", tooLong, tooLong, longTag, QuorbitError::issuerTooLongDetail},
        {"account name", "Bank", tooLong, longTag, QuorbitError::accountNameTooLongDetail},
        {"tag", "Bank", "bob", longTag, QuorbitError::tagTooLongDetail},
    };
    for (const auto& c : cases) {
        const std::optional<QuorbitError> error = AccountFieldLength::firstTooLong(c.issuer, c.accountName, c.tags);
        ASSERT_EQ(error.has_value(), c.detail.has_value()) << c.name;
        if (!error) continue;
        EXPECT_EQ(error->errorCase(), QuorbitError::Case::invalidTokenURI) << c.name;
        EXPECT_EQ(error->detail(), *c.detail) << c.name;
    }
}

}  // namespace
}  // namespace quorbit
