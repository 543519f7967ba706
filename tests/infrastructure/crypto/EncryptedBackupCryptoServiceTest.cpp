/*
 * Tests how EncryptedBackupCryptoService seals a BackupPayload into a one-line JSON envelope and
 * opens it again through decrypt, decryptInPlace and openPayloadText. The envelope holds
 * iterations, kdf, salt, saltBytes, sealedBox and version. Opening takes its PBKDF2 settings from
 * the envelope rather than from the service. A wrong password or any altered sealed byte gives
 * wrongBackupPassword, a malformed envelope gives corruptedBackup, and text that cannot be sealed
 * gives persistenceFailure. Helpers build fixed and large payloads, run both opening paths side by
 * side, and turn envelopes into bytes and back; further tests check that secrets stay out of core
 * dumps and freed memory.
 */
#include "infrastructure/crypto/EncryptedBackupCryptoService.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "domain/BackupPayload.h"
#include "domain/QuorbitError.h"
#include "format/BackupPayloadJson.h"
#include "format/BackupPayloadWriter.h"
#include "format/JsonReader.h"
#include "infrastructure/crypto/AesGcmCipher.h"
#include "lib/Base64Codec.h"
#include "lib/PBKDF2.h"
#include "support/memory/CoreDumpExclusion.h"
#include "support/memory/FreedMemoryWatch.h"
#include "support/memory/WatchedSecret.h"

namespace quorbit {
namespace {

using namespace std::chrono;

// Every field is fixed, the id and times included, so two calls give equal payloads and a
// decrypted result can be compared with a fresh call.
BackupPayload samplePayload() {
    BackupAccount account;
    account.id = *Uuid::parse("0B7A5A4E-2F4C-4C8F-9C1E-3D2B1A0F9E8D");
    account.issuer = "GitHub";
    account.accountName = "octo@example.com";
    account.secretBase32 = SecretBytes::fromText("JBFHX9CSUMMI2IFV");
    account.createdAt = TimePoint(seconds(1'700'000'000));
    account.updatedAt = TimePoint(seconds(1'700'000'100));
    account.tags = {"Work"};
    return BackupPayload{TimePoint(seconds(1'700'000'200)), {account}};
}

// Sealed in many pieces, of lengths that are not all multiples of three.
BackupPayload largePayload() {
    // Adds 400 copies of the sample account, each with a random id and its loop index appended to
    // the issuer, for 401 accounts in all.
    BackupPayload payload = samplePayload();
    for (int i = 0; i < 400; ++i) {
        BackupAccount account = payload.accounts[0];
        account.id = Uuid::random();
        account.issuer += std::to_string(i);
        payload.accounts.push_back(std::move(account));
    }
    return payload;
}

SecretBytes password(std::string_view text) { return SecretBytes::fromText(text); }

// Runs the call and returns the case of the QuorbitError it throws, or nullopt when it returns
// normally; exceptions of any other type pass through.
std::optional<QuorbitError::Case> errorOf(const std::function<void()>& open) {
    try {
        open();
    } catch (const QuorbitError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}

// The error of opening, the same whether the bytes are only read or opened in place.
QuorbitError::Case decryptError(EncryptedBackupCryptoService& service, const std::vector<std::uint8_t>& bytes,
                                std::string_view pass = "correct horse") {
    const auto read = errorOf([&] { service.decrypt(bytes, password(pass)); });
    const auto inPlace = errorOf([&] { service.decryptInPlace(bytes, password(pass)); });
    EXPECT_EQ(read, inPlace);
    // When neither path throws, the test is marked failed and Case::locked is returned, so the
    // caller's comparison with its expected case fails as well.
    if (!read) ADD_FAILURE() << "decrypt succeeded";
    return read.value_or(QuorbitError::Case::locked);
}

std::vector<std::uint8_t> bytesOf(const nlohmann::json& json) {
    // dump() with no indent gives compact text, and the bytes are that text's characters.
    const auto text = json.dump();
    return {text.begin(), text.end()};
}

nlohmann::json envelopeOf(const std::vector<std::uint8_t>& bytes) { return nlohmann::json::parse(bytes); }

TEST(EncryptedBackupCryptoService, OpensWithTheEnvelopesIterationCountWhateverTheServiceSettings) {
    EncryptedBackupCryptoService sealing(120000, 16);
    const auto bytes = sealing.encrypt(samplePayload(), password("correct horse"));

    // This service is built with other iteration and salt settings and still opens the backup,
    // because the count and salt come from the envelope.
    EncryptedBackupCryptoService opening(1000, 64);
    EXPECT_EQ(opening.decrypt(bytes, password("correct horse")), samplePayload());

    const auto envelope = envelopeOf(bytes);
    EXPECT_EQ(envelope["iterations"], 120000);
    EXPECT_EQ(envelope["saltBytes"], 16);
    EXPECT_EQ(envelope["kdf"], "PBKDF2-HMAC-SHA256");
    EXPECT_EQ(envelope["version"], 1);
    const std::string text(bytes.begin(), bytes.end());
    // No newline anywhere: the envelope is written on a single line.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_LT(text.find("\"iterations\""), text.find("\"kdf\""));  // sorted keys
}

// In place, the box is decoded over the file's own text and opened out of it.
TEST(EncryptedBackupCryptoService, OpensInPlaceWhatItSealed) {
    EncryptedBackupCryptoService service(1000, 16);
    for (const BackupPayload& payload : {samplePayload(), largePayload()}) {
        EXPECT_EQ(service.decryptInPlace(service.encrypt(payload, password("pw")), password("pw")), payload);
    }
}

// Every byte of the opened text, the first and last page's too, lies where no core dump looks,
// for a backup of one account as for one of many pages.
TEST(EncryptedBackupCryptoService, OpensThePayloadTextWhereCoreDumpsDoNotLook) {
    EncryptedBackupCryptoService service(1000, 16);
    for (const BackupPayload& payload : {samplePayload(), largePayload()}) {
        const SecretBytes text = service.openPayloadText(service.encrypt(payload, password("pw")), password("pw"));
        // The returned buffer holds the payload text followed by JsonReader::padding extra bytes,
        // so size is the text's own length and size - 1 is its last byte.
        const std::size_t size = text.size() - JsonReader::padding;
        EXPECT_TRUE(test::excludedFromCoreDumps(text.data())) << size << " bytes";
        EXPECT_TRUE(test::excludedFromCoreDumps(text.data() + size - 1)) << size << " bytes";
        EXPECT_EQ(JsonReader().decodeSecret<BackupPayload>(text.view(), size), payload);
    }
}

TEST(EncryptedBackupCryptoService, WrongPasswordAndEveryFlippedSealedByteFailAsWrongPassword) {
    EncryptedBackupCryptoService service(1000, 16);
    const auto bytes = service.encrypt(samplePayload(), password("correct horse"));
    // A different password must fail in the same way as the tampering below.
    EXPECT_EQ(decryptError(service, bytes, "battery staple"), QuorbitError::Case::wrongBackupPassword);

    auto envelope = envelopeOf(bytes);
    const auto sealed = *Base64Codec::decode(envelope["sealedBox"].get<std::string>());
    // Flips the lowest bit of every seventh decoded byte (0, 7, 14, ...) and re-encodes the box
    // into the envelope; each flip must give wrongBackupPassword, so a damaged box cannot be told
    // apart from a wrong password.
    for (std::size_t i = 0; i < sealed.size(); i += 7) {
        SecretBytes flipped = sealed;
        flipped.data()[i] ^= 0x01;
        envelope["sealedBox"] = Base64Codec::encode(flipped.view());
        EXPECT_EQ(decryptError(service, bytesOf(envelope)), QuorbitError::Case::wrongBackupPassword) << "byte " << i;
    }
}

TEST(EncryptedBackupCryptoService, MalformedOrHostileEnvelopesAreCorrupted) {
    EncryptedBackupCryptoService service(1000, 16);
    const auto good = envelopeOf(service.encrypt(samplePayload(), password("correct horse")));

    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
    };
    // Each case changes one thing in a good envelope: the version, the kdf name's letter case, a
    // non-Base64 salt or box, a missing box, or iterations given as text, as a fraction, as zero
    // or as 10,000,001.
    const std::vector<Case> cases = {
        {"version 2", [](auto& e) { e["version"] = 2; }},
        {"kdf in other case", [](auto& e) { e["kdf"] = "pbkdf2-hmac-sha256"; }},
        {"salt not Base64", [](auto& e) { e["salt"] = "***"; }},
        {"sealed box not Base64", [](auto& e) { e["sealedBox"] = "abc"; }},
        {"missing sealed box", [](auto& e) { e.erase("sealedBox"); }},
        {"iterations as text", [](auto& e) { e["iterations"] = "1000"; }},
        {"iterations with a fraction", [](auto& e) { e["iterations"] = 1000.5; }},
        {"zero iterations", [](auto& e) { e["iterations"] = 0; }},
        {"iterations beyond the limit", [](auto& e) { e["iterations"] = 10'000'001; }},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so the changes never add up.
        auto envelope = good;
        c.change(envelope);
        EXPECT_EQ(decryptError(service, bytesOf(envelope)), QuorbitError::Case::corruptedBackup) << c.name;
    }

    const std::string notJson = "this is not a backup";
    EXPECT_EQ(decryptError(service, {notJson.begin(), notJson.end()}), QuorbitError::Case::corruptedBackup);
    // One byte past maxFileBytes fails as corrupted even though the content is only whitespace.
    std::vector<std::uint8_t> huge(EncryptedBackupCryptoService::maxFileBytes + 1, ' ');
    EXPECT_EQ(decryptError(service, huge), QuorbitError::Case::corruptedBackup);
}

TEST(EncryptedBackupCryptoService, TwoSealsOfOnePayloadDifferInSaltAndBox) {
    EncryptedBackupCryptoService service(1000, 16);
    const auto first = envelopeOf(service.encrypt(samplePayload(), password("pw")));
    const auto second = envelopeOf(service.encrypt(samplePayload(), password("pw")));
    // The salt is fresh for each seal, so the sealed boxes differ even for the same payload and
    // password.
    EXPECT_NE(first["salt"], second["salt"]);
    EXPECT_NE(first["sealedBox"], second["sealedBox"]);
}

TEST(EncryptedBackupCryptoService, NewBackupsUseASaltOfSixteenTo1024Bytes) {
    for (const auto& [configured, expected] :
         std::vector<std::pair<int, int>>{{0, 16}, {8, 16}, {32, 32}, {4096, 1024}}) {
        EncryptedBackupCryptoService service(1000, configured);
        const auto envelope = envelopeOf(service.encrypt(samplePayload(), password("pw")));
        EXPECT_EQ(envelope["saltBytes"], expected);
        EXPECT_EQ(Base64Codec::decode(envelope["salt"].get<std::string>())->size(), static_cast<std::size_t>(expected));
    }
}

TEST(EncryptedBackupCryptoService, TextThatIsNotUtf8FailsTheSealInsteadOfWritingAnUnreadableBackup) {
    BackupPayload payload = samplePayload();
    // A lone 0xFF byte is never valid UTF-8, so sealing must throw persistenceFailure instead of
    // writing the backup.
    payload.accounts[0].issuer = "\xFF";
    EncryptedBackupCryptoService service(1000, 16);
    try {
        service.encrypt(payload, password("password"));
        FAIL();
    } catch (const QuorbitError& error) {
        EXPECT_EQ(error.errorCase(), QuorbitError::Case::persistenceFailure);
    }
}

TEST(EncryptedBackupCryptoService, NonPositiveIterationCountFailsSealingLikeAWrongPassword) {
    // With an iteration count of 0, encrypt throws wrongBackupPassword rather than producing a
    // backup.
    EncryptedBackupCryptoService service(0, 16);
    try {
        service.encrypt(samplePayload(), password("pw"));
        FAIL();
    } catch (const QuorbitError& error) {
        EXPECT_EQ(error.errorCase(), QuorbitError::Case::wrongBackupPassword);
    }
}

// The box is nonce, ciphertext and tag of exactly the payload's text, under the key of the
// envelope's salt, however many pieces it was sealed in.
TEST(EncryptedBackupCryptoService, SealsAPayloadOfManyPiecesAsItsWholeText) {
    const BackupPayload payload = largePayload();
    EncryptedBackupCryptoService service(1000, 16);
    const auto bytes = service.encrypt(payload, password("pw"));
    const auto envelope = envelopeOf(bytes);
    const auto salt = Base64Codec::decode(envelope["salt"].get<std::string>());
    auto box = Base64Codec::decode(envelope["sealedBox"].get<std::string>());
    ASSERT_TRUE(salt && box);
    // Rebuilds the key outside the service with PBKDF2 over the envelope's salt, 1000 iterations
    // and 32 bytes; openInPlace then decrypts the box over itself, leaving the plaintext right
    // after the nonce.
    const SecretBytes key = PBKDF2::deriveKey("pw", salt->view(), 1000, 32);
    ASSERT_TRUE(AesGcmCipher::openInPlace(key, std::span(box->data(), box->size())));
    std::string whole;
    BackupPayloadWriter::write(payload, whole);
    // More than three pieces of payload text, so the joins between several pieces are covered.
    ASSERT_GT(whole.size(), 3 * BackupPayloadWriter::pieceBytes);
    EXPECT_EQ(box->asText().substr(AesGcmCipher::nonceSize, whole.size()), whole);
    // The box size is exactly nonce plus text plus tag, with no padding or separators between the
    // pieces.
    EXPECT_EQ(box->size(), AesGcmCipher::nonceSize + whole.size() + AesGcmCipher::tagSize);
    EXPECT_EQ(service.decrypt(bytes, password("pw")), payload);
}

// The pieces, and a buffer grown for an account larger than a piece, go back to the heap wiped.
TEST(EncryptedBackupCryptoService, LeavesNoSecretInFreedMemoryWhileSealingInPieces) {
    BackupPayload payload = largePayload();
    // An issuer twice as long as a piece makes the writer grow its buffer past one piece.
    payload.accounts[3].issuer = std::string(2 * BackupPayloadWriter::pieceBytes, 'x');
    for (BackupAccount& account : payload.accounts)
        account.secretBase32 = SecretBytes::fromText(test::watchedSecretBase32);
    EncryptedBackupCryptoService service(1000, 16);
    // The watch looks for the watched secret text; after sealing, no freed heap block may still
    // hold it.
    test::FreedMemoryWatch watch({test::watchedSecretBase32});
    EXPECT_FALSE(service.encrypt(payload, password("pw")).empty());
    EXPECT_EQ(watch.blocksHoldingText(), 0u);
}

}  // namespace
}  // namespace quorbit
