/*
 * Tests the manual add-token form through its widgets and the view model behind them. openForm
 * stores the sample accounts, builds an unlocked English panel, shows it and clicks the add
 * button, so each test starts with the form open. Tests then drive widgets with QTest and check
 * the view model's manual fields, or set those fields and check the widgets. The last two tests
 * watch memory for the typed secret while it is added, or wiped by a lock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "PanelFixture.h"
#include "support/memory/WatchedSecretQString.h"
#include "ui/ObjectNames.h"
#include "ui/kit/Stepper.h"

namespace quorbit::test {
namespace {

namespace names = objectnames::panel;

class AddTokenFormTest : public PanelFixture {
protected:
    // settle after the click lets the form appear before tests look up its widgets.
    PanelView& openForm() {
        storeAccounts(sampleAccounts());
        AppSettings settings;
        settings.language = AppLanguage::english;
        PanelView& view = makePanel(settings, true);
        view.show();
        find<QPushButton>(names::addButton)->click();
        settle();
        return view;
    }
};

// A TOTP form shows the period stepper and hides the counter; one click raises the period from 30
// to 35, in steps of five, within 10 to 120.
TEST_F(AddTokenFormTest, PeriodStepsByFiveWithinTenAndOneHundredTwenty) {
    PanelView& view = openForm();
    auto* period = find<Stepper>(names::otpPeriod);
    ASSERT_TRUE(period->isVisibleTo(&view));
    EXPECT_FALSE(find<Stepper>(names::otpCounter)->isVisibleTo(&view));
    QTest::mouseClick(period->incrementButton(), Qt::LeftButton);
    EXPECT_EQ(viewModel->manualPeriod(), 35);
    EXPECT_EQ(period->value(), 35);
    EXPECT_EQ(period->minimum(), 10);
    EXPECT_EQ(period->maximum(), 120);
}

TEST_F(AddTokenFormTest, CounterStaysAtTheLargestValue) {
    PanelView& view = openForm();
    // Switching to HOTP swaps the counter stepper in for the period stepper.
    viewModel->setManualOtpType(OtpType::hotp);
    viewModel->setManualHotpCounter(std::numeric_limits<std::int64_t>::max());
    auto* counter = find<Stepper>(names::otpCounter);
    ASSERT_TRUE(counter->isVisibleTo(&view));
    EXPECT_FALSE(find<Stepper>(names::otpPeriod)->isVisibleTo(&view));
    // An increment at the int64 maximum must leave the value at the maximum in both the stepper
    // and the view model.
    QTest::mouseClick(counter->incrementButton(), Qt::LeftButton);
    EXPECT_EQ(viewModel->manualHotpCounter(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(counter->value(), std::numeric_limits<std::int64_t>::max());
}

// Scrolling the form with the wheel passes over the algorithm box without choosing another
// algorithm, whose codes would then be wrong; once the box has the focus the wheel may choose.
TEST_F(AddTokenFormTest, TheWheelPassesOverTheAlgorithmBoxUntilItHasTheFocus) {
    openForm();
    auto* algorithm = find<QComboBox>(names::otpAlgorithm);
    // True when the box took the turn, false when it is left to the scrolling page around it.
    const auto turnWheelOver = [](QWidget* widget) {
        const QPointF centre = QRectF(widget->rect()).center();
        // One downward wheel step of 120 units at the box centre, with no buttons or modifiers.
        QWheelEvent wheel(centre, widget->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
        // An event left unaccepted goes on to the parent, which scrolls the page.
        return wheel.isAccepted();
    };

    // Without focus the box must ignore the wheel, and SHA-1 at index 0 stays chosen.
    EXPECT_FALSE(turnWheelOver(algorithm));
    EXPECT_EQ(viewModel->manualAlgorithm(), OtpAlgorithm::sha1);
    EXPECT_EQ(algorithm->currentIndex(), 0);

    algorithm->setFocus();
    EXPECT_TRUE(turnWheelOver(algorithm));
    // With focus, one downward step moves to the next item, SHA-256.
    EXPECT_EQ(viewModel->manualAlgorithm(), OtpAlgorithm::sha256);
}

TEST_F(AddTokenFormTest, AddTagNeedsMoreThanWhiteSpace) {
    openForm();
    auto* addTag = find<QPushButton>(names::addTagButton);
    // Whitespace alone, a newline included, leaves the button disabled.
    viewModel->setManualNewTag(QStringLiteral("  \n"));
    EXPECT_FALSE(addTag->isEnabled());
    // One typed character enables it, and typing appends to the text the view model held.
    QTest::keyClicks(find<QLineEdit>(names::newTagField), QStringLiteral("x"));
    EXPECT_TRUE(addTag->isEnabled());
    EXPECT_EQ(viewModel->manualNewTag(), QStringLiteral("  \nx"));
}

TEST_F(AddTokenFormTest, AddTokenWithEmptyFieldsKeepsTheFormAndReports) {
    PanelView& view = openForm();
    auto* issuer = find<QLineEdit>(names::addFormIssuer);
    QTest::keyClick(issuer, Qt::Key_Return);  // the form's default action
    // The status arrives asynchronously, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewModel->statusMessage().has_value(); }));
    EXPECT_TRUE(viewModel->showingAddToken());
    EXPECT_TRUE(find<QWidget>(names::addForm)->isVisibleTo(&view));
}

TEST_F(AddTokenFormTest, TypingSurvivesATick) {
    openForm();
    auto* issuer = find<QLineEdit>(names::addFormIssuer);
    issuer->setFocus();
    QTest::keyClicks(issuer, QStringLiteral("GitLab"));
    // Characters 1 to 3 of "GitLab" are "itL"; keeping this selection shows that the tick did not
    // reset the field.
    issuer->setSelection(1, 3);
    // run drives the tick's work to completion.
    run(viewModel->refreshTick());
    EXPECT_EQ(viewModel->manualIssuer(), QStringLiteral("GitLab"));
    EXPECT_EQ(issuer->text(), QStringLiteral("GitLab"));
    EXPECT_EQ(issuer->selectionStart(), 1);
    EXPECT_EQ(issuer->selectedText(), QStringLiteral("itL"));
}

// Each opening starts over: the QR buttons in view and the typing going to the issuer, wherever
// the form was left scrolled and focused the last time.
TEST_F(AddTokenFormTest, OpensAtTheTopWithTheFocusInTheIssuerEachTime) {
    storeAccounts(sampleAccounts());
    PanelView& view = makePanel(AppSettings(), true);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    find<QPushButton>(names::addButton)->click();
    settle();
    auto* form = find<QScrollArea>(names::addForm);
    auto* issuer = find<QLineEdit>(names::addFormIssuer);
    // Each pass leaves the form scrolled to the bottom with focus on Cancel, then cancels and
    // reopens; the next pass must find it back at the top with the issuer focused.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        EXPECT_EQ(form->verticalScrollBar()->value(), 0);
        EXPECT_EQ(QApplication::focusWidget(), issuer);

        // The form must be taller than its viewport, or scrolling to the bottom would test
        // nothing.
        ASSERT_GT(form->verticalScrollBar()->maximum(), 0);
        find<QPushButton>(names::addFormCancel)->setFocus();
        form->verticalScrollBar()->setValue(form->verticalScrollBar()->maximum());
        find<QPushButton>(names::addFormCancel)->click();
        find<QPushButton>(names::addButton)->click();
        settle();
    }
}

TEST_F(AddTokenFormTest, CancelResetsAndHidesTheForm) {
    PanelView& view = openForm();
    QTest::keyClicks(find<QLineEdit>(names::addFormIssuer), QStringLiteral("GitLab"));
    find<QPushButton>(names::addFormCancel)->click();
    EXPECT_FALSE(viewModel->showingAddToken());
    // Cancel also clears what was typed.
    EXPECT_TRUE(viewModel->manualIssuer().isEmpty());
    EXPECT_TRUE(find<QWidget>(names::listPage)->isVisibleTo(&view));
}

// The field, the view model and the draft each hold the typed secret on its way to the keyring.
TEST_F(AddTokenFormTest, TheTypedSecretReachesFreedMemoryOnlyWipedOnceAdded) {
    // The watch looks for the watchedSecretUtf16 and watchedSecretBase32 texts; it starts after
    // the issuer is typed.
    const QString typing = watchedSecretQString();
    openForm();
    QTest::keyClicks(find<QLineEdit>(names::addFormIssuer), QStringLiteral("Acme"));
    FreedMemoryWatch watch({watchedSecretUtf16, watchedSecretBase32});

    QTest::keyClicks(find<QLineEdit>(names::addFormSecret), typing);
    find<QPushButton>(names::addFormSubmit)->click();
    // Adding completes asynchronously; the form closing marks the end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->showingAddToken(); }));
    settle();

    EXPECT_TRUE(viewModel->manualSecret().isEmpty());
    // After the add, no block in the watch may still hold the watched text.
    EXPECT_EQ(watch.blocksHoldingText(), 0u);
}

TEST_F(AddTokenFormTest, ALockWipesTheTypedSecret) {
    const struct {
        const char* name;
        std::function<void(AddTokenFormTest&)> lock;
    } cases[] = {
        {"by hand", [](AddTokenFormTest& test) { test.viewModel->lock(); }},
        {"by the time-out",
         [](AddTokenFormTest& test) {
             test.clock.advance(std::chrono::minutes(6));
             run(test.viewModel->refreshTick());
         }},
    };
    const QString typing = watchedSecretQString();
    for (const auto& c : cases) {
        openForm();
        auto* secret = find<QLineEdit>(names::addFormSecret);
        // Only the UTF-16 text is watched here.
        FreedMemoryWatch watch({watchedSecretUtf16});
        QTest::keyClicks(secret, typing);
        ASSERT_EQ(viewModel->manualSecret(), typing) << c.name;

        c.lock(*this);
        settle();

        EXPECT_FALSE(viewModel->isUnlocked()) << c.name;
        EXPECT_TRUE(secret->text().isEmpty()) << c.name;
        EXPECT_TRUE(viewModel->manualSecret().isEmpty()) << c.name;
        EXPECT_EQ(watch.blocksHoldingText(), 0u) << c.name;
        // Resetting lets openForm build a fresh panel and view model for the next case.
        panel.reset();
        viewModel.reset();
    }
}

}  // namespace
}  // namespace quorbit::test
