#include "infrastructure/crypto/EncryptedBackupCryptoService.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>
#include <sys/mman.h>
#include <unistd.h>

#include "domain/BackupPayload.h"
#include "domain/QuorbitError.h"
#include "domain/SecretText.h"
#include "format/BackupPayloadJson.h"
#include "format/BackupPayloadWriter.h"
#include "format/JsonError.h"
#include "format/JsonObjectReader.h"
#include "format/JsonReader.h"
#include "format/JsonTextWriter.h"
#include "infrastructure/crypto/AesGcmCipher.h"
#include "lib/Base64Codec.h"
#include "lib/PBKDF2.h"

namespace quorbit {
namespace {

constexpr std::int64_t envelopeVersion = 1;
constexpr const char* kdfName = "PBKDF2-HMAC-SHA256";

// The sealed box is opened where it was decoded, so it is kept with the room the payload's
// reader needs after it.
struct Envelope {
    std::int64_t iterations = 0;
    SecretBytes salt;
    SecretBytes paddedBox;

    std::span<std::uint8_t> box() { return std::span(paddedBox.data(), paddedBox.size() - JsonReader::padding); }
};

// The whole pages inside `bytes`; none when they span less than one.
std::pair<std::uintptr_t, std::uintptr_t> wholePages(std::span<std::uint8_t> bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(bytes.data()) + page - 1) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(bytes.data() + bytes.size()) & ~(page - 1);
    return {begin, std::max(begin, end)};
}

// A backup's bytes outgrow the allocator's mapping threshold, so they come as fresh pages: one
// call that maps them all costs less than a fault at each page first written. Only a hint.
void mapPagesAhead(std::vector<std::uint8_t>& bytes) {
    const auto [begin, end] = wholePages(std::span(bytes.data(), bytes.capacity()));
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

[[noreturn]] void failCorrupted() { throw QuorbitError(QuorbitError::Case::corruptedBackup); }

// The Base64 of the sealed box, appended as its parts come: nonce, the ciphertext in pieces,
// tag. Up to two bytes of a part wait for the next, so that each is encoded in groups of three.
class SealedBoxText {
public:
    explicit SealedBoxText(std::vector<std::uint8_t>& output) : output_(output) {}

    void add(std::span<const std::uint8_t> part) {
        if (waiting_ > 0) {
            const std::size_t taken = std::min(part.size(), waitingBytes_.size() - waiting_);
            std::copy_n(part.begin(), taken, waitingBytes_.begin() + static_cast<std::ptrdiff_t>(waiting_));
            waiting_ += taken;
            part = part.subspan(taken);
            if (waiting_ < waitingBytes_.size()) return;
            append(waitingBytes_);
            waiting_ = 0;
        }
        const std::size_t whole = part.size() / 3 * 3;
        append(part.first(whole));
        waiting_ = part.size() - whole;
        std::copy(part.begin() + static_cast<std::ptrdiff_t>(whole), part.end(), waitingBytes_.begin());
    }

    // The last group, padded.
    void end() {
        append(std::span(waitingBytes_).first(waiting_));
        waiting_ = 0;
    }

private:
    void append(std::span<const std::uint8_t> bytes) {
        const std::size_t at = output_.size();
        output_.resize(at + Base64Codec::encodedSize(bytes.size()));
        Base64Codec::encode(bytes, reinterpret_cast<char*>(output_.data() + at));
    }

    std::vector<std::uint8_t>& output_;
    std::array<std::uint8_t, 3> waitingBytes_{};
    std::size_t waiting_ = 0;
};

SecretBytes decodeBase64(std::string_view text, std::size_t spareBytes = 0) {
    auto bytes = Base64Codec::decode(text, spareBytes);
    if (!bytes) failCorrupted();
    return std::move(*bytes);
}

// What the envelope says, checked as far as it can be without deriving a key, so a hostile
// file cannot make us spend minutes in PBKDF2. The box's text is the reader's copy.
struct EnvelopeFields {
    std::int64_t iterations = 0;
    SecretBytes salt;
    std::string_view sealedBox;
};

template <typename Read>
EnvelopeFields readEnvelopeFields(std::size_t size, Read read) {
    if (size > EncryptedBackupCryptoService::maxFileBytes) failCorrupted();
    try {
        const JsonObjectReader reader(read());
        reader.requireUniqueKeys();
        const auto version = reader.int64("version");
        const auto kdf = reader.text("kdf");
        const auto iterations = reader.int64("iterations");
        reader.int64("saltBytes");
        const auto salt = reader.text("salt");
        const auto sealedBox = reader.text("sealedBox");
        if (version != envelopeVersion || kdf != kdfName) failCorrupted();
        if (iterations < 1 || iterations > EncryptedBackupCryptoService::maxIterations) failCorrupted();
        return {iterations, decodeBase64(salt), sealedBox};
    } catch (const JsonError&) {
        failCorrupted();
    }
}

void requireNonceAndTag(std::size_t boxSize) {
    if (boxSize < AesGcmCipher::nonceSize + AesGcmCipher::tagSize) failCorrupted();
}

// The reader's copy of the box's text, as large as the file, goes before the box is opened.
Envelope readEnvelope(std::span<const std::uint8_t> data) {
    JsonReader json;
    EnvelopeFields fields = readEnvelopeFields(data.size(), [&json, data] {
        return json.read(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    });
    Envelope envelope{fields.iterations, std::move(fields.salt), decodeBase64(fields.sealedBox, JsonReader::padding)};
    requireNonceAndTag(envelope.box().size());
    return envelope;
}

// The envelope of a file whose bytes are ours to overwrite: the box is decoded over the file's
// own text, which the reader has copied.
struct EnvelopeInPlace {
    std::int64_t iterations = 0;
    SecretBytes salt;
    std::span<std::uint8_t> box;
};

EnvelopeInPlace readEnvelopeInPlace(std::vector<std::uint8_t>& data) {
    JsonReader json;
    EnvelopeFields fields = readEnvelopeFields(data.size(), [&json, &data] { return json.readInPlace(data); });
    if (fields.sealedBox.size() % 4 != 0) failCorrupted();
    const std::size_t boxSize = Base64Codec::decodedSize(fields.sealedBox);
    requireNonceAndTag(boxSize);
    if (!Base64Codec::decodeInto(fields.sealedBox, data.data())) failCorrupted();
    return {fields.iterations, std::move(fields.salt), std::span(data.data(), boxSize)};
}

// Past the box, the file's text is read and done with: its pages go back to the system now,
// before the box is opened beside it, rather than when the file's bytes are freed.
void releaseAfter(std::vector<std::uint8_t>& bytes, std::size_t kept) {
    bytes.resize(kept);
    const auto [begin, end] = wholePages(std::span(bytes.data() + kept, bytes.capacity() - kept));
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

// The payload lies between the box's nonce and its tag, which with the room after the box
// gives the reader what it needs, so it is read where it is.
BackupPayload readPayload(JsonReader& json, Envelope& opened) {
    const std::size_t size = opened.box().size() - AesGcmCipher::nonceSize - AesGcmCipher::tagSize;
    try {
        return json.decodeSecret<BackupPayload>(opened.paddedBox.view().subspan(AesGcmCipher::nonceSize), size);
    } catch (const JsonError&) {
        failCorrupted();
    }
}

// The payload is written, sealed and encoded a piece at a time.
void appendSealedBox(const BackupPayload& payload, const SecretBytes& key, std::vector<std::uint8_t>& bytes) {
    AesGcmCipher::Sealing sealing(key);
    SealedBoxText box(bytes);
    box.add(sealing.nonce());
    SecretText piece;
    try {
        BackupPayloadWriter::write(payload, piece, [&sealing, &box](SecretText& text) {
            const std::span sealed(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
            sealing.sealInPlace(sealed);
            box.add(sealed);
        });
    } catch (const std::invalid_argument& error) {
        throw QuorbitError::persistenceFailure(error.what());
    }
    box.add(sealing.finish());
    box.end();
}

}  // namespace

EncryptedBackupCryptoService::EncryptedBackupCryptoService(int iterations, int saltBytes, int keyByteCount)
    : iterations_(static_cast<int>(std::min<std::int64_t>(iterations, maxIterations))),
      saltBytes_(std::clamp(saltBytes, minSaltBytes, maxSaltBytes)), keyByteCount_(keyByteCount) {}

// The bytes returned are sized once, and no buffer holds the whole text or ciphertext.
std::vector<std::uint8_t> EncryptedBackupCryptoService::encrypt(const BackupPayload& payload,
                                                                const SecretBytes& password) {
    const auto salt = AesGcmCipher::randomBytes(static_cast<std::size_t>(saltBytes_));
    const SecretBytes key = PBKDF2::deriveKey(password.view(), salt, iterations_, keyByteCount_);
    const auto [envelope, boxAt] = envelopeText(salt);
    const std::size_t boxBytes =
        AesGcmCipher::nonceSize + BackupPayloadWriter::expectedSize(payload) + AesGcmCipher::tagSize;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(envelope.size() + Base64Codec::encodedSize(boxBytes));
    mapPagesAhead(bytes);
    bytes.insert(bytes.end(), envelope.begin(), envelope.begin() + static_cast<std::ptrdiff_t>(boxAt));
    appendSealedBox(payload, key, bytes);
    bytes.insert(bytes.end(), envelope.begin() + static_cast<std::ptrdiff_t>(boxAt), envelope.end());
    return bytes;
}

// Keys sorted, as the document form prints them.
EncryptedBackupCryptoService::EnvelopeText EncryptedBackupCryptoService::envelopeText(
    std::span<const std::uint8_t> salt) const {
    std::string text;
    JsonTextWriter json(text);
    json.beginObject()
        .key("iterations")
        .integer(iterations_)
        .key("kdf")
        .string(kdfName)
        .key("salt")
        .base64String(salt)
        .key("saltBytes")
        .integer(saltBytes_)
        .key("sealedBox");
    const std::size_t boxAt = text.size() + 1;  // past the opening quote
    json.string("").key("version").integer(envelopeVersion).endObject();
    return {std::move(text), boxAt};
}

BackupPayload EncryptedBackupCryptoService::decrypt(std::span<const std::uint8_t> data, const SecretBytes& password) {
    Envelope envelope = readEnvelope(data);
    const SecretBytes key =
        PBKDF2::deriveKey(password.view(), envelope.salt.view(), static_cast<int>(envelope.iterations), keyByteCount_);
    if (!AesGcmCipher::openInPlace(key, envelope.box())) throw QuorbitError(QuorbitError::Case::wrongBackupPassword);
    JsonReader json;
    return readPayload(json, envelope);
}

// The box is decoded in the file's own bytes and opened out of them, so that a large backup
// costs at most its file and its payload side by side, never a copy of either.
SecretBytes EncryptedBackupCryptoService::openPayloadText(std::vector<std::uint8_t> data,
                                                          const SecretBytes& password) const {
    const EnvelopeInPlace envelope = readEnvelopeInPlace(data);
    releaseAfter(data, envelope.box.size());
    const SecretBytes key =
        PBKDF2::deriveKey(password.view(), envelope.salt.view(), static_cast<int>(envelope.iterations), keyByteCount_);
    const std::size_t size = envelope.box.size() - AesGcmCipher::nonceSize - AesGcmCipher::tagSize;
    SecretBytes text(size + JsonReader::padding);
    if (!AesGcmCipher::open(key, envelope.box, std::span(text.data(), size))) {
        throw QuorbitError(QuorbitError::Case::wrongBackupPassword);
    }
    std::vector<std::uint8_t>().swap(data);
    return text;
}

// The text goes, wiped, once parsed, before the payload is built from it.
BackupPayload EncryptedBackupCryptoService::decryptInPlace(std::vector<std::uint8_t> data,
                                                           const SecretBytes& password) {
    SecretBytes text = openPayloadText(std::move(data), password);
    const std::size_t size = text.size() - JsonReader::padding;
    JsonReader json;
    try {
        return json.decodeSecret<BackupPayload>(text.view(), size, [&text] { text = SecretBytes(); });
    } catch (const JsonError&) {
        failCorrupted();
    }
}

}  // namespace quorbit
