#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "ui/settings/UriTextEditor.h"

namespace quorbit {
namespace {

const QByteArray link = "otpauth://totp/Example:alice?secret=JBSWY3DPEHPK3PXP";

// Another program that takes the clipboard with `text` and answers `requests` requests of
// other programs, then exits, as clipboard tools and password managers that clear after one
// paste do.
class ClipboardOwner {
public:
    ClipboardOwner(const QByteArray& text, int requests) {
        QSignalSpy taken(QApplication::clipboard(), &QClipboard::dataChanged);
        xclip_.start("xclip", {"-selection", "clipboard", "-loops", QString::number(requests)});
        xclip_.waitForStarted();
        xclip_.write(text);
        xclip_.closeWriteChannel();
        ready_ = taken.wait(5000);
    }
    ~ClipboardOwner() {
        // Taking the clipboard back ends an xclip that still serves it.
        QApplication::clipboard()->setText(QString());
        if (!xclip_.waitForFinished(5000)) xclip_.kill();
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    bool ready() const noexcept { return ready_; }

private:
    QProcess xclip_;
    bool ready_ = false;
};

class UriTextEditorPasteTest : public testing::Test {
protected:
    UriTextEditorPasteTest() {
        editor.setPlainText(QStringLiteral("earlier\n"));
        editor.moveCursor(QTextCursor::End);
    }

    UriTextEditor editor{1024 * 1024};
    QSignalSpy refused{&editor, &UriTextEditor::oversizedTextRefused};
};

TEST_F(UriTextEditorPasteTest, APasteFromAnotherProgramInsertsItsTextAtTheCursor) {
    const ClipboardOwner owner(link, 5);
    ASSERT_TRUE(owner.ready());

    editor.paste();

    EXPECT_EQ(editor.toPlainText(), QStringLiteral("earlier\n") + QString::fromUtf8(link));
    EXPECT_TRUE(refused.isEmpty());
}

// Each question to the clipboard is a round trip to its owner: a paste asks for the text once,
// so an owner that answers once gives it whole, and a paste after the owner left inserts
// nothing and says nothing.
TEST_F(UriTextEditorPasteTest, AnOwnerThatAnswersOnceGivesItsTextToOnePasteAndNothingAfter) {
    const ClipboardOwner owner(link, 1);
    ASSERT_TRUE(owner.ready());
    const QString pasted = QStringLiteral("earlier\n") + QString::fromUtf8(link);

    QSignalSpy ownerLeft(QApplication::clipboard(), &QClipboard::dataChanged);

    editor.paste();
    EXPECT_EQ(editor.toPlainText().toStdString(), pasted.toStdString());

    ASSERT_TRUE(!ownerLeft.isEmpty() || ownerLeft.wait(5000));
    editor.paste();
    EXPECT_EQ(editor.toPlainText().toStdString(), pasted.toStdString());
    EXPECT_TRUE(refused.isEmpty());
}

}  // namespace
}  // namespace quorbit
