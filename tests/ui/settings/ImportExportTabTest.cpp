#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "SettingsWindowFixture.h"

namespace quorbit::test {
namespace {

namespace names = objectnames::settings;

class ImportExportTabTest : public SettingsWindowFixture {
protected:
    void type(const QString& text) {
        auto* editor = find<QPlainTextEdit>(names::uriTextEditor);
        editor->setFocus();
        editor->selectAll();
        for (const QChar c : text) {
            if (c == '\n') QTest::keyClick(editor, Qt::Key_Return);
            else if (c == '\t') QTest::keyClick(editor, Qt::Key_Tab);
            else QTest::keyClicks(editor, QString(c));
        }
    }
    void press(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    // `size` characters in short lines, which the editor lays out as quickly as a real list.
    static QString lines(qsizetype size, QChar c) {
        QString text(size, c);
        for (qsizetype at = 79; at < size; at += 80) text[at] = QLatin1Char('\n');
        return text;
    }
};

TEST_F(ImportExportTabTest, ImportTextIsOfferedOnlyForTextWithSomethingVisible) {
    const std::pair<QString, bool> cases[] = {
        {"", false}, {"   ", false}, {"\n\t \n", false}, {" x ", true}, {"\notpauth://totp/A?secret=JBSWY3DP\n", true},
    };
    open();
    showTab(names::importExportTabButton);
    auto* importText = find<QPushButton>(names::importTextButton);
    EXPECT_FALSE(importText->isEnabled());
    for (const auto& [text, enabled] : cases) {
        find<QPlainTextEdit>(names::uriTextEditor)->clear();
        type(text);
        EXPECT_EQ(importText->isEnabled(), enabled) << text.toStdString();
    }
}

// Pasted links hold secrets: once they are imported they leave the editor, undo history
// included. A failed import keeps them, so they can be corrected.
TEST_F(ImportExportTabTest, ImportTextHandsOverTheTextAndEmptiesTheEditorOnlyOnSuccess) {
    const struct {
        QString pasted;
        QString status;
        bool kept;
    } cases[] = {
        {"otpauth://totp/Example:alice?secret=JBSWY3DPEHPK3PXP\nnot a link",
         "Line 2: The token link is not a valid otpauth:// URI.", true},
        {"  otpauth://totp/Example:alice?secret=JBSWY3DPEHPK3PXP&issuer=Example\n\n", "Imported 1 otpauth tokens",
         false},
    };
    open();
    showTab(names::importExportTabButton);
    auto* editor = find<QPlainTextEdit>(names::uriTextEditor);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        type(c.pasted);

        press(names::importTextButton);

        ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->statusMessage() == c.status; }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor->toPlainText() == (c.kept ? c.pasted : QString()); }));
        EXPECT_EQ(editor->document()->isUndoAvailable(), c.kept);
    }
    ASSERT_EQ(repository.accounts().size(), 1u);
    EXPECT_EQ(repository.accounts().front().accountName, "alice");
}

// A paste over the import's 1 MiB is refused as it arrives, as a text, not as a file: laying out 50 MB would hold the
// window for seconds before the import said no. The limit counts UTF-8 bytes, the earlier text included.
TEST_F(ImportExportTabTest, APasteOverTheImportLimitIsRefusedAndTheEarlierTextStays) {
    const QString earlier = QStringLiteral("otpauth://totp/Example:alice?secret=JBSWY3DPEHPK3PXP");
    const qsizetype limit = 1024 * 1024;
    const struct {
        const char* name;
        QString pasted;
        bool refused;
    } cases[] = {
        {"overTheLimit", lines(limit + 1, QLatin1Char('a')), true},
        {"overWithTheEarlierText", lines(limit - earlier.size() + 1, QLatin1Char('a')), true},
        {"overInUtf8Bytes", lines(limit / 2 + limit / 100, QChar(0x0436)), true},
        {"withinTheLimit", lines(limit - earlier.size(), QLatin1Char('a')), false},
    };
    open();
    showTab(names::importExportTabButton);
    auto* editor = find<QPlainTextEdit>(names::uriTextEditor);
    for (const auto& test : cases) {
        editor->setPlainText(earlier);
        editor->moveCursor(QTextCursor::End);
        viewModel->setStatusMessage(std::nullopt);
        QGuiApplication::clipboard()->setText(test.pasted);

        editor->paste();

        EXPECT_EQ(editor->toPlainText(), test.refused ? earlier : earlier + test.pasted) << test.name;
        EXPECT_EQ(viewModel->statusMessage(),
                  test.refused ? std::optional<QString>(QStringLiteral("The text is larger than 1 MiB."))
                               : std::nullopt)
            << test.name;
    }
}

// While a long import runs, the other imports wait and its Cancel shows; cancelled, it is gone.
TEST_F(ImportExportTabTest, ALongImportOffersItsCancelAndHoldsTheOtherImports) {
    QString lines;
    for (int n = 0; n < 600; ++n)
        lines += QStringLiteral("otpauth://totp/Bulk:user%1?secret=JBSWY3DPEHPK3PXP\n").arg(n);
    open();
    showTab(names::importExportTabButton);
    find<QPlainTextEdit>(names::uriTextEditor)->setPlainText(lines);
    auto* cancel = find<QPushButton>(names::cancelImportButton);
    auto* importBackup = find<QPushButton>(names::importBackupButton);
    EXPECT_FALSE(cancel->isVisible());
    bool cancelShown = false;
    bool backupHeld = false;
    bool clicked = false;
    QObject::connect(viewModel.get(), &QuorbitViewModel::statusMessageChanged, [&] {
        // A slice ends by count or by time, so how far the first one gets depends on the machine.
        const QString status = viewModel->statusMessage().value_or(QString());
        if (!status.startsWith(QStringLiteral("Importing ")) || !status.endsWith(QStringLiteral(" of 600\u2026")))
            return;
        if (clicked) return;
        clicked = true;
        cancelShown = cancel->isVisible();
        backupHeld = !importBackup->isEnabled();
        QTest::mouseClick(cancel, Qt::LeftButton);
    });

    press(names::importTextButton);

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return viewModel->statusMessage() == QStringLiteral("Import cancelled"); }, 20'000));
    EXPECT_TRUE(cancelShown);
    EXPECT_TRUE(backupHeld);
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_TRUE(importBackup->isEnabled());
    EXPECT_TRUE(repository.accounts().empty());
}

TEST_F(ImportExportTabTest, ALockEmptiesTheEditorAndItsUndoHistory) {
    open();
    run(viewModel->unlock());
    showTab(names::importExportTabButton);
    type(QStringLiteral("otpauth://totp/Example:alice?secret=JBSWY3DPEHPK3PXP"));
    auto* editor = find<QPlainTextEdit>(names::uriTextEditor);

    viewModel->lock();

    EXPECT_TRUE(editor->toPlainText().isEmpty());
    EXPECT_FALSE(editor->document()->isUndoAvailable()) << "an undo would bring the text back";
    EXPECT_FALSE(find<QPushButton>(names::importTextButton)->isEnabled());
}

TEST_F(ImportExportTabTest, TheRecoveryKitFolderIsAskedForAndOnlyAChosenOneGoesOn) {
    open();
    showTab(names::importExportTabButton);

    press(names::recoveryKitButton);  // cancelled
    ASSERT_EQ(dialogs.folderPanels(), (std::vector<std::string>{"Select destination folder"}));
    EXPECT_TRUE(dialogs.alerts().empty());

    dialogs.answerFolderPanel(std::filesystem::path("/backups/kit"));
    press(names::recoveryKitButton);
    EXPECT_EQ(dialogs.folderPanels().size(), 2u);
    // The kit's own warning comes next, after the unlock: the view model has the chosen folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.alerts().size() == 1; }));
    EXPECT_EQ(dialogs.alerts().front().message, "Before creating Recovery Kit");
}

// Tab moves on from the text box, as from every other control, and types nothing into it.
TEST_F(ImportExportTabTest, TabAndShiftTabLeaveTheOtpauthTextBox) {
    open();
    showTab(names::importExportTabButton);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* editor = find<QPlainTextEdit>(names::uriTextEditor);
    for (const Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::ShiftModifier}) {
        editor->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(editor, QStringLiteral("otpauth"));
        QTest::keyClick(editor, Qt::Key_Tab, modifier);
        EXPECT_FALSE(editor->hasFocus()) << modifier;
        EXPECT_EQ(editor->toPlainText(), modifier == Qt::NoModifier ? "otpauth" : "otpauthotpauth");
    }
}

}  // namespace
}  // namespace quorbit::test
