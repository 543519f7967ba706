/*
 * Runs the view model's export actions against fake dialogs, files, cipher, unlocker and event
 * log, and checks what each one asks, writes and logs. The actions are selective export, plain
 * otpauth export, encrypted backup and Recovery Kit. Answers to alerts, password prompts and save
 * panels are queued before an action runs and used in order; when the answers run out, the action
 * stops at that question. Several tests loop over a table of actions and build a fresh model each
 * time. The fakes keep their records across iterations, so counts are compared against values
 * taken before each action. Backups are opened with the password to see which accounts went in.
 */
#include <gtest/gtest.h>

#include <functional>

#include "application/usecases/CreateRecoveryKit.h"
#include "ui/viewmodel/DataActionsFixture.h"

namespace quorbit::test {
namespace {

using ExportsTest = DataActionsFixture;
using Kind = SecurityEventKind;

// One save-panel target shared by the export tests; the locked tests check that no file exists at
// this path.
const std::filesystem::path exportPath = "/exports/out";

// Reduces an opened backup to its issuers in stored order, so a test can compare which accounts
// were exported without looking at secrets.
std::vector<std::string> issuersOf(const BackupPayload& payload) {
    std::vector<std::string> issuers;
    for (const BackupAccount& account : payload.accounts) issuers.push_back(account.issuer);
    return issuers;
}

TEST_F(ExportsTest, SelectiveExportOfNothingOnlySaysSo) {
    QuorbitViewModel& vm = model();
    // An empty selection is refused before any question, so no alert, password prompt or save
    // panel appears.
    vm.exportSelectedAccounts({});
    EXPECT_EQ(vm.statusMessage(), "No accounts selected.");
    EXPECT_TRUE(dialogs.alerts().empty());
    EXPECT_TRUE(dialogs.passwordPrompts().empty());
}

TEST_F(ExportsTest, SelectiveExportWritesTheAccountsFoundAndLogsTheIdsAskedFor) {
    const OtpAccount a = store("A", "a");
    store("Unselected", "u");
    // The trashed account is built by hand with its own secret, to show that a selective export
    // includes a trashed account when its id is asked for.
    OtpAccount trashed = storedAccount("T", "t");
    trashed.trashedAt = startTime;
    secrets.saveSecret(SecretBytes::fromText("trashed"), trashed.secretRef);
    repository.appendAccount(trashed);
    QuorbitViewModel& vm = model();
    dialogs.answerPassword(SecretBytes::fromText("pw"));
    dialogs.answerSavePanel(exportPath);

    // Three ids: one live, one trashed and one random that matches no account. The file holds the
    // two found, "A" and "T", while the logged count of 3 is the number of ids asked for.
    vm.exportSelectedAccounts({a.id, trashed.id, Uuid::random()});

    ASSERT_TRUE(waitForStatus("Backup exported"));
    EXPECT_EQ(issuersOf(open(exportPath, "pw")), (std::vector<std::string>{"A", "T"}));
    EXPECT_EQ(dialogs.alerts().front().message, "Before selective export");
    EXPECT_EQ(dialogs.passwordPrompts().front().title, "Export Selected");
    // The event can arrive after the status, so the test waits for it before comparing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !events.events().empty(); }));
    EXPECT_EQ(loggedEvents(), (std::vector<std::pair<Kind, std::string>>{
                                  {Kind::selectedAccountsExported, "Exported 3 selected accounts"}}));
}

TEST_F(ExportsTest, PlainExportOfOnlyTrashedAccountsWritesAnEmptyFile) {
    OtpAccount trashed = storedAccount("T", "t");
    trashed.trashedAt = startTime;
    repository.appendAccount(trashed);
    QuorbitViewModel& vm = model();
    dialogs.answerSavePanel(exportPath);

    // Only a save-panel answer is queued, and the one stored account is trashed. The file is
    // written empty and no event is logged.
    vm.exportOtpAuthURIs();

    ASSERT_TRUE(waitForStatus("Standard export saved"));
    EXPECT_EQ(files.file(exportPath), std::vector<std::uint8_t>{});
    EXPECT_EQ(dialogs.alerts().front().style, DialogPresenter::AlertStyle::warning);
    EXPECT_TRUE(dialogs.alerts().front().destructive) << "every secret in plain text: Cancel is the default";
    EXPECT_EQ(dialogs.savePanels().front().proposedName, "Quorbit-otpauth.txt");
    EXPECT_TRUE(events.events().empty());
}

TEST_F(ExportsTest, RecoveryKitUsesTheCurrentBackupSettings) {
    store("A", "a");
    QuorbitViewModel& vm = model();
    AppSettings changed = vm.settings();
    // The kit's single cipher request must carry these values, 250000 iterations and 48 salt
    // bytes, which shows the kit reads the settings in force at the call.
    changed.backupPBKDF2Iterations = 250'000;
    changed.backupSaltBytes = 48;
    vm.setSettings(changed);
    dialogs.answerPassword(SecretBytes::fromText("pw"));

    vm.createRecoveryKit("/kits");

    ASSERT_TRUE(waitForStatus("Recovery Kit successfully created."));
    EXPECT_EQ(dialogs.alerts().size(), 1u) << "a folder without the kit's files asks nothing more";
    EXPECT_EQ(cipherRequests, (std::vector<CipherRequest>{{250'000, 48}}));
    EXPECT_EQ(issuersOf(open(std::filesystem::path("/kits") / CreateRecoveryKit::backupFileName, "pw")),
              std::vector<std::string>{"A"});
    // Only that the checksum file exists is checked here, not its contents.
    EXPECT_TRUE(files.file(std::filesystem::path("/kits") / CreateRecoveryKit::checksumFileName).has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !events.events().empty(); }));
    EXPECT_EQ(loggedEvents(), (std::vector<std::pair<Kind, std::string>>{
                                  {Kind::recoveryKitCreated, "Recovery Kit created successfully"}}));
}

// The kit keeps its four names, so a folder that already holds any of them is asked about first,
// naming them; Cancel, the default, leaves them as they were, before any password is asked for.
TEST_F(ExportsTest, ARecoveryKitAsksBeforeReplacingItsFilesInTheFolder) {
    store("A", "a");
    const std::filesystem::path kits = "/kits";
    const std::vector<std::uint8_t> earlier{'o', 'l', 'd'};
    // Two of the kit's files already exist with known bytes, so the replace question must name
    // exactly these two and leave the others out.
    files.putFile(kits / CreateRecoveryKit::backupFileName, earlier);
    files.putFile(kits / CreateRecoveryKit::checksumFileName, earlier);
    QuorbitViewModel& vm = model();
    // The first alert is accepted and the Replace question declined, so the first call stops
    // before any password prompt.
    dialogs.answerAlertWithFirstButton(true);
    dialogs.answerAlertWithFirstButton(false);

    vm.createRecoveryKit(kits);

    // The Replace question is reached asynchronously, so the test waits until two alerts exist.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.alerts().size() == 2; }));
    const DialogPresenter::Alert& question = dialogs.alerts().back();
    EXPECT_EQ(question.message, "Replace the files already in this folder?");
    EXPECT_NE(question.informativeText.find("\"Quorbit.quorbitbackup\", \"checksum-sha256.txt\""), std::string::npos)
        << question.informativeText;
    EXPECT_EQ(question.informativeText.find("manifest.json"), std::string::npos) << "not there, not named";
    EXPECT_NE(question.informativeText.find("The backup there will no longer open with its password."),
              std::string::npos);
    EXPECT_EQ(question.firstButton, "Replace");
    EXPECT_TRUE(question.destructive) << "Cancel is the default";
    EXPECT_TRUE(dialogs.passwordPrompts().empty());
    // Declining the replacement leaves the earlier bytes in place.
    EXPECT_EQ(files.file(kits / CreateRecoveryKit::backupFileName), earlier);

    // No alert answers are queued any more, and the second call goes on to replace the files. Four
    // alerts in total means each call asked the same two questions.
    dialogs.answerPassword(SecretBytes::fromText("pw"));
    vm.createRecoveryKit(kits);

    ASSERT_TRUE(waitForStatus("Recovery Kit successfully created."));
    EXPECT_EQ(dialogs.alerts().size(), 4u);
    EXPECT_EQ(issuersOf(open(kits / CreateRecoveryKit::backupFileName, "pw")), std::vector<std::string>{"A"});
}

// A backup password is needed on the day of a restore, long after it was chosen: it is typed
// twice, and an empty one or two that differ are refused with the reason and asked for again.
// Nothing is chosen, sealed or written before one password came twice.
TEST_F(ExportsTest, ANewBackupPasswordIsTypedTwiceAndNeverEmpty) {
    // Each action chooses a new backup password. The selective one looks up the stored account's
    // id only when it runs, after store has added it.
    const std::vector<std::pair<std::string, std::function<void(QuorbitViewModel&)>>> roads{
        {"encrypted export", [](QuorbitViewModel& vm) { vm.exportEncryptedBackup(); }},
        {"selective export",
         [&](QuorbitViewModel& vm) { vm.exportSelectedAccounts({repository.accounts().front().id}); }},
        {"recovery kit", [](QuorbitViewModel& vm) { vm.createRecoveryKit("/kits"); }},
    };
    store("A", "a");
    for (const auto& [name, road] : roads) {
        QuorbitViewModel& vm = model();
        // Prompts pile up on the shared fake across iterations, so indices are offset by the count
        // taken before this action.
        const std::size_t asked = dialogs.passwordPrompts().size();
        // A mismatched pair, then an empty pair, then no answer: three prompts in all. The second
        // and third prompts each show the refusal for the answer before them.
        dialogs.answerNewPassword("correct horse", "correct hose");
        dialogs.answerNewPassword("", "");
        // The third time the user gives up.

        road(vm);

        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.passwordPrompts().size() == asked + 3; })) << name;
        const auto& prompts = dialogs.passwordPrompts();
        EXPECT_EQ(prompts[asked].confirmationPlaceholder, "Repeat password") << name;
        EXPECT_EQ(prompts[asked].refusal, "") << name;
        EXPECT_EQ(prompts[asked + 1].refusal, "The passwords do not match. Type the same password in both fields.")
            << name;
        EXPECT_EQ(prompts[asked + 2].refusal, "Choose a password: a backup cannot be protected by an empty one.")
            << name;
        // The prompt asked again keeps the first prompt's title, so a refusal only adds a reason.
        EXPECT_EQ(prompts[asked + 2].title, prompts[asked].title) << name;
        // Giving up after refusals leaves no trace: no save panel, cipher request, kit file,
        // status or event.
        EXPECT_TRUE(dialogs.savePanels().empty()) << name;
        EXPECT_TRUE(cipherRequests.empty()) << name;
        EXPECT_FALSE(files.file(std::filesystem::path("/kits") / CreateRecoveryKit::backupFileName).has_value())
            << name;
        EXPECT_FALSE(vm.statusMessage().has_value()) << name;
        EXPECT_TRUE(events.events().empty()) << name;
    }
}

TEST_F(ExportsTest, TheBackupIsSealedWithThePasswordTypedTwiceAtLast) {
    store("A", "a");
    QuorbitViewModel& vm = model();
    // The language is switched after the model is built, so prompts and status must follow the
    // current setting.
    changeSettings([](AppSettings& settings) { settings.language = AppLanguage::russian; });
    // The empty pair puts the empty-password refusal on prompt two, and the differing pair puts
    // the mismatch refusal on prompt three; the matching pair seals the backup.
    dialogs.answerNewPassword("", "");
    dialogs.answerNewPassword("первый", "второй");
    dialogs.answerNewPassword("второй", "второй");
    dialogs.answerSavePanel(exportPath);

    vm.exportEncryptedBackup();

    ASSERT_TRUE(waitForStatus("Резервная копия экспортирована"));
    // The file opens with the password typed twice, not with the first of the differing pair.
    EXPECT_EQ(issuersOf(open(exportPath, "второй")), std::vector<std::string>{"A"});
    const auto& prompts = dialogs.passwordPrompts();
    ASSERT_EQ(prompts.size(), 3u);
    EXPECT_EQ(prompts[0].confirmationPlaceholder, "Повторите пароль");
    EXPECT_EQ(prompts[1].refusal, "Придумайте пароль: пустой пароль не защищает резервную копию.");
    EXPECT_EQ(prompts[2].refusal, "Пароли не совпадают. Введите один и тот же пароль в оба поля.");
}

// The two reasons shown by the unlocker: one for actions that read secrets to export them, one for
// actions that delete accounts.
const std::string exportReason = "Unlock locally to export your accounts.";
const std::string deleteReason = "Unlock locally to delete accounts.";

// Every road that reads secrets or deletes accounts asks the owner first, saying what for; a
// refusal stops it with the locked text before anything is read, written or deleted.
TEST_F(ExportsTest, ALockedVaultIsUnlockedBeforeSecretsAreReadOrAccountsDeleted) {
    // Each action queues the answers it would need after unlocking. An action that went on past
    // the refusal would reach its file writes and fail the checks below.
    const std::vector<std::pair<std::string, std::function<void(QuorbitViewModel&)>>> roads{
        {"plain export",
         [&](QuorbitViewModel& vm) {
             dialogs.answerSavePanel(exportPath);
             vm.exportOtpAuthURIs();
         }},
        {"encrypted export",
         [&](QuorbitViewModel& vm) {
             dialogs.answerPassword(SecretBytes::fromText("pw"));
             dialogs.answerSavePanel(exportPath);
             vm.exportEncryptedBackup();
         }},
        {"selective export",
         [&](QuorbitViewModel& vm) {
             dialogs.answerPassword(SecretBytes::fromText("pw"));
             dialogs.answerSavePanel(exportPath);
             vm.exportSelectedAccounts({repository.accounts().front().id});
         }},
        {"recovery kit",
         [&](QuorbitViewModel& vm) {
             dialogs.answerPassword(SecretBytes::fromText("pw"));
             vm.createRecoveryKit("/kits");
         }},
        {"delete all", [&](QuorbitViewModel& vm) { vm.deleteAllTokensWithConfirmation(); }},
        {"permanent deletion",
         [&](QuorbitViewModel& vm) {
             detachTask(vm.performLifecycleAction(DataLifecycleAction::deletePermanently(),
                                                  {repository.accounts().front().id}));
         }},
        {"empty trash",
         [&](QuorbitViewModel& vm) { detachTask(vm.performLifecycleAction(DataLifecycleAction::emptyTrash(), {})); }},
    };
    // The single account is trashed, so permanent deletion and empty trash each have something to
    // delete and the exports something to read.
    OtpAccount account = store("A", "a");
    account.trashedAt = startTime;
    repository.setAccounts({account});
    // Every unlock request is refused for the whole loop.
    unlocker.setAccepts(false);
    for (const auto& [name, road] : roads) {
        QuorbitViewModel& vm = model();
        const auto asked = unlocker.reasons().size();
        road(vm);
        EXPECT_TRUE(waitForStatus(describe(QuorbitError::Case::locked))) << name;
        EXPECT_EQ(unlocker.reasons().size(), asked + 1) << name;
        // Actions whose names end in "export", and the recovery kit, must give the export reason;
        // delete all, permanent deletion and empty trash must give the delete reason.
        EXPECT_EQ(unlocker.reasons().back(),
                  name.ends_with("export") || name == "recovery kit" ? exportReason : deleteReason)
            << name;
        // The refusal must stop each action before any effect: no file, cipher request, deletion,
        // secret removal or event.
        EXPECT_FALSE(files.file(exportPath).has_value()) << name;
        EXPECT_FALSE(files.file(std::filesystem::path("/kits") / CreateRecoveryKit::backupFileName).has_value())
            << name;
        EXPECT_TRUE(cipherRequests.empty()) << name;
        EXPECT_EQ(repository.accounts().size(), 1u) << name;
        EXPECT_TRUE(secrets.contains(account.secretRef)) << name;
        EXPECT_TRUE(events.events().empty()) << name;
    }
}

// Locked, an export asks the owner before its own questions: nobody types a backup password or
// picks a file for an export the owner then refuses.
TEST_F(ExportsTest, AnExportAsksTheOwnerBeforeItsQuestions) {
    // No answers are queued here, so any question asked before the unlock would show up as an
    // alert, prompt or panel record below.
    const std::vector<std::pair<std::string, std::function<void(QuorbitViewModel&)>>> roads{
        {"plain export", [](QuorbitViewModel& vm) { vm.exportOtpAuthURIs(); }},
        {"encrypted export", [](QuorbitViewModel& vm) { vm.exportEncryptedBackup(); }},
        {"selective export",
         [&](QuorbitViewModel& vm) { vm.exportSelectedAccounts({repository.accounts().front().id}); }},
        {"recovery kit", [](QuorbitViewModel& vm) { vm.createRecoveryKit("/kits"); }},
    };
    store("A", "a");
    unlocker.setAccepts(false);
    for (const auto& [name, road] : roads) {
        QuorbitViewModel& vm = model();
        road(vm);
        EXPECT_TRUE(waitForStatus(describe(QuorbitError::Case::locked))) << name;
        EXPECT_EQ(unlocker.reasons().back(), exportReason) << name;
        EXPECT_TRUE(dialogs.alerts().empty()) << name;
        EXPECT_TRUE(dialogs.passwordPrompts().empty()) << name;
        EXPECT_TRUE(dialogs.savePanels().empty()) << name;
    }

    // Accepted, the questions follow the unlock and the export is written.
    unlocker.setAccepts(true);
    // With the unlock accepted, the same encrypted export asks for its password and save location,
    // then writes a file that opens with that password.
    QuorbitViewModel& vm = model();
    dialogs.answerPassword(SecretBytes::fromText("pw"));
    dialogs.answerSavePanel(exportPath);
    vm.exportEncryptedBackup();
    ASSERT_TRUE(waitForStatus("Backup exported"));
    EXPECT_EQ(issuersOf(open(exportPath, "pw")), std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace quorbit::test
