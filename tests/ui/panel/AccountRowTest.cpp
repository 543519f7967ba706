/*
 * Tests the panel's account row widget. It checks the static code-text rule against a table, the
 * context menu's items and the actions they emit, click and key activation, the accessible name
 * and description, tooltips for cut names, and which parts repaint on each refresh. A fixture owns
 * one row and a signal spy on its actionRequested signal. Each test feeds the row through refresh
 * with an account, a code, the seconds left, two flags and settings. It then reads back text,
 * menus, images or recorded paint regions.
 */
#include "ui/panel/AccountRow.h"

#include <gtest/gtest.h>

#include <set>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "application/text/AppLocalizer.h"
#include "support/views/HoverToolTip.h"
#include "support/views/SampleAccounts.h"
#include "ui/kit/Theme.h"

namespace quorbit {
namespace {

using test::sampleAccount;

// One row of the codeText table: the optional code, the copied and visible flags, the format, the
// language and the exact UTF-8 text expected.
struct CodeCase {
    std::optional<std::string> code;
    bool copied, visible;
    CodeFormat format;
    AppLanguage language;
    const char* expected;
};

class AccountRowCodeTest : public testing::TestWithParam<CodeCase> {};

// codeText is static, so each case runs without building a widget.
TEST_P(AccountRowCodeTest, ShowsCopiedTheFormattedCodeOrTheMask) {
    const CodeCase& c = GetParam();
    // fromUtf8 because the expected Russian text is stored as UTF-8 in the source.
    EXPECT_EQ(AccountRow::codeText(c.code, c.copied, c.visible, c.format, c.language), QString::fromUtf8(c.expected));
}

// Short aliases keep each table row on one line.
constexpr auto grouped = CodeFormat::grouped;
constexpr auto plain = CodeFormat::plain;
constexpr auto en = AppLanguage::english;
constexpr auto ru = AppLanguage::russian;

// From the table: copied beats everything, visible or not, and shows in the interface language.
// Shown codes are grouped, so "482913" becomes "482 913" and "48291375" becomes "4829 1375", while
// the seven-digit "4829137" stays whole. A missing or hidden code becomes the mask, "--- ---"
// grouped or "------" plain, and a hidden eight-digit code gets the same six-place mask.
INSTANTIATE_TEST_SUITE_P(Table, AccountRowCodeTest,
                         testing::Values(CodeCase{"482913", true, false, grouped, en, "Copied"},
                                         CodeCase{"482913", true, true, plain, ru, "Скопировано"},
                                         CodeCase{"482913", false, true, grouped, en, "482 913"},
                                         CodeCase{"4829137", false, true, grouped, en, "4829137"},
                                         CodeCase{"48291375", false, true, grouped, en, "4829 1375"},
                                         CodeCase{"482913", false, true, plain, en, "482913"},
                                         CodeCase{std::nullopt, false, true, grouped, en, "--- ---"},
                                         CodeCase{std::nullopt, false, true, plain, en, "------"},
                                         CodeCase{"48291375", false, false, grouped, en, "--- ---"},
                                         CodeCase{"482913", false, false, plain, ru, "------"}));

// Settings are default-built except for the language; tests that need more set fields on the
// result.
AppSettings settingsIn(AppLanguage language) {
    AppSettings settings;
    settings.language = language;
    return settings;
}

// Collects the region of every paint the widget receives.
class PaintRecorder : public QObject {
public:
    // Holds a reference to the caller's region, so that region must outlive the recorder;
    // installing the filter routes every event of the widget through eventFilter first.
    PaintRecorder(QWidget& widget, QRegion& painted) : painted_(painted) { widget.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Adds each paint region to the union, so several paints within one processEvents all
        // count.
        if (event->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets the paint go on to the widget, so recording never changes what is
        // drawn.
        return false;
    }

private:
    QRegion& painted_;
};

// The spy is declared after row, so it is built once the row exists and records every
// actionRequested emission of this test.
class AccountRowTest : public testing::Test {
protected:
    AccountRow row;
    QSignalSpy requested{&row, &AccountRow::actionRequested};

    // Shows an account with its sample code, neither copied nor shown on request; seconds default
    // to 30 and settings to English.
    void show(const OtpAccount& account, std::int64_t seconds = 30, AppSettings settings = settingsIn(en)) {
        row.refresh(account, test::sampleCode(account), seconds, false, false, settings);
    }

    QMenu* openMenu() {
        // A keyboard-reason context menu event at the row's centre, sent synchronously, as the
        // menu key would produce.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, row.rect().center(), row.mapToGlobal(row.rect().center()));
        QApplication::sendEvent(&row, &event);
        // The row keeps the menu it opened, so the test reads it back through openMenu rather than
        // from the event.
        return row.openMenu();
    }

    // Collects the captions in menu order and closes the menu, so the next step starts without one
    // open.
    QStringList menuTexts() {
        QStringList texts;
        QMenu* menu = openMenu();
        for (const QAction* action : menu->actions()) texts.append(action->text());
        menu->close();
        return texts;
    }

    // Each emission holds the action as argument 0 and the account id as argument 1; a pair lets a
    // test compare both at once.
    std::pair<AccountRowAction, Uuid> request(qsizetype index) const {
        return {requested.at(index).at(0).value<AccountRowAction>(), requested.at(index).at(1).value<Uuid>()};
    }
};

// account is a sample account name passed to sampleAccount; texts are the expected captions in
// order.
struct MenuCase {
    const char* account;
    AppLanguage language;
    QStringList texts;
};

// Adds the MenuCase parameter to the fixture's row and helpers.
class AccountRowMenuTest : public AccountRowTest, public testing::WithParamInterface<MenuCase> {};

TEST_P(AccountRowMenuTest, OffersTheItemsOfTheAccountsKindInTheInterfaceLanguage) {
    show(sampleAccount(GetParam().account), 30, settingsIn(GetParam().language));
    EXPECT_EQ(menuTexts(), GetParam().texts);
}

// A trashed "Old Forum" offers only Restore and Delete Permanently. Live accounts offer Copy Code,
// Pin or Unpin, Edit OTP settings and Move to Trash. "Example Bank" adds "Next HOTP code" after
// Copy Code, and "Proton" gets Unpin where GitHub gets Pin.
INSTANTIATE_TEST_SUITE_P(
    Table, AccountRowMenuTest,
    testing::Values(
        MenuCase{"Old Forum", en, {"Restore", "Delete Permanently"}},
        MenuCase{"Old Forum", ru, {"Восстановить", "Удалить безвозвратно"}},
        MenuCase{"GitHub", en, {"Copy Code", "Pin", "Edit OTP settings", "Move to Trash"}},
        MenuCase{"GitHub", ru, {"Скопировать код", "Закрепить", "Изменить настройки OTP", "Переместить в корзину"}},
        MenuCase{"Example Bank", en, {"Copy Code", "Next HOTP code", "Pin", "Edit OTP settings", "Move to Trash"}},
        MenuCase{
            "Example Bank",
            ru,
            {"Скопировать код", "Следующий HOTP код", "Закрепить", "Изменить настройки OTP", "Переместить в корзину"}},
        MenuCase{"Proton", en, {"Copy Code", "Unpin", "Edit OTP settings", "Move to Trash"}},
        MenuCase{"Proton", ru, {"Скопировать код", "Открепить", "Изменить настройки OTP", "Переместить в корзину"}}));

// Triggering every item of the bank's menu must emit one request per item, in menu order, each
// carrying the bank's id.
TEST_F(AccountRowTest, EachMenuItemAsksForItsActionOnTheRowsAccount) {
    const OtpAccount bank = sampleAccount("Example Bank");
    show(bank);
    QMenu* menu = openMenu();
    for (QAction* action : menu->actions()) action->trigger();
    // Five matches the five items a HOTP account's menu shows in the menu table.
    ASSERT_EQ(requested.count(), 5);
    const AccountRowAction expected[] = {AccountRowAction::copy, AccountRowAction::nextHotp, AccountRowAction::favorite,
                                         AccountRowAction::editOtpSettings, AccountRowAction::trash};
    // The streamed index names the failing item.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(request(i), std::make_pair(expected[i], bank.id)) << i;

    // The trashed account's menu has Delete Permanently at index 1, so the sixth emission must
    // carry that action and the trashed id.
    show(sampleAccount("Old Forum"));
    openMenu()->actions().at(1)->trigger();
    EXPECT_EQ(request(5), std::make_pair(AccountRowAction::deletePermanently, sampleAccount("Old Forum").id));
}

// A left click and then Space must each emit primary once, even for a trashed account whose menu
// offers other items.
TEST_F(AccountRowTest, AClickAsksForThePrimaryActionAlsoOnATrashedAccount) {
    const OtpAccount trashed = sampleAccount("Old Forum");
    show(trashed);
    // Sized and shown so the mouse click lands inside a visible widget.
    row.resize(row.sizeHint());
    row.show();
    QTest::mouseClick(&row, Qt::LeftButton);
    row.setFocus();
    QTest::keyClick(&row, Qt::Key_Space);
    ASSERT_EQ(requested.count(), 2);
    EXPECT_EQ(request(0), std::make_pair(AccountRowAction::primary, trashed.id));
    EXPECT_EQ(request(1), std::make_pair(AccountRowAction::primary, trashed.id));
}

// A tick's refresh must update the row in place, keep the very menu object it opened and leave
// that menu visible.
TEST_F(AccountRowTest, TicksUpdateTheSameRowWhileItsMenuStaysOpenForItsAccount) {
    const OtpAccount github = sampleAccount("GitHub");
    show(github, 30);
    row.show();
    QMenu* menu = openMenu();
    ASSERT_TRUE(menu->isVisible());

    // New code "111222" at 29 seconds; the grouped English display gives "111 222".
    row.refresh(github, std::string("111222"), 29, false, false, settingsIn(en));
    EXPECT_EQ(row.codeText(), "111 222");
    // The same pointer shows the refresh did not rebuild the menu.
    EXPECT_EQ(row.openMenu(), menu);
    EXPECT_TRUE(menu->isVisible());

    // Even a row handed another account meanwhile acts on the account its menu was opened for.
    row.refresh(sampleAccount("Google"), std::string("333444"), 28, false, false, settingsIn(en));
    // Index 0 is Copy Code in a live account's menu.
    menu->actions().at(0)->trigger();
    ASSERT_EQ(requested.count(), 1);
    // The request carries GitHub's id although the row now shows Google.
    EXPECT_EQ(request(0), std::make_pair(AccountRowAction::copy, github.id));
}

// With hideCodesByDefault set and both flags false, the code is masked. The fifth refresh argument
// set shows the digits, and the fourth set shows "Copied".
TEST_F(AccountRowTest, FollowsTheVisibilityRuleAndNamesItselfForAssistiveTools) {
    const OtpAccount aws = sampleAccount("AWS");
    AppSettings hidden = settingsIn(en);
    hidden.hideCodesByDefault = true;
    row.refresh(aws, std::string("48291375"), 12, false, false, hidden);
    EXPECT_EQ(row.codeText(), "--- ---");
    // The expected name is built from the real code even while the digits are masked on screen.
    EXPECT_EQ(row.accessibleName(), QString::fromStdString(AppLocalizer(en).accountAccessibility(
                                        aws, std::string("48291375"), false, CodeFormat::grouped)));
    row.refresh(aws, std::string("48291375"), 12, false, true, hidden);
    EXPECT_EQ(row.codeText(), "4829 1375");
    row.refresh(aws, std::string("48291375"), 12, true, false, hidden);
    EXPECT_EQ(row.codeText(), "Copied");
    EXPECT_EQ(row.accessibleName(), QString::fromStdString(AppLocalizer(en).accountAccessibility(
                                        aws, std::string("48291375"), true, CodeFormat::grouped)));
}

// A screen reader on a row re-reads its name when it changes: the countdown lives in the
// description, so the name changes with the code only.
TEST_F(AccountRowTest, TheNameChangesWithTheCodeAndTheCountdownOnlyInTheDescription) {
    const OtpAccount github = sampleAccount("GitHub");
    // Both languages must keep the name steady over the ticks.
    for (const AppLanguage language : {en, ru}) {
        std::set<QString> names;
        // Ten ticks, 30 down to 21, with one code; every name goes into a set, so a size of 1
        // means all ten were equal.
        for (std::int64_t seconds = 30; seconds > 20; --seconds) {
            row.refresh(github, std::string("111222"), seconds, false, false, settingsIn(language));
            names.insert(row.accessibleName());
        }
        EXPECT_EQ(names.size(), 1U) << "ticks that keep the code keep the name";
        // The last tick was at 21, hence "21 seconds remaining" in the description.
        EXPECT_EQ(row.accessibleDescription(),
                  language == en ? QStringLiteral("21 seconds remaining") : QStringLiteral("осталось секунд: 21"));
        // A new code at 30 seconds must change the name, and the name must hold the new code
        // grouped.
        row.refresh(github, std::string("333444"), 30, false, false, settingsIn(language));
        EXPECT_NE(row.accessibleName(), *names.begin());
        EXPECT_TRUE(row.accessibleName().contains(QStringLiteral("333 444")));
    }
}

// An issuer that would read "Bankexe.png" is named and drawn as stored, without its override.
TEST_F(AccountRowTest, ANameWithBidirectionalControlsCannotDisguiseItself) {
    // The issuer carries a right-to-left override and the account name an isolate pair; the test
    // checks what is spoken and drawn, not what is stored.
    OtpAccount spoofed = sampleAccount("GitHub");
    spoofed.issuer = "Bank\u202Egnp.exe";
    spoofed.accountName = "\u2067alice\u2069";
    // preferredHeight with default line heights gives the height the account's lines need.
    row.resize(368, AccountRow::preferredHeight(spoofed, AccountRow::LineHeights()));
    row.refresh(spoofed, std::string("482913"), 12, false, true, settingsIn(en));
    const QString spoken = row.accessibleName();
    // The spoken name begins with the issuer and account name with the controls removed.
    EXPECT_TRUE(spoken.startsWith(QStringLiteral("Bankgnp.exe, alice, "))) << spoken.toStdString();
    EXPECT_EQ(row.account().issuer, "Bank\u202Egnp.exe");  // the stored text is left alone
    // The row as drawn from the text with controls, compared below with the same row drawn from
    // text that never had them.
    const QImage drawn = row.grab().toImage();

    OtpAccount cleaned = spoofed;
    cleaned.issuer = "Bankgnp.exe";
    cleaned.accountName = "alice";
    row.refresh(cleaned, std::string("482913"), 12, false, true, settingsIn(en));
    // Equal images mean the controls changed nothing on screen.
    EXPECT_EQ(drawn, row.grab().toImage());
}

// A name cut with an ellipsis is read whole on hover, as written (markup too); a row that shows
// its names whole has no tooltip.
TEST_F(AccountRowTest, ACutNameIsReadWholeOnHover) {
    // Long enough to be cut with an ellipsis in a 300-pixel row.
    const std::string longIssuer = "Municipal Water and Electricity Customer Portal";
    const std::string longName = "accounts-payable.department.team@very-long-domain.example.com";
    // Each case pairs an issuer and account name with the expected tooltip. It is empty when both
    // fit; otherwise it is both names whole, joined by a newline, with markup kept as typed and
    // bidirectional controls removed.
    const struct {
        const char* name;
        std::string issuer;
        std::string accountName;
        QString toolTip;
    } cases[] = {
        {"whole", "GitHub", "alice", ""},
        {"long issuer", longIssuer, "alice", QString::fromStdString(longIssuer + "\nalice")},
        {"long account name", "GitHub", longName, QString::fromStdString("GitHub\n" + longName)},
        {"markup", "<b>" + longIssuer + "</b>", "<i>bob</i>",
         QString::fromStdString("<b>" + longIssuer + "</b>\n<i>bob</i>")},
        {"bidirectional controls", "\u202E" + longIssuer, "alice", QString::fromStdString(longIssuer + "\nalice")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OtpAccount account = sampleAccount("GitHub");
        account.issuer = c.issuer;
        account.accountName = c.accountName;
        // Resized before show, so the refresh lays the names out at 300 pixels.
        row.resize(300, AccountRow::preferredHeight(account, AccountRow::LineHeights()));
        show(account);
        // grab paints the row once, so its names are laid out before the hover is simulated.
        row.grab();
        EXPECT_EQ(test::hoverToolTip(row), c.toolTip);
    }
}

// Repaints are judged by images: identical values must give an identical image, and each changed
// value a different one.
TEST_F(AccountRowTest, RepaintsWhatEachNewValueChanges) {
    OtpAccount github = sampleAccount("GitHub");
    show(github, 30);
    row.resize(368, row.sizeHint().height());
    const QImage start = row.grab().toImage();
    // Refreshing with the same account and seconds must leave the image unchanged.
    show(github, 30);
    EXPECT_EQ(row.grab().toImage(), start);

    // 12 seconds instead of 30 moves only the countdown.
    show(github, 12);
    const QImage ticked = row.grab().toImage();
    EXPECT_NE(ticked, start);
    github.isFavorite = true;  // the pin appears after the title
    show(github, 12);
    const QImage pinned = row.grab().toImage();
    EXPECT_NE(pinned, ticked);
    // A palette from Theme::palette(true) must show in the next grab rather than leave old pixels.
    row.setPalette(Theme::palette(true));
    EXPECT_NE(row.grab().toImage(), pinned);
}

// The tint is kept with what the row reuses from tick to tick: it must neither stay behind when
// the pointer leaves nor go when the countdown moves.
TEST_F(AccountRowTest, TheHoverAndPressTintsLastThroughTicksAndGoWithThePointer) {
    // Tints are compared at two countdown values, so a tint carried across ticks or kept after the
    // pointer leaves would show in the images.
    const OtpAccount github = sampleAccount("GitHub");
    row.resize(368, AccountRow::preferredHeight(github, AccountRow::LineHeights()));
    row.show();  // a hidden row is resized, and so painted afresh, at each grab
    show(github, 29);
    const QImage plain29 = row.grab().toImage();
    show(github, 28);
    const QImage plain28 = row.grab().toImage();

    show(github, 29);
    // WA_UnderMouse makes the row act as hovered without moving the real pointer.
    row.setAttribute(Qt::WA_UnderMouse);
    const QImage hovered29 = row.grab().toImage();
    EXPECT_NE(hovered29, plain29);
    show(github, 28);
    const QImage hovered28 = row.grab().toImage();
    EXPECT_NE(hovered28, plain28);
    // Hovered images at 28 and 29 differ, so the countdown still updates under the tint.
    EXPECT_NE(hovered28, hovered29);
    // setDown marks the row pressed, a look distinct from hover alone.
    row.setDown(true);
    EXPECT_NE(row.grab().toImage(), hovered28);
    row.setDown(false);
    // Releasing must return exactly to the hovered look, and clearing hover exactly to the plain
    // look at 28.
    EXPECT_EQ(row.grab().toImage(), hovered28);
    row.setAttribute(Qt::WA_UnderMouse, false);
    EXPECT_EQ(row.grab().toImage(), plain28);
}

// Most ticks move only the countdown: only the ring is painted again, and what the screen then
// shows is the row as a full paint draws it.
TEST_F(AccountRowTest, ATickThatMovesOnlyTheCountdownRepaintsTheRingAlone) {
    // Paints are recorded only after the first full one, so the region seen after each tick is
    // only what that tick asked for.
    const OtpAccount github = sampleAccount("GitHub");
    row.resize(368, AccountRow::preferredHeight(github, AccountRow::LineHeights()));
    show(github, 29);
    row.show();
    // Waiting for exposure makes the first paint go to a window that is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    QApplication::processEvents();  // the first, whole paint
    QRegion painted;
    // Recording starts here, after the whole first paint has been processed.
    PaintRecorder recorder(row, painted);
    // Each tick clears the region, refreshes and runs the event loop, so the queued paint lands in
    // painted.
    const auto tick = [&](std::int64_t seconds, const std::optional<std::string>& code) {
        painted = QRegion();
        row.refresh(github, code, seconds, false, false, settingsIn(en));
        QApplication::processEvents();
    };

    // Same code, seconds 29 to 28: only the countdown changes.
    tick(28, test::sampleCode(github));
    ASSERT_FALSE(painted.isEmpty());
    // The painted area must end by x = 60, where the ring stands.
    EXPECT_LE(painted.boundingRect().right(), 60) << "the ring stands at the row's left";
    // The screen's pixels after the partial paint must equal a full grab, so nothing stale is left
    // beside the ring.
    const QImage shown = row.screen()->grabWindow(row.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, row.grab().toImage().convertToFormat(QImage::Format_RGB32));

    tick(27, std::string("654321"));  // a new code is painted with all that its width moves
    // A changed code repaints the whole row rectangle.
    EXPECT_EQ(painted.boundingRect(), row.rect());
}

TEST_F(AccountRowTest, GrowsWithTheLinesItShows) {
    OtpAccount account = sampleAccount("AWS");
    show(account);
    const int plainHeight = row.sizeHint().height();
    // A tag adds a line, so the height must grow.
    account.tags = {"Work"};
    show(account);
    EXPECT_GT(row.sizeHint().height(), plainHeight);
    account.issuer.clear();  // the account name becomes the title; no account line
    account.tags.clear();
    show(account);
    EXPECT_EQ(row.sizeHint().height(), 50);  // the 30 px indicator and the insets
}

}  // namespace
}  // namespace quorbit
