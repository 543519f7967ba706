/*
 * Builds an encrypted backup. It selects accounts, loads their secrets in one batch and turns each
 * record into a backup account. It stamps the export time and encrypts the payload with the
 * password.
 */
#include "application/usecases/ExportBackup.h"

#include <algorithm>
#include <utility>

#include "domain/AccountTags.h"
#include "domain/BackupPayload.h"

namespace quorbit {

ExportBackup::ExportBackup(TokenRepository& repository, SecretStore& secretStore, const Base32Encoding& encoder,
                           BackupCryptoService& crypto, const Clock& clock)
    : repository_(repository), secretStore_(secretStore), encoder_(encoder), crypto_(crypto), clock_(clock) {}

std::vector<std::uint8_t> ExportBackup::execute(const SecretBytes& password,
                                                const std::optional<std::set<Uuid>>& accountIds) const {
    BackupPayload payload;
    payload.accounts = selectedAccounts(accountIds);
    // The time is read after the accounts and secrets are loaded, just before sealing.
    payload.exportedAt = clock_.now();
    return crypto_.encrypt(payload, password);
}

// The records read are taken apart for their texts and let go before the payload is sealed,
// whose buffers can then take their memory. The secrets are read together.
std::vector<BackupAccount> ExportBackup::selectedAccounts(const std::optional<std::set<Uuid>>& accountIds) const {
    std::vector<OtpAccount> accounts = repository_.loadAccounts();
    // With ids, trashed accounts are kept if named. An empty set of ids leaves nothing to export.
    std::erase_if(accounts, [&accountIds](const OtpAccount& account) { return !isSelected(account, accountIds); });
    std::vector<OtpSecretRef> refs;
    refs.reserve(accounts.size());
    for (OtpAccount& account : accounts) refs.push_back(std::move(account.secretRef));  // a backup has none
    // The loop below pairs secrets[index] with accounts[index], relying on this call returning
    // secrets in the order of refs.
    std::vector<SecretBytes> secrets = secretStore_.loadSecretsInOrder(refs);
    std::vector<BackupAccount> selected;
    selected.reserve(accounts.size());
    for (std::size_t index = 0; index < accounts.size(); ++index) {
        // The account is moved in, so its issuer, name and tags are moved into the backup rather
        // than copied.
        selected.push_back(backupAccountFor(std::move(accounts[index]), secrets[index]));
    }
    return selected;
}

bool ExportBackup::isSelected(const OtpAccount& account, const std::optional<std::set<Uuid>>& accountIds) {
    // A present but empty set contains no id, so it selects none. With no set at all, only the
    // trash decides.
    return accountIds ? accountIds->contains(account.id) : !account.isTrashed();
}

BackupAccount ExportBackup::backupAccountFor(OtpAccount account, const SecretBytes& secret) const {
    BackupAccount backup;
    backup.id = account.id;
    backup.issuer = std::move(account.issuer);
    backup.accountName = std::move(account.accountName);
    backup.secretBase32 = encoder_.encode(secret.view());
    backup.type = account.type;
    backup.algorithm = account.algorithm;
    backup.digits = account.digits;
    backup.period = account.period;
    // A negative stored counter is written as 0, for example -3 becomes 0.
    backup.hotpCounter = std::max<std::int64_t>(account.hotpCounter, 0);
    backup.createdAt = account.createdAt;
    backup.updatedAt = account.updatedAt;
    backup.lastUsedAt = account.lastUsedAt;
    backup.isFavorite = account.isFavorite;
    backup.trashedAt = account.trashedAt;
    // Tags pass through the domain normalization before they are written, so the backup holds the
    // normalized form.
    backup.tags = AccountTags::normalize(std::move(account.tags));
    return backup;
}

}  // namespace quorbit
