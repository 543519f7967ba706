#pragma once

#include <optional>
#include <vector>

#include "domain/OtpSecretRef.h"
#include "domain/SecretBytes.h"

namespace quorbit {

// An account's secret bytes, kept under its reference. Failures throw QuorbitError
// (keychainFailure, keychainAccessDenied).
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual void saveSecret(const SecretBytes& secret, const OtpSecretRef& ref) = 0;
    virtual SecretBytes loadSecret(const OtpSecretRef& ref) = 0;
    virtual void deleteSecret(const OtpSecretRef& ref) = 0;
    // The secrets of the given references, one per reference in their order, read together where
    // the store can. A secret that cannot be read this way is left empty; callers read it with
    // loadSecret to learn why. A store that reads them together throws when that one read fails.
    virtual std::vector<std::optional<SecretBytes>> loadSecrets(const std::vector<OtpSecretRef>& refs);
    // Every secret of the references, in their order: read together first, then each one left
    // out on its own, which moves a legacy secret or throws why it cannot be read. A keyring
    // answers one batch read in the time of a few single ones.
    std::vector<SecretBytes> loadSecretsInOrder(const std::vector<OtpSecretRef>& refs);
};

}  // namespace quorbit
