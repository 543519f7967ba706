/*
 * Registers pictures of the platform dialogs: two password prompts, a critical alert, a non-native
 * save dialog and the owner authentication dialog in several states. Each builder picks English or
 * Russian text with text(), fills the dialog's request struct and returns the dialog itself as the
 * widget. The owner dialog gets its language before begin(), and its later calls follow the order
 * of a conversation with the authentication stack: refusal or notes, then a question, then
 * checking.
 */
#include <QFileDialog>

#include "screens/ScreenRegistry.h"
#include "ui/platform/AlertBox.h"
#include "ui/platform/OwnerAuthenticationDialog.h"
#include "ui/platform/PasswordDialog.h"
#include "ui/viewmodel/UnlockPurpose.h"

namespace quorbit::screens {
namespace {

// Only Russian selects the second text; every other language gets the English one.
std::string text(const ScreenContext& context, const char* english, const char* russian) {
    return context.language == AppLanguage::russian ? russian : english;
}

const ScreenRegistration passwordScreen("platform-password-prompt", [](const ScreenContext& context) {
    // No confirmation field or refusal is set, so this prompt asks for one password.
    DialogPresenter::PasswordPrompt prompt{
        .title = text(context, "Backup password", "Пароль резервной копии"),
        .prompt =
            text(context, "Enter a password to encrypt the backup.", "Введите пароль для шифрования резервной копии."),
        .placeholder = text(context, "Password", "Пароль"),
        .continueButton = text(context, "Export", "Экспорт"),
        .cancelButton = text(context, "Cancel", "Отмена"),
    };
    return std::make_unique<PasswordDialog>(prompt);
});

// The form that chooses a backup's password, asking again after two passwords that differ.
const ScreenRegistration newPasswordScreen("platform-new-password-refused", [](const ScreenContext& context) {
    // Setting confirmationPlaceholder and refusal gives the second field and the refusal line
    // shown after two passwords that differ.
    DialogPresenter::PasswordPrompt prompt{
        .title = text(context, "Export Encrypted Backup", "Экспорт зашифрованной копии"),
        .prompt = text(context, "Choose a backup password.", "Укажите пароль резервной копии."),
        .placeholder = text(context, "Password", "Пароль"),
        .continueButton = text(context, "Continue", "Продолжить"),
        .cancelButton = text(context, "Cancel", "Отмена"),
        .confirmationPlaceholder = text(context, "Repeat password", "Повторите пароль"),
        .refusal = text(context, "The passwords do not match. Type the same password in both fields.",
                        "Пароли не совпадают. Введите один и тот же пароль в оба поля."),
    };
    return std::make_unique<PasswordDialog>(prompt);
});

// A critical, destructive alert with an unchecked check box.
const ScreenRegistration alertScreen("platform-alert", [](const ScreenContext& context) {
    DialogPresenter::Alert alert{
        .style = DialogPresenter::AlertStyle::critical,
        .message = text(context, "Delete all tokens?", "Удалить все токены?"),
        .informativeText = text(context, "This removes every account & its secret from this computer.",
                                "Все аккаунты и их секреты будут удалены с этого компьютера."),
        .firstButton = text(context, "Delete & Continue", "Удалить"),
        .cancelButton = text(context, "Cancel", "Отмена"),
        .checkBoxTitle = text(context, "Also clear the security log", "Также очистить журнал безопасности"),
        .checkBoxChecked = false,
        .destructive = true,
    };
    return std::make_unique<AlertBox>(alert);
});

// Qt's own texts: the standard buttons of the unlock prompt and the file dialog.
const ScreenRegistration ownerAuthenticationScreen("platform-owner-authentication", [](const ScreenContext& context) {
    // The language is set before begin, so Qt's standard texts appear in that language from the
    // start.
    auto dialog = std::make_unique<OwnerAuthenticationDialog>();
    dialog->setLanguage(context.language);
    dialog->begin(text(context, "Unlock locally to view and copy authentication codes.",
                       "Разблокируйте для просмотра и копирования кодов."));
    return dialog;
});

const ScreenRegistration saveFileScreen("platform-save-file", [](const ScreenContext& context) {
    // Opens at the fixtures folder, so the listing is the same on every machine.
    auto dialog = std::make_unique<QFileDialog>(nullptr, QString::fromStdString(text(context, "Export", "Экспорт")),
                                                QStringLiteral(QUORBIT_FIXTURES_DIR));
    // Qt's own dialog widget is used instead of the platform's, so there is a widget to grab.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Having been resized, the dialog keeps this size in buildShown instead of getting its size
    // hint.
    dialog->resize(640, 420);
    return dialog;
});

// The owner's prompt after a refused password, waiting for the next try; the stack asked its
// standard question, which the dialog words itself.
const ScreenRegistration ownerPromptScreen("platform-owner-prompt-refused", [](const ScreenContext& context) {
    auto dialog = std::make_unique<OwnerAuthenticationDialog>();
    dialog->setLanguage(context.language);
    // The reason text is the one used for exporting accounts, in the context's language.
    dialog->begin(unlockReason(UnlockPurpose::exportAccounts, context.language));
    // The refusal comes before the new question, so the dialog shows the refused try while
    // waiting.
    dialog->answerRefused();
    // An empty question text, so the dialog uses its own wording.
    dialog->presentQuestion(QString(), false);
    return dialog;
});

// A stack that speaks before it asks (a lockout module counting failures): every note shows.
const ScreenRegistration ownerNotesScreen("platform-owner-prompt-notes", [](const ScreenContext& context) {
    auto dialog = std::make_unique<OwnerAuthenticationDialog>();
    dialog->setLanguage(context.language);
    dialog->begin(unlockReason(UnlockPurpose::exportAccounts, context.language));
    // Two notes before the question, one with each flag value.
    dialog->inform("The account is locked due to 3 failed logins.", true);
    dialog->inform("(2 minutes left to unlock)", false);
    dialog->presentQuestion(QString(), false);
    return dialog;
});

// The stack checks the answer just given, which after a wrong one takes it about two seconds.
const ScreenRegistration ownerCheckingScreen("platform-owner-prompt-checking", [](const ScreenContext& context) {
    auto dialog = std::make_unique<OwnerAuthenticationDialog>();
    dialog->setLanguage(context.language);
    dialog->begin(unlockReason(UnlockPurpose::exportAccounts, context.language));
    dialog->presentQuestion(QString(), false);
    // Checking follows the question, as after an answer has been sent.
    dialog->presentChecking();
    return dialog;
});

}  // namespace
}  // namespace quorbit::screens
