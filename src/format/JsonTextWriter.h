#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/TimePoint.h"

namespace quorbit {

class Uuid;

// Writes JSON straight into a caller's buffer, without building a document first: a backup's
// payload is written once, its secrets land in one buffer the caller can wipe (the buffer is
// wiped whenever it grows), and large Base64 values are copied in runs. Keys are written in the order given. Compact
// without an indent; with one, laid out as the document library prints with that indent.
class JsonTextWriter {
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

    explicit JsonTextWriter(std::string& output, int indent = 0);

    JsonTextWriter& beginObject();
    JsonTextWriter& endObject();
    JsonTextWriter& beginArray();
    JsonTextWriter& endArray();
    JsonTextWriter& key(Name name);
    // Throws std::invalid_argument for malformed UTF-8, which no reader would take back.
    JsonTextWriter& string(std::string_view text);
    // Base64 needs no escaping, so the bytes are encoded straight into the output.
    JsonTextWriter& base64String(std::span<const std::uint8_t> bytes);
    // Texts in our own forms, which never need escapes, so their bytes are not looked at.
    JsonTextWriter& date(TimePoint time);  // ISO 8601 in whole seconds with "Z"
    JsonTextWriter& uuid(const Uuid& id);  // upper case, hyphenated
    JsonTextWriter& integer(std::int64_t value);
    JsonTextWriter& boolean(bool value);

private:
    JsonTextWriter& open(char bracket);
    JsonTextWriter& close(char bracket);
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

    std::string& output_;
    std::size_t indent_;
    std::vector<unsigned char> containerHasMembers_;  // bytes, not bits: it is read at every value
    bool afterKey_ = false;
};

}  // namespace quorbit
