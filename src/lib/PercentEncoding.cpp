/*
 * Turns percent escapes back into bytes, either as a plain string or in a wiping SecretBytes
 * buffer. It also escapes text by keeping ASCII letters, digits and a punctuation set the caller
 * chooses, and writing every other byte as "%XY". The put and textOf overloads let each template
 * body serve both buffer kinds. Decoding fails on a cut-off or non-hex escape, and on any result
 * that is not valid UTF-8. Encoding always writes uppercase hex digits.
 */
#include "lib/PercentEncoding.h"

#include <algorithm>
#include <cstdint>

#include "lib/Utf8Validator.h"

namespace quorbit {
namespace {

int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isAsciiAlphanumeric(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

void put(std::string& output, char c) { output.push_back(c); }
void put(SecretBytes& output, char c) { output.push_back(static_cast<std::uint8_t>(c)); }
void put(std::string& output, std::string_view text) { output.append(text); }
void put(SecretBytes& output, std::string_view text) { output.appendText(text); }
std::string_view textOf(const std::string& text) { return text; }
std::string_view textOf(const SecretBytes& text) { return text.asText(); }

// The text between escapes is copied a run at a time into a buffer taken once at the largest
// size the result can have: a secret is one run, and growing a wiping buffer byte by byte
// would wipe and copy it over and over.
template <typename Text>
std::optional<Text> decodedAs(std::string_view text) {
    Text decoded;
    // Each escape turns three characters into one byte, so the input size is the largest result,
    // e.g. "a%20b" (5 characters) decodes to 3 bytes.
    decoded.reserve(text.size());
    for (std::size_t start = 0; start < text.size();) {
        // When no "%" is left, find gives npos, and min turns that into text.size(), so the last
        // run is copied to the end.
        const std::size_t percent = std::min(text.find('%', start), text.size());
        put(decoded, text.substr(start, percent - start));
        if (percent == text.size()) break;
        // A "%" without two characters after it, such as a trailing "%4", fails the whole decode.
        if (text.size() - percent < 3) return std::nullopt;
        const int high = hexValue(text[percent + 1]);
        const int low = hexValue(text[percent + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // For example, "%2F" gives 2 * 16 + 15 = 47, which is "/".
        put(decoded, static_cast<char>(high * 16 + low));
        start = percent + 3;
    }
    // This check comes after decoding because escapes can form multi-byte sequences: "%C3%A9"
    // passes, but a lone "%C3" fails. Raw non-ASCII bytes are checked here too.
    if (!Utf8Validator::isValid(textOf(decoded))) return std::nullopt;
    return decoded;
}

template <typename Text>
void appendEncodedTo(std::string_view text, std::string_view allowedPunctuation, Text& encoded) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    for (const char c : text) {
        // Bytes at or above 0x80 are never alphanumeric, so each byte of a UTF-8 character is
        // escaped unless the punctuation set holds it.
        if (isAsciiAlphanumeric(c) || allowedPunctuation.find(c) != std::string_view::npos) {
            put(encoded, c);
            continue;
        }
        const auto byte = static_cast<std::uint8_t>(c);
        put(encoded, '%');
        // For example, byte 0xC3 has high nibble 12 and low nibble 3, so it is written as "%C3".
        put(encoded, hexDigits[byte >> 4]);
        put(encoded, hexDigits[byte & 0x0F]);
    }
}

}  // namespace

std::optional<std::string> PercentEncoding::decode(std::string_view text) { return decodedAs<std::string>(text); }

std::optional<SecretBytes> PercentEncoding::decodeSecret(std::string_view text) { return decodedAs<SecretBytes>(text); }

std::string PercentEncoding::encode(std::string_view text, std::string_view allowedPunctuation) {
    std::string encoded;
    // The input size is only a lower bound, because each escaped byte takes three characters.
    encoded.reserve(text.size());
    appendEncodedTo(text, allowedPunctuation, encoded);
    return encoded;
}

void PercentEncoding::appendEncoded(std::string_view text, std::string_view allowedPunctuation, SecretBytes& output) {
    // Appends straight into the caller's wiping buffer, so the encoded secret never sits in an
    // ordinary string.
    appendEncodedTo(text, allowedPunctuation, output);
}

}  // namespace quorbit
