/*
 * Seals and opens AES-GCM boxes through OpenSSL's EVP interface. seal() lays out nonce, ciphertext
 * and tag in one vector and encrypts the copied plaintext where it lies, through a Sealing. A
 * Sealing's constructor draws a fresh random nonce and sets up the context, sealInPlace encrypts
 * each piece, and finish() takes the tag, so calls must come in that order. openInPlace and open
 * check the lengths, verify the tag and wipe the output when that fails. Failures while sealing
 * throw; failures while opening return false.
 */
#include "infrastructure/crypto/AesGcmCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <memory>

#include "domain/QuorbitError.h"

namespace quorbit {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The key's length alone picks the cipher. Any other length yields null, which makes Sealing throw
// and open return false.
const EVP_CIPHER* cipherFor(std::size_t keySize) {
    switch (keySize) {
    case 16: return EVP_aes_128_gcm();
    case 24: return EVP_aes_192_gcm();
    case 32: return EVP_aes_256_gcm();
    default: return nullptr;
    }
}

CipherContext newContext() { return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

[[noreturn]] void failSealing() { throw QuorbitError::persistenceFailure("Unable to create encrypted backup."); }

}  // namespace

std::vector<std::uint8_t> AesGcmCipher::randomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    // RAND_bytes takes an int count. A zero count skips the call and returns an empty vector.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw QuorbitError::persistenceFailure("Unable to generate secure random data.");
    }
    return bytes;
}

std::vector<std::uint8_t> AesGcmCipher::seal(const SecretBytes& key, std::span<const std::uint8_t> plaintext) {
    // For example, a 100-byte plaintext gives 12 + 100 + 16 = 128 bytes, with the text at offsets
    // 12 to 111.
    std::vector<std::uint8_t> combined(nonceSize + plaintext.size() + tagSize);
    const auto text = std::span(combined).subspan(nonceSize, plaintext.size());
    std::copy(plaintext.begin(), plaintext.end(), text.begin());
    Frame frame{};
    try {
        frame = sealInPlace(key, text);
    } catch (...) {
        OPENSSL_cleanse(combined.data(), combined.size());  // it may still hold the plaintext
        throw;
    }
    // Nonce and tag are written only after sealing succeeds. The tag goes right after the
    // ciphertext, at text.end().
    std::copy(frame.nonce.begin(), frame.nonce.end(), combined.begin());
    std::copy(frame.tag.begin(), frame.tag.end(), text.end());
    return combined;
}

AesGcmCipher::Frame AesGcmCipher::sealInPlace(const SecretBytes& key, std::span<std::uint8_t> text) {
    Sealing sealing(key);
    sealing.sealInPlace(text);
    // nonce() is read before finish(), and both arrays are copied into the Frame before the
    // sealing is destroyed.
    return Frame{sealing.nonce(), sealing.finish()};
}

AesGcmCipher::Sealing::Sealing(const SecretBytes& key) : context_(EVP_CIPHER_CTX_new()) {
    const EVP_CIPHER* cipher = cipherFor(key.size());
    if (!cipher || !context_) failSealing();
    const auto nonce = randomBytes(nonceSize);
    std::copy(nonce.begin(), nonce.end(), frame_.nonce.begin());
    if (EVP_EncryptInit_ex(context_.get(), cipher, nullptr, key.data(), frame_.nonce.data()) != 1) failSealing();
}

AesGcmCipher::Sealing::~Sealing() = default;

void AesGcmCipher::Sealing::ContextRelease::operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }

void AesGcmCipher::Sealing::sealInPlace(std::span<std::uint8_t> piece) {
    // Input and output share one buffer. GCM writes as many bytes as it reads, and any other count
    // throws.
    int written = 0;
    if (EVP_EncryptUpdate(context_.get(), piece.data(), &written, piece.data(), static_cast<int>(piece.size())) != 1 ||
        static_cast<std::size_t>(written) != piece.size()) {
        failSealing();
    }
}

// GCM keeps no partial block back, so nothing is written at the end but the tag.
const std::array<std::uint8_t, AesGcmCipher::tagSize>& AesGcmCipher::Sealing::finish() {
    std::array<std::uint8_t, 16> finalBlock{};  // one AES block, left empty by GCM
    int finalWritten = 0;
    if (EVP_EncryptFinal_ex(context_.get(), finalBlock.data(), &finalWritten) != 1 ||
        EVP_CIPHER_CTX_ctrl(context_.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(tagSize), frame_.tag.data()) != 1) {
        failSealing();
    }
    return frame_.tag;
}

bool AesGcmCipher::openInPlace(const SecretBytes& key, std::span<std::uint8_t> combined) {
    // Anything shorter than 28 bytes cannot hold a nonce and a tag. The plaintext span is the
    // ciphertext between them.
    if (combined.size() < nonceSize + tagSize) return false;
    return open(key, combined, combined.subspan(nonceSize, combined.size() - nonceSize - tagSize));
}

bool AesGcmCipher::open(const SecretBytes& key, std::span<const std::uint8_t> combined,
                        std::span<std::uint8_t> plaintext) {
    const EVP_CIPHER* cipher = cipherFor(key.size());
    auto context = newContext();
    if (!cipher || !context || combined.size() < nonceSize + tagSize ||
        plaintext.size() != combined.size() - nonceSize - tagSize) {
        return false;
    }

    const auto nonce = combined.first(nonceSize);
    const auto text = combined.subspan(nonceSize, plaintext.size());
    // Copied, as the cipher's control call takes a writable pointer.
    std::array<std::uint8_t, tagSize> tag{};
    std::copy_n(combined.last(tagSize).begin(), tagSize, tag.begin());
    int written = 0;
    int finalWritten = 0;
    // The tag is set before DecryptFinal, which checks it. The && chain stops at the first step
    // that fails.
    const bool opened =
        EVP_DecryptInit_ex(context.get(), cipher, nullptr, key.data(), nonce.data()) == 1 &&
        EVP_DecryptUpdate(context.get(), plaintext.data(), &written, text.data(), static_cast<int>(text.size())) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(tagSize), tag.data()) == 1 &&
        EVP_DecryptFinal_ex(context.get(), plaintext.data() + written, &finalWritten) == 1;
    // Whatever DecryptUpdate wrote before a failed tag check is wiped, so no unauthenticated
    // plaintext is left behind.
    if (!opened) OPENSSL_cleanse(plaintext.data(), plaintext.size());
    return opened;
}

}  // namespace quorbit
