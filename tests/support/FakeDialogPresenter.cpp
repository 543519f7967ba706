/*
 * Each ask or choose call first records its prompt or panel, then takes the next scripted answer
 * from the front of its queue. Password prompts and new-password forms draw from one shared queue,
 * so answerPassword and answerNewPassword calls must be made in the order the prompts will appear.
 */
#include "support/FakeDialogPresenter.h"

namespace quorbit::test {

void FakeDialogPresenter::showWarning(const std::string& message, const std::string& dismissButtonTitle) {
    warnings_.emplace_back(message, dismissButtonTitle);
}

DialogPresenter::AlertAnswer FakeDialogPresenter::showAlert(const Alert& alert) {
    alerts_.push_back(alert);
    // The observer runs after the alert is recorded but before a scripted answer is taken, so it
    // sees the answer queue untouched.
    if (alertObserver_) alertObserver_(alert);
    if (alertAnswers_.empty()) return defaultAlertAnswer_;
    const AlertAnswer answer = alertAnswers_.front();
    alertAnswers_.pop_front();
    return answer;
}

void FakeDialogPresenter::answerPassword(std::optional<SecretBytes> password) {
    if (!password) {
        passwords_.emplace_back(std::nullopt);
        return;
    }
    // The copy fills both fields of a new-password form with the same bytes, so a confirmation
    // check passes.
    SecretBytes again = *password;
    passwords_.push_back(NewPassword{std::move(*password), std::move(again)});
}

void FakeDialogPresenter::answerNewPassword(std::string_view password, std::string_view confirmation) {
    passwords_.push_back(NewPassword{SecretBytes::fromText(password), SecretBytes::fromText(confirmation)});
}

std::optional<SecretBytes> FakeDialogPresenter::askPassword(const PasswordPrompt& prompt) {
    passwordPrompts_.push_back(prompt);
    std::optional<NewPassword> typed = next(passwords_);
    // A cancelled prompt and an empty typed password both come back as nullopt, so
    // answerNewPassword("", "x") makes askPassword cancel.
    if (!typed || typed->password.empty()) return std::nullopt;
    return std::move(typed->password);
}

std::optional<DialogPresenter::NewPassword> FakeDialogPresenter::askNewPassword(const PasswordPrompt& prompt) {
    passwordPrompts_.push_back(prompt);
    return next(passwords_);
}

std::optional<std::filesystem::path> FakeDialogPresenter::chooseFileToOpen(const OpenPanel& panel) {
    openPanels_.push_back(panel);
    return next(openPaths_);
}

std::optional<std::filesystem::path> FakeDialogPresenter::chooseFileToSave(const SavePanel& panel) {
    savePanels_.push_back(panel);
    return next(savePaths_);
}

std::optional<std::filesystem::path> FakeDialogPresenter::chooseFolder(const std::string& prompt) {
    folderPanels_.push_back(prompt);
    return next(folders_);
}

}  // namespace quorbit::test
