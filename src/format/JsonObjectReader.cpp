/*
 * Reads the members of one JSON object into typed values, failing with errors that name only the
 * key. The constructor copies each member's key view and value into a fixed array of up to 24
 * entries, or into a heap vector for larger objects, and members() returns whichever one is
 * filled. Each getter goes through find. Required getters use member, which throws when the key is
 * absent; optional getters use optionalMember, which treats null as absent. The static *Of helpers
 * do the type checks, so the required and optional forms fail in the same way.
 */
#include "format/JsonObjectReader.h"

#include <algorithm>

#include "domain/Iso8601Date.h"
#include "format/JsonMissingKeyError.h"
#include "format/JsonTypeError.h"

namespace quorbit {
namespace {

// Only keys are quoted into messages, never values, since a value may be a secret.
std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

[[noreturn]] void throwWrongType(std::string_view key, const char* expected) {
    throw JsonTypeError("member " + quoted(key) + " must be " + expected);
}

}  // namespace

JsonObjectReader::JsonObjectReader(const JsonValue& object) {
    if (!object.isObject()) throwUnexpectedType("an object", object);
    // The choice is made once from the object's size: 24 members stay in place and 25 go to
    // spilled_. The exact reserve means emplace_back never reallocates.
    const bool inPlace = object.size() <= membersInPlace;
    if (!inPlace) spilled_.reserve(object.size());
    object.forEachMember([&](std::string_view key, const JsonValue& value) {
        if (inPlace) {
            // count_ cannot pass membersInPlace, because this branch runs only when the size is at
            // most 24.
            inPlace_[count_++] = {key, value};
        } else {
            spilled_.emplace_back(key, value);
        }
    });
}

// Searched from the end, so that a repeated key gives its last value. Keys of one length mostly
// differ in their first letter, which spares comparing the rest.
const JsonValue* JsonObjectReader::find(std::string_view key) const {
    const auto all = members();
    const auto found = std::find_if(all.rbegin(), all.rend(), [&](const Member& member) {
        // The empty-key test guards key[0]; for an empty key the length check alone decides.
        return member.first.size() == key.size() && (key.empty() || member.first[0] == key[0]) && member.first == key;
    });
    // The pointer refers to this reader's own member storage, so it is valid only while the reader
    // lives.
    return found == all.rend() ? nullptr : &found->second;
}

void JsonObjectReader::requireUniqueKeys() const {
    std::vector<std::string_view> keys;
    keys.reserve(members().size());
    for (const Member& member : members()) keys.push_back(member.first);
    // Sorting places equal keys side by side. For example, keys salt, kdf, salt sort to kdf, salt,
    // salt, and adjacent_find stops at the first salt.
    std::ranges::sort(keys);
    if (const auto repeated = std::ranges::adjacent_find(keys); repeated != keys.end()) {
        throw JsonTypeError("member " + quoted(*repeated) + " occurs more than once");
    }
}

// Unlike contains, this is false for a member whose value is null.
bool JsonObjectReader::has(std::string_view key) const { return optionalMember(key).has_value(); }

bool JsonObjectReader::contains(std::string_view key) const { return find(key) != nullptr; }

JsonValue JsonObjectReader::member(std::string_view key) const {
    const JsonValue* found = find(key);
    // A key that is present with a null value is returned here, so the typed read that follows
    // decides whether null is accepted.
    if (found == nullptr) throw JsonMissingKeyError(key);
    return *found;
}

std::optional<JsonValue> JsonObjectReader::optionalMember(std::string_view key) const {
    const JsonValue* found = find(key);
    // Null and absent give the same result, so an optional getter cannot tell them apart.
    if (found == nullptr || found->isNull()) return std::nullopt;
    return *found;
}

std::string_view JsonObjectReader::textOf(std::string_view key, const JsonValue& value) {
    const auto text = value.string();
    // throwWrongType never returns, so the dereference below is reached only when there is a
    // value.
    if (!text) throwWrongType(key, "a string");
    return *text;
}

std::int64_t JsonObjectReader::int64Of(std::string_view key, const JsonValue& value) {
    const auto number = value.integer();
    if (!number) throwWrongType(key, "a signed 64-bit integer");
    return *number;
}

bool JsonObjectReader::booleanOf(std::string_view key, const JsonValue& value) {
    const auto flag = value.boolean();
    if (!flag) throwWrongType(key, "a boolean");
    return *flag;
}

std::vector<std::string> JsonObjectReader::stringListOf(std::string_view key, const JsonValue& value) {
    // One non-string element fails the whole list, and the message names the list's key rather
    // than the element.
    if (!value.isArray()) throwWrongType(key, "an array of strings");
    std::vector<std::string> result;
    result.reserve(value.size());
    value.forEachElement([&](const JsonValue& element) {
        const auto text = element.string();
        if (!text) throwWrongType(key, "an array of strings");
        result.emplace_back(*text);
    });
    return result;
}

// The view points into the parsed document rather than into a copy.
std::string_view JsonObjectReader::text(std::string_view key) const { return textOf(key, member(key)); }

std::string JsonObjectReader::string(std::string_view key) const { return std::string(text(key)); }

SecretBytes JsonObjectReader::secret(std::string_view key) const { return SecretBytes::fromText(text(key)); }

std::optional<std::string> JsonObjectReader::optionalString(std::string_view key) const {
    const auto value = optionalMember(key);
    if (!value) return std::nullopt;
    // Only an absent or null member gives none; a present member of the wrong type still throws.
    return std::string(textOf(key, *value));
}

std::int64_t JsonObjectReader::int64(std::string_view key) const { return int64Of(key, member(key)); }

std::optional<std::int64_t> JsonObjectReader::optionalInt64(std::string_view key) const {
    const auto value = optionalMember(key);
    if (!value) return std::nullopt;
    return int64Of(key, *value);
}

bool JsonObjectReader::boolean(std::string_view key) const { return booleanOf(key, member(key)); }

std::optional<bool> JsonObjectReader::optionalBoolean(std::string_view key) const {
    const auto value = optionalMember(key);
    if (!value) return std::nullopt;
    return booleanOf(key, *value);
}

TimePoint JsonObjectReader::date(std::string_view key) const { return parsed(key, Iso8601Date::parse); }

std::optional<TimePoint> JsonObjectReader::optionalDate(std::string_view key) const {
    return optionalParsed(key, Iso8601Date::parse);
}

Uuid JsonObjectReader::uuid(std::string_view key) const { return parsed(key, Uuid::parse); }

std::optional<Uuid> JsonObjectReader::optionalUuid(std::string_view key) const {
    return optionalParsed(key, Uuid::parse);
}

std::vector<std::string> JsonObjectReader::stringList(std::string_view key) const {
    return stringListOf(key, member(key));
}

std::optional<std::vector<std::string>> JsonObjectReader::optionalStringList(std::string_view key) const {
    const auto value = optionalMember(key);
    if (!value) return std::nullopt;
    return stringListOf(key, *value);
}

JsonObjectReader JsonObjectReader::object(std::string_view key) const {
    const JsonValue value = member(key);
    // This check is made here so that the failure names the key; the constructor's own check would
    // report only the types.
    if (!value.isObject()) throwWrongType(key, "an object");
    return JsonObjectReader(value);
}

void JsonObjectReader::throwInvalidValue(std::string_view key) const {
    throw JsonTypeError("member " + quoted(key) + " has an unrecognised value");
}

}  // namespace quorbit
