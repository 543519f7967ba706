/*
 * Tests the panel's AccountList over two hundred stored accounts. Rows are made as scrolling
 * brings them near the viewport and are kept afterwards. A row made earlier shows the current code
 * when it returns to view, and heap growth stays bounded while scrolling. Tab order follows the
 * order shown. The fixture stores the accounts, builds an unlocked English panel and finds the
 * list by its object name.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include <chrono>
#include <cstdio>

#include "PanelFixture.h"
#include "application/settings/CodeFormat.h"
#include "support/memory/HeapInUse.h"
#include "ui/ObjectNames.h"
#include "ui/panel/AccountList.h"
#include "ui/panel/AccountRow.h"

namespace quorbit::test {
namespace {

using namespace std::chrono_literals;

// A long list on the panel: two hundred accounts, unlocked, sorted by name.
class AccountListTest : public PanelFixture {
protected:
    AccountListTest() {
        for (int index = 0; index < 200; ++index) {
            char issuer[16];
            // Zero padding makes text order match number order ("Service 007" before "Service
            // 010"), which the order check relies on; "Service 199" and its terminator fit in 16
            // bytes.
            std::snprintf(issuer, sizeof(issuer), "Service %03d", index);
            accounts.push_back(storedAccount(issuer, "user@example.com"));
        }
        storeAccounts(accounts);
        AppSettings settings;
        settings.language = AppLanguage::english;
        makePanel(settings, true).show();
        list = find<AccountList>(objectnames::panel::accountList);
    }

    void scrollTo(int value) {
        list->verticalScrollBar()->setValue(value);
        settle();
    }

    bool inView(const AccountRow* row) const {
        const int top = row->mapTo(list->viewport(), QPoint(0, 0)).y();
        // A row counts as in view when its vertical span overlaps the viewport; a top of -10 with
        // height 40 still shows 30 pixels.
        return row->isVisible() && top + row->height() > 0 && top < list->viewport()->height();
    }

    QString shownCode(const OtpAccount& account) const {
        // The expected text comes from the view model's current codes, formatted as grouped,
        // independent of the row's own text.
        return QString::fromStdString(format(CodeFormat::grouped, viewModel->codes().at(account.id)));
    }

    std::vector<OtpAccount> accounts;
    AccountList* list = nullptr;
};

TEST_F(AccountListTest, RowsAreMadeAsTheyComeNearTheViewAndKept) {
    const std::vector<AccountRow*> first = list->rows();
    ASSERT_FALSE(first.empty());
    // Fewer than 40 of 200 rows shows that the list did not make a row for every account.
    EXPECT_LT(first.size(), 40u) << "a view's worth and its margin, not the whole list";
    EXPECT_EQ(first.front()->accountId(), accounts.front().id);
    EXPECT_TRUE(inView(first.front()));
    EXPECT_EQ(list->row(accounts.back().id), nullptr);

    scrollTo(list->verticalScrollBar()->maximum());
    AccountRow* last = list->row(accounts.back().id);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(inView(last));
    EXPECT_EQ(last->account().issuer, "Service 199");
    EXPECT_EQ(list->row(accounts.front().id), first.front()) << "a row out of view is kept";
    EXPECT_FALSE(inView(first.front()));

    // Each made row stands at its account's place: below the one before it, in the order shown.
    const std::vector<AccountRow*> made = list->rows();
    for (std::size_t i = 1; i < made.size(); ++i) {
        // Each row must start at or below the previous row's bottom, so made rows never overlap.
        EXPECT_GT(made[i]->y(), made[i - 1]->y() + made[i - 1]->height() - 1);
    }
}

TEST_F(AccountListTest, ARowScrolledBackIntoViewShowsTheCurrentCode) {
    AccountRow* first = list->row(accounts.front().id);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->codeText(), shownCode(accounts.front()));

    scrollTo(list->verticalScrollBar()->maximum());
    // The code is read after refreshTick, so the expectation is the new period's code.
    clock.advance(30s);  // the next period: every code changes
    run(viewModel->refreshTick());
    AccountRow* last = list->row(accounts.back().id);
    EXPECT_EQ(last->codeText(), shownCode(accounts.back()));

    scrollTo(0);
    // The first row was out of view during the refresh, yet it must show the new code once it is
    // back in view.
    EXPECT_EQ(first->codeText(), shownCode(accounts.front()));
}

// A row's painted layer goes once it is scrolled well out of view: a scroll through the whole list
// leaves the layers of the rows near the view, not one in every row it passed.
TEST_F(AccountListTest, AScrollThroughTheListKeepsPaintedLayersNearTheViewOnly) {
    const AccountRow* first = list->rows().front();
    // One row's painted layer is estimated as width times height at 4 bytes per pixel.
    const std::size_t layerBytes = std::size_t(first->width()) * std::size_t(first->height()) * 4;
    const std::size_t before = heapBytesInUse();
    // Stepping by the viewport's height brings every part of the list into view once.
    for (int value = 0; value <= list->verticalScrollBar()->maximum(); value += list->viewport()->height()) {
        scrollTo(value);
        list->viewport()->repaint();
    }
    // The bound allows half the accounts' layers; with 200 rows that is 100 layers, below the 200
    // that would remain if every row passed kept one.
    EXPECT_LT(heapBytesInUse(), before + accounts.size() / 2 * layerBytes);
}

TEST_F(AccountListTest, TabFollowsTheOrderShownWhateverTheOrderRowsWereMadeIn) {
    // Scrolling to the middle, then the top, then a quarter makes rows in an order unlike the
    // order shown.
    scrollTo(list->verticalScrollBar()->maximum() / 2);
    scrollTo(0);
    scrollTo(list->verticalScrollBar()->maximum() / 4);
    const std::vector<AccountRow*> made = list->rows();
    ASSERT_GT(made.size(), 2u);
    for (std::size_t i = 1; i < made.size(); ++i) {
        // FAIL ends the test, because focus links between rows out of order would mean nothing;
        // ADD_FAILURE below keeps going so every broken link is reported.
        if (made[i - 1]->account().issuer > made[i]->account().issuer) FAIL() << "rows out of order at " << i;
        if (made[i - 1]->nextInFocusChain() != made[i]) {
            ADD_FAILURE() << made[i - 1]->account().issuer << " is not followed by " << made[i]->account().issuer;
        }
    }
}

}  // namespace
}  // namespace quorbit::test
