/*
 * Holds the app's published state: query, status line, form fields, accounts, groups, codes and
 * settings. Each setter emits its change signal only when the value really changes. Most user
 * operations are forwarded to collaborator objects that share this model's context; code making
 * and secret caching belong to `CodeRefresh`. `start()` runs the start-up jobs once, then a
 * single-shot timer is re-armed on each whole second. Each tick re-checks the vault's lock and,
 * while unlocked, asks for codes. `lockGeneration_` grows on each lock, so a coroutine that
 * resumes after a lock sees a different generation and drops its results. Settings go through
 * `setSettings`, which clamps, saves on the worker, emits, then applies side effects.
 */
#include "ui/viewmodel/QuorbitViewModel.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>
#include <utility>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <qcoro/qcorosignal.h>

#include "application/ports/AccountGroupRepository.h"
#include "application/ports/ClipboardService.h"
#include "application/ports/DialogPresenter.h"
#include "application/ports/IgnoredIssuesStoring.h"
#include "application/ports/LegacyMigrationService.h"
#include "application/ports/LoginItemService.h"
#include "application/ports/SecurityEventLogging.h"
#include "application/ports/SessionEventSource.h"
#include "application/ports/SettingsStore.h"
#include "application/ports/TokenRepository.h"
#include "application/services/VaultSession.h"
#include "domain/AccountTags.h"
#include "domain/QuorbitError.h"
#include "domain/UnicodeText.h"
#include "ui/viewmodel/CodeRefresh.h"
#include "ui/viewmodel/Detach.h"
#include "ui/viewmodel/actions/AccountActions.h"
#include "ui/viewmodel/actions/AccountEditing.h"
#include "ui/viewmodel/actions/BackupTransfer.h"
#include "ui/viewmodel/actions/BulkImport.h"
#include "ui/viewmodel/actions/CodeCopying.h"
#include "ui/viewmodel/actions/DamagedListRecovery.h"
#include "ui/viewmodel/actions/DeleteAllAction.h"
#include "ui/viewmodel/actions/Exports.h"
#include "ui/viewmodel/actions/Imports.h"
#include "ui/viewmodel/actions/LifecycleActions.h"
#include "ui/viewmodel/actions/SecurityAuditActions.h"
#include "ui/viewmodel/ports/WindowFactory.h"

namespace quorbit {
namespace {

// The accepted range for backup PBKDF2 iterations.
constexpr std::int64_t minimumIterations = 100'000;
constexpr std::int64_t maximumIterations = 10'000'000;

// The iteration count is clamped on load and on every `setSettings`: 50,000 becomes 100,000 and
// 20,000,000 becomes 10,000,000.
AppSettings withUsableIterations(AppSettings settings) {
    settings.backupPBKDF2Iterations = std::clamp(settings.backupPBKDF2Iterations, minimumIterations, maximumIterations);
    return settings;
}

// True when at least one account is not in the trash. An empty list gives false.
bool hasAccountOutsideTrash(const std::vector<OtpAccount>& accounts) {
    return std::any_of(accounts.begin(), accounts.end(),
                       [](const OtpAccount& account) { return !account.isTrashed(); });
}

// Returns whether the value changed. Every setter emits only on true, so setting the same value
// twice emits once.
template <typename T>
bool assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

// The collaborators are built around `context()`. `imports_` and `backupTransfer_` take references
// to `bulkImport_` (and `damagedListRecovery_`), and `codeRefresh_` takes one to `codeCopying_`.
QuorbitViewModel::QuorbitViewModel(QuorbitViewModelPorts ports, QObject* parent)
    : QObject(parent), ports_(std::move(ports)), settings_(withUsableIterations(ports_.settingsStore.loadSettings())),
      backupPBKDF2Iterations_(settings_.backupPBKDF2Iterations), backupSaltBytes_(settings_.backupSaltBytes),
      bulkImport_(std::make_unique<BulkImport>(context(), [this] { emit importRunningChanged(); })),
      codeCopying_(std::make_unique<CodeCopying>(context())),
      accountActions_(std::make_unique<AccountActions>(context())),
      accountEditing_(std::make_unique<AccountEditing>(context())),
      securityAuditActions_(std::make_unique<SecurityAuditActions>(context())),
      imports_(std::make_unique<Imports>(context(), *bulkImport_)),
      damagedListRecovery_(std::make_unique<DamagedListRecovery>(context())),
      backupTransfer_(std::make_unique<BackupTransfer>(context(), *bulkImport_, *damagedListRecovery_)),
      exports_(std::make_unique<Exports>(context())), deleteAll_(std::make_unique<DeleteAllAction>(context())),
      lifecycleActions_(std::make_unique<LifecycleActions>(context())),
      codeRefresh_(std::make_unique<CodeRefresh>(context(), *codeCopying_)) {
    // The timer is single-shot: every timeout re-arms it through `startRefreshTimer`, so each wait
    // is measured afresh from the clock. `PreciseTimer` keeps it to the millisecond.
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setTimerType(Qt::PreciseTimer);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] {
        // The timer is re-armed before the tick runs, so a slow tick does not delay the next one.
        // A tick that fires while another is still running only moves the countdown (see
        // `refreshTick`).
        startRefreshTimer();
        detach(refreshTick());
    });
}

// The timer is stopped first, so no tick starts while the members are torn down.
QuorbitViewModel::~QuorbitViewModel() { refreshTimer_.stop(); }

// --- published fields ---------------------------------------------------------------------

void QuorbitViewModel::setQuery(const QString& query) {
    if (assign(query_, query)) emit queryChanged();
}

void QuorbitViewModel::setStatusMessage(const std::optional<QString>& message) {
    if (assign(statusMessage_, message)) emit statusMessageChanged();
}

void QuorbitViewModel::setHotKeyNotice(const std::optional<QString>& notice) {
    if (assign(hotKeyNotice_, notice)) emit hotKeyNoticeChanged();
}

// Expands to a setter that assigns through `assign` and emits the given signal only on a change.
#define QUORBIT_FORM_SETTER(Name, Type, field, signal) \
    void QuorbitViewModel::Name(Type value) {          \
        if (assign(field, value)) emit signal();       \
    }

QUORBIT_FORM_SETTER(setShowingAddToken, bool, showingAddToken_, addFormChanged)
QUORBIT_FORM_SETTER(setManualIssuer, const QString&, manualIssuer_, addFormChanged)
QUORBIT_FORM_SETTER(setManualAccountName, const QString&, manualAccountName_, addFormChanged)
void QuorbitViewModel::setManualSecret(const QString& text) {
    // The secret field is compared and written through its own `text()` and `assign()`, not
    // through the generic `assign`.
    if (manualSecret_.text() == text) return;
    manualSecret_.assign(text);
    emit addFormChanged();
}

QUORBIT_FORM_SETTER(setManualOtpType, OtpType, manualOtpType_, addFormChanged)
QUORBIT_FORM_SETTER(setManualAlgorithm, OtpAlgorithm, manualAlgorithm_, addFormChanged)
QUORBIT_FORM_SETTER(setManualDigits, int, manualDigits_, addFormChanged)
QUORBIT_FORM_SETTER(setManualPeriod, int, manualPeriod_, addFormChanged)
QUORBIT_FORM_SETTER(setManualHotpCounter, std::int64_t, manualHotpCounter_, addFormChanged)
QUORBIT_FORM_SETTER(setManualSelectedTags, const std::set<std::string>&, manualSelectedTags_, addFormChanged)
QUORBIT_FORM_SETTER(setManualNewTag, const QString&, manualNewTag_, addFormChanged)
QUORBIT_FORM_SETTER(setEditingTagsAccount, const std::optional<OtpAccount>&, editingTagsAccount_, editorChanged)
QUORBIT_FORM_SETTER(setEditorOtpType, OtpType, editorOtpType_, editorChanged)
QUORBIT_FORM_SETTER(setEditorAlgorithm, OtpAlgorithm, editorAlgorithm_, editorChanged)
QUORBIT_FORM_SETTER(setEditorDigits, int, editorDigits_, editorChanged)
QUORBIT_FORM_SETTER(setEditorPeriod, int, editorPeriod_, editorChanged)
QUORBIT_FORM_SETTER(setEditorHotpCounter, std::int64_t, editorHotpCounter_, editorChanged)
QUORBIT_FORM_SETTER(setEditorSelectedTags, const std::set<std::string>&, editorSelectedTags_, editorChanged)
QUORBIT_FORM_SETTER(setEditorNewTag, const QString&, editorNewTag_, editorChanged)
QUORBIT_FORM_SETTER(setForceFullOnboarding, bool, forceFullOnboarding_, onboardingChanged)
QUORBIT_FORM_SETTER(setOnboardingDeferredForSession, bool, onboardingDeferredForSession_, onboardingChanged)
QUORBIT_FORM_SETTER(setHasStoredAccountsForOnboarding, bool, hasStoredAccountsForOnboarding_, onboardingChanged)
QUORBIT_FORM_SETTER(setPbkdf2Warning, const std::optional<QString>&, pbkdf2Warning_, settingsChanged)

#undef QUORBIT_FORM_SETTER

// A status line that the new state contradicts goes: "locked" once unlocked, a code once
// locked. A lock also wipes the secret typed into the add form.
void QuorbitViewModel::setIsUnlocked(bool unlocked) {
    // An unchanged state does nothing and emits nothing.
    if (!assign(isUnlocked_, unlocked)) return;
    if (unlocked) {
        const QuorbitError locked(QuorbitError::Case::locked);
        // Only the exact localized "locked" text is cleared. Any other status message stays.
        if (statusMessage_ == QString::fromStdString(localizer().errorDescription(locked))) {
            setStatusMessage(std::nullopt);
        }
    } else {
        // Locking hides a code shown on the status line and empties the secret typed into the add
        // form.
        dropCodeInStatus();
        setManualSecret({});
    }
    emit lockStateChanged();
}

void QuorbitViewModel::dropCodeInStatus() {
    // The status line is cleared only if it still shows that code. The remembered code is
    // forgotten in every case.
    if (codeInStatus_ && statusMessage_ == codeInStatus_) setStatusMessage(std::nullopt);
    codeInStatus_.reset();
}

void QuorbitViewModel::publishAccounts(std::vector<OtpAccount> accounts) {
    // An equal list is ignored. A changed one makes the next code turn compute every code again.
    if (accounts_ == accounts) return;
    accounts_ = std::move(accounts);
    codeRefresh_->accountsChanged();
    emit accountsChanged();
}

void QuorbitViewModel::publishAccountGroups(std::vector<std::string> groups) {
    if (accountGroups_ == groups) return;
    accountGroups_ = std::move(groups);
    emit accountGroupsChanged();
}

void QuorbitViewModel::clearCodes() {
    codes_.clear();
    emit codesChanged();
}

// HOTP accounts and accounts without a code give no countdown. The seconds are counted at
// `countdownTime_`, the time of the last publish, not at the present moment.
std::optional<int> QuorbitViewModel::secondsRemaining(const OtpAccount& account) const {
    if (account.type != OtpType::totp || !codes_.contains(account.id)) return std::nullopt;
    return ports_.generator.secondsRemaining(account.period, countdownTime_);
}

// The entries are changed where they stand: a new period of a thousand accounts then allocates nothing.
void QuorbitViewModel::publishCodes(const std::vector<ComputedCode>& computed, TimePoint time) {
    // The time is stored with the codes so that `secondsRemaining` counts from when they were
    // published.
    countdownTime_ = time;
    bool added = false;
    for (const ComputedCode& entry : computed) {
        // An existing entry is overwritten in place; only a new id inserts a node.
        const auto [code, isNew] = codes_.try_emplace(entry.id, entry.code);
        if (!isNew) code->second = entry.code;
        added = added || isNew;
    }
    // With distinct ids, if nothing was added and the sizes match, the key sets are already equal,
    // so the removal pass is skipped. Example: codes {A, B} and computed {A, C}: C is new, so the
    // pass runs and erases B. Codes {A, B} and computed {A}: the sizes differ, so B goes.
    if (added || codes_.size() != computed.size()) {
        std::unordered_set<Uuid> codeIds;
        for (const ComputedCode& entry : computed) codeIds.insert(entry.id);
        std::erase_if(codes_, [&](const auto& code) { return !codeIds.contains(code.first); });
    }
    emit codesChanged();
}

// Only the codes whose period ended are removed. The signal fires even when `ended` is empty,
// because the countdown time moved.
void QuorbitViewModel::publishCountdown(const std::vector<Uuid>& ended, TimePoint time) {
    countdownTime_ = time;
    for (const Uuid& id : ended) codes_.erase(id);
    emit codesChanged();
}

void QuorbitViewModel::setCopiedAccountID(std::optional<Uuid> id) {
    if (assign(copiedAccountID_, id)) emit revealedChanged();
}

void QuorbitViewModel::setRevealedAccountIDs(std::set<Uuid> ids) {
    if (assign(revealedAccountIDs_, ids)) emit revealedChanged();
}

// The message is remembered so that `dropCodeInStatus` can recognize it later.
void QuorbitViewModel::showCodeInStatus(const QString& message) {
    codeInStatus_ = message;
    setStatusMessage(message);
}

// No onboarding once completed or deferred. A forced one is always full. Otherwise it is a short
// intro if stored accounts exist, and full if not.
std::optional<OnboardingMode> QuorbitViewModel::onboardingMode() const {
    if (settings_.hasCompletedOnboarding || onboardingDeferredForSession_) return std::nullopt;
    if (forceFullOnboarding_) return OnboardingMode::full;
    return hasStoredAccountsForOnboarding_ ? OnboardingMode::shortIntro : OnboardingMode::full;
}

QString QuorbitViewModel::appVersion() const {
    const QString version = QCoreApplication::applicationVersion();
    // This fallback is used when the application has no version set.
    return version.isEmpty() ? QStringLiteral("2.0.0") : version;
}

// A new localizer is made on each call, so it always follows the current language.
AppLocalizer QuorbitViewModel::localizer() const { return AppLocalizer(settings_.language); }

void QuorbitViewModel::reportFileSetAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    // %1 is the unreadable file's name, %2 the name it was set aside under, and %3 the folder
    // holding it. The message goes to the status line and to a warning dialog.
    const QString message =
        text("\"%1\" could not be read. It was set aside as \"%2\" in %3, and a new one was started.",
             "Не удалось прочитать «%1». Файл отложен как «%2» в папке %3, создан новый.")
            .arg(QString::fromStdString(file.filename().string()), QString::fromStdString(aside.filename().string()),
                 QString::fromStdString(aside.parent_path().string()));
    setStatusMessage(message);
    ports_.dialogs.showWarning(message.toStdString(), std::string(localized(settings_.language, "OK", "OK")));
}

void QuorbitViewModel::reportError(const std::exception& error) {
    // Damage is noted whatever the error, before the status line is decided.
    noteAccountListDamage(error);
    // A refused unlock said why on the status line; the "locked" that ends its action says less.
    const auto* failure = dynamic_cast<const QuorbitError*>(&error);
    const bool lockedError = failure != nullptr && failure->errorCase() == QuorbitError::Case::locked;
    // Example: an unlock was refused with reason X, which is now on the status line. The action
    // then fails with "locked". The status keeps X for as long as it still shows that unlock
    // failure.
    if (lockedError && unlockFailure_ && statusMessage_ == unlockFailure_) return;
    setStatusMessage(QString::fromStdString(localizer().errorDescription(error)));
}

// A prompt that closed after a failure never closes silently.
void QuorbitViewModel::showUnlockFailure(const UnlockResult& result) {
    // A result with no failure text resets `unlockFailure_`, so a later "locked" error is shown
    // again.
    const std::optional<std::string> failure = localizer().unlockFailure(result);
    unlockFailure_ = failure ? std::optional<QString>(QString::fromStdString(*failure)) : std::nullopt;
    if (unlockFailure_) setStatusMessage(unlockFailure_);
}

void QuorbitViewModel::noteAccountListDamage(const std::exception& error) {
    const auto* failure = dynamic_cast<const QuorbitError*>(&error);
    // Only a `QuorbitError` naming a damaged file sets the mark. Other errors leave the current
    // mark as it is.
    if (failure != nullptr && failure->damagedFile()) setDamagedAccountList(failure->damagedFile());
}

void QuorbitViewModel::setDamagedAccountList(std::optional<DamagedFile> damaged) {
    if (assign(damagedAccountList_, damaged)) emit damagedAccountListChanged();
}

// --- windows and shell hooks ----------------------------------------------------------------

WindowHolder& QuorbitViewModel::securityAuditWindowController() {
    // Each of these windows is made on first request and then kept by this model.
    if (!securityAuditWindowController_) securityAuditWindowController_ = ports_.windows.makeSecurityAuditWindow(*this);
    return *securityAuditWindowController_;
}

WindowHolder& QuorbitViewModel::securityLogWindowController() {
    if (!securityLogWindowController_) securityLogWindowController_ = ports_.windows.makeSecurityLogWindow(*this);
    return *securityLogWindowController_;
}

WindowHolder& QuorbitViewModel::dataLifecycleWindowController() {
    if (!dataLifecycleWindowController_) dataLifecycleWindowController_ = ports_.windows.makeDataLifecycleWindow(*this);
    return *dataLifecycleWindowController_;
}

std::unique_ptr<WindowHolder> QuorbitViewModel::setGoogleAuthWindowController(std::unique_ptr<WindowHolder> holder) {
    // The new holder is stored and the previous one is handed back to the caller.
    return std::exchange(googleAuthWindowController_, std::move(holder));
}

void QuorbitViewModel::clearSecretCache() { codeRefresh_->clearSecretCache(); }

void QuorbitViewModel::forgetSecret(const OtpSecretRef& ref) { codeRefresh_->forgetSecret(ref); }

void QuorbitViewModel::closePanel() {
    // The panel's own close action is used if one is set. Otherwise the focused window is closed,
    // and nothing happens when there is neither.
    if (closePanelAction_) {
        closePanelAction_();
    } else if (QWindow* window = QGuiApplication::focusWindow()) {
        window->close();
    }
}

// --- start-up and the refresh loop -----------------------------------------------------------

QCoro::Task<> QuorbitViewModel::start() {
    // Once start-up has finished, later calls return at once.
    if (started_) co_return;
    // A call made while start-up is running waits for the `started` signal instead of running it
    // twice.
    if (startRunning_) {
        co_await qCoro(this, &QuorbitViewModel::started);
        co_return;
    }
    startRunning_ = true;
    co_await runStart();
    startRunning_ = false;
    // `started_` is set only after every start-up step has run.
    started_ = true;
    emit started();
}

// Each step queues its job on the worker as it begins, behind the step before, so the worker
// runs them back to back while the GUI thread builds the panel; their results are taken in the
// order begun.
QCoro::Task<> QuorbitViewModel::runStart() {
    QCoro::Task<> migration = migrateLegacyDataIfNeeded();
    QCoro::Task<> onboarding = refreshOnboardingAccountState();
    QCoro::Task<> groups = reloadGroups();
    // Read now, so that a damaged file of them is set aside and named at start.
    QCoro::Task<> ignoredIssues = worker_.run([&store = ports_.ignoredIssuesStore] { (void)store.loadIgnoredKeys(); });
    QCoro::Task<> loginItem = refreshLoginItemStatus();
    co_await std::move(migration);
    co_await std::move(onboarding);
    // The auto-lock timeout is applied only after migration and the onboarding check have
    // finished.
    ports_.vault.updateTimeout(timeout(settings_.autoLock));
    co_await std::move(groups);
    co_await std::move(ignoredIssues);
    // Session events are watched only once the ignored-issues read has finished.
    watchSessionEvents();
    co_await std::move(loginItem);
    // The lock state is known before the timer starts, so the first tick sees it.
    co_await refreshLockState();
    startRefreshTimer();
}

// The tick lands just after each whole second of the clock, where codes and countdowns change:
// one wakeup a second shows each change at once, where a free-running timer drifts across it.
void QuorbitViewModel::startRefreshTimer() {
    using namespace std::chrono;
    // With `pastTheSecond` added, the tick lands 2 ms after each whole second of the clock.
    constexpr milliseconds second = 1s;
    constexpr milliseconds pastTheSecond = 2ms;
    const milliseconds sinceEpoch = duration_cast<milliseconds>(ports_.clock.now().time_since_epoch());
    // Example: a clock 730 ms into its second gives a wait of 1000 − 730 + 2 = 272 ms. The double
    // modulo keeps a negative time positive: −250 % 1000 is −250, plus 1000 is 750, and 750 % 1000
    // is 750.
    const milliseconds intoSecond = (sinceEpoch % second + second) % second;
    refreshTimer_.start(second - intoSecond + pastTheSecond);
}

QCoro::Task<> QuorbitViewModel::migrateLegacyDataIfNeeded() {
    // The flag is set before awaiting, so migration runs at most once per model, even after a
    // failure or during a concurrent call.
    if (didRunMigration_) co_return;
    didRunMigration_ = true;
    // Without a migration service there is nothing to do.
    if (!ports_.migrationService) co_return;
    std::optional<std::string> failure;
    try {
        co_await worker_.run([&migration = *ports_.migrationService] { (void)migration.migrateIfNeeded(); });
    } catch (const std::exception& error) {
        noteAccountListDamage(error);
        failure = localizer().errorDescription(error);
    }
    if (failure) setStatusMessage(QString::fromStdString(*failure));
}

QCoro::Task<> QuorbitViewModel::refreshOnboardingAccountState() {
    bool hasAccounts = false;
    try {
        hasAccounts = co_await worker_.run(
            [&repository = ports_.repository] { return hasAccountOutsideTrash(repository.loadAccounts()); });
        // A successful read means the account list is not damaged, so any damage mark is cleared.
        setDamagedAccountList(std::nullopt);
    } catch (const std::exception& error) {
        // A damaged list is shown at once; any other failure is reported by the reload that needs it.
        noteAccountListDamage(error);
        // A failed read counts as having no accounts, which leads to full onboarding.
        hasAccounts = false;
    }
    setHasStoredAccountsForOnboarding(hasAccounts);
}

QCoro::Task<> QuorbitViewModel::refreshTick() {
    // While a turn is still running, an overlapping tick only drops the codes whose period ended
    // and moves the countdown. It does not read the keyring.
    if (tickRunning_) {
        codeRefresh_->dropEndedCodes();
        co_return;
    }
    tickRunning_ = true;
    // The lock is checked first, so a timeout lock clears codes before another turn can make them.
    co_await refreshLockState();
    if (isUnlocked_) co_await reloadCodes();
    tickRunning_ = false;
}

void QuorbitViewModel::watchSessionEvents() {
    if (watchingSession_) return;
    // Watching starts once. Later changes to the setting reach the event source through
    // `applySettingsChange`.
    watchingSession_ = true;
    ports_.sessionEvents.setDelaysSleep(settings_.lockOnSleepOrScreenLock);
    // The callback holds only a `QPointer`, so an event after this model is destroyed does
    // nothing.
    QPointer<QuorbitViewModel> self(this);
    ports_.sessionEvents.watch([self](SessionEventSource::Event event) {
        if (self) self->onSessionEvent(event);
    });
}

// Done before it returns, and so before a sleep held for it goes on.
void QuorbitViewModel::onSessionEvent(SessionEventSource::Event event) {
    using Event = SessionEventSource::Event;
    if (event == Event::woke) {
        // The clearing's timer stood still while the computer slept; its delay did not.
        ports_.clipboard.clearOverdueCode();
        return;
    }
    // With the setting off, sleep and screen-lock events are ignored; waking is handled above
    // either way.
    if (!settings_.lockOnSleepOrScreenLock) return;
    lock();
    // Going to sleep also clears a copied code at once; a screen lock only locks.
    if (event == Event::willSleep) ports_.clipboard.clearCodeNow();
}

// --- reloading -------------------------------------------------------------------------------

QCoro::Task<> QuorbitViewModel::reload() {
    std::optional<std::string> failure;
    try {
        co_await reloadThrowing();
    } catch (const std::exception& error) {
        noteAccountListDamage(error);
        failure = localizer().errorDescription(error);
    }
    if (failure) {
        // The failure is remembered so that the code turn does not put the same text on the status
        // line a second time.
        codeRefresh_->rememberCodeError(*failure);
        setStatusMessage(QString::fromStdString(*failure));
    }
}

QCoro::Task<> QuorbitViewModel::reloadThrowing() {
    // This throws "locked" when the user refuses to unlock, ending the reload before anything is
    // read.
    co_await ensureUnlocked();
    // If a lock happens while the accounts load, the generation moves and the loaded list is
    // dropped.
    const std::uint64_t generation = lockGeneration_;
    auto accounts = co_await worker_.run([&repository = ports_.repository] { return repository.loadAccounts(); });
    // The read succeeded, so the list is not damaged, whether or not its result is still used.
    setDamagedAccountList(std::nullopt);
    if (generation != lockGeneration_) co_return;
    setHasStoredAccountsForOnboarding(hasAccountOutsideTrash(accounts));
    publishAccounts(std::move(accounts));
    // Groups are loaded after the accounts are published, because their tags are merged in from
    // `accounts_`.
    co_await loadGroupsThrowing();
    if (generation != lockGeneration_) co_return;
    // The filter is checked only once the new groups are known.
    normalizeSelectedFilter();
    // An account without a code is the codes' own news, told once: it does not fail the
    // action that reloaded, whose own text follows.
    co_await reloadCodes();
}

QCoro::Task<> QuorbitViewModel::reloadGroups() {
    std::optional<std::string> failure;
    try {
        co_await loadGroupsThrowing();
        normalizeSelectedFilter();
    } catch (const std::exception& error) {
        failure = localizer().errorDescription(error);
    }
    if (failure) setStatusMessage(QString::fromStdString(*failure));
}

QCoro::Task<> QuorbitViewModel::loadGroupsThrowing() {
    auto groups = co_await worker_.run(
        [&groupRepository = ports_.groupRepository] { return AccountTags::normalize(groupRepository.loadGroups()); });
    // Tags of every account, trashed ones included, are added to the stored groups. The whole list
    // is then normalized again.
    for (const OtpAccount& account : accounts_) groups.insert(groups.end(), account.tags.begin(), account.tags.end());
    publishAccountGroups(AccountTags::normalize(groups));
}

void QuorbitViewModel::normalizeSelectedFilter() {
    const AccountFilterSelection& filter = settings_.selectedAccountFilter;
    // Only a tag filter is checked; any other filter stays as it is.
    if (filter.filterCase() != AccountFilterSelection::Case::tag) return;
    const bool known = std::any_of(accountGroups_.begin(), accountGroups_.end(), [&](const std::string& group) {
        // Tag names are compared case-insensitively.
        return UnicodeText::caseInsensitiveEquals(group, filter.tagText());
    });
    if (known) return;
    AppSettings changed = settings_;
    changed.selectedAccountFilter = AccountFilterSelection::all();
    // This saves the change and runs `applySettingsChange` again.
    setSettings(changed);
}

QCoro::Task<> QuorbitViewModel::reloadCodes() { return codeRefresh_->reloadCodes(); }

QCoro::Task<SecretBytes> QuorbitViewModel::loadSecretCached(OtpSecretRef ref) {
    return codeRefresh_->loadSecretCached(std::move(ref));
}

QCoro::Task<> QuorbitViewModel::saveGroups(std::vector<std::string> groups) {
    return accountEditing_->saveGroups(std::move(groups));
}

QCoro::Task<> QuorbitViewModel::recordEvent(SecurityEventKind kind, std::optional<Uuid> accountId,
                                            std::optional<std::string> accountLabel, std::string message,
                                            std::map<std::string, std::string> metadata) {
    try {
        // The job takes copies of the arguments and a reference to the logger.
        auto write = [&log = ports_.securityEventLogger, kind, accountId, accountLabel, message, metadata] {
            log.log(kind, accountId, accountLabel, message, metadata);
        };
        co_await worker_.run(std::move(write));
    } catch (const std::exception&) {
        // a lost event is dropped, as the log itself does
    }
}

// --- lock and unlock ------------------------------------------------------------------------

QCoro::Task<> QuorbitViewModel::refreshLockState() {
    const bool wasUnlocked = isUnlocked_;
    // The vault is asked on every call, so a lock by timeout is noticed here.
    const bool unlocked = ports_.vault.isUnlocked();
    setIsUnlocked(unlocked);
    if (unlocked) co_return;
    // Expired by time: codes, secrets and marks go; the list stays until the next unlock.
    if (wasUnlocked || codeRefresh_->holdsSecrets() || !codes_.empty()) ++lockGeneration_;
    // Unlike `lock()`, an expiry leaves the account list in place.
    clearSecretCache();
    if (!codes_.empty()) clearCodes();
    setRevealedAccountIDs({});
    setCopiedAccountID(std::nullopt);
}

QCoro::Task<> QuorbitViewModel::ensureUnlocked(UnlockPurpose purpose) {
    // A vault that is still unlocked gets its timeout extended, and no prompt is shown.
    if (ports_.vault.extendIfUnlocked()) {
        setIsUnlocked(true);
        co_return;
    }
    const std::string reason = unlockReason(purpose, settings_.language);
    // A named job: GCC 12 frees a temporary lambda's captures twice in a co_await operand.
    auto unlock = [&vault = ports_.vault, reason] { return vault.unlock(reason); };
    const UnlockResult result = co_await worker_.run(std::move(unlock));
    // The published state follows the prompt's result whether it succeeded or not.
    setIsUnlocked(result.unlocked());
    if (result.unlocked()) co_return;
    showUnlockFailure(result);
    // The failure text is already on the status line, and `reportError` keeps it there over this
    // "locked".
    throw QuorbitError(QuorbitError::Case::locked);
}

bool QuorbitViewModel::ensureKeychainTrustMessageAccepted() {
    // Acceptance is remembered for the life of this model. A cancel is not remembered, so the
    // message is asked again next time.
    if (hasAcceptedKeychainTrustMessage_) return true;
    DialogPresenter::Alert alert;
    alert.style = DialogPresenter::AlertStyle::informational;
    alert.message =
        localized(settings_.language, "System keyring access request", "Запрос доступа к системной связке ключей");
    alert.informativeText = localized(
        settings_.language,
        "Your computer may ask for access to the system keyring. Quorbit needs this to save or read your 2FA "
        "secrets. Codes and secrets are never sent to an external server.",
        "Компьютер может запросить доступ к системной связке ключей. Это нужно, чтобы Quorbit мог сохранять и "
        "читать ваши 2FA-секреты. Коды и секреты не отправляются на внешний сервер.");
    alert.firstButton = localized(settings_.language, "Continue", "Продолжить");
    alert.cancelButton = std::string(localized(settings_.language, "Cancel", "Отмена"));
    hasAcceptedKeychainTrustMessage_ = ports_.dialogs.showAlert(alert).firstButtonChosen;
    return hasAcceptedKeychainTrustMessage_;
}

QCoro::Task<> QuorbitViewModel::unlock() {
    const std::string reason = unlockReason(UnlockPurpose::showCodes, settings_.language);
    // A named job: GCC 12 frees a temporary lambda's captures twice in a co_await operand.
    auto unlock = [&vault = ports_.vault, reason] { return vault.unlock(reason); };
    const UnlockResult result = co_await worker_.run(std::move(unlock));
    if (!result.unlocked()) {
        setIsUnlocked(false);
        showUnlockFailure(result);
        co_return;
    }
    // Declining the keyring message locks the vault again, so the app stays locked.
    if (!ensureKeychainTrustMessageAccepted()) {
        ports_.vault.lock();
        setIsUnlocked(false);
        co_return;
    }
    setIsUnlocked(true);
    // An unlock asked for by the user lets a keyring that refused before be asked again.
    codeRefresh_->forgetRefusal();
    co_await reload();
    // A pending onboarding action runs only if the reload left the app unlocked.
    if (isUnlocked_ && pendingPostOnboardingAction_) runPostOnboardingAction();
    co_await recordEvent(SecurityEventKind::appUnlocked, std::nullopt, std::nullopt, "App unlocked", {});
}

void QuorbitViewModel::lock() {
    ports_.vault.lock();
    // The state is cleared at once, and the event is recorded in the background.
    clearUnlockedState();
    detach(recordEvent(SecurityEventKind::appLocked, std::nullopt, std::nullopt, "App locked", {}));
}

void QuorbitViewModel::clearUnlockedState() {
    // The generation moves first, so any coroutine that resumes later sees the lock and drops its
    // result.
    ++lockGeneration_;
    clearSecretCache();
    setIsUnlocked(false);
    // Unlike an expiry, an explicit lock empties the account list as well.
    publishAccounts({});
    clearCodes();
    setRevealedAccountIDs({});
    setCopiedAccountID(std::nullopt);
    // A code must not stay readable on the lock screen.
    dropCodeInStatus();
    setShowingAddToken(false);
    setEditingTagsAccount(std::nullopt);
}

void QuorbitViewModel::extendIfUnlocked() { ports_.vault.extendIfUnlocked(); }

// --- settings ---------------------------------------------------------------------------------

void QuorbitViewModel::setSettings(const AppSettings& value) {
    // The value is clamped before comparing. Example: asking for 50,000 iterations while 100,000
    // are stored gives settings equal to the current ones, so nothing happens.
    AppSettings next = withUsableIterations(value);
    if (next == settings_) return;
    const AppSettings old = std::exchange(settings_, next);
    // Saving runs on the worker and is not awaited. The job holds its own copy of `next`.
    detach(worker_.run([&store = ports_.settingsStore, next] { store.saveSettings(next); }));
    emit settingsChanged();
    // Side effects run after the signal and compare against the previous settings.
    applySettingsChange(old);
}

void QuorbitViewModel::applySettingsChange(const AppSettings& old) {
    // A new auto-lock choice goes straight to the vault's timeout.
    if (settings_.autoLock != old.autoLock) ports_.vault.updateTimeout(timeout(settings_.autoLock));
    if (settings_.lockOnSleepOrScreenLock != old.lockOnSleepOrScreenLock && watchingSession_)
        ports_.sessionEvents.setDelaysSleep(settings_.lockOnSleepOrScreenLock);
    // These mirrors follow the stored values; each move emits one more `settingsChanged`.
    if (assign(backupPBKDF2Iterations_, settings_.backupPBKDF2Iterations)) emit settingsChanged();
    if (assign(backupSaltBytes_, settings_.backupSaltBytes)) emit settingsChanged();
    // A trash filter with trashed tokens hidden falls back to "all". The nested `setSettings`
    // applies the change with the current settings as the old ones.
    if (!settings_.showTrashedTokens && settings_.selectedAccountFilter == AccountFilterSelection::trash()) {
        AppSettings fallback = settings_;
        fallback.selectedAccountFilter = AccountFilterSelection::all();
        setSettings(fallback);
    }
    if (settings_.selectedAccountFilter != old.selectedAccountFilter) normalizeSelectedFilter();
    // A change to how codes are shown or clicked hides every revealed code.
    if (settings_.hideCodesByDefault != old.hideCodesByDefault || settings_.copyCodeOnClick != old.copyCodeOnClick) {
        setRevealedAccountIDs({});
    }
    if (settings_.hideCodesByDefault && !old.hideCodesByDefault) dropCodeInStatus();
    // The status line is cleared because its text is in the old language.
    if (settings_.language != old.language) setStatusMessage(std::nullopt);
    if (settings_.hasCompletedOnboarding != old.hasCompletedOnboarding) emit onboardingChanged();
    if (settings_.theme != old.theme) emit themeChanged();
}

void QuorbitViewModel::setBackupPBKDF2Iterations(std::int64_t iterations) {
    AppSettings changed = settings_;
    changed.backupPBKDF2Iterations = iterations;
    setSettings(changed);
    // This emits only if the mirror still differs from the stored, clamped value.
    if (assign(backupPBKDF2Iterations_, settings_.backupPBKDF2Iterations)) emit settingsChanged();
}

void QuorbitViewModel::setBackupSaltBytes(std::int64_t bytes) {
    AppSettings changed = settings_;
    changed.backupSaltBytes = bytes;
    setSettings(changed);
    if (assign(backupSaltBytes_, settings_.backupSaltBytes)) emit settingsChanged();
}

void QuorbitViewModel::validatePBKDF2Iterations(std::int64_t value) {
    // Example: 20,000 sets the warning and stores 100,000. A value above the maximum is clamped by
    // `setSettings` and gives no warning.
    setPbkdf2Warning(value < minimumIterations
                         ? std::optional(QString::fromStdString(localizer().pbkdf2TooLowWarning(minimumIterations)))
                         : std::nullopt);
    setBackupPBKDF2Iterations(std::max(value, minimumIterations));
}

QCoro::Task<> QuorbitViewModel::refreshLoginItemStatus() {
    bool enabled = settings_.launchAtLogin;
    try {
        enabled = co_await worker_.run([&service = ports_.loginItemService] { return service.isEnabled(); });
    } catch (const std::exception&) {
        // If the service cannot be asked, the stored setting is kept.
        co_return;  // the toggle keeps showing the stored state
    }
    // Settings are written only when the system's state differs from the stored one.
    if (enabled == settings_.launchAtLogin) co_return;
    AppSettings changed = settings_;
    changed.launchAtLogin = enabled;
    setSettings(changed);
}

QCoro::Task<> QuorbitViewModel::setLaunchAtLogin(bool enabled) {
    std::optional<std::string> failure;
    try {
        co_await worker_.run([&service = ports_.loginItemService, enabled] { service.setEnabled(enabled); });
    } catch (const std::exception& error) {
        failure = localizer().errorDescription(error);
    }
    // The real state is read back whether or not the change succeeded, so the toggle and the
    // success message match the system.
    co_await refreshLoginItemStatus();
    if (failure) {
        setStatusMessage(QString::fromStdString(localizer().launchAtLoginError(*failure)));
        co_return;
    }
    setStatusMessage(settings_.launchAtLogin ? text("Launch at login enabled", "Запуск при входе включен")
                                             : text("Launch at login disabled", "Запуск при входе отключен"));
}

// --- onboarding -------------------------------------------------------------------------------

void QuorbitViewModel::resetOnboardingFromSettings() {
    AppSettings changed = settings_;
    changed.hasCompletedOnboarding = false;
    setSettings(changed);
    setOnboardingDeferredForSession(false);
    // After a reset, the full introduction is shown, not the short one.
    setForceFullOnboarding(true);
    setStatusMessage(
        text("Introduction has been reset and will open again.", "Введение сброшено и будет показано снова."));
}

void QuorbitViewModel::completeOnboarding(OnboardingCompletionAction action) {
    AppSettings changed = settings_;
    changed.hasCompletedOnboarding = true;
    setSettings(changed);
    setOnboardingDeferredForSession(false);
    setForceFullOnboarding(false);
    switch (action) {
    case OnboardingCompletionAction::openApp: pendingPostOnboardingAction_.reset(); break;
    case OnboardingCompletionAction::addAccount: pendingPostOnboardingAction_ = PostOnboardingAction::addAccount; break;
    case OnboardingCompletionAction::importAccounts:
        pendingPostOnboardingAction_ = PostOnboardingAction::importAccounts;
        break;
    }
    // Runs now if unlocked. Otherwise `unlock()` runs it after its reload.
    if (isUnlocked_ && pendingPostOnboardingAction_) runPostOnboardingAction();
}

void QuorbitViewModel::deferOnboardingForSession() {
    setOnboardingDeferredForSession(true);
    setForceFullOnboarding(false);
    setStatusMessage(text("Onboarding closed for this session. You can reopen it in Settings.",
                          "Введение закрыто до следующего запуска. Его можно открыть снова в Настройках."));
}

void QuorbitViewModel::runPostOnboardingAction() {
    // The caller makes sure an action is pending. It is cleared before running, so it runs once.
    const PostOnboardingAction action = *std::exchange(pendingPostOnboardingAction_, std::nullopt);
    if (action == PostOnboardingAction::addAccount) {
        resetAddForm();
        setShowingAddToken(true);
    } else {
        // The import choice opens the QR image import, without closing the add form on success.
        importQRImage(false);
    }
}

// --- operations built by the collaborators ------------------------------------------------------

std::vector<AccountFilterSelection> QuorbitViewModel::availableFilters() const {
    return codeCopying_->availableFilters();
}
std::vector<OtpAccount> QuorbitViewModel::visibleAccounts() const { return codeCopying_->visibleAccounts(); }

std::vector<std::size_t> QuorbitViewModel::visibleAccountPositions() const {
    return codeCopying_->visibleAccountPositions();
}
// A click that shows a code asks for it, so a keyring that refused before may ask again; a click
// that copies asks through the copy's own read.
QCoro::Task<> QuorbitViewModel::primaryAction(OtpAccount account) {
    // When a click copies, the copy's own read decides whether the keyring is asked.
    if (!settings_.copyCodeOnClick) codeRefresh_->forgetRefusal();
    return codeCopying_->primaryAction(std::move(account));
}
// Showing a code asks for it: a keyring that refused before may ask again.
void QuorbitViewModel::toggleCodeVisibility(const OtpAccount& account) {
    codeRefresh_->forgetRefusal();
    codeCopying_->toggleCodeVisibility(account);
}
QCoro::Task<> QuorbitViewModel::copyCode(OtpAccount account) { return codeCopying_->copyCode(std::move(account)); }
std::optional<OtpAccount> QuorbitViewModel::quickAccessAccount() const { return codeCopying_->quickAccessAccount(); }
QCoro::Task<> QuorbitViewModel::copyQuickAccessCode() { return codeCopying_->copyQuickAccessCode(); }

QCoro::Task<> QuorbitViewModel::toggleFavorite(OtpAccount account) {
    return accountActions_->toggleFavorite(std::move(account));
}
QCoro::Task<> QuorbitViewModel::advanceHotpCounter(OtpAccount account) {
    return accountActions_->advanceHotpCounter(std::move(account));
}
QCoro::Task<> QuorbitViewModel::moveToTrash(OtpAccount account) {
    return accountActions_->moveToTrash(std::move(account));
}
QCoro::Task<> QuorbitViewModel::restore(OtpAccount account) { return accountActions_->restore(std::move(account)); }
QCoro::Task<> QuorbitViewModel::deletePermanently(OtpAccount account) {
    return accountActions_->deletePermanently(std::move(account));
}

void QuorbitViewModel::resetAddForm() { accountEditing_->resetAddForm(); }
QCoro::Task<> QuorbitViewModel::addManual() { return accountEditing_->addManual(); }
void QuorbitViewModel::addManualTag() { accountEditing_->addManualTag(); }
void QuorbitViewModel::addEditorTag() { accountEditing_->addEditorTag(); }
void QuorbitViewModel::toggleTag(const std::string& tag, std::set<std::string>& tags) const {
    accountEditing_->toggleTag(tag, tags);
}
void QuorbitViewModel::beginEditingTags(const OtpAccount& account) { accountEditing_->beginEditingTags(account); }
void QuorbitViewModel::cancelEditingTags() { accountEditing_->cancelEditingTags(); }
QCoro::Task<> QuorbitViewModel::saveEditedTags() { return accountEditing_->saveEditedTags(); }

QCoro::Task<std::optional<std::vector<SecurityAuditIssue>>> QuorbitViewModel::runSecurityAudit() {
    return securityAuditActions_->runSecurityAudit();
}
QCoro::Task<> QuorbitViewModel::ignoreSecurityIssue(SecurityAuditIssue issue) {
    return securityAuditActions_->ignoreSecurityIssue(std::move(issue));
}
QCoro::Task<std::vector<SecurityEvent>> QuorbitViewModel::loadSecurityEvents() {
    return securityAuditActions_->loadSecurityEvents();
}
QCoro::Task<> QuorbitViewModel::clearSecurityLog() { return securityAuditActions_->clearSecurityLog(); }

void QuorbitViewModel::importQRImage(bool closeAddTokenOnSuccess) { imports_->importQRImage(closeAddTokenOnSuccess); }
void QuorbitViewModel::importQRCodeFromScreen(bool closeAddTokenOnSuccess) {
    imports_->importQRCodeFromScreen(closeAddTokenOnSuccess);
}
QCoro::Task<> QuorbitViewModel::handleGoogleAuthMigration(std::string uri, bool closeAddTokenOnSuccess) {
    return imports_->handleGoogleAuthMigration(std::move(uri), closeAddTokenOnSuccess);
}
QCoro::Task<bool> QuorbitViewModel::importGoogleAuthAccounts(std::vector<GoogleAuthAccount> accounts,
                                                             std::set<int> selectedIndices) {
    return imports_->importGoogleAuthAccounts(std::move(accounts), std::move(selectedIndices));
}
QCoro::Task<bool> QuorbitViewModel::importOtpAuthText(std::string text) {
    return imports_->importOtpAuthText(std::move(text));
}
void QuorbitViewModel::importOtpAuthTextFile() { imports_->importOtpAuthTextFile(); }
// The import text editor's limit is the same as the one for import files.
const std::size_t QuorbitViewModel::maxImportTextBytes = Imports::maxUriFileBytes;
void QuorbitViewModel::refuseOversizedImportText() { imports_->reportTextTooLarge(); }
bool QuorbitViewModel::isImportRunning() const { return bulkImport_->isRunning(); }
void QuorbitViewModel::cancelImport() { bulkImport_->cancel(); }

void QuorbitViewModel::exportEncryptedBackup() { backupTransfer_->exportEncryptedBackup(); }
void QuorbitViewModel::importEncryptedBackup() { backupTransfer_->importEncryptedBackup(); }

void QuorbitViewModel::exportOtpAuthURIs() { exports_->exportOtpAuthURIs(); }
void QuorbitViewModel::exportSelectedAccounts(std::set<Uuid> accountIds) {
    exports_->exportSelectedAccounts(std::move(accountIds));
}
void QuorbitViewModel::createRecoveryKit(std::filesystem::path destination) {
    exports_->createRecoveryKit(std::move(destination));
}
void QuorbitViewModel::deleteAllTokensWithConfirmation() { deleteAll_->deleteAllTokensWithConfirmation(); }
void QuorbitViewModel::startFreshAccountList() { damagedListRecovery_->startFreshList(); }

QCoro::Task<DataLifecycleStats> QuorbitViewModel::loadLifecycleStats() { return lifecycleActions_->lifecycleStats(); }
QCoro::Task<std::vector<OtpAccount>> QuorbitViewModel::loadLifecycleAccounts(DataLifecycleCategory category) {
    return lifecycleActions_->lifecycleAccounts(category);
}
QCoro::Task<> QuorbitViewModel::recordLifecycleReviewOpened() {
    return lifecycleActions_->recordLifecycleReviewOpened();
}
QCoro::Task<> QuorbitViewModel::performLifecycleAction(DataLifecycleAction action, std::set<Uuid> accountIds) {
    return lifecycleActions_->performLifecycleAction(std::move(action), std::move(accountIds));
}
void QuorbitViewModel::openDiagnostics() { lifecycleActions_->openDiagnostics(); }

}  // namespace quorbit
