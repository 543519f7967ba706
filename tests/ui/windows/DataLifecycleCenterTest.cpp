/*
 * Drives the data lifecycle window through widgets found by object name: the category sidebar, the
 * account list, the action buttons, the selection count and the tag sheet. The fixture stores
 * accounts, builds the window on a view model in a given language, and after each category change
 * waits until isLoading turns false, since loads finish asynchronously. Tests that loop over cases
 * reset the window and then the view model at the end of each pass, so the next open builds a
 * fresh model over the newly stored accounts. Helpers measure cut texts, contrast of selected rows
 * and positions in window coordinates.
 */
#include "ui/windows/DataLifecycleCenter.h"

#include <algorithm>
#include <chrono>
#include <map>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "domain/QuorbitError.h"
#include "support/StoredAccount.h"
#include "support/views/HoverToolTip.h"
#include "support/views/PixelProbe.h"
#include "ui/ObjectNames.h"
#include "ui/SerialWorker.h"
#include "ui/windows/WindowsFixture.h"

namespace quorbit::test {
namespace {

namespace names = objectnames::windows;

// visibleActions walks the buttons in this order, so each expected action list in the tests must
// follow the same order.
const std::vector<const char*> allActions = {names::lifecycleRestore,     names::lifecycleDelete,
                                             names::lifecycleExport,      names::lifecycleAddTag,
                                             names::lifecycleMoveToTrash, names::lifecycleEmptyTrash};

class DataLifecycleCenterTest : public WindowsFixture {
protected:
    // Dated to the fixture's start time, this account lands in the trash category; untagged,
    // without trashedAt, stays out of it.
    OtpAccount trashed = withTrash(storedAccount("Old Bank", "alice"));
    OtpAccount untagged = storedAccount("GitHub", "alice");

    // Takes the account by value and returns the copy with trashedAt set, leaving the caller's
    // account untouched.
    static OtpAccount withTrash(OtpAccount account) {
        account.trashedAt = startTime;
        return account;
    }

    // Accounts are stored before the model is built so its first load sees them; settle waits for
    // that load before the window is handed back.
    DataLifecycleCenter& open(const std::vector<OtpAccount>& accounts, AppLanguage language = AppLanguage::english) {
        storeAccounts(accounts);
        center = std::make_unique<DataLifecycleCenter>(model(language));
        center->show();
        settle();
        return *center;
    }

    void choose(DataLifecycleCategory category) {
        // Rows are chosen by the enum's integer value, so the sidebar's row order must match
        // DataLifecycleCategory's order.
        child<QListWidget>(*center, names::lifecycleCategories)->setCurrentRow(int(category));
        settle();
    }

    void settle() const {
        // An ASSERT inside a void helper only returns from settle; the calling test goes on after
        // a timeout, with the failure already recorded.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !center->isLoading(); }));
    }

    // Selects the first count rows; count must not exceed the rows shown, since QListWidget::item
    // returns null past the end.
    void selectRows(int count) {
        QListWidget* list = child<QListWidget>(*center, names::lifecycleAccounts);
        for (int i = 0; i < count; ++i) list->item(i)->setSelected(true);
    }

    std::vector<std::string> visibleActions() const {
        std::vector<std::string> shown;
        for (const char* name : allActions) {
            // isVisibleTo is judged relative to the window, so a button hidden by the selection
            // bar's rules counts as not shown even while the window is open.
            if (child<QPushButton>(*center, name)->isVisibleTo(center.get())) shown.emplace_back(name);
        }
        return shown;
    }

    QString selectionCount() const { return child<QLabel>(*center, names::lifecycleSelectionCount)->text(); }

    // The one-line texts and buttons on screen that are narrower than they need or reach past
    // the window's edge.
    std::string cutTexts() const {
        // Lets pending layout requests run, so widths and size hints reflect the texts currently
        // set.
        QApplication::processEvents();
        QStringList cut;
        auto check = [&](QWidget* widget, const QString& text) {
            // The widget's right edge in window coordinates; e.g. a button 80 wide starting at x
            // 300 in a 360-wide window gives 380, past the edge, so its text counts as cut.
            const int right = widget->mapTo(center.get(), QPoint(widget->width(), 0)).x();
            if (widget->width() < widget->sizeHint().width() || right > center->width()) cut << text;
        };
        for (QLabel* label : center->findChildren<QLabel*>()) {
            // Word-wrapped labels are skipped because they grow in height instead of needing their
            // full single-line width.
            if (label->isVisibleTo(center.get()) && !label->wordWrap()) check(label, label->text());
        }
        for (QPushButton* button : center->findChildren<QPushButton*>()) {
            if (button->isVisibleTo(center.get())) check(button, button->text());
        }
        // Joined with " | " so a failure lists every cut text at once; an empty string means
        // nothing is cut.
        return cut.join(QStringLiteral(" | ")).toStdString();
    }

    // Owns the window; the looping tests reset it before the view model, since the window was
    // built on that model.
    std::unique_ptr<DataLifecycleCenter> center;
};

// The sidebar takes the focus when the window opens; that alone chooses nothing.
TEST_F(DataLifecycleCenterTest, AFreshWindowHasNoCategoryChosen) {
    open({untagged, trashed});
    // Activation and a tab-reason focus mimic the window opening under the keyboard, which must
    // not pick the sidebar's first row.
    center->activateWindow();
    child<QListWidget>(*center, names::lifecycleCategories)->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(center->selectedCategory(), std::nullopt);
    EXPECT_TRUE(child<QWidget>(*center, names::lifecyclePrompt)->isVisibleTo(center.get()));
}

// The Russian texts are much longer than the English ones; the window keeps its size.
TEST_F(DataLifecycleCenterTest, NothingIsCutInEitherLanguage) {
    struct Case {
        DataLifecycleCategory category;
        int selected;
    };
    for (AppLanguage language : {AppLanguage::english, AppLanguage::russian}) {
        // Per language: the trash with nothing selected, the trash with one row selected, and
        // untagged with one row, where the selection bar's texts are longest.
        for (const Case& c : {Case{DataLifecycleCategory::trash, 0}, Case{DataLifecycleCategory::trash, 1},
                              Case{DataLifecycleCategory::untagged, 1}}) {
            open({untagged, trashed}, language);
            choose(c.category);
            selectRows(c.selected);
            // The language, category and selection are streamed so a failure names the pass it
            // came from.
            EXPECT_EQ(cutTexts(), "") << int(language) << " " << int(c.category) << " " << c.selected;
            center.reset();
            viewModel.reset();
        }
    }
}

// A selected row's title, tags and date stay readable on the selection's colour; the tags and
// date, fainter, at least at the ratio for secondary text.
TEST_F(DataLifecycleCenterTest, ASelectedRowKeepsItsLinesReadable) {
    OtpAccount stale = storedAccount("Legacy VPN", "ops");
    stale.tags = {"Work", "Infrastructure"};
    // Last used 400 days before now, the account falls in the long-unused category while its tags
    // keep it out of untagged.
    stale.lastUsedAt = sampleNow() - std::chrono::days(400);
    open({stale});
    choose(DataLifecycleCategory::longUnused);
    selectRows(1);
    auto* list = child<QListWidget>(*center, names::lifecycleAccounts);
    const QColor selection = list->palette().color(QPalette::Highlight);
    const QList<QLabel*> lines = list->itemWidget(list->item(0))->findChildren<QLabel*>();
    // The row's labels in child order: title first, then the two fainter lines.
    ASSERT_EQ(lines.size(), 3);
    // The title needs a ratio of at least 4.5 against the highlight; the tags and date below need
    // at least 3.0.
    EXPECT_GE(contrastRatio(lines[0]->palette().color(lines[0]->foregroundRole()), selection), 4.5);
    for (QLabel* line : {lines[1], lines[2]}) {
        EXPECT_GE(contrastRatio(line->palette().color(line->foregroundRole()), selection), 3.0)
            << line->text().toStdString();
    }
}

// A name too long for the list is cut with an ellipsis and read whole, issuer and account name,
// on hover; a name shown whole needs no tooltip.
TEST_F(DataLifecycleCenterTest, ACutNameIsReadWholeOnHover) {
    // 120 characters cannot fit the list's width, so the title must be elided.
    const std::string longIssuer(120, 'W');
    open({storedAccount(longIssuer, "alice"), untagged});
    choose(DataLifecycleCategory::untagged);
    auto* list = child<QListWidget>(*center, names::lifecycleAccounts);
    ASSERT_EQ(list->count(), 2);
    QApplication::processEvents();
    std::map<std::string, QString> toolTips;
    for (int i = 0; i < list->count(); ++i) {
        QWidget* row = list->itemWidget(list->item(i));
        // The first label in the row is taken as its title line.
        QLabel* title = row->findChildren<QLabel*>().front();
        EXPECT_LE(title->mapTo(center.get(), QPoint(title->width(), 0)).x(), center->width());
        // Keyed by the first six characters shown, "GitHub" and "WWWWWW", since the elided title
        // no longer holds the whole name.
        toolTips[title->text().left(6).toStdString()] = test::hoverToolTip(*title);
    }
    EXPECT_EQ(toolTips["GitHub"], QString());
    // The tooltip is the issuer, a newline, then the account name.
    EXPECT_EQ(toolTips["WWWWWW"], QString::fromStdString(longIssuer + "\nalice"));
}

TEST_F(DataLifecycleCenterTest, TheSelectionBarOffersWhatTheCategoryAndSelectionAllow) {
    struct Case {
        const char* name;
        bool trashHasItems;
        DataLifecycleCategory category;
        int selected;
        std::vector<std::string> actions;
    };
    const std::vector<Case> cases = {
        {"trash empty", false, DataLifecycleCategory::trash, 0, {}},
        {"trash with items", true, DataLifecycleCategory::trash, 0, {names::lifecycleEmptyTrash}},
        {"trash selected", true, DataLifecycleCategory::trash, 1, {names::lifecycleRestore, names::lifecycleDelete}},
        {"untagged", true, DataLifecycleCategory::untagged, 0, {}},
        {"untagged selected",
         true,
         DataLifecycleCategory::untagged,
         1,
         {names::lifecycleExport, names::lifecycleAddTag, names::lifecycleMoveToTrash}},
        {"hotp empty", true, DataLifecycleCategory::hotp, 0, {}},
    };
    for (const Case& c : cases) {
        // untagged is stored in every case; trashed only where the case needs a non-empty trash.
        std::vector<OtpAccount> stored = {untagged};
        if (c.trashHasItems) stored.push_back(trashed);
        open(stored);
        choose(c.category);
        selectRows(c.selected);
        EXPECT_EQ(visibleActions(), c.actions) << c.name;
        // The count label is expected in every case, including "Selected accounts: 0" when nothing
        // is selected.
        EXPECT_EQ(selectionCount(), QStringLiteral("Selected accounts: %1").arg(c.selected)) << c.name;
        center.reset();
        viewModel.reset();
    }
}

TEST_F(DataLifecycleCenterTest, TheListStaysInPlaceWhenASelectionBringsItsActions) {
    for (AppLanguage language : {AppLanguage::english, AppLanguage::russian}) {
        for (DataLifecycleCategory category : {DataLifecycleCategory::untagged, DataLifecycleCategory::trash}) {
            // The trace puts the language in the tens and the category in the ones, which stays
            // distinct only while category values are below ten.
            SCOPED_TRACE(int(language) * 10 + int(category));
            open({untagged, trashed}, language);
            choose(category);
            auto* list = child<QListWidget>(*center, names::lifecycleAccounts);
            // The list's top is measured before the selection brings up the action buttons, so any
            // shift they cause shows as a difference.
            const int top = list->mapTo(center.get(), QPoint(0, 0)).y();
            selectRows(1);
            QApplication::processEvents();
            EXPECT_EQ(list->mapTo(center.get(), QPoint(0, 0)).y(), top);
            center.reset();
            viewModel.reset();
        }
    }
}

TEST_F(DataLifecycleCenterTest, ANoToADestructiveConfirmationChangesNothing) {
    struct Case {
        DataLifecycleCategory category;
        int selected;
        const char* button;
        std::string title;
    };
    const std::vector<Case> cases = {
        {DataLifecycleCategory::trash, 1, names::lifecycleDelete, "Delete Permanently"},
        {DataLifecycleCategory::trash, 0, names::lifecycleEmptyTrash, "Empty Trash"},
        {DataLifecycleCategory::untagged, 1, names::lifecycleMoveToTrash, "Move to Trash"},
    };
    // Every confirmation in this test is declined.
    dialogs.setDefaultAlertAnswer({false, false});
    for (const Case& c : cases) {
        open({untagged, trashed});
        choose(c.category);
        selectRows(c.selected);
        // Baselines are taken each pass because the repository and dialogs fakes live on across
        // passes while the window is rebuilt.
        const int saves = repository.saveCount();
        const std::size_t alerts = dialogs.alerts().size();
        QTest::mouseClick(child<QPushButton>(*center, c.button), Qt::LeftButton);
        // A short wait lets the click's confirmation request be handled before the alerts are
        // counted.
        QTest::qWait(20);
        ASSERT_EQ(dialogs.alerts().size(), alerts + 1) << c.title;
        EXPECT_EQ(dialogs.alerts().back().message, c.title);
        EXPECT_EQ(dialogs.alerts().back().cancelButton, std::optional<std::string>("Cancel"));
        EXPECT_EQ(repository.saveCount(), saves) << c.title;
        // A declined confirmation keeps the selection, e.g. one selected row in the Delete
        // Permanently case stays selected.
        EXPECT_EQ(center->selectedAccountIds().size(), std::size_t(c.selected)) << c.title;
        center.reset();
        viewModel.reset();
    }
}

TEST_F(DataLifecycleCenterTest, AConfirmedMoveToTrashEmptiesTheSelectionAndReloads) {
    open({untagged, trashed});
    choose(DataLifecycleCategory::untagged);
    selectRows(1);
    QTest::mouseClick(child<QPushButton>(*center, names::lifecycleMoveToTrash), Qt::LeftButton);
    // untagged is the only account in its category, so after the move the reloaded list is empty;
    // waiting on both conditions excludes the moment before the reload starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return center->accounts().empty() && !center->isLoading(); }));
    EXPECT_TRUE(center->selectedAccountIds().empty());
    EXPECT_TRUE(child<QWidget>(*center, names::lifecycleEmptyState)->isVisibleTo(center.get()));
    // The reload keeps the same category chosen instead of going back to the prompt.
    EXPECT_EQ(child<QListWidget>(*center, names::lifecycleCategories)->currentRow(),
              int(DataLifecycleCategory::untagged));
}

TEST_F(DataLifecycleCenterTest, TheTagSheetPassesTheTagAsTypedAndRefusesABlankOne) {
    open({untagged});
    choose(DataLifecycleCategory::untagged);
    selectRows(1);
    QTest::mouseClick(child<QPushButton>(*center, names::lifecycleAddTag), Qt::LeftButton);
    auto* field = child<QLineEdit>(*center, names::lifecycleTagField);
    auto* save = child<QPushButton>(*center, names::lifecycleTagSave);
    // Only spaces: Save stays disabled for a blank tag.
    QTest::keyClicks(field, QStringLiteral("   "));
    EXPECT_FALSE(save->isEnabled());
    // The field now holds "   Work ", and the repository is expected to get "Work" without the
    // surrounding spaces.
    QTest::keyClicks(field, QStringLiteral("Work "));
    ASSERT_TRUE(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // Once tagged, the account leaves the untagged category, so an empty list marks the save as
    // done and reloaded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return center->accounts().empty() && !center->isLoading(); }));
    EXPECT_FALSE(child<QWidget>(*center, names::lifecycleTagSheet)->isVisible());
    EXPECT_EQ(repository.accounts().at(0).tags, std::vector<std::string>{"Work"});
}

// Two categories chosen one after the other start overlapping loads: the end shows the
// second one's list.
TEST_F(DataLifecycleCenterTest, OverlappingLoadsEndShowingTheLastCategoryChosen) {
    open({untagged, trashed});
    auto* categories = child<QListWidget>(*center, names::lifecycleCategories);
    // No settle between the two row changes, so the trash load is still running when the untagged
    // one starts.
    categories->setCurrentRow(int(DataLifecycleCategory::trash));
    categories->setCurrentRow(int(DataLifecycleCategory::untagged));
    settle();
    EXPECT_EQ(center->selectedCategory(), DataLifecycleCategory::untagged);
    ASSERT_EQ(center->accounts().size(), 1u);
    EXPECT_EQ(center->accounts()[0].id, untagged.id);
}

TEST_F(DataLifecycleCenterTest, ALoadFailureGoesToTheStatusLineAndKeepsTheLastList) {
    open({untagged});
    choose(DataLifecycleCategory::untagged);
    // The first load has succeeded; every load from here fails.
    repository.failLoadsWith(QuorbitError(QuorbitError::Case::persistenceFailure));
    choose(DataLifecycleCategory::hotp);
    EXPECT_TRUE(viewModel->statusMessage().has_value());
    // The untagged list from before the failure is still what the window holds.
    EXPECT_EQ(center->accounts().size(), 1u);
}

}  // namespace
}  // namespace quorbit::test
