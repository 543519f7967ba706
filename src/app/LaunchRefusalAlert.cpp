/*
 * Builds the critical message box for a refused launch, in the chosen language, and shows it
 * modally.
 */
#include "app/LaunchRefusalAlert.h"

#include <QMessageBox>

#include "ui/kit/LocalizedText.h"

namespace quorbit {

std::unique_ptr<QMessageBox> LaunchRefusalAlert::make(const QString& problem, AppLanguage language) {
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(QMessageBox::Critical);
    box->setWindowTitle(QStringLiteral("Quorbit"));
    box->setText(localized(language, "Quorbit could not start.", "Не удалось запустить Quorbit."));
    box->setInformativeText(problem);
    box->setTextFormat(Qt::PlainText);
    box->addButton(localized(language, "OK", "ОК"), QMessageBox::AcceptRole);
    return box;
}

// The temporary unique_ptr owns the box, which is destroyed once exec() returns.
void LaunchRefusalAlert::show(const QString& problem, AppLanguage language) { make(problem, language)->exec(); }

}  // namespace quorbit
