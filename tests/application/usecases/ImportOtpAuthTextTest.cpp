/*
 * Tests ImportOtpAuthText, which splits a text into lines at any line break, skips blank lines,
 * and parses each remaining line as an otpauth URI through OtpAuthURIParser. Every line is checked
 * before anything is written, and a refusal carries its error case and the number of the line it
 * names. Writing puts the secrets first and then saves the list once; if any write fails, the
 * secrets already written are deleted again. plan() and the PendingImport it returns split that
 * write into writeSecrets and storeAll, so a test can make a write fail partway.
 */
#include "application/usecases/ImportOtpAuthText.h"

#include <gtest/gtest.h>

#include "UseCaseFixture.h"
#include "lib/OtpAuthURIParser.h"
#include "support/memory/FreedMemoryWatch.h"
#include "support/memory/WatchedSecret.h"

namespace quorbit::test {
namespace {

using C = QuorbitError::Case;

// Three valid lines: two TOTP lines for Example and one HOTP line for Other with counter 5.
const std::string alice = "otpauth://totp/Example:alice?secret=JBFHX9CSUMMI2IFV";
const std::string bob = "otpauth://totp/Example:bob?secret=KRSXG5CTMVRXEZLU&issuer=Example";
const std::string carol = "otpauth://hotp/Other:carol?secret=GEZDGNBVGY3TQOJQ&counter=5";

struct ImportOtpAuthTextTest : UseCaseFixture {
    OtpAuthURIParser parser;

    std::vector<OtpAccount> import(std::string_view text) {
        return ImportOtpAuthText(repository, secretStore, journal, parser, codec, clock).execute(text);
    }

    static std::vector<std::string> names(const std::vector<OtpAccount>& accounts) {
        std::vector<std::string> result;
        for (const OtpAccount& account : accounts) result.push_back(account.issuer + ":" + account.accountName);
        return result;
    }
};

TEST_F(ImportOtpAuthTextTest, AddsEveryLineInOrderWithBlankLinesAndIndentation) {
    // The text has leading indentation, trailing blanks and empty or blank lines around the URIs.
    const std::vector<OtpAccount> added = import("\n   " + alice + "\n\n\t" + bob + "  \n \n" + carol + "\n");

    const std::vector<std::string> expected{"Example:alice", "Example:bob", "Other:carol"};
    EXPECT_EQ(names(added), expected);
    EXPECT_EQ(repository.accounts(), added);
    // carol is the third line, so its type and counter land in added[2].
    EXPECT_EQ(added[2].type, OtpType::hotp);
    EXPECT_EQ(added[2].hotpCounter, 5);
    for (const OtpAccount& account : added) EXPECT_TRUE(secretStore.contains(account.secretRef));
}

TEST_F(ImportOtpAuthTextTest, SplitsAtEveryKindOfLineBreak) {
    // Each entry is one break sequence; the message reports its byte count when a case fails.
    for (const std::string lineBreak : {"\r\n", "\r", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        repository.setAccounts({});
        EXPECT_EQ(import(alice + lineBreak + bob).size(), 2u) << "break of " << lineBreak.size() << " bytes";
    }
}

// The upper-case scheme is passed to the parser as written, and the import accepts it.
TEST_F(ImportOtpAuthTextTest, PassesACapitalSchemeToTheParserUnchanged) {
    EXPECT_EQ(names(import("OTPAUTH://TOTP/Example:alice?secret=JBFHX9CSUMMI2IFV")),
              (std::vector<std::string>{"Example:alice"}));
}

TEST_F(ImportOtpAuthTextTest, RejectsTheWholeTextBeforeAddingAnything) {
    // The stored account differs from bob only in letter case, which is enough to make bob a
    // duplicate.
    repository.setAccounts({storedAccount("EXAMPLE", "Bob")});
    const struct {
        const char* name;
        std::string text;
        C expected;
    } cases[] = {
        {"empty", "", C::invalidTokenURI},
        {"blank", " \n\t\r\n ", C::invalidTokenURI},
        {"other text line", alice + "\n# my tokens", C::invalidTokenURI},
        {"parser rejects a line", alice + "\notpauth://totp/x?issuer=y", C::invalidTokenURI},
        {"duplicate lines", alice + "\notpauth://totp/%20EXAMPLE%20:Alice?secret=GEZDGNBVGY3TQOJQ",
         C::duplicateAccount},
        {"duplicate of a stored account", alice + "\n" + bob, C::duplicateAccount},
        {"lines equal under full case folding",
         "otpauth://totp/Stra%C3%9Fe:bob?secret=JBFHX9CSUMMI2IFV\notpauth://totp/STRASSE:bob?secret=GEZDGNBVGY3TQOJQ",
         C::duplicateAccount},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorCaseOf([&] { import(c.text); }), c.expected) << c.name;
    }
    // This runs after every case, so no rejected text wrote anything.
    EXPECT_EQ(repository.saveCount(), 0);
    EXPECT_EQ(secretStore.size(), 0u);
}

// A match in the trash does not block a text import, unlike the Google import, which skips it.
TEST_F(ImportOtpAuthTextTest, ImportsAnAccountThatOnlyExistsInTheTrash) {
    OtpAccount trashed = storedAccount("Example", "alice");
    trashed.trashedAt = startTime;
    repository.setAccounts({trashed});
    EXPECT_EQ(import(alice).size(), 1u);
    EXPECT_EQ(repository.accounts().size(), 2u);
}

// Every line is checked before anything is written, so a retry after the fix finds nothing
// half-imported; the error names the line as an editor numbers it. With faults of several
// kinds, the first line that does not parse is named, else the first duplicate (within the
// text or of a stored account), else the first line that makes no account.
TEST_F(ImportOtpAuthTextTest, ALineThatMakesNoAccountStopsTheWholeTextAndIsNamed) {
    repository.setAccounts({storedAccount("Stored", "dave")});
    const std::string unusable = "otpauth://totp/Example:erin?secret=0000";
    const std::string unparsable = "otpauth://totp/x?issuer=y";
    const std::string stored = "otpauth://totp/Stored:dave?secret=JBFHX9CSUMMI2IFV";
    const struct {
        const char* name;
        std::string text;
        C expected;
        std::size_t line;
    } cases[] = {
        {"invalid secret", alice + "\notpauth://totp/Example:bob?secret=0000", C::invalidSecret, 2},
        {"no issuer nor name", alice + "\r\n\r\notpauth://totp/%20?secret=JBFHX9CSUMMI2IFV", C::invalidTokenURI, 3},
        {"parser rejects", "\n" + alice + "\notpauth://totp/x?issuer=y", C::invalidTokenURI, 3},
        {"other text", alice + "\n# mine", C::invalidTokenURI, 2},
        {"repeated line", alice + "\n" + bob + "\n" + alice, C::duplicateAccount, 3},
        {"unparsable after a repeat", alice + "\n" + alice + "\n" + unparsable, C::invalidTokenURI, 3},
        {"unparsable after an unusable line", unusable + "\n" + unparsable, C::invalidTokenURI, 2},
        {"repeat after an unusable line", unusable + "\n" + alice + "\n" + alice, C::duplicateAccount, 3},
        {"stored after an unusable line", unusable + "\n" + stored, C::duplicateAccount, 2},
        {"stored before a repeat", stored + "\n" + alice + "\n" + alice, C::duplicateAccount, 1},
        {"repeat before a stored one", alice + "\n" + alice + "\n" + stored, C::duplicateAccount, 2},
        {"issuer too long", alice + "\notpauth://totp/" + std::string(257, 'i') + ":erin?secret=JBFHX9CSUMMI2IFV",
         C::invalidTokenURI, 2},
        {"two unusable lines", alice + "\n" + unusable + "\notpauth://totp/Other:frank?secret=1", C::invalidSecret, 2},
    };
    for (const auto& c : cases) {
        const QuorbitError error = thrownError([&] { import(c.text); });
        EXPECT_EQ(error.errorCase(), c.expected) << c.name;
        EXPECT_EQ(error.line(), c.line) << c.name;
    }
    EXPECT_EQ(repository.saveCount(), 0);
    EXPECT_EQ(secretStore.size(), 0u);
    // After all these rejections a valid text imports in full, so no rejected run left anything
    // that blocks it.
    EXPECT_EQ(import(alice + "\n" + bob).size(), 2u);
}

// Secrets go first and the list once; whichever write fails, the secrets of the text go again.
TEST_F(ImportOtpAuthTextTest, AFailedWriteLeavesNoSecretBehind) {
    const QuorbitError full = QuorbitError::persistenceFailure("No space left on device");
    // The list save fails after all three secrets were written, and each of them is deleted.
    repository.failSavesWith(full);
    EXPECT_EQ(thrownError([&] { import(alice + "\n" + bob + "\n" + carol); }), full);
    EXPECT_EQ(secretStore.size(), 0u);
    EXPECT_EQ(secretStore.deleteRequests().size(), 3u);

    repository.failSavesWith(std::nullopt);
    // Builds the pending import by hand, so the secrets and the list can be written as separate
    // steps.
    PendingImport pending =
        ImportOtpAuthText(repository, secretStore, journal, parser, codec, clock).plan(alice + "\n" + bob);
    // The callback given to writeSecrets returns true once one secret has been written.
    pending.writeSecrets(secretStore, journal, [&] { return pending.secretsWritten() == 1; });
    secretStore.failSavesWith(QuorbitError::keychainFailure("denied"));
    // With secret saves now failing, storeAll fails; the store ends empty and the list is never
    // saved, so the secret written before is deleted too.
    EXPECT_EQ(errorCaseOf([&] { pending.storeAll(repository, secretStore, journal); }), C::keychainFailure);
    EXPECT_EQ(secretStore.size(), 0u);
    EXPECT_EQ(repository.saveCount(), 0);
}

TEST_F(ImportOtpAuthTextTest, PassesAnUnreadableListOn) {
    repository.failLoadsWith(QuorbitError::persistenceFailure("unreadable"));
    EXPECT_EQ(errorCaseOf([&] { import(alice); }), C::persistenceFailure);
    EXPECT_EQ(secretStore.size(), 0u);
}

// The lines, their URIs' query values and the drafts all hold the secret.
TEST_F(ImportOtpAuthTextTest, TheSecretReachesFreedMemoryOnlyWiped) {
    // Both lines carry the same secret, in different places in their query strings, and the text
    // is held in SecretBytes.
    const SecretBytes text = SecretBytes::fromText(
        "  OTPAUTH://totp/Acme:bob?secret=T45FDRD6EKIAXVTEDCTTYVPBAKGUT5TQ&issuer=Acme\n"
        "otpauth://totp/Acme:carol?issuer=Acme&secret=T45FDRD6EKIAXVTEDCTTYVPBAKGUT5TQ&period=60");
    FreedMemoryWatch watch({watchedSecretBase32});

    // asText lets the import read the SecretBytes as a plain string.
    EXPECT_EQ(import(text.asText()).size(), 2u);

    EXPECT_EQ(watch.blocksHoldingText(), 0u);
}

}  // namespace
}  // namespace quorbit::test
