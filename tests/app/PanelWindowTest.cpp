#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "app/PanelWindow.h"

namespace quorbit::test {
namespace {

// A quick click on the background must not start a move: a window manager may take the move after
// the release and carry the panel along with the next click.
TEST(PanelWindowTest, OnlyADragOfTheBackgroundMovesTheFloatingPanel) {
    struct Case {
        const char* name;
        int travel;
        bool moves;
    };
    const int threshold = QApplication::startDragDistance();
    for (const Case& c :
         {Case{"click", 0, false}, Case{"jitter", threshold - 1, false}, Case{"drag", threshold + 1, true}}) {
        SCOPED_TRACE(c.name);
        PanelWindow panel(PanelWindow::Kind::floating);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        QSignalSpy moves(&panel, &PanelWindow::systemMoveStarted);
        const QPoint start(100, 100);
        QTest::mousePress(&panel, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(c.travel, 0)),
                         panel.mapToGlobal(QPointF(start + QPoint(c.travel, 0))), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&panel, &move);
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, start + QPoint(c.travel, 0));
        EXPECT_EQ(moves.count(), c.moves ? 1 : 0);
    }
}

}  // namespace
}  // namespace quorbit::test
