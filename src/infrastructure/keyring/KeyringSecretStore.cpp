/*
 * Adapts a KeyringClient to SecretStore and turns client errors into QuorbitError. Each public
 * call holds mutex_ and runs its client calls inside withMappedErrors. When loadSecret finds no
 * current item, migrateLegacySecret takes over. It calls copyLegacySecret, which saves the legacy
 * secret under the current service, reads it back and only then removes the legacy item.
 */
#include "infrastructure/keyring/KeyringSecretStore.h"

#include <optional>
#include <utility>

#include "application/ports/KeyringClientError.h"
#include "domain/QuorbitError.h"

namespace quorbit {
namespace {

// Unavailability carries no message, refused access keeps the client's message, and any other case
// becomes a keychain failure.
QuorbitError mapped(const KeyringClientError& error) {
    if (error.errorCase() == KeyringClientError::Case::unavailable) return QuorbitError::keychainUnavailable();
    if (error.isAccessDenied()) return QuorbitError(QuorbitError::Case::keychainAccessDenied, error.message());
    return QuorbitError::keychainFailure(error.message());
}

// A QuorbitError passes unchanged, a KeyringClientError is mapped, and any other std::exception
// becomes a failure with its text.
template <typename Operation>
auto withMappedErrors(Operation&& operation) {
    try {
        return std::forward<Operation>(operation)();
    } catch (const QuorbitError&) {
        throw;
    } catch (const KeyringClientError& error) {
        throw mapped(error);
    } catch (const std::exception& error) {
        throw QuorbitError::keychainFailure(error.what());
    }
}

}  // namespace

KeyringSecretStore::KeyringSecretStore(std::string service, std::string legacyService, KeyringClient& client,
                                       bool synchronizable)
    : service_(std::move(service)), legacyService_(std::move(legacyService)), client_(client),
      synchronizable_(synchronizable) {}

void KeyringSecretStore::saveSecret(const SecretBytes& secret, const OtpSecretRef& ref) {
    std::scoped_lock lock(mutex_);
    withMappedErrors([&] { client_.save(service_, ref.rawValue, secret, synchronizable_); });
}

SecretBytes KeyringSecretStore::loadSecret(const OtpSecretRef& ref) {
    std::scoped_lock lock(mutex_);
    // Only itemNotFound becomes an empty result; it leads to migration outside withMappedErrors,
    // because migration maps errors its own way.
    auto current = withMappedErrors([&]() -> std::optional<SecretBytes> {
        try {
            return client_.load(service_, ref.rawValue);
        } catch (const KeyringClientError& error) {
            if (error.errorCase() != KeyringClientError::Case::itemNotFound) throw;
            return std::nullopt;
        }
    });
    if (current) return std::move(*current);
    // If the legacy item is missing too, its itemNotFound surfaces as a keychain failure.
    return migrateLegacySecret(ref);
}

std::vector<std::optional<SecretBytes>> KeyringSecretStore::loadSecrets(const std::vector<OtpSecretRef>& refs) {
    std::scoped_lock lock(mutex_);
    std::vector<std::string> accounts;
    accounts.reserve(refs.size());
    for (const OtpSecretRef& ref : refs) accounts.push_back(ref.rawValue);
    // Accounts absent from the map leave an empty optional at their index: refs [a, b, a] with
    // only a stored give [secret, empty, secret].
    auto stored = withMappedErrors([&] { return client_.loadMany(service_, accounts); });
    std::vector<std::optional<SecretBytes>> secrets(refs.size());
    for (std::size_t index = 0; index < refs.size(); ++index) {
        // Copied, not moved out: a reference asked for twice gets its secret both times.
        if (const auto item = stored.find(refs[index].rawValue); item != stored.end()) secrets[index] = item->second;
    }
    return secrets;
}

void KeyringSecretStore::deleteSecret(const OtpSecretRef& ref) {
    std::scoped_lock lock(mutex_);
    withMappedErrors([&] {
        // If the first removal throws, the legacy one is not attempted.
        client_.remove(service_, ref.rawValue);
        client_.remove(legacyService_, ref.rawValue);
    });
}

// Refused access is not singled out here: every failure of the move is a keyring failure.
SecretBytes KeyringSecretStore::migrateLegacySecret(const OtpSecretRef& ref) {
    try {
        return copyLegacySecret(ref);
    } catch (const QuorbitError&) {
        throw;
    } catch (const KeyringClientError& error) {
        throw QuorbitError::keychainFailure(error.message());
    } catch (const std::exception& error) {
        throw QuorbitError::keychainFailure(error.what());
    }
}

// The earlier item goes only once the new one reads back equal.
SecretBytes KeyringSecretStore::copyLegacySecret(const OtpSecretRef& ref) {
    // Runs under mutex_ taken by loadSecret; it locks nothing itself.
    SecretBytes legacy = client_.load(legacyService_, ref.rawValue);
    client_.save(service_, ref.rawValue, legacy, synchronizable_);
    // On a mismatch the throw leaves both items in place.
    if (client_.load(service_, ref.rawValue) != legacy) {
        throw KeyringClientError::failure("New keyring item verification failed");
    }
    client_.remove(legacyService_, ref.rawValue);
    return legacy;
}

}  // namespace quorbit
