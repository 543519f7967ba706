/*
 * Implements UnicodeText on ICU. Trimming walks the UTF-8 bytes directly. Case mapping and folding
 * go through UTF-16 UnicodeStrings with the root locale or default folding. Comparison and sort
 * keys use a collator that each thread keeps for the current default locale. ASCII-only input
 * takes byte-wise shortcuts in lower-casing, folding and display isolation, which give what the
 * ICU path gives for those characters.
 */
#include "domain/UnicodeText.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

namespace quorbit {
namespace {

bool isWhitespaceOrNewline(UChar32 c) {
    if (c < 0) return false;                                    // an invalid sequence is content, not space
    if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);  // the same answer, without the tables
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85) return true;
    const auto category = u_charType(c);
    return u_isUWhiteSpace(c) || category == U_SPACE_SEPARATOR || category == U_LINE_SEPARATOR ||
           category == U_PARAGRAPH_SEPARATOR;
}

bool isAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLowercased(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

// Collators are costly to open and not thread-safe to share, so each thread keeps one for
// the default locale it was made for.
class CachedCollator {
public:
    icu::Collator* forDefaultLocale() {
        const char* name = icu::Locale::getDefault().getName();
        // The collator is made again when the default locale's name has changed, so a locale
        // switch takes effect at each thread's next call.
        if (!collator_ || localeName_ != name) {
            UErrorCode status = U_ZERO_ERROR;
            collator_.reset(icu::Collator::createInstance(icu::Locale::getDefault(), status));
            // A failed open leaves the pointer null, and callers then fall back to case folding.
            if (U_FAILURE(status)) collator_.reset();
            // SECONDARY strength tells accents apart but not letter case.
            if (collator_) collator_->setStrength(icu::Collator::SECONDARY);
            // The name is recorded even on failure, so a failed locale is not tried again until
            // the default changes.
            localeName_ = name;
        }
        return collator_.get();
    }

private:
    std::unique_ptr<icu::Collator> collator_;
    std::string localeName_;
};

// Clamps a comparison to -1, 0 or 1: sign(-7) is -1.
int sign(int value) { return (value > 0) - (value < 0); }

bool isBidiControl(UChar32 c) {
    // The explicit bidirectional controls: U+202A to U+202E embeddings and overrides, U+2066 to
    // U+2069 isolates, and the LRM, RLM and ALM marks.
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

bool isRightToLeft(UChar32 c) {
    const UCharDirection direction = u_charDirection(c);
    return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

void appendUtf8(std::string& out, UChar32 c) {
    char bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    UBool failed = false;
    // A code point that cannot be encoded sets failed and is dropped rather than written as broken
    // bytes.
    U8_APPEND(bytes, length, U8_MAX_LENGTH, c, failed);
    if (!failed) out.append(bytes, static_cast<std::size_t>(length));
}

icu::Collator* defaultLocaleCollator() {
    thread_local CachedCollator cache;
    return cache.forDefaultLocale();
}

}  // namespace

std::string UnicodeText::trimmed(std::string_view text) { return std::string(trimmedView(text)); }

std::string_view UnicodeText::trimmedView(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t begin = 0;
    // An invalid sequence decodes to a negative value, which counts as content, so trimming stops
    // there and keeps those bytes.
    while (begin < length) {
        int32_t next = begin;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (!isWhitespaceOrNewline(c)) break;
        begin = next;
    }
    int32_t end = length;
    while (end > begin) {
        int32_t previous = end;
        UChar32 c;
        // U8_PREV never steps back past begin, so the two scans cannot overlap; text of only white
        // space leaves begin at its end and gives an empty view.
        U8_PREV(bytes, begin, previous, c);
        if (!isWhitespaceOrNewline(c)) break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

bool UnicodeText::canonicallyEquals(std::string_view a, std::string_view b) {
    // Byte-equal texts skip normalisation; otherwise both sides are put into NFC, and any ICU
    // error makes the answer false.
    if (a == b) return true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::UnicodeString left = U_SUCCESS(status) ? nfc->normalize(fromUtf8(a), status) : icu::UnicodeString();
    const icu::UnicodeString right = U_SUCCESS(status) ? nfc->normalize(fromUtf8(b), status) : icu::UnicodeString();
    return U_SUCCESS(status) && left == right;
}

// ASCII text, the usual case for issuers and tags, needs no trip through UTF-16.
std::string UnicodeText::lowercased(std::string_view text) {
    if (isAscii(text)) {
        std::string lower(text);
        for (char& c : lower) c = asciiLowercased(c);
        return lower;
    }
    // The root locale applies no language-specific rules, such as Turkish dotted and dotless i.
    return toUtf8(fromUtf8(text).toLower(icu::Locale::getRoot()));
}

// Compares while the text is ASCII, whose lower-casing keeps every byte in place; a mismatch
// there decides only when the rest is ASCII too.
bool UnicodeText::lowercasesTo(std::string_view text, std::string_view lowercase) {
    std::size_t at = 0;
    while (at < text.size() && at < lowercase.size() && static_cast<unsigned char>(text[at]) < 0x80 &&
           asciiLowercased(text[at]) == lowercase[at]) {
        ++at;
    }
    // The whole text matched, so the answer is whether the expected text ends there too: "AB"
    // against "abc" is false.
    if (at == text.size()) return at == lowercase.size();
    // An ASCII remainder lower-cases byte for byte, so the byte that stopped the loop is a real
    // mismatch: "ABC" against "abd" stops at 2 and gives false.
    if (isAscii(text.substr(at))) return false;
    // A non-ASCII letter can lower-case to a different number of bytes, so the prefix proves
    // nothing and the full texts are compared.
    return lowercased(text) == lowercase;
}

std::string UnicodeText::uppercased(std::string_view text) {
    return toUtf8(fromUtf8(text).toUpper(icu::Locale::getRoot()));
}

bool UnicodeText::caseInsensitiveEquals(std::string_view a, std::string_view b) {
    return fromUtf8(a).caseCompare(fromUtf8(b), U_FOLD_CASE_DEFAULT) == 0;
}

std::string UnicodeText::caseFolded(std::string_view text) {
    if (isAscii(text)) return lowercased(text);
    return toUtf8(fromUtf8(text).foldCase(U_FOLD_CASE_DEFAULT));
}

void UnicodeText::appendCaseFolded(std::string_view text, std::string& folded) {
    if (isAscii(text)) {
        // Only the appended part is lowered, so whatever folded already held stays as it was.
        const std::size_t start = folded.size();
        folded.append(text);
        std::for_each(folded.begin() + static_cast<std::ptrdiff_t>(start), folded.end(),
                      [](char& c) { c = asciiLowercased(c); });
        return;
    }
    // toUTF8String appends to the string it is given, so folded keeps its earlier content.
    fromUtf8(text).foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(folded);
}

int UnicodeText::localizedCaseInsensitiveCompare(std::string_view a, std::string_view b) {
    icu::Collator* collator = defaultLocaleCollator();
    // Without a collator, the folding comparison is clamped so that callers still get -1, 0 or 1.
    if (!collator) return sign(fromUtf8(a).caseCompare(fromUtf8(b), U_FOLD_CASE_DEFAULT));
    UErrorCode status = U_ZERO_ERROR;
    const auto order = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                             icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    // When ICU reports an error, the raw bytes decide the order.
    return U_FAILURE(status) ? sign(a.compare(b)) : static_cast<int>(order);
}

std::string UnicodeText::collationKey(std::string_view text) {
    icu::Collator* collator = defaultLocaleCollator();
    if (!collator) return caseFolded(text);
    const icu::UnicodeString unicode = fromUtf8(text);
    // The first guess is three bytes per UTF-16 unit plus 16. getSortKey returns the size it
    // needs, so a buffer that is too short is grown to that size and the key is made again.
    std::string key(static_cast<std::size_t>(unicode.length()) * 3 + 16, '\0');
    for (;;) {
        const int32_t size =
            collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
        // Zero means ICU made no key; the folded text then serves, as it does when no collator
        // opened.
        if (size <= 0) return caseFolded(text);
        if (static_cast<std::size_t>(size) <= key.size()) {
            // The returned size counts the terminating zero: a result of 9 leaves 8 key bytes.
            key.resize(static_cast<std::size_t>(size) - 1);  // without ICU's terminating zero
            return key;
        }
        key.resize(static_cast<std::size_t>(size));
    }
}

std::string UnicodeText::collationLocale() { return icu::Locale::getDefault().getName(); }

bool UnicodeText::containsCaseInsensitive(std::string_view haystack, std::string_view needle) {
    // An empty needle lower-cases to empty, which find locates at 0.
    return lowercased(haystack).find(lowercased(needle)) != std::string::npos;
}

// Removing the controls rather than showing them as marks keeps right-to-left names that
// needed none readable, and leaves every character in its stored order under the plain
// bidirectional algorithm, where nothing can pose as something else.
std::string UnicodeText::isolatedForDisplay(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    std::string shown;
    shown.reserve(text.size());
    bool rightToLeft = false;
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t at = 0; at < length;) {
        UChar32 c = 0;
        U8_NEXT(text.data(), at, length, c);
        // Invalid sequences become U+FFFD, so the output is valid UTF-8.
        if (c < 0) c = 0xFFFD;
        if (isBidiControl(c)) continue;
        // A single right-to-left letter anywhere is enough to wrap the whole result.
        rightToLeft = rightToLeft || isRightToLeft(c);
        appendUtf8(shown, c);
    }
    // FSI (U+2068) and PDI (U+2069) isolate the text, so its direction cannot reorder the text
    // around it.
    return rightToLeft ? "\u2068" + shown + "\u2069" : shown;
}

}  // namespace quorbit
