/*
 * Drives the widget dialog presenter's password prompts through their real Qt dialogs, as a user
 * would. Each test first queues an action with whenShown, then calls the presenter's blocking ask
 * method; the action runs once that call's modal dialog is up. The action finds the fields by
 * object name, types and presses keys, and copies what it saw into locals. Those locals are
 * checked only after the ask call has returned.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

#include "ui/ObjectNames.h"
#include "ui/platform/WidgetDialogPresenter.h"

namespace quorbit {
namespace {

namespace names = objectnames::platform;

// Every text is fixed except refusal, the reason the dialog gives for asking again; the tests pass
// an empty refusal where nothing has been refused yet.
DialogPresenter::PasswordPrompt newPasswordPrompt(std::string refusal) {
    return {.title = "Export Encrypted Backup",
            .prompt = "Choose a backup password.",
            .placeholder = "Password",
            .continueButton = "Continue",
            .cancelButton = "Cancel",
            .confirmationPlaceholder = "Repeat password",
            .refusal = std::move(refusal)};
}

// Acts on the prompt once it is up, as the user would.
void whenShown(const std::function<void(QDialog&)>& act) {
    // A zero-delay single shot fires only when an event loop runs, and here that is the modal loop
    // the ask call starts. So whenShown must be called before that call, never after it.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
        // Rejecting a dialog the action left open ends the modal loop, so the ask call returns
        // instead of waiting for input. A dialog already closed by Return or Escape is not visible
        // and is left alone.
        if (dialog->isVisible()) dialog->reject();
    });
}

// The form that chooses a password has a second hidden field and shows why the last answer was
// refused; it hands back both fields as typed, for the caller to judge.
TEST(PasswordDialogTest, TheFormThatChoosesAPasswordTakesItTwiceAndSaysWhyItAsksAgain) {
    // These are filled inside the dialog's loop and checked only after askNewPassword has
    // returned, once the dialog is gone.
    QString refusalShown;
    QString secondPlaceholder;
    bool bothHidden = false;
    whenShown([&](QDialog& dialog) {
        auto* first = dialog.findChild<QLineEdit*>(names::passwordField);
        auto* second = dialog.findChild<QLineEdit*>(names::passwordConfirmationField);
        auto* refusal = dialog.findChild<QLabel*>(names::passwordRefusal);
        ASSERT_TRUE(first && second && refusal);
        // An empty string here means the refusal label was hidden, not that it showed empty text.
        refusalShown = refusal->isVisible() ? refusal->text() : QString();
        secondPlaceholder = second->placeholderText();
        bothHidden = first->echoMode() == QLineEdit::Password && second->echoMode() == QLineEdit::Password;
        EXPECT_EQ(first->nextInFocusChain(), second) << "Tab goes from the password to its repetition";
        // The two entries differ on purpose: Return still accepts, and both come back as typed.
        // The comparison is left to the caller.
        QTest::keyClicks(first, QStringLiteral("correct horse"));
        QTest::keyClicks(second, QStringLiteral("correct hose"));
        QTest::keyClick(second, Qt::Key_Return);
    });
    WidgetDialogPresenter presenter;
    const auto typed = presenter.askNewPassword(newPasswordPrompt("The passwords do not match."));

    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->password.asText(), "correct horse");
    EXPECT_EQ(typed->confirmation.asText(), "correct hose");
    EXPECT_EQ(refusalShown, QStringLiteral("The passwords do not match."));
    EXPECT_EQ(secondPlaceholder, QStringLiteral("Repeat password"));
    EXPECT_TRUE(bothHidden);
}

// Accepting with nothing typed still returns a value, with two empty fields. Escape returns
// nullopt even after text was typed.
TEST(PasswordDialogTest, EmptyFieldsComeBackForTheCallerToRefuseAndCancelComesBackAsNone) {
    WidgetDialogPresenter presenter;
    whenShown([](QDialog& dialog) {
        // With an empty refusal the label stays hidden.
        EXPECT_FALSE(dialog.findChild<QLabel*>(names::passwordRefusal)->isVisible()) << "nothing refused yet";
        QTest::keyClick(dialog.findChild<QLineEdit*>(names::passwordField), Qt::Key_Return);
    });
    const auto empty = presenter.askNewPassword(newPasswordPrompt(""));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->password.empty());
    EXPECT_TRUE(empty->confirmation.empty());

    whenShown([](QDialog& dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit*>(names::passwordField), QStringLiteral("typed"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(presenter.askNewPassword(newPasswordPrompt("")).has_value());
}

// The password of an existing backup is typed once.
TEST(PasswordDialogTest, ThePromptForAnExistingPasswordHasOneField) {
    DialogPresenter::PasswordPrompt prompt = newPasswordPrompt("");
    // Without a confirmation placeholder, askPassword shows only the password field.
    prompt.confirmationPlaceholder.reset();
    bool oneField = false;
    whenShown([&](QDialog& dialog) {
        // Counts every line edit in the dialog, so a hidden confirmation field would still make
        // this false.
        oneField = dialog.findChildren<QLineEdit*>().size() == 1;
        QTest::keyClicks(dialog.findChild<QLineEdit*>(names::passwordField), QStringLiteral("pw"));
        QTest::keyClick(dialog.findChild<QLineEdit*>(names::passwordField), Qt::Key_Return);
    });
    WidgetDialogPresenter presenter;
    const auto typed = presenter.askPassword(prompt);
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->asText(), "pw");
    EXPECT_TRUE(oneField);
}

}  // namespace
}  // namespace quorbit
