/*
 * Feeds hostile JSON to backup opening through EncryptedBackupCryptoService::decrypt and through
 * ImportBackup's getBackupInfo and execute. Each path must give corruptedBackup, where a clean
 * envelope gives one account. envelopeAround seals any payload text the way the service does, with
 * a fixed salt and 1000 iterations. That lets a test damage either the envelope or the sealed
 * payload while the password stays right. The fixture turns each attempt into text, either an
 * account count or the error case, so failures print readably.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "application/usecases/ImportBackup.h"
#include "domain/BackupPayload.h"
#include "domain/QuorbitError.h"
#include "format/BackupPayloadWriter.h"
#include "infrastructure/crypto/AesGcmCipher.h"
#include "infrastructure/crypto/EncryptedBackupCryptoService.h"
#include "infrastructure/files/AtomicDocumentFiles.h"
#include "lib/Base32Codec.h"
#include "lib/Base64Codec.h"
#include "lib/PBKDF2.h"
#include "support/FakeClock.h"
#include "support/FakeSecretJournal.h"
#include "support/FakeSecretStore.h"
#include "support/FakeTokenRepository.h"
#include "support/HostileJsonTexts.h"

namespace quorbit {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int fastIterations = 1000;
constexpr const char* passwordText = "correct horse";

Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

BackupPayload samplePayload() {
    BackupAccount account;
    account.id = Uuid::random();
    account.issuer = "GitHub";
    account.accountName = "octo@example.com";
    account.secretBase32 = SecretBytes::fromText("JBFHX9CSUMMI2IFV");
    return BackupPayload{TimePoint(std::chrono::seconds(1'700'000'000)), {account}};
}

std::string payloadText() {
    std::string text;
    BackupPayloadWriter::write(samplePayload(), text);
    return text;
}

// A well-formed envelope around any payload text, sealed as the service seals.
std::string envelopeAround(const std::string& payloadText) {
    // Sixteen bytes, all equal to 7, as the salt; it is fixed so every envelope derives the same
    // key.
    const Bytes salt(16, 7);
    const SecretBytes key = PBKDF2::deriveKey(passwordText, salt, fastIterations, 32);
    const Bytes sealed = AesGcmCipher::seal(key, bytesOf(payloadText));
    // The keys are written in the same sorted order and compact form as the service's own
    // envelopes.
    return R"({"iterations":1000,"kdf":"PBKDF2-HMAC-SHA256","salt":")" + Base64Codec::encode(salt) +
           R"(","saltBytes":16,"sealedBox":")" + Base64Codec::encode(sealed) + R"(","version":1})";
}

// The collaborators are declared before importer, which is built from references to them, so they
// are constructed first.
struct HostileBackupTest : testing::Test {
    // What opening gives, as text: the number of accounts or the error's case.
    std::string outcome(const std::function<std::size_t()>& open) const {
        try {
            return std::to_string(open()) + " accounts";
        } catch (const QuorbitError& error) {
            // Any case other than corruptedBackup becomes "other error", so a test cannot pass on
            // a wrong-password error.
            return error.errorCase() == QuorbitError::Case::corruptedBackup ? "corruptedBackup" : "other error";
        }
    }
    std::string decrypted(const std::string& envelope) {
        return outcome([&] { return crypto.decrypt(bytesOf(envelope), password).accounts.size(); });
    }
    std::string described(const Bytes& bytes) {
        return outcome([&] { return static_cast<std::size_t>(importer.getBackupInfo(bytes, password).accountCount); });
    }
    std::string described(const std::string& envelope) { return described(bytesOf(envelope)); }

    const SecretBytes password = SecretBytes::fromText(passwordText);
    EncryptedBackupCryptoService crypto{fastIterations, 16};
    test::FakeTokenRepository repository;
    test::FakeSecretStore secretStore;
    test::FakeSecretJournal journal;
    Base32Codec codec;
    test::FakeClock clock;
    ImportBackup importer{repository, secretStore, journal, codec, crypto, clock};
};

// Both paths must first succeed on the clean envelope, so a later corruptedBackup comes from the
// damage and not from the envelope itself.
TEST_F(HostileBackupTest, HostileEnvelopesAreCorruptedWhetherOpenedOrDescribed) {
    const std::string envelope = envelopeAround(payloadText());
    ASSERT_EQ(decrypted(envelope), "1 accounts");
    ASSERT_EQ(described(envelope), "1 accounts");
    // hostileVariants is given the envelope and its iterations member; every named variant must
    // fail as corrupted through both paths.
    for (const test::HostileText& hostile : test::hostileVariants(envelope, "\"iterations\":1000")) {
        EXPECT_EQ(decrypted(hostile.text), "corruptedBackup") << hostile.name;
        EXPECT_EQ(described(hostile.text), "corruptedBackup") << hostile.name;
    }
}

// A file we write never repeats a key: a repeated one is damage, and a second salt must not pass
// for a wrong password.
TEST_F(HostileBackupTest, AnEnvelopeThatRepeatsAKeyIsCorrupted) {
    const std::string envelope = envelopeAround(payloadText());
    std::string secondSalt = envelope;
    // Inserts a second salt member just before the closing brace.
    secondSalt.insert(secondSalt.rfind('}'), R"(,"salt":"AAAAAAAAAAAAAAAAAAAAAA==")");
    for (const std::string& repeated : {test::withRepeatedFirstKey(envelope), secondSalt}) {
        // The last 60 characters are printed, since that is where the repeated key sits.
        EXPECT_EQ(decrypted(repeated), "corruptedBackup") << repeated.substr(repeated.size() - 60);
        EXPECT_EQ(described(repeated), "corruptedBackup") << repeated.substr(repeated.size() - 60);
    }
}

TEST_F(HostileBackupTest, HostileSealedPayloadsAreCorrupted) {
    const std::string payload = payloadText();
    // The same hostile variants, built around the payload's digits member, are sealed under the
    // right password, so only the payload reader can reject them.
    for (const test::HostileText& hostile : test::hostileVariants(payload, "\"digits\":6")) {
        EXPECT_EQ(decrypted(envelopeAround(hostile.text)), "corruptedBackup") << hostile.name;
    }
    // Inside the sealed payload a repeated first key is accepted, and the single account still
    // opens.
    EXPECT_EQ(decrypted(envelopeAround(test::withRepeatedFirstKey(payload))), "1 accounts");
}

// 64 MiB of brackets is inside the size limit of a backup; it must fail at once, not after
// building gigabytes of nesting.
TEST_F(HostileBackupTest, ABackupFileOf64MiBOfNestingIsCorrupted) {
    const auto file = std::filesystem::temp_directory_path() / ("quorbit-nesting-" + std::to_string(::getpid()));
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        // A 1 MiB block written 64 times gives 64 MiB of nothing but '['.
        const std::string block(1024 * 1024, '[');
        for (int i = 0; i < 64; ++i) std::fwrite(block.data(), 1, block.size(), out);
        std::fclose(out);
    }
    AtomicDocumentFiles files;
    const Bytes bytes = ImportBackup::readBackupFile(files, file);
    // The file is removed before any assertion, so a failing one leaves nothing behind in the temp
    // directory.
    std::filesystem::remove(file);
    ASSERT_EQ(bytes.size(), ImportBackup::maxFileBytes);
    // Both the summary and the full import must report corruptedBackup.
    EXPECT_EQ(described(bytes), "corruptedBackup");
    EXPECT_EQ(outcome([&] { return importer.execute(bytes, password).size(); }), "corruptedBackup");
}

}  // namespace
}  // namespace quorbit
