/*
 * Tests HotKeyRegistration against FakeGlobalHotKeyService: which shortcuts reach the service, and
 * which status message or lasting hot-key notice the view model shows for conflicts, refusals,
 * desktops without global shortcuts and desktops that answer later. SetUp builds the registration
 * over the fixture's view model, and withShortcuts makes settings with both presets and a
 * language.
 */
#include <gtest/gtest.h>

#include "app/FakeGlobalHotKeyService.h"
#include "app/HotKeyRegistration.h"
#include "ui/viewmodel/ViewModelFixture.h"

namespace quorbit::test {
namespace {

class HotKeyRegistrationTest : public ViewModelFixture {
protected:
    // The registration holds the fake service and the view model, so it is made here, once the
    // fixture's view model exists.
    void SetUp() override { registration.emplace(service, makeViewModel()); }

    static AppSettings withShortcuts(KeyboardShortcutPreset open, KeyboardShortcutPreset copy,
                                     AppLanguage language = AppLanguage::english) {
        AppSettings settings;
        settings.language = language;
        settings.openPanelShortcut = shortcut(open);
        settings.copyCodeShortcut = shortcut(copy);
        return settings;
    }

    // With no message this gives nullopt, so a test compares to nullopt to check that nothing is
    // shown.
    std::optional<std::string> status() const {
        const auto& message = viewModel->statusMessage();
        return message ? std::optional(message->toStdString()) : std::nullopt;
    }

    FakeGlobalHotKeyService service;
    std::optional<HotKeyRegistration> registration;
};

TEST_F(HotKeyRegistrationTest, RegistersBothShortcutsOfTheSettings) {
    registration->registerHotKeys(
        withShortcuts(KeyboardShortcutPreset::optionCommandSpace, KeyboardShortcutPreset::optionCommandC));

    // ASSERT stops the test before at() below could throw on a missing action.
    ASSERT_EQ(service.registered.size(), 2U);
    EXPECT_EQ(service.registered.at(KeyboardShortcutAction::openPanel),
              shortcut(KeyboardShortcutPreset::optionCommandSpace));
    EXPECT_EQ(service.registered.at(KeyboardShortcutAction::copyCode),
              shortcut(KeyboardShortcutPreset::optionCommandC));
    EXPECT_EQ(status(), std::nullopt);
}

TEST_F(HotKeyRegistrationTest, DisabledShortcutsAreLeftOut) {
    registration->registerHotKeys(
        withShortcuts(KeyboardShortcutPreset::disabled, KeyboardShortcutPreset::controlOptionC));

    // The disabled open-panel preset leaves copyCode as the only registration.
    ASSERT_EQ(service.registered.size(), 1U);
    EXPECT_TRUE(service.registered.contains(KeyboardShortcutAction::copyCode));
}

TEST_F(HotKeyRegistrationTest, OneCombinationForBothRegistersNeitherUntilTheyDiffer) {
    registration->registerHotKeys(
        withShortcuts(KeyboardShortcutPreset::shiftOptionC, KeyboardShortcutPreset::shiftOptionC));

    EXPECT_TRUE(service.registered.empty());
    EXPECT_EQ(status(), "Shortcut conflict: both actions use the same combination. Choose different shortcuts.");

    // Different combinations register both shortcuts, and the conflict message goes.
    registration->registerHotKeys(
        withShortcuts(KeyboardShortcutPreset::shiftOptionSpace, KeyboardShortcutPreset::shiftOptionC));

    EXPECT_EQ(service.registered.size(), 2U);
    EXPECT_EQ(status(), std::nullopt);
}

TEST_F(HotKeyRegistrationTest, ARefusedSecondShortcutLeavesTheFirstRegistered) {
    // The fake throws a registration failure with status 10 for copyCode, which the Russian
    // message below repeats as "(status 10)".
    service.refused = KeyboardShortcutAction::copyCode;

    registration->registerHotKeys(withShortcuts(KeyboardShortcutPreset::optionCommandSpace,
                                                KeyboardShortcutPreset::optionCommandC, AppLanguage::russian));

    ASSERT_EQ(service.registered.size(), 1U);
    EXPECT_TRUE(service.registered.contains(KeyboardShortcutAction::openPanel));
    EXPECT_EQ(status(), "Конфликт горячих клавиш: система отклонила одно из выбранных сочетаний (status 10). "
                        "Выберите другую комбинацию.");
}

// Where the desktop lets no program have global shortcuts, that stays said: a status message
// would be replaced by the next one, the introduction's first of all, and never be seen.
TEST_F(HotKeyRegistrationTest, ADesktopWithoutGlobalShortcutsIsALastingNoticeInBothLanguages) {
    struct Case {
        AppLanguage language;
        bool refusedLater;
        const char* notice;
    };
    // The English case fails at once, from installEventHandlerIfNeeded; the Russian case is
    // refused later, through failLater.
    const std::vector<Case> cases{
        {AppLanguage::english, false,
         "Global shortcuts are not available: this desktop does not let programs have global shortcuts."},
        {AppLanguage::russian, true,
         "Глобальные горячие клавиши недоступны: этот рабочий стол не позволяет программам назначать глобальные "
         "горячие клавиши."},
    };
    for (const Case& c : cases) {
        FakeGlobalHotKeyService portal;
        AppSettings settings = viewModel->settings();
        settings.language = c.language;
        viewModel->setSettings(settings);
        // The notice is reset so the first case's notice cannot pass for the second's.
        viewModel->setHotKeyNotice(std::nullopt);
        // Each case gets its own fake and registration, so the unavailable flag does not carry
        // over.
        HotKeyRegistration onDesktop(portal, *viewModel);
        portal.unavailable = !c.refusedLater;
        onDesktop.registerHotKeys(settings);
        if (c.refusedLater) portal.failLater(GlobalHotKeyRegistrationError::unavailable());

        EXPECT_EQ(viewModel->hotKeyNotice(), QString::fromUtf8(c.notice));
        // Deferring the introduction and setting a new status message is what would push out a
        // mere status message; the notice must outlast both.
        viewModel->deferOnboardingForSession();
        viewModel->setStatusMessage(QStringLiteral("Copied"));
        EXPECT_EQ(viewModel->hotKeyNotice(), QString::fromUtf8(c.notice)) << "the notice went with the next message";
    }
}

// Where the desktop binds the shortcuts, they are said to work only once it has confirmed them:
// until then the notice says they are awaited, and a refusal or no answer stays said.
TEST_F(HotKeyRegistrationTest, ADesktopThatAnswersLaterIsAwaitedAndItsAnswerStays) {
    // answersLater makes the fake report confirmsLater, so registration waits for an answer.
    service.answersLater = true;
    const AppSettings settings = withShortcuts(KeyboardShortcutPreset::optionCommandSpace,
                                               KeyboardShortcutPreset::optionCommandC, AppLanguage::russian);
    viewModel->setSettings(settings);
    const auto notice = [&] { return viewModel->hotKeyNotice().value_or(QString()).toStdString(); };
    struct Case {
        std::optional<GlobalHotKeyRegistrationError> answer;  // none: confirmed
        std::string notice;
    };
    const std::vector<Case> cases{
        {std::nullopt, ""},
        {GlobalHotKeyRegistrationError::unanswered(),
         "Глобальные горячие клавиши недоступны: рабочий стол не ответил на запрос об их назначении."},
        {GlobalHotKeyRegistrationError::refused(2),
         "Глобальные горячие клавиши недоступны: рабочий стол отказался их назначить (status 2)."},
        {GlobalHotKeyRegistrationError::noKeys(KeyboardShortcutAction::copyCode),
         "Глобальная горячая клавиша «Скопировать код для быстрого доступа» недоступна: рабочий стол не назначил ей "
         "клавиш (их занимает другое сочетание, или они удалены в системных настройках)."},
    };
    for (const Case& c : cases) {
        // Each case registers again and starts from the awaiting notice, so the previous case's
        // answer does not carry over.
        registration->registerHotKeys(settings);
        EXPECT_EQ(notice(), "Глобальные горячие клавиши ждут подтверждения рабочего стола.")
            << "the shortcuts were taken as working before the desktop answered";
        if (c.answer) {
            service.failLater(*c.answer);
        } else {
            service.confirm();
        }
        // A newer status message comes before the check, so the answer must outlast it; after a
        // confirmation the notice is empty, which value_or turns into an empty string.
        viewModel->setStatusMessage(QStringLiteral("Copied"));
        EXPECT_EQ(notice(), c.notice);
    }
}

TEST_F(HotKeyRegistrationTest, SuccessClearsOnlyItsOwnFailureText) {
    const AppSettings conflict =
        withShortcuts(KeyboardShortcutPreset::shiftOptionC, KeyboardShortcutPreset::shiftOptionC);
    const AppSettings fine =
        withShortcuts(KeyboardShortcutPreset::shiftOptionSpace, KeyboardShortcutPreset::shiftOptionC);

    registration->registerHotKeys(conflict);
    // A newer message comes between the failure and the success, and the success must leave it
    // alone.
    viewModel->setStatusMessage(QStringLiteral("Copied 123 456"));
    registration->registerHotKeys(fine);
    EXPECT_EQ(status(), "Copied 123 456") << "a newer message stays";

    registration->registerHotKeys(conflict);
    registration->registerHotKeys(fine);
    // A second success, with no failure text left to clear, leaves no message.
    registration->registerHotKeys(fine);
    EXPECT_EQ(status(), std::nullopt);
}

}  // namespace
}  // namespace quorbit::test
