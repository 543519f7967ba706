/*
 * Keeps the audit's view of secrets down to SHA-256 digests and byte lengths. readTogether fills a
 * cache keyed by secret reference from one batch read. fingerprint and secretLength look there
 * first; otherwise they load and hash the secret alone without caching it. Any load failure gives
 * no value.
 */
#include "application/services/SecretFingerprintProvider.h"

#include <openssl/sha.h>

namespace quorbit {

SecretFingerprintProvider::SecretFingerprintProvider(SecretStore& secretStore) : secretStore_(secretStore) {}

void SecretFingerprintProvider::readTogether(const std::vector<const OtpAccount*>& accounts) const {
    if (accounts.empty()) return;
    std::vector<OtpSecretRef> refs;
    refs.reserve(accounts.size());
    for (const OtpAccount* account : accounts) refs.push_back(account->secretRef);
    std::vector<std::optional<SecretBytes>> secrets;
    try {
        // A failed batch leaves the cache as it was; the accounts are then read one by one on
        // lookup.
        secrets = secretStore_.loadSecrets(refs);
    } catch (const std::exception&) {
        return;  // each lookup then reads alone
    }
    // Bounded by both sizes, since a store may return fewer slots than references.
    for (std::size_t index = 0; index < refs.size() && index < secrets.size(); ++index) {
        if (secrets[index]) readTogether_.insert_or_assign(std::move(refs[index]), digestOf(*secrets[index]));
    }
}

std::optional<SecretFingerprintProvider::Fingerprint> SecretFingerprintProvider::fingerprint(
    const OtpAccount& account) const {
    const std::optional<Digest> found = digest(account);
    if (!found) return std::nullopt;
    return found->fingerprint;
}

std::optional<std::size_t> SecretFingerprintProvider::secretLength(const OtpAccount& account) const {
    const std::optional<Digest> found = digest(account);
    if (!found) return std::nullopt;
    return found->length;
}

SecretFingerprintProvider::Digest SecretFingerprintProvider::digestOf(const SecretBytes& secret) {
    // Only the digest and the byte count are kept.
    Digest digest{{}, secret.size()};
    SHA256(secret.data(), secret.size(), digest.fingerprint.data());
    return digest;
}

std::optional<SecretFingerprintProvider::Digest> SecretFingerprintProvider::digest(const OtpAccount& account) const {
    // A single read is not cached, so repeated lookups of an account the batch missed reload its
    // secret each time.
    if (const auto found = readTogether_.find(account.secretRef); found != readTogether_.end()) return found->second;
    try {
        return digestOf(secretStore_.loadSecret(account.secretRef));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace quorbit
