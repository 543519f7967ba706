#include "format/JsonTextWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include <openssl/crypto.h>

#include "domain/Iso8601Date.h"
#include "domain/Uuid.h"
#include "lib/Base64Codec.h"
#include "lib/Utf8Validator.h"

namespace quorbit {
namespace {

// Bytes written as they are: printable ASCII but the quote and the backslash. Looked up, as
// every byte of every text goes through it.
constexpr std::array<bool, 256> plainBytes = [] {
    std::array<bool, 256> plain{};
    for (std::size_t byte = 0x20; byte < 0x80; ++byte) plain[byte] = byte != '"' && byte != '\\';
    return plain;
}();

bool isPlain(char byte) { return plainBytes[static_cast<unsigned char>(byte)]; }

// Whether none of eight bytes needs more than copying: none is below 0x20 or above 0x7F, a
// quote or a backslash. Each test sets a byte's top bit where it finds one.
bool plainWord(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t tops = 0x8080808080808080;
    const auto anyBelow = [](std::uint64_t bytes, std::uint64_t limit) {
        return (bytes - ones * limit) & ~bytes & tops;
    };
    const std::uint64_t found = (word & tops) | anyBelow(word, 0x20) | anyBelow(word ^ (ones * '"'), 1) |
                                anyBelow(word ^ (ones * '\\'), 1);
    return found == 0;
}

std::uint64_t loadWord(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether the whole text is plain, a word at a time: a byte loop ends on a byte that is hard to
// foresee, which in texts this short costs more than the looking. The last word may overlap.
bool allPlain(std::string_view text) {
    const std::size_t size = text.size();
    if (size < sizeof(std::uint64_t)) return std::all_of(text.begin(), text.end(), isPlain);
    for (std::size_t at = 0; at + sizeof(std::uint64_t) < size; at += sizeof(std::uint64_t)) {
        if (!plainWord(loadWord(text.data() + at))) return false;
    }
    return plainWord(loadWord(text.data() + size - sizeof(std::uint64_t)));
}

std::string_view shortEscape(unsigned char byte) {
    switch (byte) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: return {};
    }
}

char* copy(std::string_view text, char* out) { return std::copy(text.begin(), text.end(), out); }

// A text that needs no escaping, between quotes.
char* quoted(std::string_view text, char* out) {
    *out++ = '"';
    out = copy(text, out);
    *out++ = '"';
    return out;
}

std::array<char, 6> controlEscape(unsigned char byte) {
    constexpr std::string_view hexDigits = "0123456789abcdef";
    return {'\\', 'u', '0', '0', hexDigits[byte >> 4], hexDigits[byte & 0x0F]};
}

}  // namespace

JsonTextWriter::JsonTextWriter(std::string& output, int indent)
    : output_(output), indent_(indent > 0 ? static_cast<std::size_t>(indent) : 0) {}

JsonTextWriter::~JsonTextWriter() { OPENSSL_cleanse(gathered_.data(), gathered_.size()); }

JsonTextWriter& JsonTextWriter::beginObject() { return open('{'); }
JsonTextWriter& JsonTextWriter::endObject() { return close('}'); }
JsonTextWriter& JsonTextWriter::beginArray() { return open('['); }
JsonTextWriter& JsonTextWriter::endArray() { return close(']'); }

JsonTextWriter& JsonTextWriter::open(char bracket) {
    char* out = startToken(1);
    *out++ = bracket;
    containerHasMembers_.push_back(false);
    endToken(out);
    return *this;
}

JsonTextWriter& JsonTextWriter::close(char bracket) {
    const bool hadMembers = containerHasMembers_.back();
    containerHasMembers_.pop_back();
    if (hadMembers) newline(containerHasMembers_.size());
    put(bracket);
    flush();
    return *this;
}

JsonTextWriter& JsonTextWriter::key(Name name) {
    const std::string_view colon = indent_ > 0 ? "\": " : "\":";
    char* out = startToken(1 + name.text().size() + colon.size());
    *out++ = '"';
    endToken(copy(colon, copy(name.text(), out)));
    afterKey_ = true;
    return *this;
}

// Most texts need no escaping at all, and short ones are gathered whole.
JsonTextWriter& JsonTextWriter::string(std::string_view text) {
    const bool plain = allPlain(text);
    if (plain && text.size() <= gatheredCapacity / 2) {
        endToken(quoted(text, startToken(text.size() + 2)));
        return *this;
    }
    separate();
    if (plain) {
        put('"');
        put(text);
        put('"');
    } else {
        escaped(text);
    }
    endValue();
    return *this;
}

JsonTextWriter& JsonTextWriter::base64String(std::span<const std::uint8_t> bytes) {
    separate();
    put('"');
    flush();
    makeRoom(Base64Codec::encodedSize(bytes.size()));
    Base64Codec::encode(bytes, output_);
    put('"');
    endValue();
    return *this;
}

JsonTextWriter& JsonTextWriter::date(TimePoint time) {
    char* out = startToken(Iso8601Date::formattedSize + 2);
    *out++ = '"';
    out = Iso8601Date::format(time, out);
    *out++ = '"';
    endToken(out);
    return *this;
}

JsonTextWriter& JsonTextWriter::uuid(const Uuid& id) {
    char* out = startToken(Uuid::textSize + 2);
    *out++ = '"';
    out = id.toString(out);
    *out++ = '"';
    endToken(out);
    return *this;
}

JsonTextWriter& JsonTextWriter::integer(std::int64_t value) {
    constexpr std::size_t maxSize = 20;  // with the sign
    char* out = startToken(maxSize);
    endToken(std::to_chars(out, out + maxSize, value).ptr);
    return *this;
}

JsonTextWriter& JsonTextWriter::boolean(bool value) {
    endToken(copy(value ? "true" : "false", startToken(5)));
    return *this;
}

void JsonTextWriter::separate() {
    if (commaDue()) put(',');
}

// A value right after its key needs no comma; any other member or element after the first does.
// Gives whether the comma is still to be written: with an indent, it is written here with its line.
bool JsonTextWriter::commaDue() {
    if (afterKey_) {
        afterKey_ = false;
        return false;
    }
    if (containerHasMembers_.empty()) return false;
    const bool comma = containerHasMembers_.back();
    containerHasMembers_.back() = true;
    if (indent_ == 0) return comma;
    if (comma) put(',');
    newline(containerHasMembers_.size());
    return false;
}

// Room for a token of up to `size` bytes (at most half the gathered capacity) after its
// separator, written through the pointer given and ended by endToken().
char* JsonTextWriter::startToken(std::size_t size) {
    const bool comma = commaDue();
    if (gatheredCapacity - gatheredSize_ < size + 1) flush();
    char* out = gathered_.data() + gatheredSize_;
    if (comma) *out++ = ',';
    return out;
}

void JsonTextWriter::endToken(const char* end) {
    gatheredSize_ = static_cast<std::size_t>(end - gathered_.data());
    endValue();
}

// Outside any container the value is the whole text.
void JsonTextWriter::endValue() {
    if (containerHasMembers_.empty()) flush();
}

void JsonTextWriter::put(std::string_view text) {
    if (gatheredCapacity - gatheredSize_ < text.size()) {
        flush();
        if (text.size() > gatheredCapacity) {
            makeRoom(text.size());
            output_.append(text);
            return;
        }
    }
    copy(text, gathered_.data() + gatheredSize_);
    gatheredSize_ += text.size();
}

void JsonTextWriter::put(char character) {
    if (gatheredSize_ == gatheredCapacity) flush();
    gathered_[gatheredSize_++] = character;
}

void JsonTextWriter::flush() {
    makeRoom(gatheredSize_);
    output_.append(gathered_.data(), gatheredSize_);
    gatheredSize_ = 0;
}

void JsonTextWriter::newline(std::size_t depth) {
    if (indent_ == 0) return;
    constexpr std::string_view blanks = "                                ";
    put('\n');
    for (std::size_t spaces = depth * indent_; spaces > 0;) {
        const std::size_t run = std::min(spaces, blanks.size());
        put(blanks.substr(0, run));
        spaces -= run;
    }
}

// The text may hold secrets, so a full buffer is copied into a larger one and wiped, never
// handed back to the allocator as it is.
void JsonTextWriter::grow(std::size_t extra) {
    std::string larger;
    larger.reserve(std::max(output_.size() + extra, output_.capacity() * 2));
    larger.append(output_);
    OPENSSL_cleanse(output_.data(), output_.capacity());
    output_.swap(larger);
}

// A text with bytes to escape: its plain start is copied whole.
void JsonTextWriter::escaped(std::string_view text) {
    const auto plainEnd = std::find_if_not(text.begin(), text.end(), isPlain);
    const auto plain = static_cast<std::size_t>(plainEnd - text.begin());
    put('"');
    put(text.substr(0, plain));
    if (plain < text.size()) escapeEach(text.substr(plain));
    put('"');
}

void JsonTextWriter::escapeEach(std::string_view text) {
    std::size_t index = 0;
    while (index < text.size()) {
        std::size_t runEnd = index;
        while (runEnd < text.size() && isPlain(text[runEnd])) ++runEnd;
        put(text.substr(index, runEnd - index));
        index = runEnd;
        if (index == text.size()) break;
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte >= 0x80) {
            const std::size_t length = Utf8Validator::characterLength(text.substr(index));
            if (length == 0) throw std::invalid_argument("Text is not valid UTF-8");
            put(text.substr(index, length));
            index += length;
            continue;
        }
        const std::string_view escape = shortEscape(byte);
        if (escape.empty()) {
            const auto escapeText = controlEscape(byte);
            put(std::string_view(escapeText.data(), escapeText.size()));
        } else {
            put(escape);
        }
        ++index;
    }
}

}  // namespace quorbit
