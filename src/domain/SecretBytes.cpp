/*
 * SecretBytes wipes its buffer over the whole capacity before the buffer is released or replaced:
 * in the destructor, in clear and both assignments, and in reserve when growth moves the bytes.
 * Appends grow only through reserve, so the vector never reallocates on its own while it holds a
 * secret.
 */
#include "domain/SecretBytes.h"

#include <openssl/crypto.h>

#include <algorithm>

namespace quorbit {
namespace {

template <typename Buffer>
void wipe(Buffer& bytes) noexcept {
    // The whole capacity is wiped, since bytes past size() can still hold earlier content; a
    // vector that never allocated is skipped.
    if (bytes.capacity() > 0) OPENSSL_cleanse(bytes.data(), bytes.capacity());
}

}  // namespace

SecretBytes::SecretBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}
SecretBytes::SecretBytes(std::initializer_list<std::uint8_t> bytes) : bytes_(bytes) {}
SecretBytes::SecretBytes(std::size_t size) : bytes_(size, 0) {}

SecretBytes SecretBytes::fromText(std::string_view text) {
    return SecretBytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

SecretBytes::SecretBytes(const SecretBytes& other) : bytes_(other.bytes_) {}
SecretBytes::SecretBytes(SecretBytes&& other) noexcept : bytes_(std::move(other.bytes_)) {}

SecretBytes& SecretBytes::operator=(const SecretBytes& other) {
    if (this != &other) {
        // The old bytes are wiped first, so any reallocation the copy makes frees no unwiped
        // buffer.
        clear();
        bytes_ = other.bytes_;
    }
    return *this;
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
        wipe(bytes_);
        bytes_ = std::move(other.bytes_);
    }
    return *this;
}

SecretBytes::~SecretBytes() { wipe(bytes_); }

void SecretBytes::reserve(std::size_t capacity) {
    if (capacity <= bytes_.capacity()) return;
    Buffer larger;
    // Doubling keeps byte-by-byte appends amortised: from capacity 8, asking for 9 reserves 16.
    larger.reserve(std::max(capacity, bytes_.capacity() * 2));
    larger.assign(bytes_.begin(), bytes_.end());
    // The old buffer is wiped before the swap, after which larger's destructor frees it.
    wipe(bytes_);
    bytes_.swap(larger);
}

void SecretBytes::append(std::span<const std::uint8_t> bytes) {
    reserve(bytes_.size() + bytes.size());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void SecretBytes::appendText(std::string_view text) {
    append(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void SecretBytes::push_back(std::uint8_t byte) {
    reserve(bytes_.size() + 1);
    bytes_.push_back(byte);
}

void SecretBytes::clear() noexcept {
    wipe(bytes_);
    bytes_.clear();
}

bool SecretBytes::operator==(const SecretBytes& other) const noexcept {
    // CRYPTO_memcmp takes the same time wherever the bytes differ; only the lengths are compared
    // early.
    return bytes_.size() == other.bytes_.size() &&
           CRYPTO_memcmp(bytes_.data(), other.bytes_.data(), bytes_.size()) == 0;
}

}  // namespace quorbit
