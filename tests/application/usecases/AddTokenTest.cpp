/*
 * Tests AddToken, which checks a TokenDraft, writes its secret to the secret store under a new
 * reference, names that reference in the journal, and appends the account to the repository's
 * list. Each test builds a draft with draft(), runs it through the fixture's add() over the shared
 * fakes from UseCaseFixture, and then inspects the fake repository, secret store and journal. The
 * tests cover trimming and tag handling, the order of writes, which error case wins when a draft
 * is bad in several ways, and the duplicate rules. They also cover what each failing port leaves
 * behind: a failed load, secret save or journal record writes nothing, and a failed list save
 * takes the secret back. If that take-back is refused, the secret stays named in the journal.
 */
#include "application/usecases/AddToken.h"

#include <gtest/gtest.h>

#include <ostream>

#include "UseCaseFixture.h"
#include "application/text/AppLocalizer.h"

namespace quorbit::test {
namespace {

// A Base32 text the codec accepts; the first test compares the stored bytes with codec.decode of
// this same text.
constexpr const char* validSecret = "JBFHX9CSUMMI2IFV";

// Every other field keeps TokenDraft's defaults, so each test sets only the fields it checks.
TokenDraft draft(std::string issuer, std::string accountName) {
    TokenDraft result;
    result.issuer = std::move(issuer);
    result.accountName = std::move(accountName);
    result.secretBase32 = SecretBytes::fromText(validSecret);
    return result;
}

struct AddTokenTest : UseCaseFixture {
    // A fresh AddToken is built for every call, so one add affects the next only through the fakes
    // it wrote to.
    OtpAccount add(const TokenDraft& tokenDraft) {
        return AddToken(repository, secretStore, journal, codec, clock).execute(tokenDraft);
    }

    // Covers the list and the secret store only; the journal tests check the journal themselves.
    void expectNothingWritten() {
        EXPECT_EQ(repository.saveCount(), 0);
        EXPECT_EQ(secretStore.size(), 0u);
    }
};

TEST_F(AddTokenTest, StoresTrimmedAccountAtTheEndAndItsSecretUnderAFreshReference) {
    const OtpAccount existing = storedAccount("Other", "bob");
    repository.setAccounts({existing});
    TokenDraft tokenDraft = draft("  Example \n", "\talice ");
    tokenDraft.type = OtpType::hotp;
    tokenDraft.algorithm = OtpAlgorithm::sha512;
    tokenDraft.digits = 8;
    tokenDraft.hotpCounter = 7;
    tokenDraft.tags = {" work", "Work", "", "home"};

    const OtpAccount added = add(tokenDraft);

    EXPECT_EQ(added.issuer, "Example");
    EXPECT_EQ(added.accountName, "alice");
    EXPECT_EQ(added.type, OtpType::hotp);
    EXPECT_EQ(added.algorithm, OtpAlgorithm::sha512);
    EXPECT_EQ(added.digits, 8);
    EXPECT_EQ(added.hotpCounter, 7);
    EXPECT_EQ(added.tags, (std::vector<std::string>{"home", "work"}));
    // Both timestamps come from the fake clock's start time, because nothing advances the clock
    // during the add.
    EXPECT_EQ(added.createdAt, startTime);
    EXPECT_EQ(added.updatedAt, startTime);
    EXPECT_FALSE(added.isFavorite);
    EXPECT_FALSE(added.lastUsedAt);
    EXPECT_FALSE(added.trashedAt);
    // The secret reference is its own fresh UUID, not the account id reused.
    EXPECT_NE(added.secretRef.rawValue, added.id.toString());
    EXPECT_TRUE(Uuid::parse(added.secretRef.rawValue));
    // Parsing the reference and printing it again must give the same text, so the reference is
    // already stored in the form toString writes.
    EXPECT_EQ(added.secretRef.rawValue, Uuid::parse(added.secretRef.rawValue)->toString()) << "upper case";

    // The new account goes after the existing one, and the existing account is left unchanged.
    EXPECT_EQ(repository.accounts(), (std::vector<OtpAccount>{existing, added}));
    EXPECT_EQ(secretStore.secret(added.secretRef), codec.decode(validSecret));
}

// The observer runs inside the repository save, so it sees the secret store as it is at the moment
// the list is written.
TEST_F(AddTokenTest, WritesTheSecretBeforeTheListThatRefersToIt) {
    bool secretPresentAtSave = false;
    repository.observeSaves([&](const std::vector<OtpAccount>& accounts) {
        // accounts.back() is the account being added, because adds append to the end of the list.
        secretPresentAtSave = secretStore.contains(accounts.back().secretRef);
    });
    add(draft("Example", "alice"));
    EXPECT_TRUE(secretPresentAtSave);
}

// One rejection case: a name for the test, a change that spoils a valid draft, and the error case
// that change must raise.
struct RejectedDraft {
    const char* name;
    std::function<void(TokenDraft&)> change;
    QuorbitError::Case expected;
    // Makes gtest print the case name instead of the struct's raw bytes when it reports a
    // parameter.
    friend void PrintTo(const RejectedDraft& draft, std::ostream* out) { *out << draft.name; }
};

class AddTokenRejectsTest : public AddTokenTest, public ::testing::WithParamInterface<RejectedDraft> {};

// Every rejected draft must throw its case and leave both the list and the secret store untouched.
TEST_P(AddTokenRejectsTest, WithoutWritingAnything) {
    TokenDraft tokenDraft = draft("Example", "alice");
    GetParam().change(tokenDraft);
    EXPECT_EQ(errorCaseOf([&] { add(tokenDraft); }), GetParam().expected);
    expectNothingWritten();
}

using C = QuorbitError::Case;
// The digit, period and counter cases all report invalidSecret. Blank names report
// invalidTokenURI. Digit counts of 6 and 8 are accepted elsewhere, but 5 and 9 are refused here.
INSTANTIATE_TEST_SUITE_P(
    Drafts, AddTokenRejectsTest,
    ::testing::Values(RejectedDraft{"NotBase32", [](TokenDraft& d) { d.secretBase32 = SecretBytes::fromText("JBSW1"); },
                                    C::invalidSecret},
                      RejectedDraft{"SecretOfSkippedCharactersOnly",
                                    [](TokenDraft& d) { d.secretBase32 = SecretBytes::fromText(" -= "); },
                                    C::invalidSecret},
                      RejectedDraft{"FiveDigits", [](TokenDraft& d) { d.digits = 5; }, C::invalidSecret},
                      RejectedDraft{"NineDigits", [](TokenDraft& d) { d.digits = 9; }, C::invalidSecret},
                      RejectedDraft{"TotpPeriodZero", [](TokenDraft& d) { d.period = 0; }, C::invalidSecret},
                      RejectedDraft{"NegativeHotpCounter",
                                    [](TokenDraft& d) {
                                        // The counter is made negative on an HOTP draft.
                                        d.type = OtpType::hotp;
                                        d.hotpCounter = -1;
                                    },
                                    C::invalidSecret},
                      RejectedDraft{"BlankNames",
                                    [](TokenDraft& d) {
                                        d.issuer = "  ";
                                        d.accountName = "\n";
                                    },
                                    C::invalidTokenURI},
                      RejectedDraft{"BadSecretIsReportedBeforeBlankNames",
                                    [](TokenDraft& d) {
                                        // Both names are blank and the secret is bad, yet
                                        // invalidSecret is expected, so the secret is checked
                                        // before the names.
                                        d.issuer = d.accountName = " ";
                                        d.secretBase32 = SecretBytes::fromText("0000");
                                    },
                                    C::invalidSecret}),
    [](const auto& test) { return std::string(test.param.name); });

// The form, a scanned link and a migration entry all add through here.
TEST_F(AddTokenTest, RefusesANameOrTagTooLongNamingTheFieldWithoutWritingAnything) {
    const std::string tooLong(257, 'x');
    const struct {
        const char* name;
        std::function<void(TokenDraft&)> change;
        std::string message;
    } cases[] = {
        {"issuer", [&](TokenDraft& d) { d.issuer = tooLong; }, "The issuer is longer than 256 characters."},
        {"account name", [&](TokenDraft& d) { d.accountName = tooLong; },
         "The account name is longer than 256 characters."},
        {"tag",
         [&](TokenDraft& d) {
             d.tags = {"work", tooLong};
         },
         "A tag is longer than 256 characters."},
        {"before a bad secret",
         [&](TokenDraft& d) {
             d.issuer = tooLong;
             d.secretBase32 = SecretBytes::fromText("0000");
         },
         "The issuer is longer than 256 characters."},
    };
    // The check goes through the English localizer so that the message naming the field is
    // compared, not only the error case.
    const AppLocalizer english(AppLanguage::english);
    for (const auto& c : cases) {
        TokenDraft tokenDraft = draft("Example", "alice");
        c.change(tokenDraft);
        EXPECT_EQ(english.errorDescription(thrownError([&] { add(tokenDraft); })), c.message) << c.name;
        // prepare, the entry used when preparing an import, must refuse with the same message.
        EXPECT_EQ(english.errorDescription(thrownError(
                      [&] { AddToken(repository, secretStore, journal, codec, clock).prepare(tokenDraft, "key"); })),
                  c.message)
            << c.name << ", prepared for an import";
    }
    // This runs after every case, including the prepare calls, so a refused prepare has written
    // nothing either.
    expectNothingWritten();
    // A draft with every name and its tag at exactly 256 characters.
    TokenDraft longest = draft(std::string(256, 'i'), std::string(256, 'n'));
    longest.tags = {std::string(256, 't')};
    EXPECT_EQ(add(longest).issuer.size(), 256u);
}

TEST_F(AddTokenTest, AcceptsOneEmptyNameAndAHotpPeriodOfZero) {
    TokenDraft hotp = draft("", "alice");
    hotp.type = OtpType::hotp;
    hotp.period = 0;
    EXPECT_EQ(add(hotp).period, 0);
    // Either name may be empty as long as the other one is not.
    EXPECT_EQ(add(draft("Example", "")).issuer, "Example");
    EXPECT_EQ(repository.accounts().size(), 2u);
}

// The draft's names are trimmed and compared without regard to case; an account in the trash does
// not count as a duplicate.
TEST_F(AddTokenTest, RefusesADuplicateIgnoringCaseAndSurroundingBlanksUnlessTheOriginalIsInTheTrash) {
    const OtpAccount first = add(draft("Example", "alice"));
    EXPECT_EQ(errorCaseOf([&] { add(draft(" EXAMPLE ", "Alice  ")); }), C::duplicateAccount);
    EXPECT_EQ(repository.accounts().size(), 1u);

    std::vector<OtpAccount> accounts = repository.accounts();
    // Setting trashedAt on the stored copy is what puts the first account in the trash.
    accounts[0].trashedAt = startTime;
    repository.setAccounts(accounts);
    EXPECT_NO_THROW(add(draft(" EXAMPLE ", "Alice  ")));
    EXPECT_EQ(repository.accounts().size(), 2u);
}

// The stored issuer keeps its leading blank, so it differs from the trimmed draft's issuer and the
// add goes through.
TEST_F(AddTokenTest, ComparesStoredNamesAsStoredWithoutTrimming) {
    repository.setAccounts({storedAccount(" Example", "alice")});
    EXPECT_NO_THROW(add(draft("Example", "alice")));
}

// Each fault stays set until it is cleared, so every later step runs with the faults set before it
// still active.
TEST_F(AddTokenTest, PassesPortFailuresOnAndTakesBackASecretWhoseListSaveFailed) {
    // The list cannot be read, so the add stops before it writes any secret.
    repository.failLoadsWith(QuorbitError::persistenceFailure("unreadable"));
    EXPECT_EQ(errorCaseOf([&] { add(draft("Example", "alice")); }), C::persistenceFailure);
    expectNothingWritten();

    repository.failLoadsWith(std::nullopt);
    // The secret save is refused, and the add stops before the list is saved.
    secretStore.failSavesWith(QuorbitError(C::keychainAccessDenied));
    EXPECT_EQ(errorCaseOf([&] { add(draft("Example", "alice")); }), C::keychainAccessDenied);
    expectNothingWritten();

    secretStore.failSavesWith(std::nullopt);
    // The secret was saved, but the list save fails, so the secret is deleted again.
    repository.failSavesWith(QuorbitError::persistenceFailure("disk full"));
    EXPECT_EQ(errorCaseOf([&] { add(draft("Example", "alice")); }), C::persistenceFailure);
    EXPECT_TRUE(repository.accounts().empty());
    EXPECT_EQ(secretStore.size(), 0u) << "the secret of the unsaved account is deleted again";

    // The list save still fails, and now the deletion of the secret is refused too; the caller
    // still gets the save failure.
    secretStore.failDeletesWith(QuorbitError(C::keychainAccessDenied));
    EXPECT_EQ(errorCaseOf([&] { add(draft("Example", "alice")); }), C::persistenceFailure)
        << "a failed take-back does not hide why the add failed";
}

// A secret in the keyring that no saved account names is one the journal names, so the next
// start can delete it; the journal holds nothing once the add is settled either way.
TEST_F(AddTokenTest, RecordsItsSecretInTheJournalUntilTheListSettlesIt) {
    // A journal that cannot record stops the add before the secret or the list is written.
    journal.failRecordsWith(QuorbitError::persistenceFailure("disk full"));
    EXPECT_EQ(errorCaseOf([&] { add(draft("Example", "alice")); }), C::persistenceFailure);
    expectNothingWritten();
    journal.failRecordsWith(std::nullopt);

    // A successful add leaves nothing in the journal.
    add(draft("Example", "alice"));
    EXPECT_TRUE(journal.recorded().empty());

    // When the list save fails and the secret is taken back, the journal entry is cleared as well.
    repository.failSavesWith(QuorbitError::persistenceFailure("disk full"));
    EXPECT_EQ(errorCaseOf([&] { add(draft("Example", "bob")); }), C::persistenceFailure);
    EXPECT_TRUE(journal.recorded().empty()) << "taken back";

    // The list save still fails and now the deletion is refused as well, so one reference stays in
    // the journal together with its secret.
    secretStore.failDeletesWith(QuorbitError(C::keychainAccessDenied));
    EXPECT_EQ(errorCaseOf([&] { add(draft("Example", "bob")); }), C::persistenceFailure);
    ASSERT_EQ(journal.recorded().size(), 1u);
    EXPECT_TRUE(secretStore.contains(*journal.recorded().begin())) << "the secret left behind is the recorded one";
}

}  // namespace
}  // namespace quorbit::test
