/*
 * Checks that text is well-formed UTF-8, and measures the character at its start. A lead byte
 * fixes the sequence length and its payload bits. Each following byte must have the form 10xxxxxx
 * and adds six bits. Overlong forms, surrogates and values above 0x10FFFF are refused.
 */
#include "lib/Utf8Validator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace quorbit {
namespace {

struct SequenceStart {
    std::size_t length;
    std::uint32_t payload;
    std::uint32_t smallestCodePoint;
};

constexpr SequenceStart invalidStart{0, 0, 0};

SequenceStart sequenceStart(std::uint8_t lead) noexcept {
    if ((lead & 0xE0) == 0xC0) return {2, lead & 0x1Fu, 0x80};
    if ((lead & 0xF0) == 0xE0) return {3, lead & 0x0Fu, 0x800};
    if ((lead & 0xF8) == 0xF0) return {4, lead & 0x07u, 0x10000};
    // Continuation bytes 0x80 to 0xBF, and bytes 0xF8 to 0xFF, cannot start a sequence.
    return invalidStart;
}

// Length of the well-formed multi-byte sequence at the start of `text`, or 0.
std::size_t multiByteSequenceLength(std::string_view text) noexcept {
    const SequenceStart start = sequenceStart(static_cast<std::uint8_t>(text[0]));
    // A sequence cut short by the end of the text counts as malformed.
    if (start.length == 0 || text.size() < start.length) return 0;
    std::uint32_t codePoint = start.payload;
    for (std::size_t i = 1; i < start.length; ++i) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if ((byte & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // For example, C0 80 decodes to 0, which is below the two-byte minimum of 0x80, so it is
    // refused as overlong.
    if (codePoint < start.smallestCodePoint || codePoint > 0x10FFFF || surrogate) return 0;
    return start.length;
}

}  // namespace

// Runs of ASCII, nearly all of most texts, are passed over without decoding.
bool Utf8Validator::isValid(std::string_view text) noexcept {
    for (;;) {
        const auto ascii = std::ranges::find_if(text, [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; });
        text.remove_prefix(static_cast<std::size_t>(ascii - text.begin()));
        if (text.empty()) return true;
        const std::size_t length = multiByteSequenceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
}

std::size_t Utf8Validator::characterLength(std::string_view text) noexcept {
    if (text.empty()) return 0;
    // An ASCII byte is a complete character on its own.
    if (static_cast<std::uint8_t>(text[0]) < 0x80) return 1;
    return multiByteSequenceLength(text);
}

}  // namespace quorbit
