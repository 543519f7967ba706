#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "application/ports/DialogPresenter.h"

class QFileDialog;

namespace quorbit {

// Alerts as QMessageBox, the password prompt as a small dialog, file panels as Qt's own
// QFileDialog; each one modal over the window of ours that asked (see dialogParent). GUI thread
// only.
class WidgetDialogPresenter final : public DialogPresenter {
public:
    WidgetDialogPresenter();

    void showWarning(const std::string& message, const std::string& dismissButtonTitle) override;
    AlertAnswer showAlert(const Alert& alert) override;
    std::optional<SecretBytes> askPassword(const PasswordPrompt& prompt) override;
    std::optional<NewPassword> askNewPassword(const PasswordPrompt& prompt) override;
    std::optional<std::filesystem::path> chooseFileToOpen(const OpenPanel& panel) override;
    std::optional<std::filesystem::path> chooseFileToSave(const SavePanel& panel) override;
    std::optional<std::filesystem::path> chooseFolder(const std::string& prompt) override;

private:
    // An answer that leads straight to the next question keeps that question over the same
    // window: the window manager gives the focus back to it only later, and until then no window
    // of ours is active. Once the event loop runs again, the active window decides.
    QWidget* nextDialogParent() const;
    void keepParentForFollowUp(QWidget* parent);
    template <typename Ask>
    auto askOverParent(Ask ask);
    std::optional<std::filesystem::path> chosenPath(QFileDialog& dialog);

    QPointer<QWidget> followUpParent_;
    QTimer forgetFollowUpParent_;
};

}  // namespace quorbit
