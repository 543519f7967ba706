#include "format/JsonReader.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>

#include "format/JsonNestingScan.h"
#include "format/JsonSyntaxError.h"
#include "format/JsonTypeError.h"

namespace quorbit {
namespace {

[[noreturn]] void failParsing(std::size_t byte, const std::string& reason) { throw JsonSyntaxError(byte, reason); }

void failWhenTooDeep(std::string_view text) {
    if (const auto tooDeep = JsonNestingScan::firstTooDeep(text, JsonReader::maxDepth)) {
        failParsing(*tooDeep, "nested deeper than 32 levels");
    }
}

// Reads the text only to learn where it stops being JSON: simdjson does not say.
class FaultFinder final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::size_t fault = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        fault = position;
        return false;
    }
};

// The byte (counted from 1) where the text stops being JSON; 0 when the other reader finds none.
std::size_t faultOf(std::string_view text) {
    FaultFinder finder;
    nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
    return finder.fault;
}

// Strings are written to the buffer one after another, each as a 32-bit length, its bytes and
// a NUL, and named on the tape by where they start. Numbers take a second tape word.
std::size_t usedStringBytes(const simdjson::dom::document& document) {
    const std::uint64_t* tape = document.tape.get();
    const std::uint64_t end = tape[0] & simdjson::internal::JSON_VALUE_MASK;
    std::size_t used = 0;
    for (std::uint64_t index = 1; index < end; ++index) {
        const auto type = static_cast<char>(tape[index] >> 56);
        if (type == 'l' || type == 'u' || type == 'd') {
            ++index;
        } else if (type == '"') {
            const std::size_t at = tape[index] & simdjson::internal::JSON_VALUE_MASK;
            std::uint32_t length = 0;
            std::memcpy(&length, document.string_buf.get() + at, sizeof length);
            used = std::max(used, at + sizeof length + length + 1);
        }
    }
    return used;
}

JsonValue rootOf(const simdjson::simdjson_result<simdjson::dom::element>& result, std::string_view text) {
    if (result.error() == simdjson::MEMALLOC) throw std::bad_alloc();
    // simdjson's own messages describe the fault without quoting the text.
    if (result.error() != simdjson::SUCCESS) failParsing(faultOf(text), simdjson::error_message(result.error()));
    return JsonValue(result.value_unsafe());
}

}  // namespace

JsonReader::JsonReader() { releaseIndex(); }

void JsonReader::releaseIndex() {
    if (parser_.allocate(simdjson::SIMDJSON_PADDING, maxDepth) != simdjson::SUCCESS) {
        throw std::bad_alloc();
    }
}

JsonValue JsonReader::read(std::string_view text) {
    // An empty view may have no storage at all, which the parser must not be handed.
    if (text.empty()) failParsing(0, simdjson::error_message(simdjson::EMPTY));
    failWhenTooDeep(text);
    return rootOf(parser_.parse(text.data(), text.size()), text);
}

// The parser copies the text only when its string has too little room to spare.
JsonValue JsonReader::readInPlace(const std::string& text) {
    failWhenTooDeep(text);
    return rootOf(parser_.parse(text), text);
}

JsonValue JsonReader::readInPlace(const std::vector<std::uint8_t>& bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.empty()) failParsing(0, simdjson::error_message(simdjson::EMPTY));
    failWhenTooDeep(text);
    return rootOf(parser_.parse(bytes.data(), bytes.size(), bytes.capacity() - bytes.size() < padding), text);
}

// The parser reads the padded copy in place instead of copying it into a buffer of its own.
SecretBytes JsonReader::paddedCopy(std::string_view text) {
    SecretBytes padded(text.size() + padding);
    std::copy(text.begin(), text.end(), padded.data());
    return padded;
}

JsonValue JsonReader::readPadded(simdjson::dom::document& document, std::span<const std::uint8_t> padded,
                                 std::size_t size) {
    if (padded.size() < size + padding) throw std::invalid_argument("The text has no room after it for the parser");
    const std::string_view text(reinterpret_cast<const char*>(padded.data()), size);
    failWhenTooDeep(text);
    return rootOf(parser_.parse_into_document(document, padded.data(), size, false), text);
}

// The document keeps every string of the text, unescaped, in its string buffer; its size
// follows simdjson's own rule for a document of that capacity. Wiping the buffer whole would
// bring in every page of it, most never touched: a large text's strings fill a fraction.
JsonReader::DocumentWipe::~DocumentWipe() {
    if (!document.string_buf || document.capacity() == 0) return;
    const std::size_t stringCapacity = SIMDJSON_ROUNDUP_N(5 * document.capacity() / 3 + simdjson::SIMDJSON_PADDING, 64);
    OPENSSL_cleanse(document.string_buf.get(), parsed ? usedStringBytes(document) : stringCapacity);
}

void throwUnexpectedType(const char* expected, const JsonValue& found) {
    throw JsonTypeError(std::string("expected ") + expected + ", found " + found.typeName());
}

void readJson(const JsonValue& json, std::string& value) {
    const auto text = json.string();
    if (!text) throwUnexpectedType("a string", json);
    value = *text;
}

}  // namespace quorbit
