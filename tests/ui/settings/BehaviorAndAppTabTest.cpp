/*
 * Drives the Behavior and App tabs of the settings window through SettingsWindowFixture. Settings
 * go in either as a stored AppSettings passed to open or through the view model. Each test shows a
 * tab by its button and finds widgets by object name. It then checks what the widgets show, the
 * view model's settings, the fixture's recorded writes, and the requests made to its login item.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>

#include "SettingsWindowFixture.h"
#include "ui/kit/SettingsPicker.h"
#include "ui/kit/StyledLabel.h"
#include "ui/kit/WarningLabel.h"

namespace quorbit::test {
namespace {

namespace names = objectnames::settings;

class BehaviorAndAppTabTest : public SettingsWindowFixture {
protected:
    // isVisibleTo the window asks whether the warning would show, so the answer does not depend on
    // the window being on screen.
    bool conflictShown() const { return find<WarningLabel>(names::shortcutConflictWarning)->isVisibleTo(window.get()); }
    QComboBox* menuOf(const char* picker) const { return find<SettingsPicker>(picker)->findChild<QComboBox*>(); }
};

KeyboardShortcut preset(KeyboardShortcutPreset choice) { return shortcut(choice); }

TEST_F(BehaviorAndAppTabTest, TheConflictWarningShowsForTheSameCombinationOnly) {
    using P = KeyboardShortcutPreset;
    // Reverses the modifier list. The case expects a conflict, so two shortcuts with the same
    // modifiers in a different order count as the same combination.
    KeyboardShortcut reordered = preset(P::optionCommandSpace);
    std::swap(reordered.modifiers.front(), reordered.modifiers.back());
    struct Case {
        const char* name;
        KeyboardShortcut open;
        KeyboardShortcut copy;
        bool conflict;
    };
    const std::vector<Case> cases{
        {"same preset", preset(P::controlOptionC), preset(P::controlOptionC), true},
        {"Space against C", preset(P::shiftOptionSpace), preset(P::shiftOptionC), false},
        {"one disabled", preset(P::disabled), preset(P::optionCommandC), false},
        {"both disabled", preset(P::disabled), preset(P::disabled), false},
        {"modifiers in another order", reordered, preset(P::optionCommandSpace), true},
    };
    // All cases share one open window. The warning is read right after setSettings, so it updates
    // as soon as the settings change.
    open();
    showTab(names::behaviorTabButton);
    for (const Case& test : cases) {
        AppSettings changed = viewModel->settings();
        changed.openPanelShortcut = test.open;
        changed.copyCodeShortcut = test.copy;
        viewModel->setSettings(changed);
        EXPECT_EQ(conflictShown(), test.conflict) << test.name;
    }
}

// The hot-key notice replaces the default note, and a later status message does not displace it.
// Clearing the notice brings the default back.
TEST_F(BehaviorAndAppTabTest, TheShortcutsNoteSaysWhenTheDesktopAllowsNoGlobalShortcuts) {
    open();
    auto* note = find<StyledLabel>(names::shortcutsNote);
    EXPECT_EQ(note->text(), "Global shortcuts work while the app is running.");
    const QString notice = QStringLiteral("Global shortcuts are not available: this desktop does not let programs "
                                          "have global shortcuts.");
    viewModel->setHotKeyNotice(notice);
    EXPECT_EQ(note->text(), notice);
    viewModel->setStatusMessage(QStringLiteral("Settings saved"));
    EXPECT_EQ(note->text(), notice);
    viewModel->setHotKeyNotice(std::nullopt);
    EXPECT_EQ(note->text(), "Global shortcuts work while the app is running.");
}

TEST_F(BehaviorAndAppTabTest, ChoosingAPresetStoresItsShortcut) {
    open();
    showTab(names::behaviorTabButton);
    QComboBox* copyCode = menuOf(names::copyCodeShortcutPicker);
    ASSERT_NE(copyCode, nullptr);
    EXPECT_EQ(copyCode->currentText(), "Ctrl+Alt+C");
    EXPECT_LE(copyCode->width(), SettingsPicker::maximumMenuWidth);

    copyCode->setFocus();
    QTest::keyClick(copyCode, Qt::Key_Up);  // the Space preset just above: now both open the panel
    EXPECT_EQ(viewModel->settings().copyCodeShortcut, preset(KeyboardShortcutPreset::optionCommandSpace));
    EXPECT_TRUE(conflictShown());

    // Home selects the first entry, Disabled. A disabled shortcut conflicts with nothing, so the
    // warning goes.
    QTest::keyClick(copyCode, Qt::Key_Home);
    EXPECT_EQ(viewModel->settings().copyCodeShortcut, preset(KeyboardShortcutPreset::disabled));
    EXPECT_EQ(copyCode->currentText(), "Disabled");
    EXPECT_FALSE(conflictShown());
}

// Reset restores the open-panel shortcut first, then the copy shortcut. In the second half, open
// is shiftOptionC, so the first write gives both shortcuts optionCommandSpace, conflicting for a
// moment. The second write then sets copy to optionCommandC.
TEST_F(BehaviorAndAppTabTest, ResetPassesThroughOneIntermediateWriteToTheDefaults) {
    AppSettings stored = english();
    stored.openPanelShortcut = preset(KeyboardShortcutPreset::optionCommandSpace);
    stored.copyCodeShortcut = preset(KeyboardShortcutPreset::optionCommandSpace);
    open(stored);
    showTab(names::behaviorTabButton);
    EXPECT_TRUE(conflictShown());

    QTest::mouseClick(find<QPushButton>(names::resetShortcutsButton), Qt::LeftButton);

    ASSERT_EQ(writes.size(), 2u);  // the first write left both as they were
    EXPECT_EQ(writes.back().openPanelShortcut, preset(KeyboardShortcutPreset::optionCommandSpace));
    EXPECT_EQ(writes.back().copyCodeShortcut, preset(KeyboardShortcutPreset::optionCommandC));
    EXPECT_FALSE(conflictShown());

    stored.openPanelShortcut = preset(KeyboardShortcutPreset::shiftOptionC);
    viewModel->setSettings(stored);
    writes.clear();
    QTest::mouseClick(find<QPushButton>(names::resetShortcutsButton), Qt::LeftButton);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].openPanelShortcut, preset(KeyboardShortcutPreset::optionCommandSpace));
    EXPECT_EQ(writes[0].copyCodeShortcut, preset(KeyboardShortcutPreset::optionCommandSpace));
    EXPECT_EQ(writes[1].copyCodeShortcut, preset(KeyboardShortcutPreset::optionCommandC));
}

TEST_F(BehaviorAndAppTabTest, AStoredShortcutOfNoPresetShowsDisabledAndIsKept) {
    KeyboardShortcut edited = preset(KeyboardShortcutPreset::controlOptionSpace);
    // Changing the key turns the preset into a combination that matches no preset.
    edited.keyCode = 40;
    edited.keyEquivalent = "K";
    AppSettings stored = english();
    stored.openPanelShortcut = edited;
    open(stored);
    showTab(names::behaviorTabButton);

    EXPECT_EQ(menuOf(names::openPanelShortcutPicker)->currentText(), "Disabled");
    // The picker shows Disabled, but the stored shortcut is not replaced by Disabled.
    EXPECT_EQ(viewModel->settings().openPanelShortcut, edited);
    EXPECT_EQ(writes.size(), 1u);
}

// The toggle and the setting follow what the login item reports after the request, not the click.
// A refused change, or a report of off, leaves them unchecked.
TEST_F(BehaviorAndAppTabTest, LaunchAtLoginShowsWhatTheSystemReports) {
    struct Case {
        const char* name;
        std::optional<QuorbitError> failure;
        std::optional<bool> reported;
        bool shown;
    };
    const std::vector<Case> cases{
        {"refused", QuorbitError::persistenceFailure("no autostart folder"), std::nullopt, false},
        {"left off by the system", std::nullopt, false, false},
        {"turned on", std::nullopt, std::nullopt, true},
    };
    for (const Case& test : cases) {
        // Each case opens a fresh window and view model, after the login item has been configured
        // for that case.
        window.reset();
        viewModel.reset();
        loginItem.setState(false);
        loginItem.failChangesWith(test.failure);
        loginItem.reportAfterChange(test.reported);
        open();
        showTab(names::appTabButton);
        auto* toggle = find<QAbstractButton>(names::launchAtLoginToggle);

        QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(8, toggle->height() / 2));

        // The change completes asynchronously, and the status message shows it is done. Only then
        // are the toggle and settings read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->statusMessage().has_value(); })) << test.name;
        EXPECT_EQ(toggle->isChecked(), test.shown) << test.name;
        EXPECT_EQ(viewModel->settings().launchAtLogin, test.shown) << test.name;
        // Every case asked to turn launch at login on, whatever the outcome.
        EXPECT_EQ(loginItem.requests().back(), true) << test.name;
    }
}

}  // namespace
}  // namespace quorbit::test
