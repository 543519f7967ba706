#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <openssl/types.h>

#include "domain/SecretBytes.h"

namespace quorbit {

// AES-GCM in the combined layout: 12-byte nonce, ciphertext, 16-byte tag. The key length
// (16, 24 or 32 bytes) picks AES-128/192/256.
class AesGcmCipher {
public:
    static constexpr std::size_t nonceSize = 12;
    static constexpr std::size_t tagSize = 16;

    AesGcmCipher() = delete;

    // The nonce and the tag that frame a ciphertext in the combined layout.
    struct Frame {
        std::array<std::uint8_t, nonceSize> nonce;
        std::array<std::uint8_t, tagSize> tag;
    };

    // A seal of a text that comes in pieces, each replaced by its ciphertext where it is, so
    // that a large text need not be held whole: the pieces' ciphertexts joined are the
    // ciphertext of their texts joined. Throws as seal() does.
    class Sealing {
    public:
        explicit Sealing(const SecretBytes& key);  // draws the nonce
        ~Sealing();
        Sealing(const Sealing&) = delete;
        Sealing& operator=(const Sealing&) = delete;

        const std::array<std::uint8_t, nonceSize>& nonce() const { return frame_.nonce; }
        void sealInPlace(std::span<std::uint8_t> piece);
        // The tag, after the last piece.
        const std::array<std::uint8_t, tagSize>& finish();

    private:
        struct ContextRelease {
            void operator()(EVP_CIPHER_CTX* context) const;
        };
        std::unique_ptr<EVP_CIPHER_CTX, ContextRelease> context_;
        Frame frame_{};
    };

    // Throws QuorbitError persistenceFailure when the cipher or the random source fails.
    static std::vector<std::uint8_t> seal(const SecretBytes& key, std::span<const std::uint8_t> plaintext);
    // seal() without a second buffer: the text is replaced by its ciphertext where it is.
    static Frame sealInPlace(const SecretBytes& key, std::span<std::uint8_t> text);
    // Decrypts the combined box where it is, the plaintext replacing the ciphertext between
    // nonce and tag. False when the box is too short, the key is unusable or authentication
    // fails, and then that part is wiped.
    static bool openInPlace(const SecretBytes& key, std::span<std::uint8_t> combined);
    // Decrypts the combined box into `plaintext`, which is as long as the ciphertext between
    // nonce and tag (or is that ciphertext itself). False as openInPlace, `plaintext` then wiped.
    static bool open(const SecretBytes& key, std::span<const std::uint8_t> combined, std::span<std::uint8_t> plaintext);

    static std::vector<std::uint8_t> randomBytes(std::size_t count);
};

}  // namespace quorbit
