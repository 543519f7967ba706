#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/SecretText.h"
#include "domain/TimePoint.h"

namespace quorbit {

class Uuid;

// Writes JSON straight into a caller's buffer, without building a document first: a backup's
// payload is written once, its secrets land in one buffer the caller can wipe (the buffer is
// wiped whenever it grows), and large Base64 values are copied in runs. Keys are written in the order given. Compact
// without an indent; with one, laid out as the document library prints with that indent.
// `Text` is std::string, or SecretText for a text that holds secrets.
template <typename Text>
class BasicJsonTextWriter {
public:
    // A member's name: a literal, checked while compiling to need no escapes, so that it is written
    // as it stands (a backup of a thousand accounts writes some seventeen thousand).
    class Name {
    public:
        template <std::size_t size>
        consteval Name(const char (&text)[size]) : text_(text, size - 1) {
            for (const char byte : text_) {
                if (byte < 0x20 || byte > 0x7E || byte == '"' || byte == '\\') throw "a name that needs escapes";
            }
        }
        std::string_view text() const { return text_; }

    private:
        std::string_view text_;
    };

    explicit BasicJsonTextWriter(Text& output, int indent = 0);

    BasicJsonTextWriter& beginObject();
    BasicJsonTextWriter& endObject();
    BasicJsonTextWriter& beginArray();
    BasicJsonTextWriter& endArray();
    BasicJsonTextWriter& key(Name name);
    // Throws std::invalid_argument for malformed UTF-8, which no reader would take back.
    BasicJsonTextWriter& string(std::string_view text);
    // Base64 needs no escaping, so the bytes are encoded straight into the output.
    BasicJsonTextWriter& base64String(std::span<const std::uint8_t> bytes);
    // Texts in our own forms, which never need escapes, so their bytes are not looked at.
    BasicJsonTextWriter& date(TimePoint time);  // ISO 8601 in whole seconds with "Z"
    BasicJsonTextWriter& uuid(const Uuid& id);  // upper case, hyphenated
    BasicJsonTextWriter& integer(std::int64_t value);
    BasicJsonTextWriter& boolean(bool value);

private:
    BasicJsonTextWriter& open(char bracket);
    BasicJsonTextWriter& close(char bracket);
    void put(std::string_view text) {
        makeRoom(text.size());
        output_.append(text);
    }
    void put(char character) {
        makeRoom(1);
        output_.push_back(character);
    }
    void makeRoom(std::size_t extra) {
        if (output_.capacity() - output_.size() < extra) grow(extra);
    }
    void grow(std::size_t extra);
    void separate();
    void newline(std::size_t depth);
    void quoted(std::string_view text);
    void escaped(std::string_view text);
    void escapeEach(std::string_view text);

    Text& output_;
    std::size_t indent_;
    std::vector<unsigned char> containerHasMembers_;  // bytes, not bits: it is read at every value
    bool afterKey_ = false;
};

extern template class BasicJsonTextWriter<std::string>;
extern template class BasicJsonTextWriter<SecretText>;
using JsonTextWriter = BasicJsonTextWriter<std::string>;
using SecretJsonTextWriter = BasicJsonTextWriter<SecretText>;

}  // namespace quorbit
