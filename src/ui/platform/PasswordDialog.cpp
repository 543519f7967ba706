/*
 * Builds the modal password prompt from a DialogPresenter::PasswordPrompt: a bold title, the
 * wrapped prompt, a red refusal line, one or two password fields and a continue/cancel button box.
 * ask and askNew run it with exec, then take the typed text out of SecretFieldText wrappers built
 * on the fields.
 */
#include "ui/platform/PasswordDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ObjectNames.h"
#include "ui/kit/Palette.h"
#include "ui/platform/PlainButtonText.h"

namespace quorbit {
namespace {

QLineEdit* passwordField(const char* objectName, const std::string& placeholder, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(QString::fromStdString(placeholder));
    // The accessible name copies the placeholder, since the field has no label of its own to name
    // it.
    field->setAccessibleName(field->placeholderText());
    field->setMinimumWidth(280);
    return field;
}

QLabel* refusalLabel(const std::string& refusal, QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(refusal), parent);
    label->setObjectName(objectnames::platform::passwordRefusal);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, Palette(colors).red());
    label->setPalette(colors);
    // The label is always in the layout; an empty refusal only hides it.
    label->setVisible(!refusal.empty());
    return label;
}

}  // namespace

PasswordDialog::PasswordDialog(const DialogPresenter::PasswordPrompt& prompt, QWidget* parent)
    : QDialog(parent), field_(passwordField(objectnames::platform::passwordField, prompt.placeholder, this)),
      typed_(*field_) {
    setWindowTitle(QString::fromStdString(prompt.title));
    if (!parent) setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* title = new QLabel(QString::fromStdString(prompt.title), this);
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* text = new QLabel(QString::fromStdString(prompt.prompt), this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* goOn = buttons->addButton(plainButtonText(prompt.continueButton), QDialogButtonBox::AcceptRole);
    buttons->addButton(plainButtonText(prompt.cancelButton), QDialogButtonBox::RejectRole);
    // With continue as the default button, Return in a password field accepts the dialog.
    goOn->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(refusalLabel(prompt.refusal, this));
    layout->addWidget(field_);
    if (prompt.confirmationPlaceholder) {
        confirmationField_ =
            passwordField(objectnames::platform::passwordConfirmationField, *prompt.confirmationPlaceholder, this);
        confirmation_ = std::make_unique<SecretFieldText>(*confirmationField_);
        layout->addWidget(confirmationField_);
        // Tab moves from the first field straight to the confirmation field.
        setTabOrder(field_, confirmationField_);
    }
    layout->addWidget(buttons);
    field_->setFocus();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<SecretBytes> PasswordDialog::ask() {
    const bool accepted = exec() == QDialog::Accepted;
    // The text is taken before the result is checked, so a cancelled answer is taken out of the
    // field as well.
    SecretBytes typed = typed_.take();
    // An empty password is treated like a cancel: both give no answer.
    if (!accepted || typed.empty()) return std::nullopt;
    return typed;
}

std::optional<DialogPresenter::NewPassword> PasswordDialog::askNew() {
    const bool accepted = exec() == QDialog::Accepted;
    // Without a confirmation field the second entry is an empty SecretBytes. Both are taken before
    // the cancel check, and unlike ask(), empty answers are returned as typed.
    DialogPresenter::NewPassword typed{typed_.take(), confirmation_ ? confirmation_->take() : SecretBytes()};
    if (!accepted) return std::nullopt;
    return typed;
}

}  // namespace quorbit
