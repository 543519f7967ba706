#include "lib/PreparedOtpKey.h"

#include <gtest/gtest.h>

#include "support/memory/CoreDumpExclusion.h"

namespace quorbit {
namespace {

// The key states are as good as the secret: they stay with it out of core dumps.
TEST(PreparedOtpKey, ItsKeyStatesStayOutOfCoreDumps) {
    const PreparedOtpKey key(SecretBytes::fromText("12345678901234567890"), OtpAlgorithm::sha512);
    EXPECT_TRUE(test::excludedFromCoreDumps(&key.hmac()));
}

}  // namespace
}  // namespace quorbit
