/*
 * Writes an account as one JSON object with its members in sorted key order. The same template
 * serves stored accounts, which carry a secret reference, and backup accounts, which carry the
 * Base32 secret. The caller's writeSecret callback puts the secret member at its sorted place.
 * Backup accounts can go to either a SecretJsonTextWriter or a plain JsonTextWriter.
 */
#include "format/AccountJsonWriter.h"

#include "format/JsonTextWriter.h"

namespace quorbit {
namespace {

// The secret's member sorts between "period" and "tags" in both forms.
template <typename Account, typename Writer, typename WriteSecret>
void writeAccount(const Account& account, Writer& json, WriteSecret writeSecret) {
    json.beginObject()
        .key("accountName")
        .string(account.accountName)
        .key("algorithm")
        .string(rawValue(account.algorithm))
        .key("createdAt")
        .date(account.createdAt)
        .key("digits")
        .integer(account.digits)
        .key("hotpCounter")
        .integer(account.hotpCounter)
        .key("id")
        .uuid(account.id)
        .key("isFavorite")
        .boolean(account.isFavorite)
        .key("issuer")
        .string(account.issuer);
    // Optional dates are left out when absent rather than written as null.
    if (account.lastUsedAt) json.key("lastUsedAt").date(*account.lastUsedAt);
    json.key("period").integer(account.period);
    writeSecret();
    json.key("tags").beginArray();
    // Tags are written in the account's own order; only member names are sorted.
    for (const std::string& tag : account.tags) json.string(tag);
    json.endArray();
    if (account.trashedAt) json.key("trashedAt").date(*account.trashedAt);
    json.key("type").string(rawValue(account.type)).key("updatedAt").date(account.updatedAt).endObject();
}

template <typename Writer>
void writeBackupAccount(const BackupAccount& account, Writer& json) {
    // The secret's text is taken straight from SecretBytes and goes to whichever writer the
    // overload chose.
    writeAccount(account, json, [&] { json.key("secretBase32").string(account.secretBase32.asText()); });
}

}  // namespace

void AccountJsonWriter::write(const OtpAccount& account, JsonTextWriter& json) {
    writeAccount(account, json, [&] {
        json.key("secretRef").beginObject().key("rawValue").string(account.secretRef.rawValue).endObject();
    });
}

void AccountJsonWriter::write(const BackupAccount& account, SecretJsonTextWriter& json) {
    writeBackupAccount(account, json);
}

void AccountJsonWriter::write(const BackupAccount& account, JsonTextWriter& json) { writeBackupAccount(account, json); }

}  // namespace quorbit
