/*
 * Exports and imports password-protected backup files. Export unlocks first and asks for a new
 * password twice, then asks for a target file. It reads the cipher settings and runs one job that
 * builds the crypto, serializes the accounts and writes the file atomically. Import asks for a
 * file and a password, then opens the file on the worker into a summary and a payload. After the
 * user confirms the summary, it sets aside a damaged account list if there is one. It then merges
 * the payload through BulkImport, records the event, saves the groups with the imported tags,
 * reloads and reports the count. The static password and summary helpers take the context as a
 * parameter, so they can be called with any ActionContext.
 */
#include "ui/viewmodel/actions/BackupTransfer.h"

#include <chrono>
#include <tuple>
#include <utility>

#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

#include "application/ports/DialogPresenter.h"
#include "application/ports/DocumentFiles.h"
#include "application/usecases/ExportBackup.h"
#include "application/usecases/ImportBackup.h"
#include "ui/SerialWorker.h"
#include "ui/viewmodel/Detach.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/viewmodel/actions/ActionContext.h"
#include "ui/viewmodel/actions/BulkImport.h"
#include "ui/viewmodel/actions/DamagedListRecovery.h"
#include "ui/viewmodel/actions/UnlockedWrite.h"

namespace quorbit {
namespace {

// A backup whose iteration count is below this gets a warning check box in the import summary.
constexpr std::int64_t lowIterations = 100'000;

// The locale's long date without its weekday, which Qt's long format has and the long date
// style of the summary does not.
QString longDateFormat(const QLocale& locale) {
    // Compiled once. Example: "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy", and a trailing ", dddd"
    // is removed with its commas and spaces.
    static const QRegularExpression weekday(QStringLiteral("^dddd[,\\s]*|[,\\s]*dddd"));
    return locale.dateFormat(QLocale::LongFormat).remove(weekday);
}

// Long date and short time in the user's locale.
std::string createdText(TimePoint exportedAt) {
    // Whole seconds since the epoch; anything finer is dropped before conversion to local time.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(exportedAt.time_since_epoch()).count();
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds).toLocalTime();
    // The default locale, not the app's language setting, decides how the date and time are
    // written.
    const QLocale locale;
    return (locale.toString(local.date(), longDateFormat(locale)) + QStringLiteral(", ") +
            locale.toString(local.time(), QLocale::ShortFormat))
        .toStdString();
}

}  // namespace

BackupTransfer::BackupTransfer(ActionContext& context, BulkImport& bulkImport, DamagedListRecovery& damagedList)
    : context_(context), bulkImport_(bulkImport), damagedList_(damagedList) {}

// The placeholder and both buttons are localized by the context's language; the title and prompt
// are taken as given.
DialogPresenter::PasswordPrompt BackupTransfer::passwordPrompt(ActionContext& context, std::string_view title,
                                                               std::string_view prompt) {
    return {
        .title = std::string(title),
        .prompt = std::string(prompt),
        .placeholder = context.pick("Password", "Пароль"),
        .continueButton = context.pick("Continue", "Продолжить"),
        .cancelButton = context.pick("Cancel", "Отмена"),
    };
}

std::optional<SecretBytes> BackupTransfer::requestPassword(ActionContext& context, std::string_view title,
                                                           std::string_view prompt) {
    // nullopt when the user cancels, and callers stop quietly on it.
    return context.ports().dialogs.askPassword(passwordPrompt(context, title, prompt));
}

// A backup whose password was mistyped can never be opened, and nobody finds out before the
// day it is needed.
std::optional<SecretBytes> BackupTransfer::requestNewPassword(ActionContext& context, std::string_view title,
                                                              std::string_view prompt) {
    DialogPresenter::PasswordPrompt question = passwordPrompt(context, title, prompt);
    question.confirmationPlaceholder = context.pick("Repeat password", "Повторите пароль");
    // The dialog returns until the user cancels or types a non-empty password twice alike; each
    // refusal text is shown on the next ask. An empty password is checked first, so two empty
    // fields get the empty-password text.
    for (;;) {
        std::optional<DialogPresenter::NewPassword> typed = context.ports().dialogs.askNewPassword(question);
        if (!typed) return std::nullopt;
        if (typed->password.empty()) {
            question.refusal = context.pick("Choose a password: a backup cannot be protected by an empty one.",
                                            "Придумайте пароль: пустой пароль не защищает резервную копию.");
        } else if (typed->password != typed->confirmation) {
            question.refusal = context.pick("The passwords do not match. Type the same password in both fields.",
                                            "Пароли не совпадают. Введите один и тот же пароль в оба поля.");
        } else {
            return std::move(typed->password);
        }
    }
}

// --- export --------------------------------------------------------------------------------

void BackupTransfer::exportEncryptedBackup() { detach(askAndExportBackup()); }

QCoro::Task<> BackupTransfer::askAndExportBackup() {
    // When the unlock does not go through, the export stops before any password is asked.
    if (!co_await unlockBeforeAsking(context_)) co_return;
    auto password = requestNewPassword(context_,
                                       context_.pick("Export Encrypted Backup", "Экспорт зашифрованной копии"),
                                       context_.pick("Choose a backup password.", "Укажите пароль резервной копии."));
    if (!password) co_return;
    const auto target = context_.ports().dialogs.chooseFileToSave(
        {context_.pick("Export Quorbit Backup", "Экспорт резервной копии Quorbit"), "Quorbit.quorbitbackup"});
    // Cancelling the password or the file dialog ends the export silently.
    if (!target) co_return;
    // Read when the panel closes, so a setting changed just before applies.
    const BackupCipherSettings cipher = BackupCipherSettings::from(context_.viewModel().settings());
    co_await writeBackup(std::move(*password), *target, cipher);
}

QCoro::Task<> BackupTransfer::writeBackup(SecretBytes password, std::filesystem::path target,
                                          BackupCipherSettings cipher) {
    const QuorbitViewModelPorts& ports = context_.ports();
    // The crypto factory is copied and the password moved into the job, so the crypto is built on
    // the worker with the chosen iterations and salt length.
    auto job = [&ports, makeCrypto = ports.makeBackupCrypto, password = std::move(password), target, cipher] {
        const auto crypto = makeCrypto(cipher.iterations, cipher.saltBytes);
        const auto data = ExportBackup(ports.repository, ports.secretStore, ports.base32Encoder, *crypto, ports.clock)
                              .execute(password);
        ports.documentFiles.writeAtomically(target, data);
    };
    // A false result ends the export with neither a status text nor a security event.
    if (!co_await runUnlockedWrite(context_, std::move(job))) co_return;
    context_.viewModel().setStatusMessage(
        QString::fromStdString(context_.pick("Backup exported", "Резервная копия экспортирована")));
    co_await context_.recordEvent(SecurityEventKind::backupCreated, std::nullopt, std::nullopt,
                                  "Encrypted backup exported");
}

// --- import --------------------------------------------------------------------------------

void BackupTransfer::importEncryptedBackup() {
    // The file is chosen first and the password second; cancelling either returns before any
    // coroutine starts.
    const auto source = context_.ports().dialogs.chooseFileToOpen(
        {context_.pick("Import Quorbit Backup", "Импорт резервной копии Quorbit"), DialogPresenter::FileKind::anyFile});
    if (!source) return;
    auto password = requestPassword(context_, context_.pick("Import Encrypted Backup", "Импорт зашифрованной копии"),
                                    context_.pick("Enter the backup password.", "Введите пароль резервной копии."));
    if (!password) return;
    // detach starts the import without this call waiting for it.
    detach(importBackupFile(*source, std::move(*password)));
}

// The file is untrusted: it is read once, bounded, and opened once on the worker, in its own
// bytes. The payload whose summary the user confirms is the payload that gets imported.
QCoro::Task<> BackupTransfer::importBackupFile(std::filesystem::path source, SecretBytes password) {
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    // Shown while the worker reads and opens the file; cleared before the summary dialog.
    context_.viewModel().setStatusMessage(
        QString::fromStdString(context_.pick("Checking backup...", "Проверка резервной копии...")));
    const QuorbitViewModelPorts& ports = context_.ports();
    std::optional<ImportBackup::Opened> opened;
    try {
        // The source path and the password are copied into the job; the file is read and opened
        // inside the same job.
        auto job = [&ports, source, password] {
            return ImportBackup(ports.repository, ports.secretStore, ports.secretJournal, ports.base32Decoder,
                                ports.backupCrypto, ports.clock)
                .open(ImportBackup::readBackupFile(ports.documentFiles, source), password);
        };
        // opened is set only when the job succeeds; a failure returns in the catch before it is
        // dereferenced.
        opened = co_await context_.worker().run(std::move(job));
    } catch (const std::exception& error) {
        if (alive) context_.reportError(error);
        co_return;
    }
    if (!alive) co_return;
    context_.viewModel().setStatusMessage(std::nullopt);
    // Declining the summary ends the import with nothing stored and the payload discarded.
    if (!confirmBackupImport(opened->info)) co_return;
    co_await mergeConfirmedBackup(std::move(opened->payload));
}

QCoro::Task<> BackupTransfer::mergeConfirmedBackup(BackupPayload payload) {
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    const QuorbitViewModelPorts& ports = context_.ports();
    try {
        // A damaged account list is set aside before the merge plan runs.
        if (context_.viewModel().damagedAccountList()) {
            co_await damagedList_.setAsideDamagedList();
            if (!alive) co_return;
        }
        // The plan uses the payload up, so that it is not held while the import is stored.
        auto plan = [&ports, payload = std::move(payload)]() mutable {
            return ImportBackup(ports.repository, ports.secretStore, ports.secretJournal, ports.base32Decoder,
                                ports.backupCrypto, ports.clock)
                .plan(std::move(payload));
        };
        // An empty result from BulkImport ends the import with no event, group save or status
        // text.
        std::optional<std::vector<OtpAccount>> merged = co_await bulkImport_.run(std::move(plan));
        if (!alive || !merged) co_return;
        const std::vector<OtpAccount> imported = std::move(*merged);
        const std::string count = std::to_string(imported.size());
        co_await context_.recordEvent(SecurityEventKind::backupImported, std::nullopt, std::nullopt,
                                      "Imported " + count + " accounts from encrypted backup");
        if (!alive) co_return;
        // Every imported account's tags are added to the current groups before they are saved and
        // published.
        std::vector<std::string> groups = context_.viewModel().accountGroups();
        for (const OtpAccount& account : imported) {
            groups.insert(groups.end(), account.tags.begin(), account.tags.end());
        }
        co_await context_.saveGroups(std::move(groups));
        co_await context_.reloadThrowing();
        if (!alive) co_return;
        // The imported count is passed to the localizer, which builds the whole sentence around
        // it.
        context_.viewModel().setStatusMessage(
            QString::fromStdString(context_.localizer().importedTokens(static_cast<std::int64_t>(imported.size()))));
    } catch (const std::exception& error) {
        if (alive) context_.reportError(error);
    }
}

bool BackupTransfer::confirmBackupImport(const BackupInfo& info) {
    // The check box only draws the eye to a weak backup; its state is not used.
    std::optional<std::string> lowIterationsWarning;
    // Example: 50,000 iterations adds the check box titled "Low iterations"; 100,000 or more adds
    // none.
    if (info.iterations < lowIterations) {
        lowIterationsWarning = context_.pick("Low iterations", "Слишком мало итераций!");
    }
    // Only whether the first button was chosen is used; cancelling the alert returns false.
    return context_.ports()
        .dialogs
        .showAlert({
            .style = DialogPresenter::AlertStyle::informational,
            .message = context_.pick("Backup Information", "Информация о копии"),
            .informativeText = summaryText(info, context_.localizer().language()),
            .firstButton = context_.pick("Continue", "Продолжить"),
            .cancelButton = context_.pick("Cancel", "Отмена"),
            .checkBoxTitle = std::move(lowIterationsWarning),
            .checkBoxChecked = false,
        })
        .firstButtonChosen;
}

// Five "label: value" lines joined by newlines. The labels follow the given language, while the
// creation date follows the system locale through createdText.
std::string BackupTransfer::summaryText(const BackupInfo& info, AppLanguage language) {
    const AppLocalizer localizer(language);
    const auto line = [&localizer](std::string_view english, std::string_view russian, const std::string& value) {
        return localizer.pick(english, russian) + ": " + value;
    };
    return line("Created", "Создано", createdText(info.exportedAt)) + "\n" +
           line("Accounts", "Аккаунтов", std::to_string(info.accountCount)) + "\n" +
           line("Key Derivation", "Алгоритм", info.kdf) + "\n" +
           line("Iterations", "Итерации", std::to_string(info.iterations)) + "\n" +
           line("Salt Length (bytes)", "Длина соли (байт)", std::to_string(info.saltBytes));
}

}  // namespace quorbit
