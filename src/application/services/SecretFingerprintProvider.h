#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "application/ports/SecretStore.h"
#include "domain/OtpAccount.h"

namespace quorbit {

// The audit's only reach into the secrets. The accounts the audit names first are read in one
// batch, of which only each secret's digest and length are kept; any other lookup loads the
// account's secret afresh. A secret that cannot be loaded, whatever the reason, gives nothing:
// the audit leaves that account out of its secret checks and goes on with the others.
class SecretFingerprintProvider {
public:
    using Fingerprint = std::array<std::uint8_t, 32>;  // SHA-256 of the secret's bytes

    explicit SecretFingerprintProvider(SecretStore& secretStore);

    // A keyring answers one batch in the time of a few single reads. Secrets the batch leaves
    // out are read alone when asked for.
    void readTogether(const std::vector<const OtpAccount*>& accounts) const;

    std::optional<Fingerprint> fingerprint(const OtpAccount& account) const;
    std::optional<std::size_t> secretLength(const OtpAccount& account) const;

private:
    struct Digest {
        Fingerprint fingerprint;
        std::size_t length;
    };

    static Digest digestOf(const SecretBytes& secret);
    std::optional<Digest> digest(const OtpAccount& account) const;

    SecretStore& secretStore_;
    mutable std::map<OtpSecretRef, Digest> readTogether_;
};

}  // namespace quorbit
