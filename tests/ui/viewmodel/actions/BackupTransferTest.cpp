/*
 * Tests the view model's encrypted backup export and import, driven through fake dialogs whose
 * answers for password prompts, save and open panels, and alerts are queued before each action.
 * Both flows finish asynchronously, so tests wait with QTest::qWaitFor or waitForStatus rather
 * than relying on run. An import checks the file's size and password before it shows a summary
 * alert, and once that summary is confirmed it imports the bytes it already read. The last two
 * tests call BackupTransfer::summaryText directly to check the summary's date format and its
 * one-fact-per-line layout in English and Russian.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include "domain/BackupInfo.h"
#include "ui/viewmodel/DataActionsFixture.h"
#include "ui/viewmodel/actions/BackupTransfer.h"

namespace quorbit::test {
namespace {

using BackupTransferTest = DataActionsFixture;
using Kind = SecurityEventKind;

// A path inside the fake file system; nothing touches the real disk.
const std::filesystem::path backupPath = "/backups/Quorbit.quorbitbackup";

TEST_F(BackupTransferTest, ACancelledPasswordEndsEitherRoadWithNothingChanged) {
    QuorbitViewModel& vm = model();
    // No password answer is queued, so the prompt ends without one, and the export stops before
    // any save panel.
    vm.exportEncryptedBackup();
    // The prompt appears only after the unlock finishes, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.passwordPrompts().size() == 1; })) << "after the unlock";
    EXPECT_TRUE(dialogs.savePanels().empty());

    files.putFile(backupPath, backupOf("pw"));
    dialogs.answerOpenPanel(backupPath);
    vm.importEncryptedBackup();

    ASSERT_EQ(dialogs.passwordPrompts().size(), 2u);
    // The export asks for a new password, so its prompt has a confirmation field. The import asks
    // for an existing one, so its prompt has none.
    EXPECT_TRUE(dialogs.passwordPrompts()[0].confirmationPlaceholder.has_value()) << "a new password: typed twice";
    EXPECT_FALSE(dialogs.passwordPrompts()[1].confirmationPlaceholder.has_value()) << "a backup's password: once";
    EXPECT_FALSE(vm.statusMessage().has_value());
    EXPECT_TRUE(dialogs.alerts().empty());
    EXPECT_TRUE(repository.accounts().empty());
}

// Whatever the settings file holds, a new backup derives its key within safe bounds, from the
// settings of the moment the save panel closed.
TEST_F(BackupTransferTest, ExportUsesTheSettingsOfTheMomentWithinBounds) {
    // Out-of-range settings are clamped. For example, 50 iterations with 8 salt bytes become
    // 100,000 and 16, while 20,000,000 with 5000 become 10,000,000 and 1024.
    struct Case {
        std::int64_t iterations;
        std::int64_t saltBytes;
        CipherRequest expected;
    };
    const std::vector<Case> cases{
        {150'000, 32, {150'000, 32}},
        {50, 8, {100'000, 16}},
        {20'000'000, 5000, {10'000'000, 1024}},
    };
    store("A", "a");
    QuorbitViewModel& vm = model();
    for (const Case& test : cases) {
        AppSettings changed = vm.settings();
        changed.backupPBKDF2Iterations = test.iterations;
        changed.backupSaltBytes = test.saltBytes;
        vm.setSettings(changed);
        // The status is cleared so that waitForStatus sees this pass's message, not the last one.
        vm.setStatusMessage(std::nullopt);
        // cipherRequests records each key request the cipher receives; clearing it lets each pass
        // expect exactly one.
        cipherRequests.clear();
        dialogs.answerPassword(SecretBytes::fromText("pw"));
        dialogs.answerSavePanel(backupPath);

        vm.exportEncryptedBackup();

        ASSERT_TRUE(waitForStatus("Backup exported")) << test.iterations;
        EXPECT_EQ(cipherRequests, std::vector<CipherRequest>{test.expected}) << test.iterations;
    }
    // The last export, made with the capped settings, still opens with its password and holds the
    // one stored account.
    EXPECT_EQ(open(backupPath, "pw").accounts.size(), 1u);
    // Events arrive after the status, so they are awaited: one backupCreated event per export.
    EXPECT_TRUE(QTest::qWaitFor([&] { return events.events().size() == cases.size(); }));
    EXPECT_EQ(loggedEvents().front(), std::make_pair(Kind::backupCreated, std::string("Encrypted backup exported")));
}

TEST_F(BackupTransferTest, ImportingOnlyDuplicatesReportsAndLogsZero) {
    store("A", "a");
    // The backup holds the same account already in the repository, so the import has nothing new
    // to add.
    files.putFile(backupPath, backupOf("pw"));
    QuorbitViewModel& vm = model();
    dialogs.answerOpenPanel(backupPath);
    dialogs.answerPassword(SecretBytes::fromText("pw"));

    vm.importEncryptedBackup();

    ASSERT_TRUE(waitForStatus("Imported 0 tokens"));
    EXPECT_EQ(repository.accounts().size(), 1u);
    // The last alert shown is the summary that the queued answers confirmed.
    EXPECT_EQ(dialogs.alerts().back().message, "Backup Information");
    EXPECT_EQ(loggedEvents(), (std::vector<std::pair<Kind, std::string>>{
                                  {Kind::backupImported, "Imported 0 accounts from encrypted backup"}}));
}

// The user confirms what the summary showed; a file swapped in behind the dialog is not read.
TEST_F(BackupTransferTest, ImportsTheBytesWhoseSummaryWasConfirmed) {
    // Two backups are made with the same password from different accounts. The repository is then
    // emptied so that the import starts with no accounts.
    store("Shown", "s");
    const auto shown = backupOf("pw");
    repository.setAccounts({});
    store("Swapped", "w");
    const auto swapped = backupOf("pw");
    repository.setAccounts({});
    files.putFile(backupPath, shown);
    // The file is replaced while the summary is on screen. Only the bytes read before the summary
    // may be imported, so "Shown" is the account that must end up stored.
    dialogs.observeAlerts([&](const DialogPresenter::Alert& alert) {
        if (alert.message == "Backup Information") files.putFile(backupPath, swapped);
    });
    QuorbitViewModel& vm = model();
    dialogs.answerOpenPanel(backupPath);
    dialogs.answerPassword(SecretBytes::fromText("pw"));

    vm.importEncryptedBackup();

    ASSERT_TRUE(waitForStatus("Imported 1 tokens"));
    ASSERT_EQ(repository.accounts().size(), 1u);
    EXPECT_EQ(repository.accounts().front().issuer, "Shown");
}

TEST_F(BackupTransferTest, UntrustedFilesFailBeforeTheSummary) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        QuorbitError::Case expected;
    };
    store("A", "a");
    std::vector<Case> cases;
    cases.push_back(
        {"oversized", std::vector<std::uint8_t>(64 * 1024 * 1024 + 1, '{'), QuorbitError::Case::corruptedBackup});
    cases.push_back({"wrong password", backupOf("other"), QuorbitError::Case::wrongBackupPassword});
    QuorbitViewModel& vm = model();
    for (Case& test : cases) {
        files.putFile(backupPath, std::move(test.bytes));
        dialogs.answerOpenPanel(backupPath);
        dialogs.answerPassword(SecretBytes::fromText("pw"));
        vm.setStatusMessage(std::nullopt);

        vm.importEncryptedBackup();

        // This status is set before the asynchronous check starts, so it can be read straight
        // after the call.
        EXPECT_EQ(vm.statusMessage(), "Checking backup...") << test.name;
        EXPECT_TRUE(waitForStatus(describe(test.expected))) << test.name;
        // No alert means the summary never appeared, so a rejected file never reaches the
        // confirmation step.
        EXPECT_TRUE(dialogs.alerts().empty()) << test.name;
    }
    EXPECT_TRUE(events.events().empty());
}

TEST_F(BackupTransferTest, TheSummaryWarnsBelowOneHundredThousandIterations) {
    // A cipher that opens any envelope: the summary depends on the envelope alone.
    class OpensAnything final : public BackupCryptoService {
    public:
        std::vector<std::uint8_t> encrypt(const BackupPayload&, const SecretBytes&) override { return {}; }
        BackupPayload decrypt(std::span<const std::uint8_t>, const SecretBytes&) override { return {}; }
    } opensAnything;
    backupOpening = &opensAnything;
    QuorbitViewModel& vm = model();
    // The warning boundary: 99,999 iterations show the "Low iterations" checkbox and 100,000 do
    // not.
    for (const auto& [iterations, warns] : std::vector<std::pair<int, bool>>{{99'999, true}, {100'000, false}}) {
        // A hand-built envelope in which only the iteration count changes between passes.
        const std::string envelope = R"({"iterations":)" + std::to_string(iterations) +
                                     R"(,"kdf":"PBKDF2-HMAC-SHA256","salt":"AAAAAAAAAAAAAAAAAAAAAA==","saltBytes":16,)"
                                     R"("sealedBox":"AAAA","version":1})";
        files.putFile(backupPath, {envelope.begin(), envelope.end()});
        dialogs.answerOpenPanel(backupPath);
        dialogs.answerPassword(SecretBytes::fromText("pw"));
        // The summary is answered so that the import does not go ahead, as the empty repository at
        // the end confirms.
        dialogs.answerAlertWithFirstButton(false);
        // The alert count is taken before the call, so the wait below notices the new summary.
        const auto shown = dialogs.alerts().size();

        vm.importEncryptedBackup();

        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.alerts().size() > shown; })) << iterations;
        const auto& summary = dialogs.alerts().back();
        EXPECT_EQ(summary.checkBoxTitle, warns ? std::optional<std::string>("Low iterations") : std::nullopt);
        EXPECT_EQ(summary.style, DialogPresenter::AlertStyle::informational);
    }
    EXPECT_TRUE(repository.accounts().empty());
}

// A long date as the summary gives it: month name and year, no weekday.
TEST(BackupSummaryTest, TheCreatedDateIsLongWithoutAWeekday) {
    // setDefault changes the locale for the whole process, so the previous default is kept and
    // restored at the end.
    const QLocale kept;
    const BackupInfo info{startTime, 3, "PBKDF2-HMAC-SHA256", 120000, 16, 1};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(startTime.time_since_epoch()).count();
    const QDate date = QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().date();
    for (const char* name : {"en_US", "ru_RU", "de_DE", "fr_FR"}) {
        SCOPED_TRACE(name);
        const QLocale locale(QString::fromLatin1(name));
        QLocale::setDefault(locale);
        // The language argument stays English, yet the month name follows the default locale, as
        // the checks below show.
        const std::string summary = BackupTransfer::summaryText(info, AppLanguage::english);
        // The created date is the text before the first newline.
        const QString created = QString::fromStdString(summary.substr(0, summary.find('\n')));
        EXPECT_FALSE(created.contains(locale.dayName(date.dayOfWeek()), Qt::CaseInsensitive));
        EXPECT_TRUE(created.contains(locale.monthName(date.month()))) << created.toStdString();
        EXPECT_TRUE(created.contains(QString::number(date.year())));
    }
    QLocale::setDefault(kept);
}

TEST(BackupSummaryTest, ListsTheFactsOnePerLine) {
    const BackupInfo info{startTime, 3, "PBKDF2-HMAC-SHA256", 120000, 16, 1};
    const std::string english = BackupTransfer::summaryText(info, AppLanguage::english);
    const auto firstLineEnd = english.find('\n');
    EXPECT_EQ(english.substr(0, 9), "Created: ");
    // After the date, each fact sits on its own line, with no trailing newline.
    EXPECT_EQ(english.substr(firstLineEnd + 1),
              "Accounts: 3\nKey Derivation: PBKDF2-HMAC-SHA256\nIterations: 120000\nSalt Length (bytes): 16");
    const std::string russian = BackupTransfer::summaryText(info, AppLanguage::russian);
    EXPECT_EQ(russian.substr(russian.find('\n') + 1),
              "Аккаунтов: 3\nАлгоритм: PBKDF2-HMAC-SHA256\nИтерации: 120000\nДлина соли (байт): 16");
}

}  // namespace
}  // namespace quorbit::test
