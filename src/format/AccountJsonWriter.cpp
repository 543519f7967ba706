#include "format/AccountJsonWriter.h"

#include <array>
#include <string_view>

#include "domain/Iso8601Date.h"
#include "domain/Uuid.h"
#include "format/JsonTextWriter.h"

namespace quorbit {
namespace {

// Dates and ids as texts on the stack: an account list or a backup writes thousands of them.
class DateText {
public:
    explicit DateText(TimePoint time) { Iso8601Date::format(time, text_.data()); }
    std::string_view view() const { return {text_.data(), text_.size()}; }

private:
    std::array<char, Iso8601Date::formattedSize> text_;
};

class IdText {
public:
    explicit IdText(const Uuid& id) { id.toString(text_.data()); }
    std::string_view view() const { return {text_.data(), text_.size()}; }

private:
    std::array<char, Uuid::textSize> text_;
};

// The secret's member sorts between "period" and "tags" in both forms.
template <typename Account, typename WriteSecret>
void writeAccount(const Account& account, JsonTextWriter& json, WriteSecret writeSecret) {
    json.beginObject()
        .key("accountName")
        .string(account.accountName)
        .key("algorithm")
        .string(rawValue(account.algorithm))
        .key("createdAt")
        .string(DateText(account.createdAt).view())
        .key("digits")
        .integer(account.digits)
        .key("hotpCounter")
        .integer(account.hotpCounter)
        .key("id")
        .string(IdText(account.id).view())
        .key("isFavorite")
        .boolean(account.isFavorite)
        .key("issuer")
        .string(account.issuer);
    if (account.lastUsedAt) json.key("lastUsedAt").string(DateText(*account.lastUsedAt).view());
    json.key("period").integer(account.period);
    writeSecret();
    json.key("tags").beginArray();
    for (const std::string& tag : account.tags) json.string(tag);
    json.endArray();
    if (account.trashedAt) json.key("trashedAt").string(DateText(*account.trashedAt).view());
    json.key("type")
        .string(rawValue(account.type))
        .key("updatedAt")
        .string(DateText(account.updatedAt).view())
        .endObject();
}

}  // namespace

void AccountJsonWriter::write(const OtpAccount& account, JsonTextWriter& json) {
    writeAccount(account, json, [&] {
        json.key("secretRef").beginObject().key("rawValue").string(account.secretRef.rawValue).endObject();
    });
}

void AccountJsonWriter::write(const BackupAccount& account, JsonTextWriter& json) {
    writeAccount(account, json, [&] { json.key("secretBase32").string(account.secretBase32.asText()); });
}

}  // namespace quorbit
