#include "app/AppComposition.h"

#include <QLoggingCategory>

#include "application/settings/AutoLockDuration.h"
#include "application/usecases/FinishSecretJournal.h"
#include "config/KeyringNames.h"
#include "config/LogCategoryNames.h"
#include "infrastructure/desktop/DesktopSessionType.h"
#include "infrastructure/desktop/KGlobalAccelShortcutService.h"
#include "infrastructure/desktop/PortalGlobalShortcutService.h"
#include "infrastructure/desktop/X11GlobalHotKeyService.h"
#include "infrastructure/files/XdgDataDirectory.h"
#include "ui/viewmodel/actions/BackupCipherSettings.h"

namespace quorbit {
namespace {

Q_LOGGING_CATEGORY(storageLog, LogCategoryNames::storage)

}  // namespace

AppComposition::AppComposition()
    : tokenRepository_(FileTokenRepository::defaultFileURL(), FileTokenRepository::legacyFileURL(), this),
      groupRepository_(FileAccountGroupRepository::defaultFileURL(), this),
      settingsStore_(IniSettingsStore::defaultFileURL(), this), startupSettings_(settingsStore_.loadSettings()),
      secretStore_(std::string(KeyringNames::service), std::string(KeyringNames::legacyService), keychainClient_,
                   startupSettings_.iCloudSync),
      secretJournal_(FileSecretJournal::defaultFileURL(), this), unlocker_(authenticationDialog_),
      vault_(unlocker_, uptime_, timeout(startupSettings_.autoLock)), migration_(tokenRepository_),
      securityEventStore_(FileSecurityEventStore::defaultFileURL(), FileSecurityEventStore::defaultMaxEvents, clock_,
                          this),
      ignoredIssuesStore_(FileIgnoredIssuesStore::defaultFileURL(), clock_, this), clipboard_(uptime_),
      parser_(allowedURITypes_), backupCrypto_(BackupCipherSettings::from(startupSettings_).iterations,
                                               BackupCipherSettings::from(startupSettings_).saltBytes),
      permissionRequests_(dialogs_), viewModel_(ports()) {
    // On Wayland the desktop's own service: KGlobalAccel's on Plasma, else the portal, which
    // reports itself unavailable where no backend offers shortcuts.
    if (DesktopSessionType::isWaylandSession()) {
        auto language = [this] { return viewModel_.settings().language; };
        if (KGlobalAccelShortcutService::isOffered(QDBusConnection::sessionBus())) {
            hotKeyService_ = std::make_unique<KGlobalAccelShortcutService>(language);
        } else {
            hotKeyService_ = std::make_unique<PortalGlobalShortcutService>(language);
        }
    } else {
        hotKeyService_ = std::make_unique<X11GlobalHotKeyService>();
    }
    // The password prompt speaks the interface language, as every text of ours does.
    authenticationDialog_.setLanguage(viewModel_.settings().language);
    QObject::connect(&viewModel_, &QuorbitViewModel::settingsChanged, &authenticationDialog_,
                     [this] { authenticationDialog_.setLanguage(viewModel_.settings().language); });
    QObject::connect(&viewModel_, &QuorbitViewModel::started, &viewModel_, [this] { finishSecretJournal(); });
    const std::scoped_lock lock(setAsideMutex_);
    viewModelMade_ = true;
    for (const auto& [file, aside] : setAsideBeforeViewModel_) fileSetAsideLater(file, aside);
}

void AppComposition::fileSetAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    const std::scoped_lock lock(setAsideMutex_);
    if (viewModelMade_) {
        fileSetAsideLater(file, aside);
    } else {
        setAsideBeforeViewModel_.emplace_back(file, aside);
    }
}

// On the GUI thread, once the job that set the file aside has been left.
void AppComposition::fileSetAsideLater(const std::filesystem::path& file, const std::filesystem::path& aside) {
    QMetaObject::invokeMethod(
        &viewModel_, [&viewModel = viewModel_, file, aside] { viewModel.reportFileSetAside(file, aside); },
        Qt::QueuedConnection);
}

// After the start, so that nothing waits for it: what an earlier run recorded in the journal and
// a crash or a refusal cut off (an add before its list save, a deletion after it) is finished.
void AppComposition::finishSecretJournal() {
    auto finish = [&repository = tokenRepository_, &secrets = secretStore_, &journal = secretJournal_] {
        try {
            if (const std::size_t gone = FinishSecretJournal(repository, secrets, journal).execute(); gone > 0) {
                qCInfo(storageLog,
                       "settled %zu keyring secrets an interrupted change left recorded: none is in the "
                       "keyring any more",
                       gone);
            }
        } catch (const std::exception& error) {
            qCWarning(storageLog, "interrupted secret changes are left for the next start: %s", error.what());
        }
    };
    (void)viewModel_.worker().run(std::move(finish));
}

QuorbitViewModelPorts AppComposition::ports() {
    return QuorbitViewModelPorts{
        .repository = tokenRepository_,
        .groupRepository = groupRepository_,
        .secretStore = secretStore_,
        .secretJournal = secretJournal_,
        .generator = generator_,
        .clipboard = clipboard_,
        .parser = parser_,
        .base32Decoder = base32_,
        .base32Encoder = base32_,
        .backupCrypto = backupCrypto_,
        .qrImport = qrImport_,
        .screenQRImport = screenQRImport_,
        .permissionRequests = permissionRequests_,
        .vault = vault_,
        .clock = clock_,
        .settingsStore = settingsStore_,
        .loginItemService = loginItemService_,
        .migrationService = &migration_,
        .securityEventLogger = securityEventStore_,
        .ignoredIssuesStore = ignoredIssuesStore_,
        .documentFiles = documentFiles_,
        .dialogs = dialogs_,
        .desktop = desktop_,
        .sessionEvents = sessionEvents_,
        .windows = windows_,
        .delays = delays_,
        .dataFolder = XdgDataDirectory::quorbitFolder(),
        .accountsFile = FileTokenRepository::defaultFileURL(),
        .makeBackupCrypto = [](int iterations, int saltBytes) -> std::unique_ptr<BackupCryptoService> {
            return std::make_unique<EncryptedBackupCryptoService>(iterations, saltBytes);
        },
    };
}

// A keyring prompt still open would outlive the program and wait for an answer nobody reads.
bool AppComposition::stopWork(std::chrono::milliseconds bound) {
    authenticationDialog_.closeDown();
    keychainClient_.dismissPrompts();
    return viewModel_.worker().stop(bound);
}

// The view model goes first and waits for its worker; a password prompt left open at exit
// would keep that worker waiting for the GUI thread, whose event loop has already ended, and a
// keyring prompt for an answer nobody gives.
AppComposition::~AppComposition() {
    authenticationDialog_.closeDown();
    keychainClient_.dismissPrompts();
}

}  // namespace quorbit
