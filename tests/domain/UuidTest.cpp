/*
 * Checks Uuid. random() makes RFC 4122 version-4 ids. The text form is upper-case hex with hyphens
 * and is parsed in either case, while malformed text parses to nullopt. The three-way comparison
 * orders ids as their bytes compare lexicographically, which is checked against random pairs and
 * against ids differing in a single digit.
 */
#include "domain/Uuid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <compare>
#include <string>
#include <utility>
#include <vector>

namespace quorbit {
namespace {

TEST(UuidRandom, IsVersionFourVariantOneAndUnique) {
    const Uuid a = Uuid::random();
    const Uuid b = Uuid::random();
    EXPECT_NE(a, b);
    EXPECT_NE(a, Uuid{});
    // The high nibble of byte 6 is the version, 4.
    EXPECT_EQ(a.bytes()[6] >> 4, 4);
    // The top two bits of byte 8 are binary 10, the RFC 4122 variant.
    EXPECT_EQ(a.bytes()[8] >> 6, 2);
    const std::string text = a.toString();
    // Eight digits and a hyphen, then bytes 4 and 5 and a hyphen, put byte 6 at indexes 14 and 15,
    // so its version nibble shows at 14.
    EXPECT_EQ(text[14], '4');
    EXPECT_EQ(Uuid::parse(text), a);
}

TEST(UuidText, IsUpperCaseAndReadInEitherCase) {
    const auto uuid = Uuid::parse("0b6a9f7e-1c2d-4e5f-8a9b-0c1d2e3f4a5b");
    ASSERT_TRUE(uuid);
    EXPECT_EQ(uuid->toString(), "0B6A9F7E-1C2D-4E5F-8A9B-0C1D2E3F4A5B");
    EXPECT_EQ(Uuid::parse("0B6A9F7E-1C2D-4E5F-8A9B-0C1D2E3F4A5B"), uuid);
    EXPECT_EQ(Uuid{}.toString(), "00000000-0000-0000-0000-000000000000");
}

TEST(UuidText, RejectsMalformedText) {
    // Each text breaks one rule: it is empty, has no hyphens, is one digit short or long, has a
    // hyphen moved, holds a non-hex digit, has braces, or has a space in place of a hyphen.
    for (const char* text : {"", "0B6A9F7E1C2D4E5F8A9B0C1D2E3F4A5B", "0B6A9F7E-1C2D-4E5F-8A9B-0C1D2E3F4A5",
                             "0B6A9F7E-1C2D-4E5F-8A9B-0C1D2E3F4A5B0", "0B6A9F7-E1C2D-4E5F-8A9B-0C1D2E3F4A5B",
                             "0B6A9F7E-1C2D-4E5F-8A9B-0C1D2E3F4A5G", "{B6A9F7E-1C2D-4E5F-8A9B-0C1D2E3F4A5}",
                             "0B6A9F7E 1C2D-4E5F-8A9B-0C1D2E3F4A5B"}) {
        EXPECT_EQ(Uuid::parse(text), std::nullopt) << text;
    }
}

// Ids sort as their bytes do, whichever byte tells them apart: maps and sorted lists keyed by
// them keep the order they always had.
TEST(UuidOrder, IsTheOrderOfTheBytes) {
    // This is the reference order: a lexicographic comparison of the bytes, mapped onto
    // std::strong_ordering.
    const auto byBytes = [](const Uuid& a, const Uuid& b) {
        const auto& x = a.bytes();
        const auto& y = b.bytes();
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end()) ? std::strong_ordering::less
               : x == y                                                             ? std::strong_ordering::equal
                                                                                    : std::strong_ordering::greater;
    };
    std::vector<std::pair<Uuid, Uuid>> pairs;
    for (int i = 0; i < 200; ++i) pairs.emplace_back(Uuid::random(), Uuid::random());
    const Uuid base = *Uuid::parse("0B6A9F7E-1C2D-4E5F-8A9B-0C1D2E3F4A5B");
    const std::string text = base.toString();
    // Index 0 is the first digit and 35 the last; 17 and 20 fall on either side of the hyphen at
    // 18, in byte 7 and byte 8. Indexes 7 and 9 fall on either side of the first hyphen.
    for (std::size_t at : {0u, 7u, 9u, 17u, 20u, 35u}) {  // in either half, near its ends
        for (char digit : {'0', '7', '8', 'F'}) {
            std::string other = text;
            other[at] = digit;
            pairs.emplace_back(base, *Uuid::parse(other));
        }
    }
    // An id paired with itself covers the equal case.
    pairs.emplace_back(base, base);
    for (const auto& [a, b] : pairs) {
        EXPECT_EQ(a <=> b, byBytes(a, b)) << a.toString() << ' ' << b.toString();
        EXPECT_EQ(b <=> a, byBytes(b, a));
        EXPECT_EQ(a == b, a.bytes() == b.bytes());
    }
}

}  // namespace
}  // namespace quorbit
