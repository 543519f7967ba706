/*
 * Checks that a ButtonReturnKey, installed as an application-wide event filter, makes Return and
 * keypad Enter click a focused button exactly once, as Space does, for seven buttons of the panel
 * and the settings window. A second test checks that inside a QDialog, Return still goes only to
 * the default button. The parameterised fixture builds either the panel or a settings window
 * showing its tab at index 1, shows it, lets it settle, and then finds the button by its object
 * name.
 */
#include "ui/platform/ButtonReturnKey.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ui/ObjectNames.h"
#include "ui/panel/PanelFixture.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/windows/AboutView.h"

namespace quorbit::test {
namespace {

struct ButtonCase {
    const char* name;
    bool inSettings;  // else in the panel
    const char* button;
    friend void PrintTo(const ButtonCase& button, std::ostream* out) { *out << button.name; }
};

class ButtonReturnKeyTest : public PanelFixture, public testing::WithParamInterface<std::tuple<ButtonCase, Qt::Key>> {
protected:
    // The filter is installed on qApp before any window is built, so every key event of every
    // widget passes through it.
    ButtonReturnKeyTest() { qApp->installEventFilter(&returnKey); }

    QAbstractButton* shownButton() {
        QWidget* root = nullptr;
        const ButtonCase& button = std::get<0>(GetParam());
        if (button.inSettings) {
            QuorbitViewModel& model = makeModel(AppSettings(), true);
            // The settings window is kept in the fixture so it outlives shownButton. The panel
            // instead is owned by PanelFixture and reached through the reference makePanel
            // returns.
            settings = std::make_unique<SettingsWindow>(model, new AboutView(model));
            settings->showTab(1);
            root = settings.get();
        } else {
            root = &makePanel(AppSettings(), true);
        }
        root->show();
        settle();
        // This yields null when no QAbstractButton has that object name, which the test's
        // assertion turns into a failure rather than a crash.
        return root->findChild<QAbstractButton*>(QLatin1String(button.button));
    }

    ButtonReturnKey returnKey;
    std::unique_ptr<SettingsWindow> settings;
};

// A symbol button answers Return and Enter once, as it answers Space.
TEST_P(ButtonReturnKeyTest, ReturnAndEnterPressAFocusedButtonAsSpaceDoes) {
    QAbstractButton* button = shownButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    const Qt::Key key = std::get<1>(GetParam());
    // Qt::Key_Enter is the keypad key, so it is sent with KeypadModifier as a real keypad press
    // would be; Space and Return are sent with no modifier.
    QTest::keyClick(button, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    settle();
    // Exactly one click is expected: zero means the key went unanswered, and two means the press
    // was handled twice.
    EXPECT_EQ(clicked.count(), 1);
}

// Seven buttons times three keys gives 21 cases, each named by joining the case name and the key;
// for example, PanelLock with Qt::Key_Return becomes PanelLockReturn.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonReturnKeyTest,
    testing::Combine(testing::Values(ButtonCase{"PanelSettings", false, objectnames::panel::settingsButton},
                                     ButtonCase{"PanelLock", false, objectnames::panel::lockButton},
                                     ButtonCase{"PanelQr", false, objectnames::panel::qrButton},
                                     ButtonCase{"PanelAdd", false, objectnames::panel::addButton},
                                     ButtonCase{"SettingsTab", true, objectnames::settings::languageTabButton},
                                     ButtonCase{"SettingsSymbolButton", true, objectnames::settings::securityLogButton},
                                     ButtonCase{"SettingsProminentButton", true, objectnames::settings::lockNowButton}),
                     testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter)),
    [](const auto& testCase) {
        const Qt::Key key = std::get<1>(testCase.param);
        return std::string(std::get<0>(testCase.param).name) + (key == Qt::Key_Space    ? "Space"
                                                                : key == Qt::Key_Return ? "Return"
                                                                                        : "Enter");
    });

// In a dialog Return stays the default button's: the focused one is not pressed as well.
TEST(ButtonReturnKeyInDialogs, ReturnGoesToTheDefaultButtonAlone) {
    ButtonReturnKey returnKey;
    qApp->installEventFilter(&returnKey);
    QDialog dialog;
    auto* other = new QPushButton(QStringLiteral("Other"), &dialog);
    // An auto-default button becomes the default while it has the focus, so turning that off keeps
    // the default with the OK button even though Other is focused.
    other->setAutoDefault(false);
    auto* chosen = new QPushButton(QStringLiteral("OK"), &dialog);
    chosen->setDefault(true);
    dialog.show();
    QSignalSpy otherClicked(other, &QPushButton::clicked);
    QSignalSpy accepted(chosen, &QPushButton::clicked);
    // Return is sent to Other, yet only the default button may click; the filter must leave
    // dialogs to QDialog's own default-button handling.
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(otherClicked.count(), 0);
    EXPECT_EQ(accepted.count(), 1);
}

}  // namespace
}  // namespace quorbit::test
