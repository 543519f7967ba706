/*
 * Tests the security log window: newest-first ordering with the system's short date, a long
 * account label that must leave the time in view, the filter's empty state, and clearing with
 * confirmation. open takes the unlocked model first, then replaces the events fake's contents,
 * builds the window and waits until isLoading turns false. Rows are read through object names, and
 * only labels starting with "msg " count as messages, so other texts in a row are ignored. The
 * clearing test loops over cases and resets the window and then the view model after each pass.
 */
#include "ui/windows/SecurityLog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>

#include "support/views/HoverToolTip.h"
#include "ui/ObjectNames.h"
#include "ui/kit/SegmentedControl.h"
#include "ui/windows/WindowsFixture.h"

namespace quorbit::test {
namespace {

namespace names = objectnames::windows;
using std::chrono::hours;

// Every event gets a fresh random id; the label is optional and left empty unless a test gives
// one.
SecurityEvent event(SecurityEventKind kind, std::string message, TimePoint time,
                    std::optional<std::string> label = std::nullopt) {
    return SecurityEvent{Uuid::random(), kind, time, std::nullopt, std::move(label), std::move(message), {}};
}

class SecurityLogTest : public WindowsFixture {
protected:
    // The unlock of the view model logs as well: the stored events are put in place after it.
    SecurityLog& open(std::vector<SecurityEvent> stored = {}) {
        QuorbitViewModel& vm = model();
        events.setEvents(std::move(stored));
        log = std::make_unique<SecurityLog>(vm);
        log->show();
        // EXPECT rather than ASSERT, so a load that never finishes is reported while open still
        // returns the window.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !log->isLoading(); }));
        return *log;
    }

    QPushButton* clearButton() const { return child<QPushButton>(*log, names::securityLogClear); }
    bool showsEmptyView() const { return child<QWidget>(*log, names::securityLogEmpty)->isVisibleTo(log.get()); }
    QStringList rowMessages() const {
        QStringList messages;
        QWidget* list = child<QScrollArea>(*log, names::securityLogEvents)->widget();
        for (QWidget* row : list->findChildren<QWidget*>(names::securityLogRow)) {
            for (QLabel* label : row->findChildren<QLabel*>()) {
                // The "msg " prefix tells the tests' own messages apart from the other labels in a
                // row, such as the date or account.
                if (label->text().startsWith(QStringLiteral("msg "))) messages << label->text();
            }
        }
        return messages;
    }

    std::unique_ptr<SecurityLog> log;
};

TEST_F(SecurityLogTest, ShowsTheNewestFirstWithTheSystemsShortDate) {
    // Thirty hours earlier than the newer event, so the two rows carry different short dates.
    const TimePoint earlier = sampleNow() - hours(30);
    open({event(SecurityEventKind::codeCopied, "msg older", earlier),
          event(SecurityEventKind::appLocked, "msg newer", sampleNow(), "GitHub")});
    // Stored oldest first, the events are shown newest first.
    EXPECT_EQ(rowMessages(), (QStringList{"msg newer", "msg older"}));
    const QList<QLabel*> dates =
        child<QScrollArea>(*log, names::securityLogEvents)->widget()->findChildren<QLabel*>(names::securityLogRowDate);
    ASSERT_EQ(dates.size(), 2);
    // Whole seconds since the epoch, in local time and the system locale's short format, so
    // dates[1], the older row, must match this exactly.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(earlier.time_since_epoch()).count();
    EXPECT_EQ(dates[1]->text(),
              QLocale::system().toString(QDateTime::fromSecsSinceEpoch(seconds).toLocalTime(), QLocale::ShortFormat));
    EXPECT_FALSE(showsEmptyView());
}

TEST_F(SecurityLogTest, ALongAccountLabelLeavesTheTimeInView) {
    // A 300-character account label, far wider than the row.
    open({event(SecurityEventKind::codeCopied, "msg long", sampleNow(), std::string(300, 'W'))});
    QWidget* row =
        child<QScrollArea>(*log, names::securityLogEvents)->widget()->findChild<QWidget*>(names::securityLogRow);
    ASSERT_NE(row, nullptr);
    QCoreApplication::processEvents();
    const QWidget* date = row->findChild<QLabel*>(names::securityLogRowDate);
    // The row's right edge stays within the window and the date label stays inside the row at no
    // less than its size hint, so the label gives up the width.
    EXPECT_LE(row->mapTo(log.get(), QPoint(row->width(), 0)).x(), log->width());
    EXPECT_LE(date->geometry().right(), row->width());
    EXPECT_GE(date->width(), date->sizeHint().width());
    // Cut to two lines, the label is read whole on hover.
    EXPECT_EQ(test::hoverToolTip(*row->findChild<QWidget*>(names::securityLogRowAccount)),
              QString::fromStdString(std::string(300, 'W')));
}

TEST_F(SecurityLogTest, AFilterWithoutMatchesShowsTheEmptyViewAndKeepsClearEnabled) {
    open({event(SecurityEventKind::codeCopied, "msg copied", sampleNow())});
    auto* filter = child<SegmentedControl>(*log, names::securityLogFilter);
    QTest::mouseClick(filter->segment(1), Qt::LeftButton);  // Import & Backup
    EXPECT_TRUE(showsEmptyView());
    // Clear stays enabled because events are stored even though the filter hides them all.
    EXPECT_TRUE(clearButton()->isEnabled());
    QTest::mouseClick(filter->segment(0), Qt::LeftButton);
    // Going back to the first segment brings the hidden event back.
    EXPECT_EQ(rowMessages(), QStringList{"msg copied"});
}

TEST_F(SecurityLogTest, AnEmptyLogSaysSoAndCannotBeCleared) {
    open();
    EXPECT_TRUE(showsEmptyView());
    EXPECT_FALSE(clearButton()->isEnabled());
}

// The list shows what is stored after the clear: a clear whose write was lost keeps the events.
TEST_F(SecurityLogTest, ClearingShowsWhatIsStoredAfterwards) {
    struct Case {
        const char* name;
        bool confirmed;
        bool clearLost;
        QStringList shown;
    };
    const std::vector<Case> cases = {
        {"cleared", true, false, {}},
        {"cancelled", false, false, {"msg kept"}},
        {"clear lost", true, true, {"msg kept"}},
    };
    for (const Case& c : cases) {
        // With clears lost, a confirmed clear leaves the stored events in place.
        events.loseClears(c.clearLost);
        // The first value answers the Clear Log confirmation: true confirms, false cancels.
        dialogs.setDefaultAlertAnswer({c.confirmed, false});
        open({event(SecurityEventKind::appUnlocked, "msg kept", sampleNow())});
        auto* filter = child<SegmentedControl>(*log, names::securityLogFilter);
        // The Security filter is chosen before clearing; the pass checks it is still chosen after
        // the reload.
        QTest::mouseClick(filter->segment(3), Qt::LeftButton);  // Security
        QTest::mouseClick(clearButton(), Qt::LeftButton);
        QTest::qWait(20);
        // Waits for the reload after the clear, so the rows checked are what the store holds
        // afterwards.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !log->isLoading(); })) << c.name;
        EXPECT_EQ(dialogs.alerts().back().message, "Clear Log") << c.name;
        EXPECT_EQ(rowMessages(), c.shown) << c.name;
        // Clear is enabled exactly when events remain shown.
        EXPECT_EQ(clearButton()->isEnabled(), !c.shown.isEmpty()) << c.name;
        EXPECT_EQ(filter->currentIndex(), 3) << c.name;
        log.reset();
        viewModel.reset();
    }
}

}  // namespace
}  // namespace quorbit::test
