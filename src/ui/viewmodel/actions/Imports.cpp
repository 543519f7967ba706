/*
 * Brings accounts into the store from QR images, from a screen capture and from otpauth URI text
 * or files. Parsing and storage run as jobs on the context's worker, and after each suspension the
 * view model is touched only while a QPointer to it is still set. A decoded payload either becomes
 * one token through AddToken or, when it carries the migration scheme, goes into a migration
 * window made by the window factory. Windows that are replaced or finished wait in retiredWindows_
 * and are released on a later event-loop turn, and only while migrationImportsRunning_ is zero;
 * MigrationImportRunning raises and lowers that count around each import started from a window.
 */
#include "ui/viewmodel/actions/Imports.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <QPointer>
#include <QTimer>

#include "application/ports/Clock.h"
#include "application/ports/DialogPresenter.h"
#include "application/ports/DocumentFiles.h"
#include "application/ports/PermissionRequesting.h"
#include "application/ports/QRImportService.h"
#include "application/ports/ScreenQRImportService.h"
#include "application/usecases/AddToken.h"
#include "application/usecases/GoogleAuthImportUseCase.h"
#include "application/usecases/ImportOtpAuthText.h"
#include "domain/QuorbitError.h"
#include "lib/GoogleAuthMigrationParser.h"
#include "lib/Utf8Validator.h"
#include "ui/SerialWorker.h"
#include "ui/viewmodel/Detach.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/viewmodel/actions/ActionContext.h"
#include "ui/viewmodel/actions/BulkImport.h"
#include "ui/viewmodel/ports/WindowFactory.h"

namespace quorbit {
namespace {

bool isMigrationPayload(std::string_view payload) {
    constexpr std::string_view prefix = "otpauth-migration://";
    return payload.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), payload.begin(), [](char expected, char actual) {
               // The cast to unsigned char keeps std::tolower defined for bytes above 127, which
               // are negative as plain char.
               return expected == std::tolower(static_cast<unsigned char>(actual));
           });
}

}  // namespace

// Counts an import started from a migration window for as long as it runs, so that window is
// not released under the window's own suspended import.
class Imports::MigrationImportRunning {
public:
    // Each guard adds one to the count, so retired windows stay alive until every running guard is
    // gone.
    MigrationImportRunning(Imports& imports, QuorbitViewModel& viewModel) : imports_(imports), viewModel_(&viewModel) {
        ++imports_.migrationImportsRunning_;
    }
    ~MigrationImportRunning() {
        // Once the view model is destroyed, the destructor touches neither the count nor the
        // timer, because releaseRetiredWindowsLater schedules its timer on that view model.
        if (!viewModel_) return;
        --imports_.migrationImportsRunning_;
        imports_.releaseRetiredWindowsLater();
    }
    // Copying is deleted so that each guard makes exactly one increment and one matching
    // decrement.
    MigrationImportRunning(const MigrationImportRunning&) = delete;
    MigrationImportRunning& operator=(const MigrationImportRunning&) = delete;

private:
    Imports& imports_;
    QPointer<QuorbitViewModel> viewModel_;
};

Imports::Imports(ActionContext& context, BulkImport& bulkImport) : context_(context), bulkImport_(bulkImport) {}

Imports::~Imports() = default;

// --- QR image ------------------------------------------------------------------------------

void Imports::importQRImage(bool closeAddTokenOnSuccess) {
    QuorbitViewModel& viewModel = context_.viewModel();
    viewModel.setStatusMessage(context_.text("Choose QR image...", "Выбрать QR-изображение..."));
    const auto image = context_.ports().dialogs.chooseFileToOpen({context_.pick("Import QR Code", "Импорт QR-кода"),
                                                                  DialogPresenter::FileKind::image,
                                                                  context_.pick("Images", "Изображения")});
    // A cancelled chooser clears the status line and starts nothing.
    if (!image) {
        viewModel.setStatusMessage(std::nullopt);
        return;
    }
    viewModel.setStatusMessage(context_.text("Scanning QR image...", "Сканирование QR-изображения..."));
    // detach starts the import without waiting for it, so this method returns while the image is
    // still being read.
    detach(importQRImageFile(*image, closeAddTokenOnSuccess));
}

QCoro::Task<> Imports::importQRImageFile(std::filesystem::path image, bool closeAddTokenOnSuccess) {
    // The pointer is taken before the first suspension. The view model may be destroyed while the
    // worker runs, so every later step checks it.
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    try {
        // The path is captured by value and the port by reference, because the lambda runs on the
        // worker after this frame has suspended.
        auto read = [&qrImport = context_.ports().qrImport, image] { return qrImport.readPayloads(image); };
        std::vector<std::string> payloads = co_await context_.worker().run(std::move(read));
        if (!alive) co_return;
        // Exactly one code takes the single-payload path. Zero codes reach importSeveralQRCodes
        // with an empty list, which passes an empty text on to the list import.
        if (payloads.size() == 1) {
            co_await importQRCodePayload(std::move(payloads.front()), closeAddTokenOnSuccess);
        } else {
            co_await importSeveralQRCodes(std::move(payloads), closeAddTokenOnSuccess);
        }
    } catch (const std::exception& error) {
        if (alive) context_.reportError(error);
    }
}

// Every code of a picture is imported: plain links together, as one list; migration codes in
// one import window, which cannot hold plain links, so those are then counted on the status line.
QCoro::Task<> Imports::importSeveralQRCodes(std::vector<std::string> payloads, bool closeAddTokenOnSuccess) {
    std::vector<std::string> migrations;
    std::string links;
    std::int64_t linkCount = 0;
    for (std::string& payload : payloads) {
        if (isMigrationPayload(payload)) {
            migrations.push_back(std::move(payload));
        } else {
            // The newline goes before every link but the first, so the list has no leading
            // separator.
            links += (linkCount++ == 0 ? "" : "\n") + payload;
        }
    }
    // The keyring notice is checked after splitting but before any import. If it is declined,
    // nothing from the picture is imported.
    if (!context_.ensureKeychainTrustMessageAccepted()) co_return;
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    if (migrations.empty()) {
        // The add form closes only when the list import reports success and the caller asked for
        // it.
        if (co_await importAcceptedOtpAuthText(std::move(links)) && alive && closeAddTokenOnSuccess) {
            context_.viewModel().resetAddForm();
            context_.viewModel().setShowingAddToken(false);
        }
        co_return;
    }
    co_await openMigrationWindow(std::move(migrations), closeAddTokenOnSuccess);
    // Plain links are not imported on this path; with linkCount 2 the status line ends with ": 2.
    // Import them on their own."
    if (alive && linkCount > 0) {
        const std::string count = std::to_string(linkCount);
        context_.viewModel().setStatusMessage(
            context_.text("Other QR codes in the image were not imported: " + count + ". Import them on their own.",
                          "Другие QR-коды на изображении не импортированы: " + count + ". Импортируйте их отдельно."));
    }
}

// --- screen --------------------------------------------------------------------------------

void Imports::importQRCodeFromScreen(bool closeAddTokenOnSuccess) {
    detach(importQRCodeOnScreen(closeAddTokenOnSuccess));
}

QCoro::Task<> Imports::importQRCodeOnScreen(bool closeAddTokenOnSuccess) {
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    PermissionRequesting& permissions = context_.ports().permissionRequests;
    // A cancelled permission step ends before the status changes. Any other result goes on to the
    // capture, and a refusal there is handled below.
    if (permissions.prepareScreenCaptureAccess(context_.localizer()) == PermissionRequestResult::cancelled) co_return;
    context_.viewModel().setStatusMessage(
        context_.text("Scanning the screen for a QR code...", "Сканирование экрана..."));
    try {
        auto read = [&screen = context_.ports().screenQRImport] { return screen.readOtpAuthURIFromScreen(); };
        std::string payload = co_await context_.worker().run(std::move(read));
        if (!alive) co_return;
        co_await importQRCodePayload(std::move(payload), closeAddTokenOnSuccess);
    } catch (const QuorbitError& error) {
        if (!alive) co_return;
        if (error.errorCase() == QuorbitError::Case::screenRecordingPermissionDenied) {
            permissions.presentScreenCaptureDeniedGuidance(context_.localizer());
        }
        context_.reportError(error);
    } catch (const std::exception& error) {
        if (alive) context_.reportError(error);
    }
}

// --- one decoded payload -------------------------------------------------------------------

QCoro::Task<> Imports::importQRCodePayload(std::string payload, bool closeAddTokenOnSuccess) {
    // The check is repeated here because the image and screen paths reach this method without an
    // earlier check.
    if (!context_.ensureKeychainTrustMessageAccepted()) co_return;
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    // The status is set before the worker touches the keyring, so a system prompt appears with an
    // explanation already on screen.
    context_.viewModel().setStatusMessage(context_.text(
        "The system may ask for access to the system keyring now. This is needed to save or read your OTP "
        "secret securely.",
        "Система может запросить доступ к системной связке ключей."));
    // A migration payload stores nothing here; its accounts are imported later from the window,
    // through importGoogleAuthAccounts.
    if (isMigrationPayload(payload)) {
        co_await handleGoogleAuthMigration(std::move(payload), closeAddTokenOnSuccess);
        co_return;
    }
    const QuorbitViewModelPorts& ports = context_.ports();
    // Parsing and AddToken both run on the worker. A parse or storage failure is thrown out of the
    // co_await to the caller's catch.
    auto job = [&ports, payload = std::move(payload)] {
        const TokenDraft draft = ports.parser.parse(payload);
        AddToken(ports.repository, ports.secretStore, ports.secretJournal, ports.base32Decoder, ports.clock)
            .execute(draft);
    };
    co_await context_.worker().run(std::move(job));
    if (!alive) co_return;
    // The form closes before the reload. If the reload throws, the token is already stored and the
    // caller reports the error.
    if (closeAddTokenOnSuccess) {
        context_.viewModel().resetAddForm();
        context_.viewModel().setShowingAddToken(false);
    }
    co_await context_.reloadThrowing();
    if (alive) context_.viewModel().setStatusMessage(context_.text("QR token imported", "Токен импортирован"));
}

// --- migration payloads --------------------------------------------------------------------

QCoro::Task<> Imports::handleGoogleAuthMigration(std::string uri, bool closeAddTokenOnSuccess) {
    // Wrapping the URI in a one-element list lets it reuse the path taken by several codes from
    // one picture.
    std::vector<std::string> uris{std::move(uri)};
    co_await openMigrationWindow(std::move(uris), closeAddTokenOnSuccess);
}

// Several codes of one export in one picture go to one window; it is the last of the export
// when one of them is.
QCoro::Task<> Imports::openMigrationWindow(std::vector<std::string> uris, bool closeAddTokenOnSuccess) {
    // Accounts from every part are joined, and the batch is final when any part is: flags false
    // and true give true. A parse failure is thrown to the caller.
    GoogleAuthMigrationParser::MigrationResult result;
    result.isFinalBatch = false;
    for (const std::string& uri : uris) {
        GoogleAuthMigrationParser::MigrationResult part = GoogleAuthMigrationParser::parse(uri);
        std::move(part.accounts.begin(), part.accounts.end(), std::back_inserter(result.accounts));
        result.isFinalBatch = result.isFinalBatch || part.isFinalBatch;
    }
    QuorbitViewModel& viewModel = context_.viewModel();
    // With no accounts, no window is made and any current window is left in place.
    if (result.accounts.empty()) {
        viewModel.setStatusMessage(context_.text("No accounts found in QR code for import", "Аккаунты не найдены"));
        co_return;
    }
    // The completion is built before the factory returns the window, so it gets a shared slot that
    // is filled with the window's address just below.
    auto madeWindow = std::make_shared<const WindowHolder*>(nullptr);
    std::unique_ptr<WindowHolder> window = context_.ports().windows.makeGoogleAuthImportWindow(
        viewModel, std::move(result.accounts), result.isFinalBatch,
        migrationWindowCompletion(madeWindow, closeAddTokenOnSuccess));
    // The reference is taken before ownership moves into the context, so the window can still be
    // shown afterwards.
    WindowHolder& shown = *window;
    *madeWindow = window.get();
    // The previous window is closed and retired rather than destroyed on the spot. Its own
    // completion then finds the field holding the new window and leaves it.
    if (std::unique_ptr<WindowHolder> earlier = context_.setGoogleAuthWindowController(std::move(window))) {
        earlier->close();
        retire(std::move(earlier));
    }
    shown.show();
    if (closeAddTokenOnSuccess) viewModel.setShowingAddToken(false);
}

// Runs once or twice per window (its close and its own completion). It clears the field only
// while the field still holds this window: a later payload's window stays.
std::function<void()> Imports::migrationWindowCompletion(std::shared_ptr<const WindowHolder*> window,
                                                         bool closeAddTokenOnSuccess) {
    // this is captured raw; alive only guards the view model.
    return [this, alive = QPointer<QuorbitViewModel>(&context_.viewModel()), window, closeAddTokenOnSuccess] {
        if (!alive) return;
        // A completion that runs before the slot was filled, or for a window no longer in the
        // field, changes nothing.
        if (*window != nullptr && alive->googleAuthWindowController() == *window) {
            retire(context_.setGoogleAuthWindowController(nullptr));
        }
        if (closeAddTokenOnSuccess) alive->setShowingAddToken(false);
    };
}

void Imports::retire(std::unique_ptr<WindowHolder> window) {
    // Setting the field to null returns null when it was already empty; that case is ignored.
    if (!window) return;
    retiredWindows_.push_back(std::move(window));
    releaseRetiredWindowsLater();
}

// A window may be the caller of its own completion, so it is never released on the spot.
void Imports::releaseRetiredWindowsLater() {
    // With nothing retired, no timer is scheduled.
    if (retiredWindows_.empty()) return;
    // A zero-delay timer runs on the next event-loop turn and is dropped if the view model is
    // gone. If an import is still running, the list stays, and that import's guard schedules the
    // release again when it ends.
    QTimer::singleShot(0, &context_.viewModel(), [this] {
        if (migrationImportsRunning_ == 0) retiredWindows_.clear();
    });
}

QCoro::Task<bool> Imports::importGoogleAuthAccounts(std::vector<GoogleAuthAccount> accounts,
                                                    std::set<int> selectedIndices) {
    // A declined notice returns before the guard exists, so the count is not touched.
    if (!context_.ensureKeychainTrustMessageAccepted()) co_return false;
    // The guard spans both awaits and is undone on any exit, thrown errors included. That keeps
    // the window that started this import alive while the import is suspended.
    const MigrationImportRunning running(*this, context_.viewModel());
    const QuorbitViewModelPorts& ports = context_.ports();
    auto job = [&ports, accounts = std::move(accounts), selectedIndices] {
        GoogleAuthImportUseCase(ports.repository, ports.secretStore, ports.secretJournal, ports.base32Decoder,
                                ports.base32Encoder, ports.clock, ports.parser)
            .execute(accounts, selectedIndices);
    };
    co_await context_.worker().run(std::move(job));
    // There is no catch here: a failure in the job or the reload reaches the window's caller.
    co_await context_.reloadThrowing();
    co_return true;
}

// --- otpauth URI lists ---------------------------------------------------------------------

QCoro::Task<bool> Imports::importOtpAuthText(std::string text) {
    if (!context_.ensureKeychainTrustMessageAccepted()) co_return false;
    // The limit is 1048576 bytes, so a text of 1048577 bytes is refused before anything is parsed.
    if (text.size() > maxUriFileBytes) {
        reportTextTooLarge();
        co_return false;
    }
    co_return co_await importAcceptedOtpAuthText(std::move(text));
}

QCoro::Task<bool> Imports::importAcceptedOtpAuthText(std::string text) {
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    const QuorbitViewModelPorts& ports = context_.ports();
    try {
        auto plan = [&ports, text = std::move(text)] {
            return ImportOtpAuthText(ports.repository, ports.secretStore, ports.secretJournal, ports.parser,
                                     ports.base32Decoder, ports.clock)
                .plan(text);
        };
        // An empty result returns false with no reload and no status change.
        const std::optional<std::vector<OtpAccount>> imported = co_await bulkImport_.run(std::move(plan));
        if (!alive || !imported) co_return false;
        co_await context_.reloadThrowing();
        if (!alive) co_return false;
        context_.viewModel().setStatusMessage(QString::fromStdString(
            context_.localizer().importedOtpAuthTokens(static_cast<std::int64_t>(imported->size()))));
        co_return true;
    } catch (const std::exception& error) {
        if (alive) context_.reportError(error);
    }
    // This line is reached only after a caught error.
    co_return false;
}

void Imports::reportFileTooLarge() {
    context_.viewModel().setStatusMessage(context_.text("The file is larger than 1 MiB and was not imported.",
                                                        "Файл больше 1 МиБ и не был импортирован."));
}

void Imports::reportTextTooLarge() {
    context_.viewModel().setStatusMessage(context_.text("The text is larger than 1 MiB.", "Текст больше 1 МиБ."));
}

void Imports::importOtpAuthTextFile() {
    // The notice is checked before the chooser opens, so a declined notice shows no dialog.
    if (!context_.ensureKeychainTrustMessageAccepted()) return;
    const auto file = context_.ports().dialogs.chooseFileToOpen(
        {context_.pick("Import otpauth URI File", "Импорт файла с otpauth URI"), DialogPresenter::FileKind::text});
    if (file) detach(importOtpAuthTextFrom(*file));
}

QCoro::Task<> Imports::importOtpAuthTextFrom(std::filesystem::path file) {
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    std::optional<std::string> contents;
    try {
        auto job = [&files = context_.ports().documentFiles, file] {
            // readWhole gets the limit; an empty result from it is reported below as a file that
            // is too large.
            std::optional<std::vector<std::uint8_t>> bytes = files.readWhole(file, maxUriFileBytes);
            if (!bytes) return std::optional<std::string>();
            std::string read(bytes->begin(), bytes->end());
            // Text that is not UTF-8 cannot be a list of links.
            if (!Utf8Validator::isValid(read)) throw QuorbitError(QuorbitError::Case::invalidTokenURI);
            return std::optional<std::string>(std::move(read));
        };
        contents = co_await context_.worker().run(std::move(job));
    } catch (const std::exception& error) {
        if (alive) context_.reportError(error);
        co_return;
    }
    if (!alive) co_return;
    if (!contents) {
        reportFileTooLarge();
        co_return;
    }
    co_await importAcceptedOtpAuthText(std::move(*contents));
}

}  // namespace quorbit
