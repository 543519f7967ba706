/*
 * Writes the account list as one JSON array through writeText, which calls a hook after each
 * account. text() keeps the whole text in one reserved string, while write() hands its buffer to
 * `take` and clears it once the buffer holds pieceBytes or more.
 */
#include "format/OtpAccountListWriter.h"

#include "format/AccountJsonWriter.h"
#include "format/JsonTextWriter.h"

namespace quorbit {

namespace {

template <typename AfterAccount>
void writeText(const std::vector<OtpAccount>& accounts, int indent, std::string& output, AfterAccount afterAccount) {
    JsonTextWriter json(output, indent);
    json.beginArray();
    for (const OtpAccount& account : accounts) {
        AccountJsonWriter::write(account, json);
        afterAccount();
    }
    json.endArray();
}

}  // namespace

std::string OtpAccountListWriter::text(const std::vector<OtpAccount>& accounts, int indent) {
    constexpr std::size_t typicalAccountBytes = 480;  // one growth at most, not a dozen copies
    std::string output;
    // For 100 accounts this reserves 16 + 100 × 480 = 48,016 bytes.
    output.reserve(16 + accounts.size() * typicalAccountBytes);
    writeText(accounts, indent, output, [] {});
    return output;
}

// A piece ends after an account.
void OtpAccountListWriter::write(const std::vector<OtpAccount>& accounts, int indent,
                                 const std::function<void(std::string_view piece)>& take) {
    std::string buffer;
    buffer.reserve(pieceBytes + 1024);
    const auto handOver = [&buffer, &take] {
        take(buffer);
        buffer.clear();
    };
    writeText(accounts, indent, buffer, [&buffer, &handOver] {
        if (buffer.size() >= pieceBytes) handOver();
    });
    // The last piece holds the rest, the closing bracket included, however short it is.
    handOver();
}

}  // namespace quorbit
