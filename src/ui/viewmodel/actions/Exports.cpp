/*
 * Runs three exports: plain otpauth URIs, an encrypted backup of selected accounts, and a Recovery
 * Kit written into a folder. Each starts a detached coroutine that keeps the same order. It
 * unlocks before any dialog, then confirms, then asks for a password and a file or checks the
 * folder. The write runs on the worker through runUnlockedWrite. Only when that reports success is
 * the status line set, and for the selective export and the kit a security event is recorded.
 * Password and cipher settings are taken on the caller's side and moved into the worker job.
 */
#include "ui/viewmodel/actions/Exports.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QPointer>

#include "application/ports/DocumentFiles.h"
#include "application/usecases/CreateRecoveryKit.h"
#include "application/usecases/ExportBackup.h"
#include "application/usecases/ExportOtpAuthURIs.h"
#include "ui/SerialWorker.h"
#include "ui/viewmodel/Detach.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/viewmodel/actions/ActionContext.h"
#include "ui/viewmodel/actions/BackupTransfer.h"
#include "ui/viewmodel/actions/UnlockedWrite.h"

namespace quorbit {
namespace {

using AlertStyle = DialogPresenter::AlertStyle;

// Joins the names, each between open and close, separated by commas: {"a", "b"} with « and » gives
// «a», «b»; no names give an empty string.
std::string quotedList(const std::vector<std::string>& names, std::string_view open, std::string_view close) {
    std::string list;
    for (const std::string& name : names) {
        if (!list.empty()) list += ", ";
        list.append(open).append(name).append(close);
    }
    return list;
}

}  // namespace

Exports::Exports(ActionContext& context) : context_(context) {}

// --- plain export --------------------------------------------------------------------------

void Exports::exportOtpAuthURIs() { detach(askAndExportOtpAuthURIs()); }

QCoro::Task<> Exports::askAndExportOtpAuthURIs() {
    // The unlock comes first, so a refused unlock shows no warning or file dialog.
    if (!co_await unlockBeforeAsking(context_)) co_return;
    const bool confirmed = context_.confirm(
        AlertStyle::warning, context_.pick("Export unencrypted otpauth URIs?", "Экспорт расшифрованных URI?"),
        context_.pick(
            "This file contains live authenticator secrets in plain text. Anyone with the file can generate your "
            "2FA codes. Use encrypted backup unless you explicitly need standard URIs.",
            "Внимание: секреты будут сохранены в открытом виде."),
        context_.pick("Export", "Экспорт"), true);
    if (!confirmed) co_return;
    // The dialog takes a title and a suggested file name; a cancel yields no path and nothing is
    // written.
    const auto target = context_.ports().dialogs.chooseFileToSave(
        {context_.pick("Export otpauth URIs", "Экспорт otpauth URI"), "Quorbit-otpauth.txt"});
    if (target) co_await writeOtpAuthURIs(*target);
}

QCoro::Task<> Exports::writeOtpAuthURIs(std::filesystem::path target) {
    const QuorbitViewModelPorts& ports = context_.ports();
    // target is captured by value, since the job outlives this coroutine's current step on the
    // worker.
    auto job = [&ports, target] {
        // The plain-text file content is held as SecretBytes until it is written atomically to the
        // target.
        const SecretBytes fileText = ExportOtpAuthURIs::fileText(
            ExportOtpAuthURIs(ports.repository, ports.secretStore, ports.base32Encoder, ports.parser).execute());
        ports.documentFiles.writeAtomically(target, fileText.view());
    };
    // When the write reports false, no success is shown.
    if (!co_await runUnlockedWrite(context_, std::move(job))) co_return;
    context_.viewModel().setStatusMessage(
        QString::fromStdString(context_.pick("Standard export saved", "Стандартный экспорт сохранен")));
}

// --- selective export ----------------------------------------------------------------------

void Exports::exportSelectedAccounts(std::set<Uuid> accountIds) {
    // An empty selection stops before any unlock or dialog.
    if (accountIds.empty()) {
        context_.viewModel().setStatusMessage(
            QString::fromStdString(context_.pick("No accounts selected.", "Не выбрано ни одного аккаунта.")));
        return;
    }
    detach(askAndExportSelected(std::move(accountIds)));
}

QCoro::Task<> Exports::askAndExportSelected(std::set<Uuid> accountIds) {
    if (!co_await unlockBeforeAsking(context_)) co_return;
    const bool confirmed = context_.confirm(
        AlertStyle::warning, context_.pick("Before selective export", "Перед выборочным экспортом"),
        context_.pick("Export contains encrypted data for selected accounts. Save and transfer the file only to a "
                      "trusted location.",
                      "Экспорт содержит зашифрованные данные выбранных аккаунтов. Передавайте файл только в "
                      "безопасное место."),
        context_.pick("Continue", "Продолжить"));
    if (!confirmed) co_return;
    auto password = BackupTransfer::requestNewPassword(
        context_, context_.pick("Export Selected", "Экспорт выбранных"),
        context_.pick("Export selected accounts to a backup file.", "Экспорт выбранных аккаунтов в резервную копию."));
    if (!password) co_return;
    const auto target = context_.ports().dialogs.chooseFileToSave(
        {context_.pick("Export Selected", "Экспорт выбранных"), "Quorbit.quorbitbackup"});
    if (!target) co_return;
    // The cipher settings are those in effect when the user finishes asking, not when the write
    // runs.
    const BackupCipherSettings cipher = BackupCipherSettings::from(context_.viewModel().settings());
    co_await writeSelectedAccounts(std::move(accountIds), std::move(*password), *target, cipher);
}

QCoro::Task<> Exports::writeSelectedAccounts(std::set<Uuid> accountIds, SecretBytes password,
                                             std::filesystem::path target, BackupCipherSettings cipher) {
    const QuorbitViewModelPorts& ports = context_.ports();
    // Counted here, before the ids are moved into the job.
    const std::size_t requested = accountIds.size();
    // makeCrypto is copied into the job, so the cipher is built on the worker with the chosen
    // iterations and salt size.
    auto job = [&ports, makeCrypto = ports.makeBackupCrypto, accountIds = std::move(accountIds),
                password = std::move(password), target, cipher] {
        const auto crypto = makeCrypto(cipher.iterations, cipher.saltBytes);
        const auto data = ExportBackup(ports.repository, ports.secretStore, ports.base32Encoder, *crypto, ports.clock)
                              .execute(password, accountIds);
        ports.documentFiles.writeAtomically(target, data);
    };
    if (!co_await runUnlockedWrite(context_, std::move(job))) co_return;
    context_.viewModel().setStatusMessage(
        QString::fromStdString(context_.pick("Backup exported", "Резервная копия экспортирована")));
    // The count is of the ids asked for, whether or not each still names an account.
    co_await context_.recordEvent(SecurityEventKind::selectedAccountsExported, std::nullopt, std::nullopt,
                                  "Exported " + std::to_string(requested) + " selected accounts");
}

// --- Recovery Kit --------------------------------------------------------------------------

void Exports::createRecoveryKit(std::filesystem::path destination) {
    detach(askAndCreateRecoveryKit(std::move(destination)));
}

QCoro::Task<> Exports::askAndCreateRecoveryKit(std::filesystem::path destination) {
    if (!co_await unlockBeforeAsking(context_)) co_return;
    const bool confirmed = context_.confirm(
        AlertStyle::warning, context_.pick("Before creating Recovery Kit", "Перед созданием Recovery Kit"),
        context_.pick("Recovery Kit contains an encrypted backup. Store it separately from your computer and keep "
                      "the password safe. Without it, recovery is impossible.",
                      "Recovery Kit содержит зашифрованную резервную копию. Храните его отдельно от компьютера и не "
                      "забывайте пароль — без него восстановление невозможно."),
        context_.pick("Continue", "Продолжить"));
    // The folder is checked before the password is asked; the check is skipped when the warning
    // was declined.
    if (!confirmed || !co_await mayReplaceKitFiles(destination)) co_return;
    auto password = BackupTransfer::requestNewPassword(
        context_, context_.pick("Create Recovery Kit", "Создать набор для восстановления"),
        context_.pick("Choose a backup password.", "Укажите пароль резервной копии."));
    if (!password) co_return;
    const BackupCipherSettings cipher = BackupCipherSettings::from(context_.viewModel().settings());
    co_await writeRecoveryKit(std::move(destination), std::move(*password), cipher);
}

QCoro::Task<bool> Exports::mayReplaceKitFiles(std::filesystem::path destination) {
    // Listing the kit files already in the folder runs on the worker, since it touches the file
    // system.
    auto job = [&files = context_.ports().documentFiles, destination] {
        return CreateRecoveryKit::filesIn(files, destination);
    };
    const std::vector<std::string> present = co_await context_.worker().run(std::move(job));
    // An empty folder, or one without kit files, needs no further question.
    if (present.empty()) co_return true;
    const std::string folder = destination.string();
    // Decides whether the warning adds that the old backup will no longer open with its password.
    const bool replacesBackup = present.front() == CreateRecoveryKit::backupFileName;  // listed first when there
    const std::string english =
        "\"" + folder + "\" already holds " + quotedList(present, "\"", "\"") +
        ". The Recovery Kit keeps the names of its four files, so creating it here replaces them and what they hold "
        "now is lost." +
        (replacesBackup ? " The backup there will no longer open with its password." : "") +
        " To keep them, cancel and choose another folder.";
    const std::string russian =
        "В папке «" + folder + "» уже есть " + quotedList(present, "«", "»") +
        ". Набор для восстановления сохраняет имена своих четырёх файлов, поэтому они будут заменены и их нынешнее "
        "содержимое пропадёт." +
        (replacesBackup ? " Прежняя резервная копия больше не откроется своим паролем." : "") +
        " Чтобы сохранить их, отмените и выберите другую папку.";
    // Returns the user's choice from the replace dialog; declining stops the kit before the
    // password prompt.
    co_return context_.confirm(
        AlertStyle::warning,
        context_.pick("Replace the files already in this folder?", "Заменить файлы, которые уже есть в этой папке?"),
        context_.pick(english, russian), context_.pick("Replace", "Заменить"), true);
}

QCoro::Task<> Exports::writeRecoveryKit(std::filesystem::path destination, SecretBytes password,
                                        BackupCipherSettings cipher) {
    const QuorbitViewModelPorts& ports = context_.ports();
    // The language is captured on this side, so the worker job does not read the localizer.
    auto job = [&ports, makeCrypto = ports.makeBackupCrypto, destination, password = std::move(password), cipher,
                language = context_.localizer().language()] {
        const auto crypto = makeCrypto(cipher.iterations, cipher.saltBytes);
        CreateRecoveryKit(ports.repository, ports.secretStore, ports.base32Encoder, *crypto, ports.clock,
                          ports.documentFiles, language)
            .execute(password, destination);
    };
    // When the write reports false, neither status nor event follows.
    if (!co_await runUnlockedWrite(context_, std::move(job))) co_return;
    context_.viewModel().setStatusMessage(QString::fromStdString(
        context_.pick("Recovery Kit successfully created.", "Набор для восстановления успешно создан.")));
    // The event is recorded only after a successful write and the status message.
    co_await context_.recordEvent(SecurityEventKind::recoveryKitCreated, std::nullopt, std::nullopt,
                                  "Recovery Kit created successfully");
}

}  // namespace quorbit
