#pragma once

#include <array>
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
// The text reaches the buffer at each closing bracket and after a value outside any container;
// until then it is gathered in the writer, which wipes it when it goes.
class JsonTextWriter {
public:
    // A member's name: a literal, checked while compiling to need no escapes and to be short, so
    // that it is written as it stands (a backup of a thousand accounts writes some seventeen thousand).
    class Name {
    public:
        static constexpr std::size_t maxSize = 64;

        template <std::size_t size>
        consteval Name(const char (&text)[size]) : text_(text, size - 1) {
            if (text_.size() > maxSize) throw "a name too long";
            for (const char byte : text_) {
                if (byte < 0x20 || byte > 0x7E || byte == '"' || byte == '\\') throw "a name that needs escapes";
            }
        }
        std::string_view text() const { return text_; }

    private:
        std::string_view text_;
    };

    explicit JsonTextWriter(std::string& output, int indent = 0);
    ~JsonTextWriter();
    JsonTextWriter(const JsonTextWriter&) = delete;
    JsonTextWriter& operator=(const JsonTextWriter&) = delete;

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

    // The bytes written so far, those still gathered included.
    std::size_t size() const { return output_.size() + gatheredSize_; }

private:
    JsonTextWriter& open(char bracket);
    JsonTextWriter& close(char bracket);
    static constexpr std::size_t gatheredCapacity = 512;

    void put(std::string_view text);
    void put(char character);
    char* startToken(std::size_t size);
    void endToken(const char* end);
    void endValue();
    void flush();
    void makeRoom(std::size_t extra) {
        if (output_.capacity() - output_.size() < extra) grow(extra);
    }
    void grow(std::size_t extra);
    void separate();
    bool commaDue();
    void newline(std::size_t depth);
    void escaped(std::string_view text);
    void escapeEach(std::string_view text);

    std::string& output_;
    std::size_t indent_;
    std::vector<unsigned char> containerHasMembers_;  // bytes, not bits: it is read at every value
    bool afterKey_ = false;
    // Text on its way to the output: appended to the string a part at a time, every part costs
    // a call and makes the string's address and size be read again.
    std::array<char, gatheredCapacity> gathered_;
    std::size_t gatheredSize_ = 0;
};

}  // namespace quorbit
