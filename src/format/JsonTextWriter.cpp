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

std::array<char, 6> controlEscape(unsigned char byte) {
    constexpr std::string_view hexDigits = "0123456789abcdef";
    return {'\\', 'u', '0', '0', hexDigits[byte >> 4], hexDigits[byte & 0x0F]};
}

}  // namespace

template <typename Text>
BasicJsonTextWriter<Text>::BasicJsonTextWriter(Text& output, int indent)
    : output_(output), indent_(indent > 0 ? static_cast<std::size_t>(indent) : 0) {}

template <typename Text>
BasicJsonTextWriter<Text>& BasicJsonTextWriter<Text>::beginObject() {
    return open('{');
}
template <typename Text>
BasicJsonTextWriter<Text>& BasicJsonTextWriter<Text>::endObject() {
    return close('}');
}
template <typename Text>
BasicJsonTextWriter<Text>& BasicJsonTextWriter<Text>::beginArray() {
    return open('[');
}
template <typename Text>
BasicJsonTextWriter<Text>& BasicJsonTextWriter<Text>::endArray() {
    return close(']');
}

template <typename Text>
BasicJsonTextWriter<Text>& BasicJsonTextWriter<Text>::open(char bracket) {
    separate();
    put(bracket);
    containerHasMembers_.push_back(false);
    return *this;
}

template <typename Text>
BasicJsonTextWriter<Text>& BasicJsonTextWriter<Text>::close(char bracket) {
    const bool hadMembers = containerHasMembers_.back();
    containerHasMembers_.pop_back();
    if (hadMembers) newline(containerHasMembers_.size());
    put(bracket);
    return *this;
}

template <typename Text>
BasicJsonTextWriter<Text>& BasicJsonTextWriter<Text>::key(Name name) {
    const std::string_view colon = indent_ > 0 ? "\": " : "\":";
    separate();
    makeRoom(name.text().size() + 1 + colon.size());
    output_.push_back('"');
    output_.append(name.text());
    output_.append(colon);
    afterKey_ = true;
    return *this;
}

template <typename Text>
BasicJsonTextWriter<Text>& BasicJsonTextWriter<Text>::string(std::string_view text) {
    separate();
    escaped(text);
    return *this;
}

template <typename Text>
BasicJsonTextWriter<Text>& BasicJsonTextWriter<Text>::base64String(std::span<const std::uint8_t> bytes) {
    separate();
    put('"');
    const std::size_t at = output_.size();
    makeRoom(Base64Codec::encodedSize(bytes.size()));
    output_.resize(at + Base64Codec::encodedSize(bytes.size()));
    Base64Codec::encode(bytes, output_.data() + at);
    put('"');
    return *this;
}

template <typename Text>
BasicJsonTextWriter<Text>& BasicJsonTextWriter<Text>::date(TimePoint time) {
    std::array<char, Iso8601Date::formattedSize> text{};
    Iso8601Date::format(time, text.data());
    separate();
    quoted({text.data(), text.size()});
    return *this;
}

template <typename Text>
BasicJsonTextWriter<Text>& BasicJsonTextWriter<Text>::uuid(const Uuid& id) {
    std::array<char, Uuid::textSize> text{};
    id.toString(text.data());
    separate();
    quoted({text.data(), text.size()});
    return *this;
}

template <typename Text>
BasicJsonTextWriter<Text>& BasicJsonTextWriter<Text>::integer(std::int64_t value) {
    separate();
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    put(std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())));
    return *this;
}

template <typename Text>
BasicJsonTextWriter<Text>& BasicJsonTextWriter<Text>::boolean(bool value) {
    separate();
    put(value ? "true" : "false");
    return *this;
}

// A value right after its key needs no comma; any other member or element after the first does.
template <typename Text>
void BasicJsonTextWriter<Text>::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (containerHasMembers_.empty()) return;
    if (containerHasMembers_.back()) put(',');
    containerHasMembers_.back() = true;
    newline(containerHasMembers_.size());
}

template <typename Text>
void BasicJsonTextWriter<Text>::newline(std::size_t depth) {
    if (indent_ == 0) return;
    put('\n');
    makeRoom(depth * indent_);
    output_.append(depth * indent_, ' ');
}

// The text may hold secrets, so a full buffer is copied into a larger one and wiped, never
// handed back to the allocator as it is.
template <typename Text>
void BasicJsonTextWriter<Text>::grow(std::size_t extra) {
    Text larger;
    larger.reserve(std::max(output_.size() + extra, output_.capacity() * 2));
    larger.append(output_);
    OPENSSL_cleanse(output_.data(), output_.capacity());
    output_.swap(larger);
}

// A text that needs no escaping, copied whole after one check for room.
template <typename Text>
void BasicJsonTextWriter<Text>::quoted(std::string_view text) {
    makeRoom(text.size() + 2);
    output_.push_back('"');
    output_.append(text);
    output_.push_back('"');
}

// Most texts need no escaping at all.
template <typename Text>
void BasicJsonTextWriter<Text>::escaped(std::string_view text) {
    if (allPlain(text)) {
        quoted(text);
        return;
    }
    const auto plainEnd = std::find_if_not(text.begin(), text.end(), isPlain);
    const auto plain = static_cast<std::size_t>(plainEnd - text.begin());
    makeRoom(plain + 2);
    output_.push_back('"');
    output_.append(text.data(), plain);
    if (plain < text.size()) escapeEach(text.substr(plain));
    put('"');
}

template <typename Text>
void BasicJsonTextWriter<Text>::escapeEach(std::string_view text) {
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

template class BasicJsonTextWriter<std::string>;
template class BasicJsonTextWriter<SecretText>;

}  // namespace quorbit
