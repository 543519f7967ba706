/*
 * Checks SecretMemory, the allocator under SecretBytes. Secrets of sizes on both sides of
 * largestSharedBlock, and one grown by many appends, must lie in memory that
 * test::excludedFromCoreDumps reports as left out of core dumps. A shared block, once released,
 * must come back wiped as the next block of its size.
 */
#include "domain/SecretMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "domain/SecretBytes.h"
#include "support/memory/CoreDumpExclusion.h"

namespace quorbit {
namespace {

struct SizeCase {
    std::string name;
    std::size_t bytes;
};

class SecretMemoryOutOfDumps : public testing::TestWithParam<SizeCase> {};

// Shared pages and pages of their own, at the edges of the shared sizes.
TEST_P(SecretMemoryOutOfDumps, HoldsASecretOfThisSizeWhereNoCoreDumpLooks) {
    const SecretBytes secret(GetParam().bytes);
    // The first and the last byte are both checked, so a secret spanning more than one page is
    // covered at each end.
    EXPECT_TRUE(test::excludedFromCoreDumps(secret.data()));
    EXPECT_TRUE(test::excludedFromCoreDumps(secret.data() + secret.size() - 1));
}

// The last lambda names each instance after its case, so a failure reports a name such as
// SmallestOfItsOwn rather than an index.
INSTANTIATE_TEST_SUITE_P(Sizes, SecretMemoryOutOfDumps,
                         testing::Values(SizeCase{"OneByte", 1},
                                         SizeCase{"LargestShared", SecretMemory::largestSharedBlock},
                                         SizeCase{"SmallestOfItsOwn", SecretMemory::largestSharedBlock + 1},
                                         SizeCase{"BackupSized", 8u << 20}),
                         [](const testing::TestParamInfo<SizeCase>& param) { return param.param.name; });

TEST(SecretMemory, AGrownSecretStaysOutOfDumps) {
    SecretBytes secret = SecretBytes::fromText("seed");
    // The 4-byte seed plus 5000 appends of 16 bytes give 80 004 bytes, reached through many
    // reallocations, and the final buffer must still be excluded.
    for (int round = 0; round < 5000; ++round) secret.appendText("more secret text");
    EXPECT_TRUE(test::excludedFromCoreDumps(secret.data()));
}

// A shared block goes back wiped, and is the next one of its size handed out.
TEST(SecretMemory, AReleasedBlockIsWipedAndUsedAgain) {
    constexpr std::size_t size = 48;
    auto* block = static_cast<unsigned char*>(SecretMemory::allocate(size));
    std::memset(block, 0xA5, size);
    SecretMemory::release(block, size);
    auto* again = static_cast<unsigned char*>(SecretMemory::allocate(size));
    // This is an ASSERT because, if a different block came back, its bytes would say nothing about
    // wiping.
    ASSERT_EQ(again, block);
    // Wiped means that no byte of the 0xA5 pattern is left; the test does not require zeros.
    EXPECT_TRUE(std::none_of(again, again + size, [](unsigned char byte) { return byte == 0xA5; }));
    SecretMemory::release(again, size);
}

}  // namespace
}  // namespace quorbit
