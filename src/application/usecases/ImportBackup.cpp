#include "application/usecases/ImportBackup.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "application/usecases/AccountIdentityIndex.h"
#include "application/usecases/OtpSettingsRule.h"
#include "domain/AccountFieldLength.h"
#include "domain/AccountTags.h"
#include "domain/BackupPayload.h"
#include "domain/QuorbitError.h"
#include "domain/UnicodeText.h"
#include "format/BackupEnvelopeForInfoJson.h"
#include "format/JsonError.h"
#include "format/JsonReader.h"
#include "lib/Base64Codec.h"

namespace quorbit {
namespace {

constexpr std::int64_t envelopeVersion = 1;
constexpr const char* kdfName = "PBKDF2-HMAC-SHA256";

[[noreturn]] void failCorrupted() { throw QuorbitError(QuorbitError::Case::corruptedBackup); }

void requireUsable(const BackupAccount& backup, const SecretBytes& secret) {
    if (secret.empty()) throw QuorbitError(QuorbitError::Case::invalidSecret);
    OtpSettingsRule::require(backup.type, backup.digits, backup.period);
}

}  // namespace

ImportBackup::ImportBackup(TokenRepository& repository, SecretStore& secretStore, SecretJournal& journal,
                           const Base32Decoding& decoder, BackupCryptoService& crypto, const Clock& clock)
    : repository_(repository), secretStore_(secretStore), journal_(journal), decoder_(decoder), crypto_(crypto),
      clock_(clock) {}

std::vector<std::uint8_t> ImportBackup::readBackupFile(DocumentFiles& files, const std::filesystem::path& source) {
    auto bytes = files.readWhole(source, maxFileBytes);
    if (!bytes) failCorrupted();
    return std::move(*bytes);
}

BackupInfo ImportBackup::getBackupInfo(std::span<const std::uint8_t> data, const SecretBytes& password) const {
    const BackupEnvelopeForInfo envelope = checked(readEnvelope(data, [&data](JsonReader& json) {
        return json.decode<BackupEnvelopeForInfo>(
            std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    }));
    return infoOf(envelope, crypto_.decrypt(data, password));
}

// Room for the reader after the file's text, so that neither reader of the envelope copies it.
ImportBackup::Opened ImportBackup::open(std::vector<std::uint8_t> data, const SecretBytes& password) const {
    data.reserve(data.size() + JsonReader::padding);
    const BackupEnvelopeForInfo envelope = checked(
        readEnvelope(data, [&data](JsonReader& json) { return json.decodeInPlace<BackupEnvelopeForInfo>(data); }));
    BackupPayload payload = crypto_.decryptInPlace(std::move(data), password);
    requireFieldsFit(payload);
    BackupInfo info = infoOf(envelope, payload);
    return {std::move(info), std::move(payload)};
}

BackupEnvelopeForInfo ImportBackup::checked(BackupEnvelopeForInfo envelope) {
    requireKnownFormat(envelope);
    requireIterationsInBounds(envelope);
    return envelope;
}

BackupInfo ImportBackup::infoOf(const BackupEnvelopeForInfo& envelope, const BackupPayload& payload) {
    return BackupInfo{payload.exportedAt, static_cast<std::int64_t>(payload.accounts.size()),
                      envelope.kdf,       envelope.iterations,
                      envelope.saltBytes, envelope.version};
}

// The cipher checks the envelope's bounds itself before deriving a key; parsing a large
// envelope here as well would only do that work twice.
std::vector<OtpAccount> ImportBackup::execute(std::span<const std::uint8_t> data, const SecretBytes& password) const {
    return plan(data, password).storeAll(repository_, secretStore_, journal_);
}

PendingImport ImportBackup::plan(std::span<const std::uint8_t> data, const SecretBytes& password) const {
    BackupPayload payload = crypto_.decrypt(data, password);
    requireFieldsFit(payload);
    return plan(std::move(payload));
}

// Decides every addition before anything is written, so an unusable account stops the
// import with the vault untouched. Additions join the index at once: later backup accounts
// are checked against them too. A backup account's texts and secret go as soon as its account
// is made, and the accounts are collected where the import keeps them, not copied there after.
PendingImport ImportBackup::plan(BackupPayload payload) const {
    AccountIdentityIndex working(repository_.loadAccounts());
    const std::size_t count = payload.accounts.size();
    std::vector<OtpAccount> accounts;
    std::vector<SecretBytes> secrets;
    std::vector<std::string> identityKeys;
    accounts.reserve(count);
    secrets.reserve(count);
    identityKeys.reserve(count);
    for (BackupAccount& backup : payload.accounts) {
        if (!working.holdsAccountNamed(backup.issuer, backup.accountName)) {
            PendingImport::Entry entry = entryFor(backup, working);
            working.add(entry.account);
            accounts.push_back(std::move(entry.account));
            secrets.push_back(std::move(entry.secret));
            identityKeys.push_back(std::move(entry.identityKey));
        }
        backup = BackupAccount{};
    }
    payload.accounts = {};
    return PendingImport(std::move(accounts), std::move(secrets), std::move(identityKeys),
                         PendingImport::WhenTaken::skip);
}

BackupEnvelopeForInfo ImportBackup::readEnvelope(std::span<const std::uint8_t> data,
                                                 const std::function<BackupEnvelopeForInfo(JsonReader&)>& decode) {
    if (data.size() > maxFileBytes) failCorrupted();
    try {
        JsonReader json;
        return decode(json);
    } catch (const JsonError&) {
        failCorrupted();
    }
}

// Before any Unicode pass over the names, which on a name of megabytes costs many times its size.
void ImportBackup::requireFieldsFit(const BackupPayload& payload) {
    for (const BackupAccount& backup : payload.accounts) {
        AccountFieldLength::require(backup.issuer, backup.accountName, backup.tags);
    }
}

void ImportBackup::requireIterationsInBounds(const BackupEnvelopeForInfo& envelope) {
    if (envelope.iterations < 1 || envelope.iterations > maxIterations) failCorrupted();
}

// A version we cannot read is a corrupted backup here as in the cipher, whichever its number.
void ImportBackup::requireKnownFormat(const BackupEnvelopeForInfo& envelope) {
    if (envelope.version != envelopeVersion) failCorrupted();
    if (envelope.kdf != kdfName || !Base64Codec::decode(envelope.salt)) {
        throw QuorbitError::persistenceFailure("Invalid backup format");
    }
}

PendingImport::Entry ImportBackup::entryFor(const BackupAccount& backup, const AccountIdentityIndex& working) const {
    SecretBytes secret = decoder_.decode(backup.secretBase32.asText());
    requireUsable(backup, secret);
    OtpAccount account;
    account.id = working.holdsId(backup.id) ? Uuid::random() : backup.id;
    account.issuer = UnicodeText::trimmed(backup.issuer);
    account.accountName = UnicodeText::trimmed(backup.accountName);
    account.secretRef = OtpSecretRef{Uuid::random().toString()};
    account.type = backup.type;
    account.algorithm = backup.algorithm;
    account.digits = backup.digits;
    account.period = backup.period;
    account.hotpCounter = std::max<std::int64_t>(backup.hotpCounter, 0);
    account.createdAt = backup.createdAt;
    account.updatedAt = clock_.now();
    account.lastUsedAt = backup.lastUsedAt;
    account.isFavorite = backup.isFavorite;
    account.trashedAt = backup.trashedAt;
    account.tags = AccountTags::normalize(backup.tags);
    return PendingImport::Entry{std::move(account), std::move(secret), backup.issuer, backup.accountName};
}

}  // namespace quorbit
