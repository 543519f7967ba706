/*
 * Builds an HMAC keyed with an account secret in a block from SecretMemory, constructing it in
 * place with placement new. The Release deleter destroys it and returns the block with the same
 * size it was allocated with.
 */
#include "lib/PreparedOtpKey.h"

#include "domain/QuorbitError.h"
#include "domain/SecretMemory.h"

#include <new>

namespace quorbit {
namespace {

[[noreturn]] void failInvalidSecret() { throw QuorbitError(QuorbitError::Case::invalidSecret); }

Hmac::Hash hashOf(OtpAlgorithm algorithm) {
    switch (algorithm) {
    case OtpAlgorithm::sha1: return Hmac::Hash::sha1;
    case OtpAlgorithm::sha256: return Hmac::Hash::sha256;
    case OtpAlgorithm::sha512: return Hmac::Hash::sha512;
    }
    // Reached only for a value outside the three enumerators.
    failInvalidSecret();
}

}  // namespace

PreparedOtpKey::PreparedOtpKey(const SecretBytes& secret, OtpAlgorithm algorithm) : algorithm_(algorithm) {
    if (secret.empty()) failInvalidSecret();
    const Hmac::Hash hash = hashOf(algorithm);
    hmac_.reset(new (SecretMemory::allocate(sizeof(Hmac))) Hmac(hash, secret.view()));
}

void PreparedOtpKey::Release::operator()(const Hmac* hmac) const noexcept {
    // The destructor runs before the block is released, so the HMAC's own cleanup still sees valid
    // memory.
    hmac->~Hmac();
    SecretMemory::release(const_cast<Hmac*>(hmac), sizeof(Hmac));
}

}  // namespace quorbit
