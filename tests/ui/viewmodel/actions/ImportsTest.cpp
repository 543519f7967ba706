/*
 * Checks the view model's imports: QR codes read from an image or the screen, pasted otpauth text,
 * otpauth list files, and migration payloads that open a separate import window. Fakes stand in
 * for the QR reader, dialogs, windows, repository, secrets and clipboard. Payloads are set on the
 * reader and dialog answers queued before each import runs. The helpers build inputs: fixture text
 * without trailing newlines, lists of distinct links, and migration links with an upper-case
 * scheme. The tests check what is stored, which status shows, when the add form closes, and that
 * failed or cancelled imports store nothing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "lib/GoogleAuthMigrationParser.h"
#include "support/TestPaths.h"
#include "ui/viewmodel/DataActionsFixture.h"

namespace quorbit::test {
namespace {

using ImportsTest = DataActionsFixture;

const std::filesystem::path imagePath = "/pictures/code.png";
const std::string validUri = "otpauth://totp/Example:alice?secret=JBFHX9CSUMMI2IFV&issuer=Example";

// Reads a fixture whole and drops trailing newlines, so a link read from a file parses like one
// written inline.
std::string fixtureText(std::string_view name) {
    std::ifstream in(fixturePath(name));
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Lines of distinct accounts, enough for several slices of the worker.
std::string uriLines(int count) {
    // Lines differ only in the account name userN, with the same secret and issuer, so 600 lines
    // give 600 distinct accounts.
    std::string text;
    for (int index = 0; index < count; ++index) {
        text += "otpauth://totp/Bulk:user" + std::to_string(index) + "?secret=JBFHX9CSUMMI2IFV&issuer=Bulk\n";
    }
    return text;
}

// Overwrites the first 17 characters with the upper-case scheme; the input is expected to start
// with the lower-case form of the same length.
std::string upperCasePrefix(std::string uri) {
    const std::string prefix = "OTPAUTH-MIGRATION";
    return uri.replace(0, prefix.size(), prefix);
}

TEST_F(ImportsTest, AnUpperCaseMigrationCodeOpensTheImportWindowAndStoresNothing) {
    qr.setImageOutcome(upperCasePrefix(fixtureText("migration/batch-2-of-3.txt")));
    QuorbitViewModel& vm = model();
    vm.setShowingAddToken(true);
    dialogs.answerOpenPanel(imagePath);

    // With true, the add form closes once the migration window opens, as the checks below show,
    // and nothing is stored yet.
    vm.importQRImage(true);

    ASSERT_TRUE(QTest::qWaitFor([&] { return windows.importWindows().size() == 1; }));
    const auto& window = windows.importWindows().front();
    ASSERT_EQ(window.accounts.size(), 1u);
    EXPECT_EQ(window.accounts.front().name, "carol");
    // This fixture is batch 2 of 3, so the window is told that more batches follow.
    EXPECT_FALSE(window.isFinalBatch);
    EXPECT_EQ(windows.showCount(0), 1);
    EXPECT_NE(vm.googleAuthWindowController(), nullptr);
    EXPECT_FALSE(vm.showingAddToken());
    EXPECT_TRUE(repository.accounts().empty());
}

// A picture of several codes imports each of them, not the first alone: links as one list (all or
// none, as a pasted list), migration codes in one window, whose leftover links are counted.
TEST_F(ImportsTest, EveryCodeOfAPictureIsImported) {
    const std::string bob = "otpauth://totp/Example:bob?secret=JBFHX9CSUMMI2IFV&issuer=Example";
    // Two plain links in one picture are imported together as a single list.
    qr.setImagePayloads({validUri, bob});
    QuorbitViewModel& vm = model();
    vm.setShowingAddToken(true);
    dialogs.answerOpenPanel(imagePath);

    vm.importQRImage(true);

    ASSERT_TRUE(waitForStatus("Imported 2 otpauth tokens"));
    ASSERT_EQ(repository.accounts().size(), 2u);
    EXPECT_EQ(repository.accounts().back().accountName, "bob");
    EXPECT_FALSE(vm.showingAddToken());

    // Two migration payloads and one plain link. The migration accounts share one window, three in
    // all; the plain link is the one counted in the status, and nothing new is stored.
    qr.setImagePayloads({fixtureText("migration/batch-2-of-3.txt"), fixtureText("migration/two-accounts.txt"),
                         "otpauth://totp/Example:carol?secret=JBFHX9CSUMMI2IFV&issuer=Example"});
    dialogs.answerOpenPanel(imagePath);
    vm.importQRImage(false);

    ASSERT_TRUE(waitForStatus("Other QR codes in the image were not imported: 1. Import them on their own."));
    ASSERT_EQ(windows.importWindows().size(), 1u);
    EXPECT_EQ(windows.importWindows().front().accounts.size(), 3u);
    EXPECT_TRUE(windows.importWindows().front().isFinalBatch);
    EXPECT_EQ(repository.accounts().size(), 2u);
}

TEST_F(ImportsTest, AMigrationCodeWithoutAccountsOpensNoWindow) {
    qr.setImageOutcome("otpauth-migration://offline?data=EAE%3D");  // version 1, no accounts
    QuorbitViewModel& vm = model();
    dialogs.answerOpenPanel(imagePath);

    vm.importQRImage(false);

    ASSERT_TRUE(waitForStatus("No accounts found in QR code for import"));
    EXPECT_TRUE(windows.importWindows().empty());
}

TEST_F(ImportsTest, OnlyASuccessfulImportFromTheAddFormClosesAndEmptiesIt) {
    struct Case {
        std::string payload;
        QString status;
        bool formStays;
    };
    // Each case opens the add form with typed issuer text. A bad secret or a link that is not
    // otpauth leaves the form and its text in place, while a good link closes the form.
    const std::vector<Case> cases{
        {"otpauth://totp/Example:bob?secret=1189&issuer=Example", describe(QuorbitError::Case::invalidSecret), true},
        {"https://example.com", describe(QuorbitError::Case::invalidTokenURI), true},
        {validUri, "QR token imported", false},
    };
    QuorbitViewModel& vm = model();
    for (const Case& test : cases) {
        vm.setShowingAddToken(true);
        vm.setManualIssuer("Typed");
        // Clearing the status first lets waitForStatus see this case's message rather than the
        // previous one.
        vm.setStatusMessage(std::nullopt);
        qr.setImageOutcome(test.payload);
        dialogs.answerOpenPanel(imagePath);

        vm.importQRImage(true);

        ASSERT_TRUE(waitForStatus(test.status)) << test.payload;
        EXPECT_EQ(vm.showingAddToken(), test.formStays) << test.payload;
        if (test.formStays) {
            EXPECT_EQ(vm.manualIssuer(), "Typed") << test.payload;
        }
    }
    // Only the valid link was stored.
    EXPECT_EQ(repository.accounts().size(), 1u);
}

TEST_F(ImportsTest, BlankTextIsNoTokenLink) {
    QuorbitViewModel& vm = model();
    // Both the empty string and whitespace-only text are refused as an invalid token link.
    for (const std::string text : {"", " \n\t\n"}) {
        vm.setStatusMessage(std::nullopt);
        run(vm.importOtpAuthText(text));
        EXPECT_EQ(vm.statusMessage(), describe(QuorbitError::Case::invalidTokenURI));
    }
    EXPECT_TRUE(repository.accounts().empty());
}

TEST_F(ImportsTest, TheScreenRoadShowsTheGuidanceOnRefusalAndStopsQuietlyOnCancel) {
    // First read: the screen reader reports a refused permission, which shows the message and the
    // guidance once.
    qr.setScreenOutcome(QuorbitError(QuorbitError::Case::screenRecordingPermissionDenied));
    QuorbitViewModel& vm = model();

    vm.importQRCodeFromScreen(false);

    ASSERT_TRUE(waitForStatus(describe(QuorbitError::Case::screenRecordingPermissionDenied)));
    EXPECT_EQ(permissions.guidanceCount(), 1);

    // Second read: the permission request is cancelled, so the status stays "before" and the
    // screen is not read again, leaving one read in all.
    permissions.setResult(PermissionRequestResult::cancelled);
    vm.setStatusMessage("before");
    vm.importQRCodeFromScreen(false);
    // A fixed wait, since a quiet stop gives no status to wait for.
    QTest::qWait(50);
    EXPECT_EQ(vm.statusMessage(), "before");
    EXPECT_EQ(qr.screenReads(), 1);
}

TEST_F(ImportsTest, ADeclinedKeyringNoticeInTheMigrationImportIsACancellation) {
    const auto accounts = GoogleAuthMigrationParser::parse(fixtureText("migration/two-accounts.txt")).accounts;
    QuorbitViewModel& vm = model();
    // The one queued answer declines the keyring notice, so the first import stores nothing and
    // returns false; the second call, with no answer queued, imports only index 1, "bob".
    dialogs.answerAlertWithFirstButton(false);

    EXPECT_FALSE(run(vm.importGoogleAuthAccounts(accounts, {0, 1})));
    EXPECT_TRUE(repository.accounts().empty());

    EXPECT_TRUE(run(vm.importGoogleAuthAccounts(accounts, {1})));
    ASSERT_EQ(repository.accounts().size(), 1u);
    EXPECT_EQ(repository.accounts().front().accountName, "bob");
}

// A new payload closes the earlier window; the earlier window's completion then leaves the new
// one alone; a finished window is released on a later turn, never inside its own callback.
TEST_F(ImportsTest, EachPayloadReplacesTheImportWindowOfTheMoment) {
    const std::string payload = fixtureText("migration/batch-2-of-3.txt");
    QuorbitViewModel& vm = model();
    // Two payloads in turn: the second closes the first window once and keeps its own open.
    run(vm.handleGoogleAuthMigration(payload, false));
    run(vm.handleGoogleAuthMigration(payload, false));

    EXPECT_EQ(windows.closeCount(0), 1);
    EXPECT_EQ(windows.closeCount(1), 0);
    // The replaced window completing leaves the current controller in place.
    windows.importWindows()[0].onComplete();
    EXPECT_NE(vm.googleAuthWindowController(), nullptr);
    EXPECT_FALSE(windows.isReleased(1));

    windows.importWindows()[1].onComplete();
    windows.importWindows()[1].onComplete();  // a window may complete twice
    EXPECT_EQ(vm.googleAuthWindowController(), nullptr);
    // Completion does not release the window within the same call; release waits for a later turn
    // of the event loop.
    EXPECT_FALSE(windows.isReleased(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows.isReleased(0) && windows.isReleased(1); }));
}

TEST_F(ImportsTest, AUriFileOverOneMebibyteIsRefusedUnread) {
    const std::filesystem::path listPath = "/lists/uris.txt";
    QuorbitViewModel& vm = model();
    // One byte over 1 MiB, 1048577 bytes, is enough for the file to be refused.
    files.putFile(listPath, std::vector<std::uint8_t>(1024 * 1024 + 1, 'a'));
    dialogs.answerOpenPanel(listPath);
    vm.importOtpAuthTextFile();
    ASSERT_TRUE(waitForStatus("The file is larger than 1 MiB and was not imported."));

    // A list of one TOTP and one HOTP link, within the limit, imports both.
    const std::string list = validUri + "\n" + "otpauth://hotp/Shop:carol?secret=GEZDGNBV&issuer=Shop&counter=3";
    files.putFile(listPath, {list.begin(), list.end()});
    dialogs.answerOpenPanel(listPath);
    vm.importOtpAuthTextFile();
    ASSERT_TRUE(waitForStatus("Imported 2 otpauth tokens"));
    EXPECT_EQ(repository.accounts().size(), 2u);
    EXPECT_EQ(dialogs.openPanels().back().kind, DialogPresenter::FileKind::text);
}

// The import's slices let a copy in, and its one save keeps the copy's stamp.
TEST_F(ImportsTest, ACopyRunsBetweenTheSlicesOfALongImport) {
    const OtpAccount used = store("Stored", "used");
    QuorbitViewModel& vm = loadedModel();
    // Records how many copies had happened when the import saved its list; only that save holds
    // more than one account.
    std::optional<std::size_t> copiesAtImportSave;
    repository.observeSaves([&](const std::vector<OtpAccount>& accounts) {
        if (accounts.size() > 1) copiesAtImportSave = clipboard.copies().size();
    });

    // The import is started but not awaited, so the copy runs while the import is between slices;
    // only then is the import run to its end.
    QCoro::Task<bool> importing = vm.importOtpAuthText(uriLines(600));
    run(vm.copyCode(used));
    run(std::move(importing));

    EXPECT_EQ(copiesAtImportSave, 1u);
    EXPECT_EQ(vm.statusMessage(), QStringLiteral("Imported 600 otpauth tokens"));
    const std::vector<OtpAccount> saved = repository.accounts();
    ASSERT_EQ(saved.size(), 601u);
    // The stored account comes first in the saved list and keeps the last-used stamp set by the
    // copy, so the import's save did not write over it.
    EXPECT_TRUE(saved.front().lastUsedAt.has_value());
}

TEST_F(ImportsTest, ACancelledImportLeavesNothingBehind) {
    store("Stored", "kept");
    QuorbitViewModel& vm = loadedModel();
    std::vector<QString> progress;
    QObject::connect(&vm, &QuorbitViewModel::statusMessageChanged, [&] {
        progress.push_back(vm.statusMessage().value_or(QString()));
        // Cancels as soon as progress reaches 256 of 600, partway through the import.
        if (progress.back() == QStringLiteral("Importing 256 of 600\u2026")) vm.cancelImport();
    });
    const int savesBefore = repository.saveCount();

    EXPECT_FALSE(run(vm.importOtpAuthText(uriLines(600))));

    EXPECT_EQ(progress.front(), QStringLiteral("Importing 0 of 600\u2026"));
    EXPECT_EQ(vm.statusMessage(), QStringLiteral("Import cancelled"));
    EXPECT_FALSE(vm.isImportRunning());
    // The cancelled import leaves no trace: no extra repository save, and only the one stored
    // account and its secret remain.
    EXPECT_EQ(repository.saveCount(), savesBefore);
    EXPECT_EQ(repository.accounts().size(), 1u);
    EXPECT_EQ(secrets.size(), 1u);
}

// Before, line 1 was saved, the list not reloaded, and the retry found it "already exists".
TEST_F(ImportsTest, ABadLineIsNamedAndTheFixedTextImportsWhole) {
    QuorbitViewModel& vm = loadedModel();
    // The second line's secret "0000" is not valid Base32, and the first line is not stored
    // either: the whole text imports or none of it does.
    EXPECT_FALSE(run(vm.importOtpAuthText(validUri + "\notpauth://totp/Example:bob?secret=0000")));
    EXPECT_EQ(vm.statusMessage(), QStringLiteral("Line 2: The token secret is not valid Base32."));
    EXPECT_TRUE(repository.accounts().empty());
    EXPECT_EQ(secrets.size(), 0u);

    // The corrected text then imports both lines with no duplicate clash.
    EXPECT_TRUE(run(vm.importOtpAuthText(validUri + "\notpauth://totp/Example:bob?secret=JBJSF1KNJFDB6CCI")));
    EXPECT_EQ(vm.statusMessage(), QStringLiteral("Imported 2 otpauth tokens"));
    EXPECT_EQ(vm.accounts().size(), 2u);
}

// A text is told as a text, in either language; a file keeps its own message.
TEST_F(ImportsTest, APastedTextOverOneMebibyteIsRefusedAsAText) {
    QuorbitViewModel& vm = model();
    std::string text = validUri + "\n";
    // The text is padded with spaces to one byte over 1 MiB; the limit counts the raw text, spaces
    // included.
    text.resize(1024 * 1024 + 1, ' ');
    EXPECT_FALSE(run(vm.importOtpAuthText(text)));
    EXPECT_EQ(vm.statusMessage(), QStringLiteral("The text is larger than 1 MiB."));

    changeSettings([](AppSettings& settings) { settings.language = AppLanguage::russian; });
    // Called directly after switching to Russian, the refusal reads in the current language.
    vm.refuseOversizedImportText();
    EXPECT_EQ(vm.statusMessage(), QStringLiteral("Текст больше 1 МиБ."));
}

TEST_F(ImportsTest, AUriFileThatIsNotUtf8IsNoListOfLinks) {
    const std::filesystem::path listPath = "/lists/uris.txt";
    QuorbitViewModel& vm = model();
    // The byte 0xE9 on its own is not valid UTF-8, so the whole file is refused as an invalid
    // token link and nothing is stored.
    const std::string latin1 = validUri + "&label=Caf\xE9";
    files.putFile(listPath, {latin1.begin(), latin1.end()});
    dialogs.answerOpenPanel(listPath);
    vm.importOtpAuthTextFile();
    EXPECT_TRUE(waitForStatus(describe(QuorbitError::Case::invalidTokenURI)));
    EXPECT_TRUE(repository.accounts().empty());
}

}  // namespace
}  // namespace quorbit::test
