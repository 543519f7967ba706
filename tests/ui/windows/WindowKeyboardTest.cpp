/*
 * Checks that Escape closes each window from whatever control holds the focus. Each parameterized
 * case opens its window, either through a real factory holder or as a directly built settings
 * window, and activates it with the focus inside. The test then sends Escape to the focused widget
 * and expects the window hidden or deleted. A separate test shows that in the lifecycle center the
 * first Escape closes the tag sheet, and only a second one closes the window. The fixture owns the
 * window under test and flushes deferred deletes on teardown.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

#include "ui/ObjectNames.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/windows/AboutView.h"
#include "ui/windows/WidgetWindowHolder.h"
#include "ui/windows/WindowsFixture.h"

namespace quorbit::test {
namespace {

namespace names = objectnames::windows;

class WindowKeyboardTest : public WindowsFixture {
public:
    using WindowsFixture::model;
    using WindowsFixture::realWindows;

    // Waits, then delivers pending deleteLater requests, so windows closed by Escape are destroyed
    // during this fixture's teardown, before the base fixture's members go.
    ~WindowKeyboardTest() override {
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window through its holder, as the view model opens it, active and focused inside.
    static QWidget* shown(WindowHolder& shownHolder) {
        shownHolder.show();
        // The reference cast throws std::bad_cast unless the holder is a WidgetWindowHolder.
        return activated(dynamic_cast<WidgetWindowHolder&>(shownHolder).window());
    }

    // Active, with the focus on a control of its own (its first, when it gave none the focus).
    static QWidget* activated(QWidget* window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // Keeps any focus the window already gave one of its own controls.
        if (QApplication::focusWidget() && window->isAncestorOf(QApplication::focusWidget())) return window;
        // Walks the focus chain from the window back round to itself and focuses the first
        // visible, enabled widget that takes Tab focus; if none qualifies, the focus stays where
        // it was.
        for (QWidget* next = window->nextInFocusChain(); next != window; next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return window;
    }

    static void pressEscape() {
        // Escape goes to the focused widget rather than the window, so each case tests its own
        // control; a failed ASSERT here returns only from this helper.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Escape);
        // Gives the close, and anything it defers, time to be processed.
        QTest::qWait(20);
    }

    // Keep the window under test alive until the fixture ends; each case assigns one of them.
    std::unique_ptr<WindowHolder> holder;
    std::unique_ptr<SettingsWindow> settings;
    // Counts calls of the import window's completion callback, which the import case wires up.
    int completions = 0;
};

struct EscapeCase {
    const char* name;
    std::function<QWidget*(WindowKeyboardTest&)> open;  // shows the window, focused inside
    // Lets gtest print the case by its name in failure messages.
    friend void PrintTo(const EscapeCase& escape, std::ostream* out) { *out << escape.name; }
};

class EscapeCloses : public WindowKeyboardTest, public testing::WithParamInterface<EscapeCase> {};

// Escape, from whatever control has the focus, closes the window as its close button does.
TEST_P(EscapeCloses, TheWindowFromTheControlThatHasTheFocus) {
    QPointer<QWidget> window = GetParam().open(*this);
    ASSERT_TRUE(window && window->isVisible());
    pressEscape();
    // Either ending passes: the window was deleted, so the QPointer is null, or it is only hidden.
    EXPECT_TRUE(!window || !window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EscapeCloses,
    testing::Values(EscapeCase{"SecurityCenter",
                               [](WindowKeyboardTest& f) {
                                   f.holder = f.realWindows.makeSecurityAuditWindow(f.model());
                                   return f.shown(*f.holder);
                               }},
                    EscapeCase{"SecurityLog",
                               [](WindowKeyboardTest& f) {
                                   f.holder = f.realWindows.makeSecurityLogWindow(f.model());
                                   return f.shown(*f.holder);
                               }},
                    EscapeCase{"DataLifecycleCenter",
                               [](WindowKeyboardTest& f) {
                                   f.holder = f.realWindows.makeDataLifecycleWindow(f.model());
                                   return f.shown(*f.holder);
                               }},
                    EscapeCase{"MigrationImport",
                               [](WindowKeyboardTest& f) {
                                   GoogleAuthAccount account;
                                   account.secret = SecretBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
                                   account.issuer = "GitHub";
                                   account.name = "alice";
                                   f.holder = f.realWindows.makeGoogleAuthImportWindow(f.model(), {account}, true,
                                                                                       [&f] { ++f.completions; });
                                   return f.shown(*f.holder);
                               }},
                    EscapeCase{"SettingsOnItsTabs",
                               [](WindowKeyboardTest& f) {
                                   QuorbitViewModel& vm = f.model();
                                   // Built directly rather than through a holder, so it is
                                   // activated by hand instead of through shown().
                                   f.settings = std::make_unique<SettingsWindow>(vm, new AboutView(vm));
                                   f.settings->show();
                                   return WindowKeyboardTest::activated(f.settings.get());
                               }},
                    EscapeCase{"SettingsInTheOtpauthTextBox",
                               [](WindowKeyboardTest& f) {
                                   QuorbitViewModel& vm = f.model();
                                   f.settings = std::make_unique<SettingsWindow>(vm, new AboutView(vm));
                                   // Shows tab index 2 first, so the editor found next by object
                                   // name lies on the visible tab when it is given the focus.
                                   f.settings->showTab(2);
                                   f.settings->show();
                                   WindowKeyboardTest::activated(f.settings.get());
                                   f.settings->findChild<QWidget*>(QLatin1String(objectnames::settings::uriTextEditor))
                                       ->setFocus(Qt::TabFocusReason);
                                   // Returns the window itself, not the focused editor, because
                                   // the test checks the window's visibility.
                                   return static_cast<QWidget*>(f.settings.get());
                               }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The lifecycle center's tag sheet is a step inside it: Escape leaves the step, not the window.
TEST_F(WindowKeyboardTest, EscapeInTheLifecycleTagSheetClosesTheSheetFirst) {
    holder = realWindows.makeDataLifecycleWindow(model());
    QWidget* window = shown(*holder);
    QWidget* sheet = child<QWidget>(*window, names::lifecycleTagSheet);
    // The sheet is opened by hand and its field focused, so the first Escape starts inside the
    // step.
    sheet->show();
    child<QLineEdit>(*window, names::lifecycleTagField)->setFocus(Qt::TabFocusReason);
    pressEscape();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(window->isVisible());
    // After the sheet closes, the focus may have left the window, so it is reactivated before the
    // second Escape.
    activated(window);
    pressEscape();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace quorbit::test
