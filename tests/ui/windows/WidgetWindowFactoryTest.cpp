/*
 * Tests the holders made by the widget window factory. Each holder builds its window only on its
 * first show and fronts that same window on later shows. After a close, the next show builds a
 * fresh window, and only then is the closed one released. Each newly built lifecycle window
 * records exactly one opening event. The fixture reads the view model's security events, and its
 * teardown waits and flushes deferred deletes so windows end before the view model.
 */
#include "ui/windows/WidgetWindowFactory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include "ui/viewmodel/ViewModelFixture.h"
#include "ui/windows/WidgetWindowHolder.h"

namespace quorbit::test {
namespace {

class WidgetWindowFactoryTest : public ViewModelFixture {
protected:
    // The windows and their loads end before the view model goes.
    ~WidgetWindowFactoryTest() override {
        // Processing events for a while lets queued work reach the windows before their pending
        // deletions are delivered.
        QTest::qWait(50);
        flushDeferredDeletes();
    }

    // Delivers every pending deleteLater at once, so a QPointer shows right away whether a window
    // was really destroyed rather than only scheduled.
    static void flushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A reference dynamic_cast throws std::bad_cast if the factory ever returns a holder of
    // another type.
    static QWidget* windowOf(WindowHolder& holder) { return dynamic_cast<WidgetWindowHolder&>(holder).window(); }

    // Counts lifecycle-opening events in the fixture's log; one is expected per newly built
    // lifecycle window, none per fronting.
    int openingEvents() const {
        int count = 0;
        for (const SecurityEvent& event : events.events()) {
            if (event.kind == SecurityEventKind::dataLifecycleReviewOpened) ++count;
        }
        return count;
    }

    WidgetWindowFactory factory;
};

TEST_F(WidgetWindowFactoryTest, AHolderBuildsNoWindowBeforeItIsShownThenFrontsTheVisibleOne) {
    QuorbitViewModel& vm = makeViewModel();
    std::vector<std::unique_ptr<WindowHolder>> holders;
    holders.push_back(factory.makeSecurityAuditWindow(vm));
    holders.push_back(factory.makeSecurityLogWindow(vm));
    holders.push_back(factory.makeDataLifecycleWindow(vm));
    for (const auto& holder : holders) {
        // Making a holder must not build its window yet.
        EXPECT_EQ(windowOf(*holder), nullptr);
        holder->show();
        // QPointer turns null when the widget is deleted, so later checks can tell a reused window
        // from a destroyed one.
        QPointer<QWidget> first = windowOf(*holder);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isVisible());
        EXPECT_FALSE(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "only the panel is kept above";
        EXPECT_TRUE(first->windowType() == Qt::Tool || first->windowType() == Qt::Dialog)
            << "tiling compositors float it";
        EXPECT_FALSE(first->testAttribute(Qt::WA_DeleteOnClose));
        // A second show on a live window fronts it instead of building another.
        holder->show();
        EXPECT_EQ(windowOf(*holder), first);
    }
}

// A closed window lives on until a fresh one replaces it: whatever it was awaiting may still
// come back to it.
TEST_F(WidgetWindowFactoryTest, AClosedWindowIsRebuiltFreshAndOnlyThenReleased) {
    QuorbitViewModel& vm = makeViewModel();
    auto holder = factory.makeSecurityLogWindow(vm);
    holder->show();
    QPointer<QWidget> first = windowOf(*holder);
    holder->close();
    // Flushing first proves that closing only hid the window and did not schedule its deletion.
    flushDeferredDeletes();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isVisible());

    holder->show();
    // The replacement is built first; the flush after it is what finally deletes the old window.
    EXPECT_NE(windowOf(*holder), first.data());
    flushDeferredDeletes();
    EXPECT_EQ(first, nullptr);

    QPointer<QWidget> second = windowOf(*holder);
    holder.reset();
    flushDeferredDeletes();
    EXPECT_EQ(second, nullptr);
}

TEST_F(WidgetWindowFactoryTest, EveryNewLifecycleWindowRecordsItsOpeningAndFrontingDoesNot) {
    QuorbitViewModel& vm = makeViewModel();
    auto holder = factory.makeDataLifecycleWindow(vm);
    holder->show();
    // The opening event may arrive after show returns, so it is polled for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return openingEvents() == 1; }));
    // Fronting adds no event; close followed by show builds a new window and so a second event.
    holder->show();
    holder->close();
    holder->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return openingEvents() == 2; }));
    // A short extra wait gives any stray third event time to appear before the count is checked
    // again.
    QTest::qWait(20);
    EXPECT_EQ(openingEvents(), 2);
    EXPECT_EQ(events.events().back().message, "Data Lifecycle Center opened");
}

}  // namespace
}  // namespace quorbit::test
