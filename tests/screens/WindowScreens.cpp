/*
 * Registers pictures of the separate windows: the migration import, the data lifecycle center, the
 * security center and the security log. Each builds a WindowPicture, which fills a
 * ViewModelHarness from the context and unlocks a view model lazily, then embeds the window with
 * hold(). Builders then wait with settle() for the window's loads, and may click, select or scroll
 * to reach a state. The picture deletes the window before the harness, so the window never
 * outlives the view model it uses.
 */
#include <chrono>
#include <functional>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "domain/QuorbitError.h"
#include "screens/ScreenRegistry.h"
#include "support/ui/ViewModelHarness.h"
#include "ui/ObjectNames.h"
#include "ui/kit/SegmentedControl.h"
#include "ui/windows/DataLifecycleCenter.h"
#include "ui/windows/MigrationImportWindow.h"
#include "ui/windows/SecurityCenter.h"
#include "ui/windows/SecurityLog.h"

namespace quorbit::screens {
namespace {

namespace names = objectnames::windows;
using std::chrono::hours;
using std::chrono::minutes;

// The fakes and an unlocked view model over the context's accounts behind one window, shown as
// a plain widget so that it can be photographed; the window goes before the view model.
class WindowPicture final : public QWidget {
public:
    // Every account gets the same ten-byte secret under its own reference, so reading any
    // account's secret finds one.
    explicit WindowPicture(const ScreenContext& context) {
        harness_.clock.set(context.now);
        harness_.settingsStore.saveSettings(context.settings);
        harness_.repository.setAccounts(context.accounts);
        const SecretBytes secret{'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};
        for (const OtpAccount& account : context.accounts) harness_.secrets.saveSecret(secret, account.secretRef);
        setAutoFillBackground(true);
        new QVBoxLayout(this);
        layout()->setContentsMargins(0, 0, 0, 0);
    }
    // Runs before harness_ is destroyed, so the window goes while the view model still exists.
    ~WindowPicture() override { delete window_; }

    test::ViewModelHarness& harness() { return harness_; }

    // Made and unlocked on the first call only; later calls return the same model, so fakes
    // changed before this first call shape the unlock.
    QuorbitViewModel& model() {
        if (viewModel_ == nullptr) {
            viewModel_ = &harness_.makeViewModel();
            test::ViewModelHarness::run(viewModel_->unlock());
        }
        return *viewModel_;
    }

    template <typename Window>
    Window& hold(Window* window) {
        // Taken over here, and deleted by the destructor.
        window_ = window;
        // Read before the window is embedded, so the picture takes the window's own size instead
        // of whatever the layout would give it.
        const QSize size = window->size();
        // Qt::Widget turns the window into a child widget that the layout can hold.
        window->setWindowFlags(Qt::Widget);
        layout()->addWidget(window);
        setFixedSize(size);
        show();
        QApplication::processEvents();
        return *window;
    }

private:
    test::ViewModelHarness harness_;
    QuorbitViewModel* viewModel_ = nullptr;
    QWidget* window_ = nullptr;
};

// Lets the window's loads and the view model's jobs run until `done`.
void settle(const std::function<bool()>& done) {
    // Waits at most 5000 ms, running events in 20 ms slices; it returns even if `done` never
    // becomes true, and a last pass runs pending events.
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
}

// A decoded migration entry with a fixed ten-byte secret; six digits, TOTP and SHA-1 unless told
// otherwise.
GoogleAuthAccount decoded(std::string issuer, std::string name, int digits = 6, OtpType type = OtpType::totp,
                          OtpAlgorithm algorithm = OtpAlgorithm::sha1) {
    GoogleAuthAccount account;
    account.secret = SecretBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    account.issuer = std::move(issuer);
    account.name = std::move(name);
    account.digits = digits;
    account.type = type;
    account.algorithm = algorithm;
    return account;
}

std::vector<GoogleAuthAccount> decodedBatch() {
    // Given an empty secret after it is made.
    GoogleAuthAccount invalid = decoded("Legacy VPN", "ops", 6);
    invalid.secret = SecretBytes{};
    // Six entries: issuer and name each present or empty, one HOTP entry with eight digits and
    // SHA-256, and the one without a secret.
    return {decoded("GitHub", "alice@example.com"),
            decoded("Google", ""),
            decoded("", "bob@example.com"),
            decoded("", ""),
            decoded("Bank", "savings", 8, OtpType::hotp, OtpAlgorithm::sha256),
            invalid};
}

std::unique_ptr<QWidget> importWindow(const ScreenContext& context, bool isFinalBatch, bool failing) {
    auto picture = std::make_unique<WindowPicture>(context);
    // model() runs inside the argument, so the view model is unlocked before the window is made.
    auto& window = picture->hold(new MigrationImportWindow(picture->model(), decodedBatch(), isFinalBatch, [] {}));
    const QList<QCheckBox*> ticks = window.findChildren<QCheckBox*>(names::importRowCheck);
    // Clicks the first and fifth row check boxes, so at least five rows must exist.
    ticks[0]->click();
    ticks[4]->click();
    if (failing) {
        // Saves fail from here on, so the confirm below fails and the window shows its error
        // label.
        picture->harness().repository.failSavesWith(QuorbitError(QuorbitError::Case::persistenceFailure));
        window.findChild<QPushButton*>(names::importConfirm)->click();
        // Waits until the error label is visible within the window.
        settle([&window] { return window.findChild<QLabel*>(names::importError)->isVisibleTo(&window); });
    }
    return picture;
}

const ScreenRegistration importBatch("window-migration-import",
                                     [](const ScreenContext& context) { return importWindow(context, false, false); });
const ScreenRegistration importFailed("window-migration-import-failed",
                                      [](const ScreenContext& context) { return importWindow(context, true, true); });

using LifecycleStep = std::function<void(DataLifecycleCenter&)>;

// The sample accounts and two that were last used long ago, both tagged, so that rows with their
// secondary lines show, and one of them with a name too long for the list.
ScreenContext withStaleAccounts(ScreenContext context) {
    // Captures the context by reference and appends each account to it; both were created 900 days
    // before now.
    auto stale = [&context](const char* id, std::string issuer, std::vector<std::string> tags, std::chrono::days idle) {
        OtpAccount account;
        account.id = *Uuid::parse(id);
        account.issuer = std::move(issuer);
        account.accountName = "ops";
        account.secretRef = OtpSecretRef{id};
        account.createdAt = context.now - std::chrono::days(900);
        account.updatedAt = account.createdAt;
        account.lastUsedAt = context.now - idle;
        account.tags = std::move(tags);
        context.accounts.push_back(account);
    };
    // Idle for 400 days, with two tags.
    stale("6F1C2A3B-0000-4000-8000-000000000101", "Legacy VPN", {"Work", "Infrastructure"}, std::chrono::days(400));
    // Idle for 250 days, with a name too long for the list.
    stale("6F1C2A3B-0000-4000-8000-000000000102", "Old CRM of the Regional Sales Office and its Partner Portal",
          {"Sales"}, std::chrono::days(250));
    return context;
}

ScreenBuilder lifecycle(std::optional<DataLifecycleCategory> category, int selected, LifecycleStep then = {}) {
    return [=](const ScreenContext& context) -> std::unique_ptr<QWidget> {
        // The stale accounts are added before the harness is filled, so they get secrets too.
        auto picture = std::make_unique<WindowPicture>(withStaleAccounts(context));
        auto& window = picture->hold(new DataLifecycleCenter(picture->model()));
        // Waits for the window's first load before changing category.
        settle([&window] { return !window.isLoading(); });
        if (category) {
            // The category's enum value is used as its row in the category list.
            window.findChild<QListWidget*>(names::lifecycleCategories)->setCurrentRow(int(*category));
            // Selecting a category starts another load, which must end before accounts are
            // selected.
            settle([&window] { return !window.isLoading(); });
        }
        auto* list = window.findChild<QListWidget*>(names::lifecycleAccounts);
        // Selects the first `selected` rows, fewer when the list is shorter.
        for (int i = 0; i < selected && i < list->count(); ++i) list->item(i)->setSelected(true);
        // The optional step runs after selection, on the window as it then stands.
        if (then) then(window);
        QApplication::processEvents();
        return picture;
    };
}

// No category is picked, so the window stays as its first load leaves it.
const ScreenRegistration lifecycleStart("window-lifecycle-start", lifecycle(std::nullopt, 0));
const ScreenRegistration lifecycleTrash("window-lifecycle-trash", lifecycle(DataLifecycleCategory::trash, 0));
const ScreenRegistration lifecycleTrashSelected("window-lifecycle-trash-selected",
                                                lifecycle(DataLifecycleCategory::trash, 1));
const ScreenRegistration lifecycleUntagged("window-lifecycle-untagged-selected",
                                           lifecycle(DataLifecycleCategory::untagged, 2));
const ScreenRegistration lifecycleUnused("window-lifecycle-unused", lifecycle(DataLifecycleCategory::longUnused, 0));
const ScreenRegistration lifecycleUnusedSelected("window-lifecycle-unused-selected",
                                                 lifecycle(DataLifecycleCategory::longUnused, 1));
const ScreenRegistration lifecycleTagSheet(
    "window-lifecycle-tag-sheet", lifecycle(DataLifecycleCategory::untagged, 1, [](DataLifecycleCenter& window) {
        window.findChild<QPushButton*>(names::lifecycleAddTag)->click();
        window.findChild<QLineEdit*>(names::lifecycleTagField)->insert(QStringLiteral("Work"));
    }));

// The audit over the sample accounts.
const ScreenRegistration securityCenter("window-security-center", [](const ScreenContext& context) {
    auto picture = std::make_unique<WindowPicture>(context);
    auto& window = picture->hold(new SecurityCenter(picture->model()));
    settle([&window] { return !window.isLoading(); });
    return std::unique_ptr<QWidget>(std::move(picture));
});

const ScreenRegistration securityCenterNoIssues("window-security-center-no-issues", [](const ScreenContext& context) {
    ScreenContext none = context;
    // No accounts, so the harness stores no accounts and no secrets.
    none.accounts.clear();
    auto picture = std::make_unique<WindowPicture>(none);
    auto& window = picture->hold(new SecurityCenter(picture->model()));
    settle([&window] { return !window.isLoading(); });
    return std::unique_ptr<QWidget>(std::move(picture));
});

// The owner refused the unlock: the audit did not run, which is not a clean result.
const ScreenRegistration securityCenterNotRun("window-security-center-not-run", [](const ScreenContext& context) {
    auto picture = std::make_unique<WindowPicture>(context);
    // Set before model() is first called, so the unlock run there already meets the refusing fake.
    picture->harness().unlocker.setAccepts(false);
    auto& window = picture->hold(new SecurityCenter(picture->model()));
    settle([&window] { return !window.isLoading(); });
    return std::unique_ptr<QWidget>(std::move(picture));
});

// Seven events, from 50 hours to 2 minutes before now, in time order.
std::vector<SecurityEvent> sampleEvents(TimePoint now) {
    auto event = [](SecurityEventKind kind, std::string message, TimePoint time,
                    std::optional<std::string> label = std::nullopt) {
        return SecurityEvent{Uuid::random(), kind, time, std::nullopt, std::move(label), std::move(message), {}};
    };
    return {
        event(SecurityEventKind::accountCreated, "Account created", now - hours(50), "GitHub"),
        event(SecurityEventKind::backupCreated, "Encrypted backup exported", now - hours(26)),
        event(SecurityEventKind::appUnlocked, "App unlocked", now - hours(3)),
        event(SecurityEventKind::codeCopied, "Code copied", now - hours(2), "GitHub"),
        event(SecurityEventKind::accountMovedToTrash, "Moved to trash", now - minutes(40), "Old Forum"),
        event(SecurityEventKind::securityAuditRun, "Security audit: 3 issues found", now - minutes(12)),
        event(SecurityEventKind::appLocked, "App locked", now - minutes(2)),
    };
}

ScreenBuilder securityLog(bool withEvents, int filter) {
    return [=](const ScreenContext& context) -> std::unique_ptr<QWidget> {
        auto picture = std::make_unique<WindowPicture>(context);
        // The model is made and unlocked before the events are set; the window, made after, loads
        // them.
        QuorbitViewModel& model = picture->model();
        picture->harness().events.setEvents(withEvents ? sampleEvents(context.now) : std::vector<SecurityEvent>{});
        auto& window = picture->hold(new SecurityLog(model));
        settle([&window] { return !window.isLoading(); });
        // Segment 0 is left as the window opens it; any other index is clicked after the first
        // load ends.
        if (filter > 0) window.findChild<SegmentedControl*>(names::securityLogFilter)->segment(filter)->click();
        QApplication::processEvents();
        return picture;
    };
}

// Every event, unfiltered.
const ScreenRegistration logAll("window-security-log", securityLog(true, 0));
// The same events with the segment at index 1 clicked.
const ScreenRegistration logImport("window-security-log-import-filter", securityLog(true, 1));
// No events, so the log is empty.
const ScreenRegistration logEmpty("window-security-log-empty", securityLog(false, 0));

}  // namespace
}  // namespace quorbit::screens
