/*
 * Default batch reads built on single loadSecret calls. loadSecrets reads each reference alone,
 * and loadSecretsInOrder turns any batch result into a complete list by reading every gap singly,
 * so that gap's error surfaces.
 */
#include "application/ports/SecretStore.h"

#include "domain/QuorbitError.h"

namespace quorbit {

std::vector<std::optional<SecretBytes>> SecretStore::loadSecrets(const std::vector<OtpSecretRef>& refs) {
    std::vector<std::optional<SecretBytes>> secrets(refs.size());
    for (std::size_t index = 0; index < refs.size(); ++index) {
        try {
            secrets[index] = loadSecret(refs[index]);
        } catch (const QuorbitError&) {
            // left out; the caller's own read reports it
        }
    }
    return secrets;
}

std::vector<SecretBytes> SecretStore::loadSecretsInOrder(const std::vector<OtpSecretRef>& refs) {
    std::vector<std::optional<SecretBytes>> readTogether;
    try {
        readTogether = loadSecrets(refs);
    } catch (const QuorbitError&) {
        readTogether.clear();  // each read on its own below says why
    }
    // An override may return fewer slots, or none after a throw; padding with empty slots sends
    // each missing index to a single read below.
    readTogether.resize(refs.size());
    std::vector<SecretBytes> secrets;
    secrets.reserve(refs.size());
    for (std::size_t index = 0; index < refs.size(); ++index) {
        std::optional<SecretBytes>& read = readTogether[index];
        // An empty slot goes to loadSecret, whose exception ends the whole call.
        secrets.push_back(read ? std::move(*read) : loadSecret(refs[index]));
    }
    return secrets;
}

}  // namespace quorbit
