#pragma once

#include <memory>
#include <optional>

#include <QDialog>

#include "application/ports/DialogPresenter.h"
#include "ui/kit/SecretFieldText.h"

class QLineEdit;

namespace quorbit {

// The password prompt of backups and exports: title, prompt, the reason the last answer was
// refused, one hidden field (two in the form that chooses a password), and the two buttons as
// the caller names them.
class PasswordDialog final : public QDialog {
    Q_OBJECT

public:
    PasswordDialog(const DialogPresenter::PasswordPrompt& prompt, QWidget* parent = nullptr);

    // Runs the dialog; the typed password, or none when cancelled or left empty.
    std::optional<SecretBytes> ask();
    // Runs the form that chooses a password; both fields as typed, or none when cancelled.
    std::optional<DialogPresenter::NewPassword> askNew();

private:
    QLineEdit* field_;
    SecretFieldText typed_;
    QLineEdit* confirmationField_ = nullptr;
    std::unique_ptr<SecretFieldText> confirmation_;
};

}  // namespace quorbit
