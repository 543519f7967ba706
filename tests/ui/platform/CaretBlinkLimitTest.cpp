#include "ui/platform/CaretBlinkLimit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>

namespace quorbit {
namespace {

using namespace std::chrono_literals;

// Counts the times the field is painted: each blink of its caret is one.
class PaintCount final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A focused field in an active window, its caret blinking every 50 ms, and the limit after 150 ms.
class CaretBlinkLimitTest : public testing::Test {
protected:
    CaretBlinkLimitTest() {
        QApplication::setCursorFlashTime(100);
        limit = std::make_unique<CaretBlinkLimit>(150ms);
        qApp->installEventFilter(limit.get());
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus(Qt::OtherFocusReason);
        field->installEventFilter(&count);
    }
    ~CaretBlinkLimitTest() override {
        limit.reset();
        QApplication::setCursorFlashTime(desktopFlashTime);
    }

    int paintsDuring(std::chrono::milliseconds time) {
        count.paints = 0;
        QTest::qWait(static_cast<int>(time.count()));
        return count.paints;
    }

    const int desktopFlashTime = QApplication::cursorFlashTime();
    std::unique_ptr<CaretBlinkLimit> limit;
    QWidget window;
    QLineEdit* field = new QLineEdit;
    PaintCount count;
};

TEST_F(CaretBlinkLimitTest, AnIdleCaretStopsBlinking) {
    EXPECT_GE(paintsDuring(120ms), 1) << "the caret does not blink at first";
    QTest::qWait(200);
    EXPECT_EQ(paintsDuring(400ms), 0) << "an idle caret still blinks";
    EXPECT_EQ(QApplication::cursorFlashTime(), 0);
}

// A key, a click or a new focus: the caret blinks again at the desktop's pace, then rests again.
TEST_F(CaretBlinkLimitTest, AnActionMakesItBlinkAgain) {
    QTest::qWait(400);
    for (const auto& act : std::initializer_list<std::function<void()>>{
             [this] { QTest::keyClick(field, Qt::Key_A); },
             [this] { QTest::mouseClick(field, Qt::LeftButton); },
             [this] {
                 field->clearFocus();
                 field->setFocus(Qt::TabFocusReason);
             },
         }) {
        act();
        EXPECT_EQ(QApplication::cursorFlashTime(), 100);
        EXPECT_GE(paintsDuring(120ms), 1) << "the caret does not blink after the action";
        QTest::qWait(200);
        EXPECT_EQ(paintsDuring(300ms), 0) << "the caret blinks on after the action";
    }
}

}  // namespace
}  // namespace quorbit
