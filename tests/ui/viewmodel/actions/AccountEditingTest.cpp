/*
 * Checks the view model's add form and tag editor against the fixture's fake repository, secret
 * store, group store and event log. Each test sets form fields through setters, runs an action
 * such as addManual or saveEditedTags through run, and then reads both the fakes and the view
 * model. A successful add stores the account, writes one event, resets the fields and closes the
 * form. Each failing add covered here leaves the form open and filled and shows a status message.
 * An event is written only when the account itself was stored. Typed tags are trimmed and matched
 * against the known groups without regard to case.
 */
#include <gtest/gtest.h>

#include "ui/viewmodel/DataActionsFixture.h"

namespace quorbit::test {
namespace {

using Kind = SecurityEventKind;

// A secret the add tests treat as valid; the failure cases replace it with text that is not
// Base32.
constexpr const char* validSecret = "JBFHX9CSUMMI2IFV";

class AccountEditingTest : public DataActionsFixture {
protected:
    // Fills the three fields an add needs, so that each test changes only the field it is about.
    void fillAddForm(QuorbitViewModel& vm) {
        vm.setManualIssuer(QStringLiteral("GitHub"));
        vm.setManualAccountName(QStringLiteral("me@example.com"));
        vm.setManualSecret(QString::fromLatin1(validSecret));
    }
};

TEST_F(AccountEditingTest, ResetClearsTheFormButNotItsVisibility) {
    QuorbitViewModel& vm = model();
    fillAddForm(vm);
    // Every field gets a value other than its default, so each expectation below passes only if
    // the reset touched that field.
    vm.setManualOtpType(OtpType::hotp);
    vm.setManualAlgorithm(OtpAlgorithm::sha512);
    vm.setManualDigits(8);
    vm.setManualPeriod(60);
    vm.setManualHotpCounter(4);
    vm.setManualSelectedTags({"Work"});
    vm.setManualNewTag(QStringLiteral("x"));
    vm.setShowingAddToken(true);

    // The reset restores each field to its default: TOTP, SHA-1, 6 digits, a 30-second period,
    // counter 0, no tags and an empty new-tag field.
    vm.resetAddForm();

    EXPECT_TRUE(vm.manualIssuer().isEmpty());
    EXPECT_TRUE(vm.manualAccountName().isEmpty());
    EXPECT_TRUE(vm.manualSecret().isEmpty());
    EXPECT_EQ(vm.manualOtpType(), OtpType::totp);
    EXPECT_EQ(vm.manualAlgorithm(), OtpAlgorithm::sha1);
    EXPECT_EQ(vm.manualDigits(), 6);
    EXPECT_EQ(vm.manualPeriod(), 30);
    EXPECT_EQ(vm.manualHotpCounter(), 0);
    EXPECT_TRUE(vm.manualSelectedTags().empty());
    EXPECT_TRUE(vm.manualNewTag().isEmpty());
    // Visibility is left alone: closing the sheet is a separate step, which a successful addManual
    // takes itself.
    EXPECT_TRUE(vm.showingAddToken());
}

// A typed tag selects the group it matches but for case, joins the groups when it is new, and
// changes nothing when blank; the field is emptied every time.
TEST_F(AccountEditingTest, TypedTagsFollowTheGroupRules) {
    // typed is the raw field text, selected is the tag set expected after adding, and groups is
    // the expected sorted group list. For example, "  wORK " trims to "wORK", matches "Work"
    // without regard to case, and selects the stored spelling "Work", so the groups stay at two.
    struct Case {
        const char* typed;
        std::set<std::string> selected;
        std::vector<std::string> groups;
    };
    const std::vector<Case> cases{
        {"  wORK ", {"Work"}, {"Home", "Work"}},
        {" Travel ", {"Travel"}, {"Home", "Travel", "Work"}},
        {"   ", {}, {"Home", "Work"}},
    };
    for (const Case& test : cases) {
        // The groups are saved again on each pass, so a tag added by the previous case does not
        // carry over.
        groups.saveGroups({"Work", "Home"});
        QuorbitViewModel& vm = loadedModel();
        vm.setManualNewTag(QString::fromUtf8(test.typed));
        vm.addManualTag();
        EXPECT_EQ(vm.manualSelectedTags(), test.selected) << test.typed;
        // accountGroups comes back sorted ("Home" before "Work") even though the store was given
        // "Work" first.
        EXPECT_EQ(vm.accountGroups(), test.groups) << test.typed;
        EXPECT_TRUE(vm.manualNewTag().isEmpty());

        // The editor follows the same selection rules; only its selection and its emptied field
        // are checked here.
        vm.setEditorNewTag(QString::fromUtf8(test.typed));
        vm.addEditorTag();
        EXPECT_EQ(vm.editorSelectedTags(), test.selected) << test.typed;
        EXPECT_TRUE(vm.editorNewTag().isEmpty());
    }
    // The group store keeps the order it was saved in, while the view model's list is sorted.
    EXPECT_EQ(groups.groups(), (std::vector<std::string>{"Work", "Home"}));
}

TEST_F(AccountEditingTest, ToggleSelectsAndDeselectsTheTrimmedTag) {
    QuorbitViewModel& vm = model();
    std::set<std::string> tags{"Work"};

    // " Home " is added as "Home". "Work" is already present, so it is removed. A blank name
    // changes nothing, which leaves {"Home"}.
    vm.toggleTag(" Home ", tags);
    EXPECT_EQ(tags, (std::set<std::string>{"Home", "Work"}));
    vm.toggleTag("Work", tags);
    vm.toggleTag("  ", tags);
    EXPECT_EQ(tags, std::set<std::string>{"Home"});
}

TEST_F(AccountEditingTest, AddingKeepsTheTypedTagStoresGroupsAndClosesTheForm) {
    QuorbitViewModel& vm = loadedModel();
    vm.setShowingAddToken(true);
    fillAddForm(vm);
    vm.setManualOtpType(OtpType::hotp);
    // A negative counter is stored as 0.
    vm.setManualHotpCounter(-3);
    vm.setManualSelectedTags({"Work"});
    // A tag still sitting in the field, not yet added, is merged into the selection on save,
    // trimmed to "Travel".
    vm.setManualNewTag(QStringLiteral(" Travel "));

    run(vm.addManual());

    ASSERT_EQ(repository.accounts().size(), 1u);
    const OtpAccount added = repository.accounts().front();
    // The stored tags come back sorted: "Travel" before "Work".
    EXPECT_EQ(added.tags, (std::vector<std::string>{"Travel", "Work"}));
    EXPECT_EQ(added.hotpCounter, 0);
    EXPECT_EQ(groups.groups(), (std::vector<std::string>{"Travel", "Work"}));
    // After the add, the view model's list matches the repository, so it was refreshed from there.
    EXPECT_EQ(vm.accounts(), repository.accounts());
    EXPECT_FALSE(vm.showingAddToken());
    EXPECT_TRUE(vm.manualIssuer().isEmpty());
    EXPECT_EQ(vm.statusMessage(), "Token added");
    ASSERT_EQ(events.events().size(), 1u);
    EXPECT_EQ(events.events().front().kind, Kind::accountCreated);
    EXPECT_EQ(events.events().front().message, "Account added manually");
    // The issuer set by fillAddForm becomes the event's account label.
    EXPECT_EQ(events.events().front().accountLabel, "GitHub");
}

TEST_F(AccountEditingTest, AFailedAddLeavesTheFormOpenAndFilled) {
    QuorbitViewModel& vm = loadedModel();
    vm.setShowingAddToken(true);
    fillAddForm(vm);
    // The secret is not Base32, so the account is rejected before anything is stored.
    vm.setManualSecret(QStringLiteral("not base32!"));

    run(vm.addManual());

    EXPECT_TRUE(repository.accounts().empty());
    EXPECT_TRUE(vm.showingAddToken());
    EXPECT_EQ(vm.manualIssuer(), "GitHub");
    EXPECT_TRUE(events.events().empty());
    EXPECT_EQ(vm.statusMessage(), describe(QuorbitError::Case::invalidSecret));
}

// An empty field is told as missing, not as a secret that is not Base32 or a link that is not
// an otpauth:// URI; the secret is checked first.
TEST_F(AccountEditingTest, AnAddWithAnEmptyFieldSaysWhatIsMissing) {
    // The first case shows that a missing secret is reported ahead of a missing issuer and name. A
    // secret of only spaces and a newline also counts as missing. An issuer of only spaces with no
    // account name counts as neither given. A secret that is present but invalid gets the Base32
    // message.
    const struct {
        const char* issuer;
        const char* accountName;
        const char* secret;
        const char* status;
    } cases[] = {
        {"", "", "", "The secret is missing. Enter the Base32 secret the service gave you."},
        {"GitHub", "me@example.com", " \n ", "The secret is missing. Enter the Base32 secret the service gave you."},
        {" ", "", validSecret, "The token needs an issuer or an account name."},
        {"GitHub", "", "not base32!", "The token secret is not valid Base32."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        QuorbitViewModel& vm = loadedModel();
        vm.setShowingAddToken(true);
        vm.setManualIssuer(QString::fromUtf8(c.issuer));
        vm.setManualAccountName(QString::fromUtf8(c.accountName));
        vm.setManualSecret(QString::fromUtf8(c.secret));

        run(vm.addManual());

        // value_or turns a missing status into empty text, so the comparison prints a readable
        // value when it fails.
        EXPECT_EQ(vm.statusMessage().value_or(QString()).toStdString(), c.status);
        EXPECT_TRUE(vm.showingAddToken());
        EXPECT_TRUE(repository.accounts().empty());
    }
}

// A keyring whose unlock prompt was dismissed keeps no secret: the account is not added, and the
// user can try again with what was typed.
TEST_F(AccountEditingTest, AnAddTheKeyringRefusedAddsNothingAndKeepsTheForm) {
    QuorbitViewModel& vm = loadedModel();
    vm.setShowingAddToken(true);
    fillAddForm(vm);
    const QuorbitError refused(QuorbitError::Case::keychainAccessDenied, "the unlock prompt was dismissed");
    // Every secret save fails with the refusal, so the secret never reaches the store.
    secrets.failSavesWith(refused);

    run(vm.addManual());

    EXPECT_TRUE(repository.accounts().empty());
    // The secret store stays empty, so no orphaned secret is left behind for an account that was
    // never added.
    EXPECT_EQ(secrets.size(), 0u);
    EXPECT_TRUE(vm.showingAddToken());
    EXPECT_EQ(vm.manualIssuer(), "GitHub");
    EXPECT_EQ(vm.manualSecret(), QString::fromLatin1(validSecret));
    EXPECT_TRUE(events.events().empty());
    EXPECT_EQ(vm.statusMessage(), ViewModelFixture::describe(refused));
}

// The account is stored, so its event is written even though the groups could not be.
TEST_F(AccountEditingTest, AGroupFailureAfterTheAddKeepsTheEventAndTheForm) {
    QuorbitViewModel& vm = loadedModel();
    vm.setShowingAddToken(true);
    fillAddForm(vm);
    // Saving the groups fails only after the account and its secret were stored.
    groups.failSavesWith(QuorbitError::persistenceFailure("disk full"));

    run(vm.addManual());

    EXPECT_EQ(repository.accounts().size(), 1u);
    EXPECT_EQ(events.events().size(), 1u);
    // Although the account exists, the form stays open and filled because the add did not finish.
    EXPECT_TRUE(vm.showingAddToken());
    EXPECT_EQ(vm.manualIssuer(), "GitHub");
}

// Only the tags change; numbers the editor could not show, or showed and the user left alone,
// go back to the file exactly as they were.
TEST_F(AccountEditingTest, SavingOnlyTagsKeepsEveryStoredNumber) {
    // Three accounts each carry a number the editor could alter: a 300-second period, a HOTP
    // account with period 0 and counter 41, and a period of 2^40, which does not fit in an int.
    OtpAccount longPeriod = storedAccount("A", "a");
    longPeriod.period = 300;
    OtpAccount hotpWithoutPeriod = storedAccount("B", "b");
    hotpWithoutPeriod.type = OtpType::hotp;
    hotpWithoutPeriod.period = 0;
    hotpWithoutPeriod.hotpCounter = 41;
    OtpAccount widerThanInt = storedAccount("C", "c");
    widerThanInt.period = std::int64_t{1} << 40;
    QuorbitViewModel& vm = loadedModel();
    // Each account is copied by value, so the expected record can be built from it by changing
    // only the tags and updatedAt.
    for (OtpAccount account : {longPeriod, hotpWithoutPeriod, widerThanInt}) {
        secrets.saveSecret(SecretBytes::fromText("secret-bytes"), account.secretRef);
        repository.setAccounts({account});
        vm.beginEditingTags(account);
        std::set<std::string> tags = vm.editorSelectedTags();
        vm.toggleTag("Work", tags);
        vm.setEditorSelectedTags(tags);

        run(vm.saveEditedTags());

        // The only expected differences are the new tag and the update stamp taken from the fake
        // clock.
        account.tags = {"Work"};
        account.updatedAt = clock.now();
        EXPECT_EQ(repository.accounts().front(), account) << account.issuer;
        EXPECT_EQ(vm.statusMessage(), "Tags updated");
        EXPECT_FALSE(vm.editingTagsAccount().has_value());
    }
    // Editing tags writes no security event.
    EXPECT_TRUE(events.events().empty());
}

TEST_F(AccountEditingTest, TheEditorStoresChangedNumbersAndANegativeCounterAsZero) {
    const OtpAccount account = store("A", "a");
    QuorbitViewModel& vm = loadedModel();
    vm.beginEditingTags(account);
    vm.setEditorOtpType(OtpType::hotp);
    vm.setEditorDigits(8);
    // A counter of -1 is stored as 0, just as on the add path.
    vm.setEditorHotpCounter(-1);
    // The tag left in the field is saved with the account and joins the groups, and the field is
    // emptied.
    vm.setEditorNewTag(QStringLiteral("typed"));

    run(vm.saveEditedTags());

    const OtpAccount stored = repository.accounts().front();
    EXPECT_EQ(stored.type, OtpType::hotp);
    EXPECT_EQ(stored.digits, 8);
    EXPECT_EQ(stored.hotpCounter, 0);
    EXPECT_EQ(stored.tags, std::vector<std::string>{"typed"});
    EXPECT_EQ(vm.accountGroups(), std::vector<std::string>{"typed"});
    EXPECT_EQ(vm.editorNewTag(), "");
}

TEST_F(AccountEditingTest, AFailedEditKeepsTheSheetOpen) {
    const OtpAccount account = store("A", "a");
    QuorbitViewModel& vm = loadedModel();
    vm.beginEditingTags(account);
    // Nine digits falls outside the 6 to 8 range, so the save fails validation.
    vm.setEditorDigits(9);

    run(vm.saveEditedTags());

    // The sheet still holds the account and the editor keeps 9, so the user can correct the value
    // rather than retype everything.
    EXPECT_EQ(vm.editingTagsAccount(), account);
    EXPECT_EQ(vm.editorDigits(), 9);
    EXPECT_EQ(vm.statusMessage(), "A code must have 6 to 8 digits.");
}

}  // namespace
}  // namespace quorbit::test
