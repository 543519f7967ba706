/*
 * Tests the panel's view of a damaged account list. damagedPanel marks the fake repository's list
 * file as damaged and builds a locked panel. It runs the view model's start so the damage is
 * found, then shows and settles the view. Tests compare the problem and path labels with the
 * expected text in both languages, then press the restore and fresh-start buttons.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "PanelFixture.h"
#include "ui/ObjectNames.h"

// A damaged account list takes the panel's content, locked or not, and offers its two ways on.
namespace quorbit::test {
namespace {

namespace names = objectnames::panel;

class DamagedListViewTest : public PanelFixture {
protected:
    PanelView& damagedPanel(AppLanguage language, DamagedFile file) {
        repository.damage(std::move(file));
        AppSettings settings;
        settings.language = language;
        // false builds the panel locked; the damaged view must still show in place of the lock
        // screen.
        PanelView& view = makePanel(settings, false);
        run(viewModel->start());
        view.show();
        settle();
        return view;
    }

    QString shownText(const char* name) const {
        QString text = find<QLabel>(name)->text();
        // Zero-width spaces (U+200B) are stripped before comparing, so only the visible words
        // count.
        return text.remove(QChar(0x200B));
    }
};

TEST_F(DamagedListViewTest, NamesTheFileWhereItIsAndWhatIsWrongInBothLanguages) {
    struct Case {
        AppLanguage language;
        DamagedFile file;
        const char* problem;
    };
    const std::filesystem::path list = dataFolder / "accounts.json";
    using Problem = DamagedFile::Problem;
    // A byte offset gives the invalid-JSON message with that offset. No offset and no problem kind
    // gives the generic message. notAFile has its own message, and unreadable appends the error
    // code's message.
    for (const Case& test :
         {Case{AppLanguage::english,
               {list, 1234},
               "\"accounts.json\" is damaged: its text stops being valid JSON at byte 1234."},
          Case{AppLanguage::russian,
               {list, 1234},
               "Файл «accounts.json» повреждён: текст перестаёт быть корректным JSON на байте: 1234."},
          Case{AppLanguage::english,
               {list, std::nullopt},
               "\"accounts.json\" does not hold a list of accounts that Quorbit can read."},
          Case{AppLanguage::english,
               {list, std::nullopt, Problem::notAFile},
               "\"accounts.json\" is not a file: a folder or something else is in its place."},
          Case{AppLanguage::russian,
               {list, std::nullopt, Problem::notAFile},
               "«accounts.json» — не файл: на его месте папка или что-то другое."},
          Case{AppLanguage::english,
               {list, std::nullopt, Problem::unreadable, std::make_error_code(std::errc::permission_denied)},
               "\"accounts.json\" cannot be read: Permission denied."}}) {
        PanelView& view = damagedPanel(test.language, test.file);

        ASSERT_NE(find<QWidget>(names::damagedList), nullptr);
        EXPECT_TRUE(find<QWidget>(names::damagedList)->isVisibleTo(&view));
        EXPECT_FALSE(find<QWidget>(names::lockScreen)->isVisibleTo(&view));
        EXPECT_EQ(shownText(names::damagedListProblem), QString::fromUtf8(test.problem));
        // The full path is shown in its own label, apart from the file name in the problem text.
        EXPECT_EQ(shownText(names::damagedListPath), QString::fromStdString((dataFolder / "accounts.json").string()));
        // Adding accounts, by hand or by QR, is disabled while the list is damaged.
        EXPECT_FALSE(find<QPushButton>(names::addButton)->isEnabled());
        EXPECT_FALSE(find<QPushButton>(names::qrButton)->isEnabled());
    }
}

TEST_F(DamagedListViewTest, ButtonsStartTheRestoreAndTheFreshList) {
    damagedPanel(AppLanguage::english, {dataFolder / "accounts.json", 7});

    // Restore opens the backup import panel in the fake dialogs.
    QTest::mouseClick(find<QPushButton>(names::damagedListRestore), Qt::LeftButton);
    ASSERT_EQ(dialogs.openPanels().size(), 1u);
    EXPECT_EQ(dialogs.openPanels().front().title, "Import Quorbit Backup");

    // Set before the click, so the alert raised on the way to a fresh list is answered with its
    // first button.
    dialogs.answerAlertWithFirstButton(true);
    QTest::mouseClick(find<QPushButton>(names::damagedListStartFresh), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->damagedAccountList(); }));
    // The damaged file is set aside once, and the panel then leaves the damaged view and enables
    // adding.
    EXPECT_EQ(repository.setAsideCount(), 1);
    settle();
    EXPECT_FALSE(find<QWidget>(names::damagedList)->isVisible());
    EXPECT_TRUE(find<QPushButton>(names::addButton)->isEnabled());
}

}  // namespace
}  // namespace quorbit::test
