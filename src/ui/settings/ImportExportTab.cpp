/*
 * Builds the Import / Export page and routes each button to one view-model action. While the view
 * model reports an import running, the text-file and backup imports are disabled and Cancel is
 * shown. Import Text also needs non-blank text in the editor. The pasted text and its undo history
 * are cleared when the vault leaves the unlocked state, or after a successful import of text that
 * was not changed meanwhile. Recovery Kit first asks for a folder through the dialog presenter.
 * All labels are set in refresh.
 */
#include "ui/settings/ImportExportTab.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QVBoxLayout>

#include "application/ports/DialogPresenter.h"
#include "ui/ObjectNames.h"
#include "ui/kit/SettingsHeader.h"
#include "ui/kit/SettingsSection.h"
#include "ui/kit/StyledLabel.h"
#include "ui/kit/SymbolButton.h"
#include "ui/settings/UriTextEditor.h"
#include "ui/viewmodel/Detach.h"
#include "ui/viewmodel/QuorbitViewModel.h"

namespace quorbit {

ImportExportTab::ImportExportTab(QuorbitViewModel& viewModel, QWidget* parent)
    : SettingsPage(viewModel, objectnames::settings::importExportPage, parent) {
    buildImport();
    buildExport();
    buildDangerZone();
    follow();
    // Run once here so that the enabled and visible states match the current import state before
    // any signal arrives.
    followImportRunning();
}

void ImportExportTab::buildImport() {
    import_ = addSection();
    importQRImage_ =
        named(new SymbolButton(QStringLiteral("qrcode.viewfinder")), objectnames::settings::importQRImageButton);
    readQRFromScreen_ =
        named(new SymbolButton(QStringLiteral("rectangle.dashed")), objectnames::settings::readQRFromScreenButton);
    // The title stays unnamed; refresh copies its text into the editor's accessible name.
    uriTitle_ = new StyledLabel(TextStyle::headline, StyledLabel::Tone::primary);
    // The editor is bounded by the view model's import size limit, and text refused for size is
    // reported through oversizedTextRefused.
    auto* uriText =
        named(new UriTextEditor(QuorbitViewModel::maxImportTextBytes), objectnames::settings::uriTextEditor);
    // Kept locally as a UriTextEditor so its own signal can be connected; the member holds it only
    // as a QPlainTextEdit.
    uriText_ = uriText;
    importText_ = named(new SymbolButton(QStringLiteral("text.badge.plus")), objectnames::settings::importTextButton);
    importTextFile_ = named(new SymbolButton(QStringLiteral("doc.text")), objectnames::settings::importTextFileButton);
    importBackup_ = named(new SymbolButton(QStringLiteral("lock.open")), objectnames::settings::importBackupButton);
    cancelImport_ = named(new SymbolButton(QStringLiteral("xmark")), objectnames::settings::cancelImportButton);

    auto* textBlock = new QVBoxLayout;
    textBlock->setContentsMargins(0, 0, 0, 0);
    textBlock->setSpacing(8);
    textBlock->addWidget(uriTitle_);
    textBlock->addWidget(uriText_);
    auto* textButtons = new QHBoxLayout;
    textButtons->setContentsMargins(0, 0, 0, 0);
    textButtons->addWidget(importText_);
    textButtons->addWidget(importTextFile_);
    textButtons->addStretch(1);
    textBlock->addLayout(textButtons);

    import_->addWidget(importQRImage_, Qt::AlignLeft);
    import_->addWidget(readQRFromScreen_, Qt::AlignLeft);
    import_->addLayout(textBlock);
    import_->addWidget(importBackup_, Qt::AlignLeft);
    import_->addWidget(cancelImport_, Qt::AlignLeft);

    connect(importQRImage_, &QPushButton::clicked, this, [this] { viewModel().importQRImage(false); });
    connect(readQRFromScreen_, &QPushButton::clicked, this, [this] { viewModel().importQRCodeFromScreen(false); });
    // Every edit re-checks whether Import Text may be pressed.
    connect(uriText_, &QPlainTextEdit::textChanged, this, &ImportExportTab::updateImportTextEnabled);
    connect(uriText, &UriTextEditor::oversizedTextRefused, this, [this] { viewModel().refuseOversizedImportText(); });
    connect(importText_, &QPushButton::clicked, this, &ImportExportTab::importText);
    connect(importTextFile_, &QPushButton::clicked, this, [this] { viewModel().importOtpAuthTextFile(); });
    connect(importBackup_, &QPushButton::clicked, this, [this] { viewModel().importEncryptedBackup(); });
    connect(cancelImport_, &QPushButton::clicked, this, [this] { viewModel().cancelImport(); });
    connect(&viewModel(), &QuorbitViewModel::importRunningChanged, this, &ImportExportTab::followImportRunning);
    // Any lock-state change that leaves the vault not unlocked clears the pasted text; unlocking
    // leaves the editor alone.
    connect(&viewModel(), &QuorbitViewModel::lockStateChanged, this, [this] {
        if (!viewModel().isUnlocked()) forgetPastedText();
    });
}

void ImportExportTab::buildExport() {
    export_ = addSection();
    exportBackup_ = named(new SymbolButton(QStringLiteral("lock.doc")), objectnames::settings::exportBackupButton);
    // The plain-text URI export gets the destructive role, the same as Delete All Tokens.
    exportURIs_ = named(new SymbolButton(QStringLiteral("exclamationmark.triangle"), SymbolButton::Role::destructive),
                        objectnames::settings::exportURIsButton);
    recoveryKit_ = named(new SymbolButton(QStringLiteral("briefcase")), objectnames::settings::recoveryKitButton);
    exportNote_ = makeNote();
    export_->addWidget(exportBackup_, Qt::AlignLeft);
    export_->addWidget(exportURIs_, Qt::AlignLeft);
    export_->addWidget(recoveryKit_, Qt::AlignLeft);
    export_->addWidget(exportNote_);
    connect(exportBackup_, &QPushButton::clicked, this, [this] { viewModel().exportEncryptedBackup(); });
    connect(exportURIs_, &QPushButton::clicked, this, [this] { viewModel().exportOtpAuthURIs(); });
    connect(recoveryKit_, &QPushButton::clicked, this, &ImportExportTab::createRecoveryKit);
}

void ImportExportTab::buildDangerZone() {
    danger_ = addSection();
    deleteAll_ = named(new SymbolButton(QStringLiteral("trash"), SymbolButton::Role::destructive),
                       objectnames::settings::deleteAllButton);
    dangerNote_ = makeNote();
    danger_->addWidget(deleteAll_, Qt::AlignLeft);
    danger_->addWidget(dangerNote_);
    connect(deleteAll_, &QPushButton::clicked, this, [this] { viewModel().deleteAllTokensWithConfirmation(); });
}

void ImportExportTab::updateImportTextEnabled() {
    // For example, the button is off while an import runs, or while the editor holds only spaces
    // and newlines, since trimmed() leaves nothing then.
    importText_->setEnabled(!viewModel().isImportRunning() && !uriText_->toPlainText().trimmed().isEmpty());
}

// Shared by the constructor and importRunningChanged. The two QR buttons are not touched here.
void ImportExportTab::followImportRunning() {
    const bool running = viewModel().isImportRunning();
    importTextFile_->setEnabled(!running);
    importBackup_->setEnabled(!running);
    // Cancel is visible only while there is an import to cancel.
    cancelImport_->setVisible(running);
    // Import Text also depends on the editor's content, so it goes through the shared check
    // instead of following running alone.
    updateImportTextEnabled();
}

// Pasted links carry secrets, which must not outlast the unlock: the text and its undo
// history go. Qt gives no way to overwrite the document's own buffer before it is freed.
void ImportExportTab::forgetPastedText() {
    uriText_->clear();
    uriText_->document()->clearUndoRedoStacks();
}

// A click slot cannot await, so the task is handed to detach.
void ImportExportTab::importText() { detach(importPastedText()); }

// Handed over as it stands: the import reads line by line. Once imported, the links and their
// secrets leave the editor, unless it was given other text meanwhile; after a failure they stay
// to be corrected.
QCoro::Task<> ImportExportTab::importPastedText() {
    // The page may be destroyed while the import is awaited. The QPointer is then null and nothing
    // of the page is touched.
    const QPointer<ImportExportTab> alive(this);
    // This snapshot is both what gets imported and what the editor is compared with afterwards.
    // Text the user typed meanwhile is therefore kept.
    const QString pasted = uriText_->toPlainText();
    // QString::toStdString gives UTF-8.
    const bool imported = co_await viewModel().importOtpAuthText(pasted.toStdString());
    if (alive && imported && uriText_->toPlainText() == pasted) forgetPastedText();
}

void ImportExportTab::createRecoveryKit() {
    // A modal folder choice. When the dialog is cancelled there is no folder, and no kit is
    // created.
    const std::optional<std::filesystem::path> folder = viewModel().dialogs().chooseFolder(
        text("Select destination folder", "Выберите папку для сохранения").toStdString());
    if (folder) viewModel().createRecoveryKit(*folder);
}

// Only texts are set here; enabled and visible states come from followImportRunning and
// updateImportTextEnabled.
void ImportExportTab::refresh() {
    header()->setTexts(text("Import / Export", "Импорт / Экспорт"),
                       text("Migration tools are real actions. Encrypted backup is the safe default.",
                            "Инструменты миграции. Зашифрованный бекап - безопасный выбор по умолчанию."));
    import_->setTitle(text("Import", "Импорт"));
    importQRImage_->setLabel(text("Import QR image", "Импорт QR-изображения"));
    readQRFromScreen_->setLabel(text("Read QR from Screen", "Сканировать QR с экрана"));
    uriTitle_->setTextIfChanged(text("Import otpauth URI text", "Импорт текста otpauth URI"));
    // Set after the title so the accessible name always matches the title's current wording.
    uriText_->setAccessibleName(uriTitle_->text());
    importText_->setLabel(text("Import Text", "Импорт текста"));
    importTextFile_->setLabel(text("Import Text File", "Импорт текстового файла"));
    importBackup_->setLabel(text("Import Encrypted Backup", "Импорт зашифрованной копии"));
    cancelImport_->setLabel(text("Cancel Import", "Отменить импорт"));

    export_->setTitle(text("Export", "Экспорт"));
    exportBackup_->setLabel(text("Export Encrypted Backup", "Экспорт зашифрованной копии"));
    exportURIs_->setLabel(text("Export Standard otpauth URIs", "Экспорт стандартных otpauth URI"));
    recoveryKit_->setLabel(text("Create Recovery Kit", "Создать набор для восстановления"));
    exportNote_->setTextIfChanged(
        text("Standard otpauth export is intentionally marked dangerous because it writes secrets in plain text.",
             "Стандартный экспорт сохраняет секреты в открытом виде."));

    danger_->setTitle(text("Danger Zone", "Опасная зона"));
    deleteAll_->setLabel(text("Delete All Tokens", "Удалить все токены"));
    dangerNote_->setTextIfChanged(
        text("Deletes local metadata and every linked secret in the system keyring after two confirmations.",
             "Удаляет все локальные данные."));
}

}  // namespace quorbit
