/*
 * Carries out the DialogPresenter port with Qt widgets: alerts, password prompts and Qt's own file
 * panels. Each dialog's parent comes from nextDialogParent. That function prefers the window the
 * last question was asked over, as long as it is still visible, and otherwise uses dialogParent.
 * After a dialog, its parent is kept as the follow-up parent until a zero-interval single-shot
 * timer fires. So only a question asked straight after, before control returns to the event loop,
 * reuses that parent. Alerts, password asks and file panels give the previous focus back through
 * FocusReturn.
 */
#include "ui/platform/WidgetDialogPresenter.h"

#include <QFileDialog>
#include <QImageReader>
#include <QMimeDatabase>

#include "ui/platform/AlertBox.h"
#include "ui/platform/DialogParent.h"
#include "ui/platform/FileDialogHistory.h"
#include "ui/platform/FocusReturn.h"
#include "ui/platform/PasswordDialog.h"

namespace quorbit {
namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

// Images get every type QImageReader can read, and text gets two types. anyFile gets an empty
// list, which callers take as no filter at all.
QStringList mimeFilters(DialogPresenter::FileKind kind) {
    switch (kind) {
    case DialogPresenter::FileKind::image: {
        QStringList types;
        for (const QByteArray& type : QImageReader::supportedMimeTypes()) types << QString::fromLatin1(type);
        return types;
    }
    case DialogPresenter::FileKind::text:
        // Qt's MIME filter list turns application/octet-stream into an all-files entry, so text
        // files with other names stay choosable.
        return {QStringLiteral("text/plain"), QStringLiteral("application/octet-stream")};
    case DialogPresenter::FileKind::anyFile: break;
    }
    return {};
}

// One entry for every file of the kind, chosen when the panel opens, before the single types.
void offerAllOfKindFirst(QFileDialog& dialog, const QStringList& mimeTypes, const QString& kindName) {
    const QMimeDatabase database;
    QStringList patterns;
    for (const QString& type : mimeTypes) {
        for (const QString& pattern : database.mimeTypeForName(type).globPatterns()) {
            // Several MIME types can share a glob pattern; each pattern is kept once, in
            // first-seen order.
            if (!patterns.contains(pattern)) patterns << pattern;
        }
    }
    // For example, with image/png and image/gif and the kind name "Images", this gives "Images
    // (*.png *.gif)".
    const QString allOfKind = kindName + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    // Prepended to the per-type entries that setMimeTypeFilters made, so it must run after that
    // call.
    dialog.setNameFilters(QStringList{allOfKind} + dialog.nameFilters());
    dialog.selectNameFilter(allOfKind);
}

// Qt's own panel, which Qt's catalogue puts into the interface language; a desktop's native
// panel would speak the session's language whatever the language setting says. Its record of
// visited folders is read when it is made and written when it goes.
void useQtsOwnPanel(QFileDialog& dialog) { dialog.setOption(QFileDialog::DontUseNativeDialog); }

}  // namespace

WidgetDialogPresenter::WidgetDialogPresenter() {
    forgetFollowUpParent_.setSingleShot(true);
    forgetFollowUpParent_.setInterval(0);
    // The timer is a member, so it stops with the presenter and never runs this lambda afterwards.
    QObject::connect(&forgetFollowUpParent_, &QTimer::timeout, [this] { followUpParent_ = nullptr; });
}

QWidget* WidgetDialogPresenter::nextDialogParent() const {
    // A follow-up parent that has been hidden since, or destroyed, is skipped in favour of the
    // usual parent.
    if (followUpParent_ && followUpParent_->isVisible()) return followUpParent_;
    return dialogParent();
}

void WidgetDialogPresenter::keepParentForFollowUp(QWidget* parent) {
    followUpParent_ = parent;
    // Restarting the timer on each dialog keeps the latest parent until control next returns to
    // the event loop.
    forgetFollowUpParent_.start();
}

std::optional<std::filesystem::path> WidgetDialogPresenter::chosenPath(QFileDialog& dialog) {
    const FocusReturn focus(dialog.parentWidget());
    const int result = dialog.exec();
    focus.restore();
    // The parent is kept for a follow-up even when the panel was cancelled.
    keepParentForFollowUp(dialog.parentWidget());
    // A cancel or an empty selection gives no path; otherwise only the first selected file is
    // used.
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().constFirst().toStdString());
}

// The warning is an alert with a single button, and its answer is dropped.
void WidgetDialogPresenter::showWarning(const std::string& message, const std::string& dismissButtonTitle) {
    Alert alert;
    alert.style = AlertStyle::warning;
    alert.message = message;
    alert.firstButton = dismissButtonTitle;
    showAlert(alert);
}

// Runs `ask` with the window the next dialog belongs to, gives that window the focus back and
// keeps it for a question asked straight after.
template <typename Ask>
auto WidgetDialogPresenter::askOverParent(Ask ask) {
    QWidget* parent = nextDialogParent();
    // The focus is recorded before the dialog opens, because the dialog takes it.
    const FocusReturn focus(parent);
    auto answer = ask(parent);
    focus.restore();
    keepParentForFollowUp(parent);
    return answer;
}

DialogPresenter::AlertAnswer WidgetDialogPresenter::showAlert(const Alert& alert) {
    return askOverParent([&](QWidget* parent) {
        AlertBox box(alert, parent);
        box.exec();
        return box.answer();
    });
}

std::optional<SecretBytes> WidgetDialogPresenter::askPassword(const PasswordPrompt& prompt) {
    return askOverParent([&](QWidget* parent) {
        PasswordDialog dialog(prompt, parent);
        return dialog.ask();
    });
}

// Here the parent is chosen and kept, but no FocusReturn is taken around the dialog.
std::optional<DialogPresenter::NewPassword> WidgetDialogPresenter::askNewPassword(const PasswordPrompt& prompt) {
    QWidget* parent = nextDialogParent();
    PasswordDialog dialog(prompt, parent);
    std::optional<NewPassword> password = dialog.askNew();
    keepParentForFollowUp(parent);
    return password;
}

std::optional<std::filesystem::path> WidgetDialogPresenter::chooseFileToOpen(const OpenPanel& panel) {
    // Called before the QFileDialog is made, because the panel reads its record of visited folders
    // on construction.
    FileDialogHistory::keepOwnerOnly();
    QFileDialog dialog(nextDialogParent(), qText(panel.title));
    useQtsOwnPanel(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = mimeFilters(panel.kind);
    if (!filters.isEmpty()) dialog.setMimeTypeFilters(filters);
    // The all-of-kind entry needs both a filter list and a kind name.
    if (!filters.isEmpty() && !panel.kindName.empty()) offerAllOfKindFirst(dialog, filters, qText(panel.kindName));
    return chosenPath(dialog);
}

std::optional<std::filesystem::path> WidgetDialogPresenter::chooseFileToSave(const SavePanel& panel) {
    FileDialogHistory::keepOwnerOnly();
    QFileDialog dialog(nextDialogParent(), qText(panel.title));
    useQtsOwnPanel(dialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The proposed name is preselected in the panel's file name field.
    dialog.selectFile(qText(panel.proposedName));
    return chosenPath(dialog);
}

// The text names the choosing button; the panel keeps the toolkit's own title.
std::optional<std::filesystem::path> WidgetDialogPresenter::chooseFolder(const std::string& prompt) {
    FileDialogHistory::keepOwnerOnly();
    QFileDialog dialog(nextDialogParent());
    useQtsOwnPanel(dialog);
    dialog.setLabelText(QFileDialog::Accept, qText(prompt));
    dialog.setFileMode(QFileDialog::Directory);
    // ShowDirsOnly hides files, so the panel lists only folders to choose from.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenPath(dialog);
}

}  // namespace quorbit
