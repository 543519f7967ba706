/*
 * Checks that when something takes the focus away and gives it back, the window is active again
 * and the button that had keyboard focus has it again. The takers are an alert, a password prompt,
 * the owner-authentication dialog driven from a worker thread, and a second window that is closed.
 * Each TakerCase runs its function on the GUI thread, and the function returns only once the taker
 * is gone. The modal cases call closeTheModalSoon first, because their show call does not return
 * until the dialog is closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <functional>
#include <future>

#include "ui/platform/OwnerAuthenticationDialog.h"
#include "ui/platform/WidgetDialogPresenter.h"
#include "ui/windows/WidgetWindowHolder.h"

namespace quorbit {
namespace {

using namespace std::chrono_literals;

// The reject is queued on a 20 ms timer so that it fires from inside the modal's own event loop;
// scheduled after the show call, it would come too late. If no QDialog is the active modal widget
// when the timer fires, nothing happens.
void closeTheModalSoon() {
    QTimer::singleShot(20, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
    });
}

// Something that takes the focus and gives it up again: a dialog, the owner's prompt, a window.
struct TakerCase {
    const char* name;
    std::function<void()> takeAndGiveBack;
    friend void PrintTo(const TakerCase& taker, std::ostream* out) { *out << taker.name; }
};

class FocusReturnTest : public testing::TestWithParam<TakerCase> {};

// A window with two buttons, the second one focused from the keyboard.
TEST_P(FocusReturnTest, TheControlThatHadTheFocusHasItAgainAfterwards) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton(QStringLiteral("First")));
    auto* second = new QPushButton(QStringLiteral("Second"));
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // TabFocusReason makes this a keyboard focus, and the assertion below makes sure it landed
    // before the taker runs.
    second->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), second);

    GetParam().takeAndGiveBack();
    // The short wait lets the focus and activation events that follow the taker's closing arrive
    // before the checks.
    QTest::qWait(50);

    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), second);
}

INSTANTIATE_TEST_SUITE_P(Takers, FocusReturnTest,
                         testing::Values(TakerCase{"AnAlert",
                                                   [] {
                                                       closeTheModalSoon();
                                                       DialogPresenter::Alert alert;
                                                       alert.message = "The keyring will ask for access.";
                                                       alert.firstButton = "Continue";
                                                       WidgetDialogPresenter().showAlert(alert);
                                                   }},
                                         TakerCase{"APasswordPrompt",
                                                   [] {
                                                       closeTheModalSoon();
                                                       DialogPresenter::PasswordPrompt prompt;
                                                       prompt.prompt = "Backup password";
                                                       WidgetDialogPresenter().askPassword(prompt);
                                                   }},
                                         TakerCase{"TheOwnersPrompt",
                                                   [] {
                                                       // The dialog's calls come from a worker thread and
                                                       // wait for the GUI thread, so the loop below must
                                                       // keep processing events or the worker would never
                                                       // finish.
                                                       OwnerAuthenticationDialog dialog;
                                                       std::future<void> unlock = std::async(std::launch::async, [&] {
                                                           dialog.begin("Unlock Quorbit");
                                                           dialog.inform("Touch the sensor", false);
                                                           dialog.end();
                                                       });
                                                       // wait_for(0s) only polls; each pass runs at most 20
                                                       // ms of events, so the loop ends soon after end()
                                                       // returns on the worker.
                                                       while (unlock.wait_for(0s) != std::future_status::ready) {
                                                           QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                                                       }
                                                   }},
                                         TakerCase{"AClosedWindow",
                                                   [] {
                                                       // The holder builds its window from the factory;
                                                       // showing it and waiting for activation pulls the
                                                       // focus away from the test window before the window
                                                       // is closed.
                                                       WidgetWindowHolder holder(
                                                           [] { return new QPushButton(QStringLiteral("Window")); });
                                                       holder.show();
                                                       EXPECT_TRUE(QTest::qWaitForWindowActive(holder.window()));
                                                       holder.window()->close();
                                                   }}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorbit
