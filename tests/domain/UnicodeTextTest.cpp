/*
 * Checks UnicodeText's functions on UTF-8 std::string. They cover trimming of the Unicode
 * white-space class, and display text that loses its bidirectional controls and gets its
 * right-to-left text wrapped in isolates. They also cover full, locale-independent case mapping
 * and folding, locale-aware comparison, and tolerance of invalid UTF-8. Tests whose answer depends
 * on the locale set it themselves through DefaultLocaleGuard.
 */
#include "domain/UnicodeText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DefaultLocaleGuard.h"

namespace quorbit {
namespace {

struct TrimCase {
    std::string input;
    std::string expected;
};

class UnicodeTextTrimmed : public testing::TestWithParam<TrimCase> {};

TEST_P(UnicodeTextTrimmed, StripsOnlyTheWhitespaceAndNewlineClassAtBothEnds) {
    // Only the two ends are trimmed, so inner runs such as the two spaces in "a  b" stay.
    EXPECT_EQ(UnicodeText::trimmed(GetParam().input), GetParam().expected);
}

// The cases mix ASCII control white space, Unicode spaces beyond ASCII and a Cyrillic word, so
// multi-byte letters next to trimmed bytes must come out whole.
INSTANTIATE_TEST_SUITE_P(Cases, UnicodeTextTrimmed,
                         testing::Values(TrimCase{"", ""}, TrimCase{"   ", ""}, TrimCase{" Work ", "Work"},
                                         TrimCase{"\t\n\v\f\rWork\r\n", "Work"}, TrimCase{"a  b", "a  b"},
                                         TrimCase{"\u0085\u00A0\u2003Work\u2028\u2029\u3000",
                                                  "Work"},  // NEL, NBSP, em space, separators
                                         TrimCase{"\u200BWork\uFEFF", "\u200BWork\uFEFF"},  // format characters stay
                                         TrimCase{" Работа\n", "Работа"}));

struct DisplayCase {
    const char* name;
    std::string input;
    std::string shown;
};

// Right-to-left override, embeddings, isolates and marks go; right-to-left letters keep their
// order and get isolated; everything else is left as it is.
TEST(UnicodeTextDisplay, BidirectionalControlsAreRemovedAndRightToLeftTextIsIsolated) {
    // In the Arabic case the override goes and the rest, including " 1", sits inside one pair from
    // U+2068 to U+2069. The invalid case shows a stray byte replaced by U+FFFD rather than kept.
    const DisplayCase cases[] = {
        {"plain", "GitHub", "GitHub"},
        {"empty", "", ""},
        {"override", "Bank\u202Egnp.exe", "Bankgnp.exe"},
        {"every control", "\u202Aa\u202Bb\u202Cc\u202Dd\u202Ee\u2066f\u2067g\u2068h\u2069i\u200Ej\u200Fk\u061Cl",
         "abcdefghijkl"},
        {"only controls", "\u202E\u2067\u200F", ""},
        {"cyrillic", "Работа", "Работа"},
        {"hebrew", "\u05D1\u05E0\u05E7", "\u2068\u05D1\u05E0\u05E7\u2069"},
        {"arabic with an override", "\u202E\u0628\u0646\u0643 1", "\u2068\u0628\u0646\u0643 1\u2069"},
        {"other format characters stay", "a\u200Bb\u200Dc", "a\u200Bb\u200Dc"},
        {"invalid",
         "a\xFF"
         "b",
         "a\uFFFDb"},
    };
    for (const DisplayCase& c : cases) {
        // The case name is streamed so that a failure tells which row broke.
        EXPECT_EQ(UnicodeText::isolatedForDisplay(c.input), c.shown) << c.name;
    }
}

TEST(UnicodeTextRobustness, InvalidUtf8IsKeptAndNeverCrashes) {
    // Trimming removes only the outer spaces and keeps the invalid bytes as they are, unlike
    // display text, which replaces them.
    const std::string invalid = " \xC3\x28 \xFF ";
    EXPECT_EQ(UnicodeText::trimmed(invalid), "\xC3\x28 \xFF");
    // A sequence cut off at the end is neither dropped nor completed.
    EXPECT_EQ(UnicodeText::trimmed("\xE2\x80"), "\xE2\x80");  // truncated sequence
    // On invalid input, case mapping still returns text, and the comparisons return "unequal"
    // rather than failing.
    EXPECT_FALSE(UnicodeText::lowercased(invalid).empty());
    EXPECT_FALSE(UnicodeText::caseInsensitiveEquals(invalid, "x"));
    EXPECT_NE(UnicodeText::localizedCaseInsensitiveCompare(invalid, "x"), 0);
}

TEST(UnicodeTextCaseMapping, UsesTheFullLocaleIndependentMappings) {
    EXPECT_EQ(UnicodeText::lowercased("GitHub ÄÖÜ РАБОТА"), "github äöü работа");
    // This is a full mapping: ß upper-cases to two letters, so the result is longer than the
    // input.
    EXPECT_EQ(UnicodeText::uppercased("straße"), "STRASSE");
    EXPECT_EQ(UnicodeText::lowercased("I"), "i");  // no Turkish dotless i, whatever the locale
    // With Turkish as the default locale the results must not change, which shows that the mapping
    // ignores the locale.
    test::DefaultLocaleGuard turkish("tr_TR");
    EXPECT_EQ(UnicodeText::lowercased("I"), "i");
    EXPECT_EQ(UnicodeText::uppercased("i"), "I");
}

// The comparison made without the lower-cased text answers as comparing it would.
TEST(UnicodeTextCaseMapping, LowercasesToComparesTheLowercasedText) {
    // Only the first argument is lower-cased and then compared with the second, so "secret"
    // against "SECRET" is false.
    EXPECT_TRUE(UnicodeText::lowercasesTo("SeCrEt", "secret"));
    EXPECT_TRUE(UnicodeText::lowercasesTo("", ""));
    EXPECT_FALSE(UnicodeText::lowercasesTo("secret", "SECRET"));
    // A length difference in either direction answers false.
    EXPECT_FALSE(UnicodeText::lowercasesTo("SECRETS", "secret"));
    EXPECT_FALSE(UnicodeText::lowercasesTo("SECRE", "secret"));
    EXPECT_TRUE(UnicodeText::lowercasesTo("\u212Aey", "key"));  // the Kelvin sign lower-cases to an ASCII k
    EXPECT_TRUE(UnicodeText::lowercasesTo("ÄÖÜ", "äöü"));
}

TEST(UnicodeTextComparison, CaseInsensitiveEqualityIgnoresCaseOnly) {
    EXPECT_TRUE(UnicodeText::caseInsensitiveEquals("GitHub", "GITHUB"));
    EXPECT_TRUE(UnicodeText::caseInsensitiveEquals("Работа", "рАБОТА"));
    EXPECT_TRUE(UnicodeText::caseInsensitiveEquals("Straße", "STRASSE"));
    // Accents count, so é and e differ.
    EXPECT_FALSE(UnicodeText::caseInsensitiveEquals("café", "cafe"));
    EXPECT_FALSE(UnicodeText::caseInsensitiveEquals("a ", "a"));
}

// The folded text is the key form of caseInsensitiveEquals, so sets and maps agree with it.
TEST(UnicodeTextComparison, CaseFoldedTextsAreEqualExactlyWhenTheTextsAreCaseInsensitivelyEqual) {
    // These pairs are ones where folding and lower-casing could disagree: a ligature, final and
    // plain sigma, a titlecase letter and dotted capital I. For each pair, the two answers must
    // agree, whatever they are.
    const std::vector<std::pair<std::string, std::string>> pairs{
        {"GitHub", "GITHUB"}, {"Straße", "STRASSE"}, {"ﬁle", "FILE"}, {"ΟΔΟΣ", "οδος"}, {"ς", "σ"},
        {"Работа", "рАБОТА"}, {"café", "cafe"},      {"ǅ", "ǆ"},      {"a ", "a"},      {"İ", "i"}};
    for (const auto& [a, b] : pairs) {
        EXPECT_EQ(UnicodeText::caseFolded(a) == UnicodeText::caseFolded(b), UnicodeText::caseInsensitiveEquals(a, b))
            << a << " / " << b;
    }
    EXPECT_EQ(UnicodeText::caseFolded("Straße"), "strasse");
    std::string folded = "key:";
    // The folded text is appended after what the string already holds, so the "key:" prefix stays
    // and consecutive calls concatenate.
    UnicodeText::appendCaseFolded("Straße", folded);
    UnicodeText::appendCaseFolded("GitHub", folded);
    EXPECT_EQ(folded, "key:strassegithub");
}

TEST(UnicodeTextComparison, LocalizedCompareIgnoresCaseButNotAccents) {
    // The locale is set to en_US so that the result does not depend on the machine's locale.
    test::DefaultLocaleGuard english("en_US");
    EXPECT_EQ(UnicodeText::localizedCaseInsensitiveCompare("alpha", "ALPHA"), 0);
    EXPECT_LT(UnicodeText::localizedCaseInsensitiveCompare("Alpha", "beta"), 0);
    EXPECT_GT(UnicodeText::localizedCaseInsensitiveCompare("beta", "Alpha"), 0);
    EXPECT_NE(UnicodeText::localizedCaseInsensitiveCompare("cote", "côte"), 0);
}

TEST(UnicodeTextComparison, LocalizedCompareFollowsTheCurrentLocale) {
    {
        test::DefaultLocaleGuard english("en_US");
        // Whether Latin sorts before Cyrillic depends on the locale: before under English, after
        // under Russian.
        EXPECT_LT(UnicodeText::localizedCaseInsensitiveCompare("Work", "работа"), 0);
    }
    {
        test::DefaultLocaleGuard russian("ru_RU");
        EXPECT_GT(UnicodeText::localizedCaseInsensitiveCompare("Work", "работа"), 0);
        // Case is ignored across the comparison, so lower-case архив comes before upper-case БАНК.
        EXPECT_LT(UnicodeText::localizedCaseInsensitiveCompare("архив", "БАНК"), 0);
    }
    {
        test::DefaultLocaleGuard swedish("sv_SE");  // "ö" sorts after "z" in Swedish only
        EXPECT_GT(UnicodeText::localizedCaseInsensitiveCompare("Ödla", "zebra"), 0);
    }
    test::DefaultLocaleGuard german("de_DE");
    EXPECT_LT(UnicodeText::localizedCaseInsensitiveCompare("Ödla", "zebra"), 0);
}

TEST(UnicodeTextContainment, LowerCasesBothSides) {
    EXPECT_TRUE(UnicodeText::containsCaseInsensitive("GitHub Enterprise", "HUB ent"));
    EXPECT_TRUE(UnicodeText::containsCaseInsensitive("Почта Яндекс", "ЯНДЕКС"));
    // An empty needle is contained in any text.
    EXPECT_TRUE(UnicodeText::containsCaseInsensitive("anything", ""));
    EXPECT_FALSE(UnicodeText::containsCaseInsensitive("GitHub", "gitlab"));
    // Accents are not folded away, so café is not found in cafe.
    EXPECT_FALSE(UnicodeText::containsCaseInsensitive("cafe", "café"));
}

}  // namespace
}  // namespace quorbit
