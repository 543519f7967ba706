#include "format/BackupPayloadWriter.h"

#include "format/AccountJsonWriter.h"
#include "format/JsonTextWriter.h"

namespace quorbit {

namespace {

// The room an account's text takes unless its texts need escapes, so that the buffer is not
// grown, copied and wiped on the way: keys, punctuation, UUID, dates and numbers, then texts.
std::size_t expectedBytes(const BackupAccount& account) {
    constexpr std::size_t fixedBytes = 285;
    constexpr std::size_t optionalDateBytes = 36;
    std::size_t bytes = fixedBytes + account.issuer.size() + account.accountName.size() + account.secretBase32.size();
    if (account.lastUsedAt) bytes += optionalDateBytes;
    if (account.trashedAt) bytes += optionalDateBytes;
    for (const std::string& tag : account.tags) bytes += tag.size() + 3;
    return bytes;
}

template <typename Text, typename AfterAccount>
void writeText(const BackupPayload& payload, Text& output, AfterAccount afterAccount) {
    BasicJsonTextWriter<Text> json(output);
    json.beginObject().key("accounts").beginArray();
    for (const BackupAccount& account : payload.accounts) {
        AccountJsonWriter::write(account, json);
        afterAccount();
    }
    json.endArray().key("exportedAt").date(payload.exportedAt).endObject();
}

}  // namespace

// Keys sorted, as the document form prints them.
void BackupPayloadWriter::write(const BackupPayload& payload, std::string& output) {
    output.reserve(output.size() + expectedSize(payload));
    writeText(payload, output, [] {});
}

// A piece ends after an account; the buffer grows (wiped) only for an account larger than the room left.
void BackupPayloadWriter::write(const BackupPayload& payload, SecretText& buffer,
                                const std::function<void(SecretText& piece)>& take) {
    buffer.reserve(pieceBytes + 1024);
    const auto handOver = [&buffer, &take] {
        take(buffer);
        buffer.clear();
    };
    writeText(payload, buffer, [&buffer, &handOver] {
        if (buffer.size() >= pieceBytes) handOver();
    });
    handOver();
}

std::size_t BackupPayloadWriter::expectedSize(const BackupPayload& payload) {
    std::size_t expected = 64;
    for (const BackupAccount& account : payload.accounts) expected += expectedBytes(account);
    return expected;
}

}  // namespace quorbit
