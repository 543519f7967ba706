/*
 * Registers the pictures of the panel, each built over a PanelScene of fakes with its own view
 * model. Most go through panel(), which fills the fakes, makes the model locked or unlocked, wraps
 * a PanelView in a ScenePicture, shows it so that it is laid out, and then runs an optional step
 * that changes the model or scrolls the view. The ScenePicture owns the scene and deletes the view
 * before the scene, so the view never outlives the view model it reads. The introduction and the
 * settings sheet are built directly, because they start the model differently or show a sheet
 * instead of the panel.
 */
#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>

#include "application/text/AppLocalizer.h"
#include "domain/QuorbitError.h"
#include "screens/ScreenRegistry.h"
#include "ui/ObjectNames.h"
#include "ui/panel/AddTokenForm.h"
#include "ui/panel/OtpSettingsSheet.h"
#include "ui/panel/PanelFixture.h"

namespace quorbit::screens {
namespace {

using std::chrono::days;
using std::chrono::hours;

// The fakes and the view model behind one picture.
class PanelScene : public test::PanelFixture {
public:
    // gtest declares Test::TestBody pure virtual, so an empty body is what lets the fixture be
    // made as a plain object outside a test run; the using declarations make these fixture members
    // public for the builders.
    void TestBody() override {}
    using test::PanelFixture::groups;
    using test::PanelFixture::makeModel;
    using test::PanelFixture::storeAccounts;
};

// Keeps the scene alive as long as the picture, and removes the views before the view model.
class ScenePicture : public QWidget {
public:
    // addWidget reparents the content to this picture, which is fixed at `size` with no margins,
    // so the picture is exactly the view.
    ScenePicture(std::unique_ptr<PanelScene> scene, QWidget* content, QSize size)
        : scene_(std::move(scene)), content_(content) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        setAutoFillBackground(true);
        setFixedSize(size);
    }
    // The destructor body runs before scene_ is destroyed, and ~QWidget deletes children only
    // after that; deleting the content here means the view goes while the view model in the scene
    // still exists.
    ~ScenePicture() override { delete content_; }

private:
    // Owns the fakes and the view model made from them.
    std::unique_ptr<PanelScene> scene_;
    // Also a Qt child of this picture, but deleted by the destructor instead.
    QWidget* content_;
};

// The id must be valid UUID text, since the parse result is dereferenced directly; the secret
// reference reuses the id string, and both timestamps lie twelve days before the fixed sample
// clock.
OtpAccount extra(std::string_view id, std::string issuer, std::string name, std::vector<std::string> tags) {
    OtpAccount account;
    account.id = *Uuid::parse(id);
    account.issuer = std::move(issuer);
    account.accountName = std::move(name);
    account.secretRef = OtpSecretRef{std::string(id)};
    account.createdAt = test::sampleNow() - days(12);
    account.updatedAt = account.createdAt;
    account.tags = std::move(tags);
    return account;
}

// The sample accounts and five more: twelve outside the trash.
std::vector<OtpAccount> twelveAccounts(const ScreenContext& context) {
    // Starts from a copy of the context's accounts, so the shared context stays unchanged.
    std::vector<OtpAccount> accounts = context.accounts;
    accounts.push_back(extra("6F1C2A3B-0000-4000-8000-000000000011", "Dropbox", "alice@example.com", {"Personal"}));
    accounts.push_back(extra("6F1C2A3B-0000-4000-8000-000000000012", "Slack", "alice@example.com", {"Work"}));
    accounts.push_back(extra("6F1C2A3B-0000-4000-8000-000000000013", "Figma", "design@example.com", {"Work"}));
    accounts.push_back(extra("6F1C2A3B-0000-4000-8000-000000000014", "Cloudflare", "ops@example.com", {"Dev"}));
    accounts.push_back(extra("6F1C2A3B-0000-4000-8000-000000000015", "Mastodon", "@alice", {}));
    return accounts;
}

// The lambdas are captured by value, so the returned builder keeps them after panel() returns;
// each call builds a new scene, so pictures share no state.
ScreenBuilder panel(bool unlocked, std::function<void(PanelScene&, const ScreenContext&)> prepare,
                    std::function<void(QuorbitViewModel&, PanelView&)> afterwards = {}) {
    return [=](const ScreenContext& context) -> std::unique_ptr<QWidget> {
        auto scene = std::make_unique<PanelScene>();
        prepare(*scene, context);
        // Made after prepare, so the model is created over fakes that already hold the accounts or
        // groups.
        QuorbitViewModel& model = scene->makeModel(context.settings, unlocked);
        auto* view = new PanelView(model);
        // The scene moves into the picture and the raw view is handed over with it; the picture
        // deletes the view.
        auto picture = std::make_unique<ScenePicture>(std::move(scene), view,
                                                      QSize(PanelView::panelWidth, PanelView::panelHeight));
        // Laid out first, so that a scroll position can be set.
        picture->show();
        // Lets the layout and pending events run before `afterwards`, which may read sizes or
        // scroll bars.
        QApplication::processEvents();
        // An empty std::function converts to false, so screens that need no extra step skip it.
        if (afterwards) afterwards(model, *view);
        return picture;
    };
}

// Stores the twelve accounts in the fake repository before the model is made.
void sampleList(PanelScene& scene, const ScreenContext& context) { scene.storeAccounts(twelveAccounts(context)); }

// Copies the context and changes only the selected filter; the scene stores no accounts of its own
// and saves one group, "Work", which the tag filter below selects.
ScreenBuilder emptyState(AccountFilterSelection filter) {
    return [filter](const ScreenContext& context) {
        ScreenContext filtered = context;
        filtered.settings.selectedAccountFilter = filter;
        return panel(true,
                     [](PanelScene& scene, const ScreenContext&) { scene.groups.saveGroups({"Work"}); })(filtered);
    };
}

// Built locked, with the status message in the context's language.
const ScreenRegistration locked("panel-locked", panel(false, sampleList, [](QuorbitViewModel& model, PanelView&) {
                                    model.setStatusMessage(QString::fromUtf8(
                                        model.settings().language == AppLanguage::russian ? "Приложение заблокировано"
                                                                                          : "App locked"));
                                }));

// The same twelve accounts, unlocked, with no extra step.
const ScreenRegistration unlockedList("panel-unlocked", panel(true, sampleList));

// A status message of several sentences, to show how the status line lays out text much longer
// than its width.
const ScreenRegistration longStatus(
    "panel-status-clamped", panel(true, sampleList, [](QuorbitViewModel& model, PanelView&) {
        model.setStatusMessage(QStringLiteral(
            "The keyring refused access to the secret of this account. Unlock the keyring in the system settings, "
            "then try again. If the problem stays, restore the account from a backup or remove it and add it again "
            "from its QR code."));
    }));

// Delete All under way: the list is empty at once, the keyring's secrets go in slices.
const ScreenRegistration deletingAll("panel-deleting-all",
                                     panel(
                                         true, [](PanelScene&, const ScreenContext&) {},
                                         [](QuorbitViewModel& model, PanelView&) {
                                             // No accounts are prepared, so the list is empty, and
                                             // the status line shows the localized progress text
                                             // for the counts 120 and 300.
                                             model.setStatusMessage(QString::fromStdString(
                                                 AppLocalizer(model.settings().language).deletionProgress(120, 300)));
                                         }));

// Found damaged at start: the panel says so, locked or not, with the start's status line.
const ScreenRegistration damagedList(
    "panel-damaged-list", panel(
                              false,
                              [](PanelScene& scene, const ScreenContext&) {
                                  // Marks the fake repository as damaged, with a file path and a
                                  // number, before the model exists.
                                  scene.repository.damage({"/home/alice/.local/share/Quorbit/accounts.json", 1834});
                              },
                              [](QuorbitViewModel& model, PanelView&) {
                                  // Runs the model's start, so it meets the damaged repository,
                                  // then lets the view catch up with the new state.
                                  test::ViewModelHarness::run(model.start());
                                  QApplication::processEvents();
                              }));

// One empty list for each filter, all built by emptyState.
const ScreenRegistration emptyAll("panel-empty-all", emptyState(AccountFilterSelection::all()));
const ScreenRegistration emptyFavorites("panel-empty-favorites", emptyState(AccountFilterSelection::favorites()));
const ScreenRegistration emptyRecent("panel-empty-recent", emptyState(AccountFilterSelection::recent()));
const ScreenRegistration emptyTrash("panel-empty-trash", emptyState(AccountFilterSelection::trash()));
const ScreenRegistration emptyTag("panel-empty-tag", emptyState(AccountFilterSelection::tag("Work")));

// Resets the form before showing it, so no earlier input shows, then fills the issuer and one tag.
void openAddForm(QuorbitViewModel& model, PanelView&) {
    model.resetAddForm();
    model.setShowingAddToken(true);
    model.setManualIssuer(QStringLiteral("GitLab"));
    model.setManualSelectedTags({"Work"});
    QApplication::processEvents();  // the scroll area sizes the form in a second pass
}

// The form as it first opens, at the top of its scroll area.
const ScreenRegistration addFormTop("panel-add-form-top", panel(true, sampleList, openAddForm));

// Add Token pressed with the form empty: the status line says what is missing.
const ScreenRegistration addFormMissingSecret(
    "panel-add-form-missing-secret", panel(true, sampleList, [](QuorbitViewModel& model, PanelView&) {
        // The form is reset and left empty, so the status line explains the empty-secret error in
        // the model's language.
        model.resetAddForm();
        model.setShowingAddToken(true);
        model.setStatusMessage(QString::fromStdString(
            AppLocalizer(model.settings().language).errorDescription(QuorbitError::emptySecret())));
        // Lets the view apply the new status and form state before the picture is grabbed.
        QApplication::processEvents();
    }));

// The same filled form, scrolled to its end.
const ScreenRegistration addFormScrolled(
    "panel-add-form-scrolled", panel(true, sampleList, [](QuorbitViewModel& model, PanelView& view) {
        openAddForm(model, view);
        // A further pass, so the scroll range reflects the form's final size before it is read.
        QApplication::processEvents();
        // Found by its object name; findChild returns null when no such form exists, and the
        // result is used directly.
        QScrollBar* bar = view.findChild<AddTokenForm*>(objectnames::panel::addForm)->verticalScrollBar();
        // Moving to the maximum shows the lower end of the form.
        bar->setValue(bar->maximum());
    }));

// The introduction in a panel shrunk to its smallest height, where it scrolls.
const ScreenRegistration introductionSmallest("panel-introduction-smallest",
                                              [](const ScreenContext& context) -> std::unique_ptr<QWidget> {
                                                  // Only settings and the clock are set; no accounts
                                                  // are stored, and makeViewModel is used instead of
                                                  // makeModel.
                                                  auto scene = std::make_unique<PanelScene>();
                                                  scene->settingsStore.saveSettings(context.settings);
                                                  scene->clock.set(context.now);
                                                  QuorbitViewModel& model = scene->makeViewModel();
                                                  // Runs the model's start before the view is made, so
                                                  // the view opens on the state that start leaves.
                                                  test::ViewModelHarness::run(model.start());
                                                  auto* view = new PanelView(model);
                                                  // 360 px high instead of panelHeight, and never
                                                  // shown here, so buildShown shows it at this fixed
                                                  // size.
                                                  return std::make_unique<ScenePicture>(
                                                      std::move(scene), view, QSize(PanelView::panelWidth, 360));
                                              });

// The tag editor for the sample GitHub account, drawn on its own instead of inside the panel.
const ScreenRegistration sheet("panel-otp-settings-sheet",
                               [](const ScreenContext& context) -> std::unique_ptr<QWidget> {
                                   auto scene = std::make_unique<PanelScene>();
                                   sampleList(*scene, context);
                                   QuorbitViewModel& model = scene->makeModel(context.settings, true);
                                   // Begins editing before the sheet is made, so the sheet opens
                                   // with that account's tags.
                                   model.beginEditingTags(test::sampleAccount("GitHub"));
                                   auto* editor = new OtpSettingsSheet(model);
                                   // Qt::Widget makes the sheet a plain child widget instead of
                                   // its own window, so it can sit inside the picture.
                                   editor->setWindowFlags(Qt::Widget);
                                   editor->adjustSize();
                                   // The width is the sheet's fixed constant; the height comes
                                   // from the size hint after adjustSize.
                                   const QSize size(OtpSettingsSheet::sheetWidth, editor->sizeHint().height());
                                   return std::make_unique<ScenePicture>(std::move(scene), editor, size);
                               });

}  // namespace
}  // namespace quorbit::screens
