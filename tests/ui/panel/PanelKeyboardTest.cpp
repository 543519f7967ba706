/*
 * Checks two keyboard paths in a shown, active panel: Shift+F10 opening the focused row's menu,
 * and the Down arrow moving from the search field into the list. shownPanel waits for the window
 * to become active, so focus and key events reach the real widgets.
 */
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "ui/ObjectNames.h"
#include "ui/panel/AccountList.h"
#include "ui/panel/AccountRow.h"
#include "ui/panel/PanelFixture.h"

namespace quorbit::test {
namespace {

namespace names = objectnames::panel;

class PanelKeyboardTest : public PanelFixture {
protected:
    PanelView& shownPanel() {
        storeAccounts(sampleAccounts());
        PanelView& view = makePanel(AppSettings(), true);
        view.show();
        view.activateWindow();
        // EXPECT rather than ASSERT, since a fatal assertion cannot return from a helper that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
        settle();
        return view;
    }

    // front() relies on the stored sample accounts giving at least one row.
    AccountRow* firstRow() const { return find<AccountList>(names::accountList)->rows().front(); }
};

// Shift+F10 stands in for the Menu key, which X11 itself turns into a menu request.
TEST_F(PanelKeyboardTest, ShiftF10OpensTheFocusedRowsMenu) {
    shownPanel();
    AccountRow* row = firstRow();
    // Focused as the Tab key would focus it.
    row->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row, Qt::Key_F10, Qt::ShiftModifier);
    settle();
    ASSERT_NE(row->openMenu(), nullptr);
    EXPECT_TRUE(row->openMenu()->isVisible());
    row->openMenu()->close();
}

TEST_F(PanelKeyboardTest, TheDownArrowInTheSearchFieldMovesIntoTheList) {
    shownPanel();
    auto* search = find<QLineEdit>(names::searchField);
    // The shown panel starts with focus in the search field.
    ASSERT_EQ(QApplication::focusWidget(), search);
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), firstRow());
}

}  // namespace
}  // namespace quorbit::test
