/*
 * Checks that a control reached with Tab is drawn differently from the same control just before it
 * got the focus. It covers five controls in the onboarding view, the settings window and the
 * panel, each in the light and the dark theme. Each FocusCase's open function builds its window
 * through the fixture, and the test compares two grabbed images of the control. The destructor
 * applies the light theme again, so a dark case does not leave its theme for the tests that
 * follow.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <functional>

#include "ui/ObjectNames.h"
#include "ui/kit/Theme.h"
#include "ui/panel/Onboarding.h"
#include "ui/panel/PanelFixture.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/windows/AboutView.h"

namespace quorbit::test {
namespace {

// The forward declaration lets FocusCase's function take the fixture, which is defined after it.
class FocusVisible;

struct FocusCase {
    const char* name;
    std::function<QWidget*(FocusVisible&)> open;  // the window to show
    const char* control;
    friend void PrintTo(const FocusCase& focus, std::ostream* out) { *out << focus.name; }
};

class FocusVisible : public PanelFixture, public testing::WithParamInterface<std::tuple<FocusCase, bool>> {
public:
    ~FocusVisible() override { Theme::apply(AppTheme::light); }
    using PanelFixture::makePanel;

    std::unique_ptr<QWidget> window;
};

QImage pictureOf(QWidget& control) {
    // Pending events, such as the repaint after a focus change, are processed first so that the
    // grabbed picture shows the control's current state.
    QApplication::processEvents();
    return control.grab().toImage();
}

// A control reached with Tab looks different from the same control without the focus, in
// either theme.
TEST_P(FocusVisible, AControlFocusedFromTheKeyboardLooksFocused) {
    const auto& [focus, dark] = GetParam();
    Theme::apply(dark ? AppTheme::dark : AppTheme::light);
    QWidget* shown = focus.open(*this);
    shown->show();
    shown->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    QWidget* control = shown->findChild<QWidget*>(QLatin1String(focus.control));
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible());
    // Tab moves the focus on until it reaches the control; the picture just before it arrives
    // is the control without the focus.
    QImage without;
    // The loop is capped at 80 presses, so a control that Tab never reaches fails the assertion
    // below instead of looping forever. Because `without` is grabbed before each press, it ends up
    // holding the control as it was one press before it got the focus.
    for (int presses = 0; presses < 80 && !control->hasFocus(); ++presses) {
        without = pictureOf(*control);
        // Tab goes to the focused widget, or to the window itself while nothing has the focus yet.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown, Qt::Key_Tab);
    }
    ASSERT_TRUE(control->hasFocus()) << "Tab never reaches it";
    EXPECT_NE(pictureOf(*control), without);
}

QWidget* onboarding(FocusVisible& fixture) {
    fixture.window = std::make_unique<Onboarding>(fixture.makeViewModel());
    fixture.window->resize(368, 480);
    return fixture.window.get();
}

QWidget* settingsWindow(FocusVisible& fixture) {
    QuorbitViewModel& model = fixture.makeViewModel();
    auto settings = std::make_unique<SettingsWindow>(model, new AboutView(model));
    settings->showTab(1);
    fixture.window = std::move(settings);
    return fixture.window.get();
}

// The panel belongs to PanelFixture, so the fixture's window stays empty in this case.
QWidget* panel(FocusVisible& fixture) { return &fixture.makePanel(AppSettings(), true); }

INSTANTIATE_TEST_SUITE_P(
    Controls, FocusVisible,
    testing::Combine(testing::Values(FocusCase{"SkipForNow", onboarding, objectnames::onboarding::skip},
                                     FocusCase{"SettingsTab", settingsWindow, objectnames::settings::languageTabButton},
                                     FocusCase{"SettingsSymbolButton", settingsWindow,
                                               objectnames::settings::securityLogButton},
                                     FocusCase{"PanelHeaderButton", panel, objectnames::panel::settingsButton},
                                     FocusCase{"PanelQrButton", panel, objectnames::panel::qrButton}),
                     testing::Bool()),
    [](const auto& testCase) {
        // Five controls in two themes give ten cases, named like PanelQrButtonDark.
        return std::string(std::get<0>(testCase.param).name) + (std::get<1>(testCase.param) ? "Dark" : "Light");
    });

}  // namespace
}  // namespace quorbit::test
