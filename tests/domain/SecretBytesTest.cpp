/*
 * Checks SecretBytes as a byte container. The different ways of building one give equal values,
 * and equality compares both length and bytes. Growth keeps the content, copies are independent,
 * and a move leaves the source empty. The last test uses a FreedMemoryWatch over the watched
 * secret to count freed heap blocks that still hold its text. A plain std::string is freed first,
 * so the expected count is one, and copying, assigning, moving, growing, reserving and clearing
 * SecretBytes must not raise it.
 */
#include "domain/SecretBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "support/memory/FreedMemoryWatch.h"
#include "support/memory/WatchedSecret.h"

namespace quorbit {
namespace {

TEST(SecretBytesContent, ConstructorsAgreeAndEqualityComparesBytes) {
    const std::array<std::uint8_t, 3> raw{'a', 'b', 'c'};
    EXPECT_EQ(SecretBytes::fromText("abc"), SecretBytes(std::span<const std::uint8_t>(raw)));
    EXPECT_EQ(SecretBytes::fromText("abc"), (SecretBytes{'a', 'b', 'c'}));
    EXPECT_EQ(SecretBytes::fromText("abc").asText(), "abc");
    // A size-only constructor gives that many zero bytes, so a size of two equals the list {0, 0}.
    EXPECT_EQ(SecretBytes(std::size_t{2}), (SecretBytes{0, 0}));
    EXPECT_NE(SecretBytes::fromText("abc"), SecretBytes::fromText("abd"));
    // A prefix is unequal, so equality checks the length and not just the shared bytes.
    EXPECT_NE(SecretBytes::fromText("abc"), SecretBytes::fromText("ab"));
    EXPECT_TRUE(SecretBytes().empty());
}

TEST(SecretBytesGrowth, KeepsTheContentAcrossReallocations) {
    SecretBytes bytes;
    std::vector<std::uint8_t> expected;
    // A hundred single-byte appends push the buffer through several reallocations, while the
    // vector keeps the same bytes as a reference.
    for (int i = 0; i < 100; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(i));
        expected.push_back(static_cast<std::uint8_t>(i));
    }
    const std::array<std::uint8_t, 3> tail{7, 8, 9};
    bytes.append(tail);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(bytes, SecretBytes(std::span<const std::uint8_t>(expected)));
}

TEST(SecretBytesOwnership, CopiesAreIndependentAndMovesEmptyTheSource) {
    SecretBytes original = SecretBytes::fromText("secret");
    SecretBytes copy = original;
    // Writing through the copy's data() must not reach the original, so the copy owns a buffer of
    // its own.
    copy.data()[0] = 'S';
    EXPECT_EQ(original.asText(), "secret");
    SecretBytes moved = std::move(original);
    EXPECT_EQ(moved.asText(), "secret");
    EXPECT_TRUE(original.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    copy = moved;
    EXPECT_EQ(copy, moved);
    copy.clear();
    EXPECT_TRUE(copy.empty());
}

constexpr std::string_view secret = test::watchedSecretBase32;

TEST(SecretBytesWiping, NoBufferItLetsGoOfStillHoldsTheSecret) {
    test::FreedMemoryWatch watch({secret});
    { const std::string plain(secret); }
    ASSERT_EQ(watch.blocksHoldingText(), 1u) << "the watch sees a plain string's freed buffer";

    {
        SecretBytes bytes = SecretBytes::fromText(secret);
        SecretBytes copy = bytes;
        // Each step below may replace or free a buffer that held the secret: a copy, an assignment
        // into a shorter value, a move over a longer one, growth, reserve and clear.
        SecretBytes assigned = SecretBytes::fromText("short");
        assigned = copy;
        SecretBytes moved = SecretBytes::fromText("another secret that is longer");
        moved = std::move(copy);
        for (int i = 0; i < 200; ++i) bytes.push_back('x');  // grows through several buffers
        bytes.appendText(secret);
        bytes.reserve(bytes.size() * 4);
        assigned.clear();
    }
    // Once every SecretBytes here is destroyed, only the plain string's block may still hold the
    // text.
    EXPECT_EQ(watch.blocksHoldingText(), 1u);
}

}  // namespace
}  // namespace quorbit
