/*
 * Checks JsonTextWriter, which appends JSON text to a std::string it is given. Strings are escaped
 * exactly as nlohmann::json's dump prints them, and malformed UTF-8 throws std::invalid_argument.
 * The chained calls for objects, arrays, keys and values place the commas and colons, and with an
 * indent argument the line breaks, as dump(indent) does.
 */
#include "format/JsonTextWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace quorbit {
namespace {

// Writes one string value into a fresh output and returns the quoted, escaped text.
std::string writtenString(std::string_view text) {
    std::string output;
    JsonTextWriter(output).string(text);
    return output;
}

// The document library is the reference for every well-formed string.
TEST(JsonTextWriterTest, EscapesStringsAsTheDocumentLibraryPrintsThem) {
    // The sizes given to std::string keep the embedded nul, at which a C string would end.
    const std::vector<std::string> texts{
        "",
        "plain ASCII",
        "quote \" and backslash \\",
        "\b\f\n\r\t",
        std::string("\x01\x1f\x7f", 3),
        std::string("nul \0 inside", 12),
        "Кириллица и emoji \xF0\x9F\x94\x91",
        "/slash stays",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(writtenString(text), nlohmann::json(text).dump()) << text;
    }
}

// Texts are looked through eight bytes at a time, the last eight overlapping: a byte to
// escape, or one of malformed UTF-8, is found wherever it stands in a text of any length.
TEST(JsonTextWriterTest, FindsEveryByteToEscapeWhereverItStands) {
    // Lengths 1 to 20 cover texts shorter than one eight-byte step, exactly one step, and texts
    // whose last step overlaps the step before it.
    for (std::size_t size = 1; size <= 20; ++size) {
        for (std::size_t at = 0; at < size; ++at) {
            // The two-byte sequence is valid UTF-8 and must be copied as it is, not escaped;
            // replacing one byte with it lengthens the text by one.
            for (const std::string special : {"\"", "\\", "\x01", "\x1f", "\n", "\xC3\xA9"}) {
                std::string text(size, 'a');
                text.replace(at, 1, special);
                EXPECT_EQ(writtenString(text), nlohmann::json(text).dump()) << size << ' ' << at;
            }
            std::string malformed(size, 'a');
            // A lone 0xFF byte is never valid UTF-8, so the writer must throw at every position.
            malformed[at] = '\xFF';
            std::string output;
            EXPECT_THROW(JsonTextWriter(output).string(malformed), std::invalid_argument) << size << ' ' << at;
        }
    }
}

TEST(JsonTextWriterTest, RefusesMalformedUtf8) {
    // These are four kinds of malformed text: an invalid byte, a sequence cut at the end, an
    // overlong encoding and an encoded surrogate.
    for (const std::string text : {"a\xFFz", "cut \xD0", "overlong \xC0\xAF", "surrogate \xED\xA0\x80"}) {
        std::string output;
        EXPECT_THROW(JsonTextWriter(output).string(text), std::invalid_argument) << text;
    }
}

TEST(JsonTextWriterTest, SeparatesMembersAndElementsAtEveryDepth) {
    std::string output;
    const std::vector<std::uint8_t> bytes{0x00, 0xFF, 0x10, 0x20};
    // After the first value in a container, each value or nested container takes a comma, and each
    // key is followed by a colon; empty containers print as [] and {}.
    JsonTextWriter(output)
        .beginObject()
        .key("empty")
        .beginArray()
        .endArray()
        .key("list")
        .beginArray()
        .integer(-1)
        .boolean(true)
        .beginObject()
        .key("k")
        .string("v")
        .endObject()
        .endArray()
        .key("blob")
        .base64String(bytes)
        .key("max")
        .integer(INT64_MAX)
        .endObject();
    // INT64_MAX prints in full, and base64String writes the bytes as a padded base64 string.
    EXPECT_EQ(output, R"({"empty":[],"list":[-1,true,{"k":"v"}],"blob":"AP8QIA==","max":9223372036854775807})");
}

TEST(JsonTextWriterTest, IndentsAsTheDocumentLibraryDoes) {
    std::string output;
    // The second constructor argument is the indent width in spaces.
    JsonTextWriter(output, 2)
        .beginArray()
        .beginObject()
        .key("a")
        .beginArray()
        .endArray()
        .key("b")
        .beginObject()
        .endObject()
        .key("c")
        .beginArray()
        .string("x")
        .integer(2)
        .endArray()
        .endObject()
        .beginObject()
        .endObject()
        .endArray();
    const auto reference = nlohmann::json::parse(R"([{"a":[],"b":{},"c":["x",2]},{}])");
    // Empty containers stay on one line as [] and {}, as dump(2) prints them.
    EXPECT_EQ(output, reference.dump(2));
}

}  // namespace
}  // namespace quorbit
