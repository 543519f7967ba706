/*
 * Drives the manual add form and the OTP settings editor, whose field values live on the view
 * model and are read from and written back to it here. Saving either one turns the fields into a
 * draft before any suspension. The draft's use case runs as one worker job, then the tag groups
 * are saved with the new tags, the form is reset or the editor closed, and everything is reloaded.
 * Tags typed into a field are normalized through AccountTags. A tag no group has yet is published
 * to the view model's groups at once, and reaches the group file with the next stored account.
 * Numbers the editor's int controls cannot hold are clamped for display and written back unchanged
 * when left alone.
 */
#include "ui/viewmodel/actions/AccountEditing.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QPointer>

#include "application/ports/AccountGroupRepository.h"
#include "application/usecases/AddToken.h"
#include "application/usecases/UpdateAccountOtpSettings.h"
#include "domain/AccountFieldLength.h"
#include "domain/AccountTags.h"
#include "domain/QuorbitError.h"
#include "domain/TokenDraft.h"
#include "domain/UnicodeText.h"
#include "ui/SerialWorker.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/viewmodel/actions/ActionContext.h"

namespace quorbit {
namespace {

// The selected tags and the one still typed in the field: a typed tag counts without "Add tag".
std::vector<std::string> tagsWith(const std::set<std::string>& selected, const QString& typed) {
    // The set is already sorted and unique; the typed text is appended even when empty, leaving
    // normalize to settle it.
    std::vector<std::string> tags(selected.begin(), selected.end());
    tags.push_back(typed.toStdString());
    return AccountTags::normalize(tags);
}

// The editor's controls hold an int; a stored value beyond it is shown at the nearest end.
int shown(std::int64_t stored) {
    // Example: a stored 3,000,000,000 shows as 2,147,483,647; a stored -5 shows as -5.
    return static_cast<int>(
        std::clamp<std::int64_t>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

AccountEditing::AccountEditing(ActionContext& context) : context_(context) {}

// Back to TOTP, SHA-1, 6 digits, period 30, counter 0 and no tags, the same defaults
// cancelEditingTags gives the editor.
void AccountEditing::resetAddForm() {
    QuorbitViewModel& viewModel = context_.viewModel();
    viewModel.setManualIssuer({});
    viewModel.setManualAccountName({});
    viewModel.setManualSecret({});
    viewModel.setManualOtpType(OtpType::totp);
    viewModel.setManualAlgorithm(OtpAlgorithm::sha1);
    viewModel.setManualDigits(6);
    viewModel.setManualPeriod(30);
    viewModel.setManualHotpCounter(0);
    viewModel.setManualSelectedTags({});
    viewModel.setManualNewTag({});
}

// The account's event follows the add at once: a failure of the groups or the reload must not
// hide an account that was stored.
QCoro::Task<> AccountEditing::addManual() {
    // A declined keyring notice is a cancellation: the form is left untouched and nothing is
    // shown.
    if (!context_.ensureKeychainTrustMessageAccepted()) co_return;
    QuorbitViewModel& viewModel = context_.viewModel();
    const QPointer<QuorbitViewModel> alive(&viewModel);
    // The form is copied into the draft before any co_await, so edits made while the job runs do
    // not reach this account. A negative counter is stored as 0, e.g. -3 becomes 0.
    TokenDraft draft{.issuer = viewModel.manualIssuer().toStdString(),
                     .accountName = viewModel.manualAccountName().toStdString(),
                     .secretBase32 = SecretQString::utf8(viewModel.manualSecret()),
                     .type = viewModel.manualOtpType(),
                     .algorithm = viewModel.manualAlgorithm(),
                     .digits = viewModel.manualDigits(),
                     .period = viewModel.manualPeriod(),
                     .hotpCounter = std::max<std::int64_t>(viewModel.manualHotpCounter(), 0),
                     .tags = tagsWith(viewModel.manualSelectedTags(), viewModel.manualNewTag())};
    // Shown before the job because storing the secret may raise a system prompt while the worker
    // runs.
    viewModel.setStatusMessage(context_.text(
        "The system may ask for access to the system keyring now. This is needed to save or read your OTP secret "
        "securely.",
        "Система может запросить доступ к системной связке ключей."));
    const QuorbitViewModelPorts& ports = context_.ports();
    try {
        // The draft, secret included, is moved into the job; the ports are captured by reference.
        auto add = [&ports, draft = std::move(draft)] {
            return AddToken(ports.repository, ports.secretStore, ports.secretJournal, ports.base32Decoder, ports.clock)
                .execute(draft);
        };
        const OtpAccount account = co_await context_.worker().run(std::move(add));
        if (!alive) co_return;
        co_await context_.recordEvent(SecurityEventKind::accountCreated, account.id, account.label(),
                                      "Account added manually");
        if (!alive) co_return;
        // The groups are saved with the tags as stored on the account, which is where a new tag
        // published by addTagFromText reaches the group file.
        co_await saveGroupsWith(account.tags);
        if (!alive) co_return;
        // The form is cleared and the panel hidden only after the account and groups are stored;
        // on an earlier failure the form keeps what was typed.
        resetAddForm();
        viewModel.setShowingAddToken(false);
        co_await context_.reloadThrowing();
        if (alive) viewModel.setStatusMessage(context_.text("Token added", "Токен добавлен"));
    } catch (const std::exception& error) {
        if (alive) context_.reportError(error);
    }
}

void AccountEditing::addManualTag() {
    QuorbitViewModel& viewModel = context_.viewModel();
    std::set<std::string> selected = viewModel.manualSelectedTags();
    // On a too-long tag neither the selection nor the typed text changes, so the user can shorten
    // it in place.
    if (!addTagFromText(viewModel.manualNewTag(), selected)) return;
    viewModel.setManualSelectedTags(selected);
    viewModel.setManualNewTag({});
}

void AccountEditing::addEditorTag() {
    QuorbitViewModel& viewModel = context_.viewModel();
    std::set<std::string> selected = viewModel.editorSelectedTags();
    if (!addTagFromText(viewModel.editorNewTag(), selected)) return;
    viewModel.setEditorSelectedTags(selected);
    viewModel.setEditorNewTag({});
}

// A tag that matches a group but for letter case selects the group as it is written; a new one
// joins the groups at once, and the group file follows with the next stored account. The typed
// text of a tag too long stays in its field to be shortened.
bool AccountEditing::addTagFromText(const QString& text, std::set<std::string>& selectedTags) {
    // Normalizing the one text can leave nothing; that case returns true, so the caller keeps the
    // selection and just clears the field.
    const std::vector<std::string> candidates = AccountTags::normalize({text.toStdString()});
    if (candidates.empty()) return true;
    const std::string& tag = candidates.front();
    if (!AccountFieldLength::fits(tag)) {
        context_.reportError(QuorbitError::fieldTooLong(QuorbitError::tagTooLongDetail));
        return false;
    }
    const std::vector<std::string>& groups = context_.viewModel().accountGroups();
    // Example: typing "work" while a group "Work" exists selects "Work", and no new group is made.
    const auto known = std::ranges::find_if(
        groups, [&](const std::string& group) { return UnicodeText::caseInsensitiveEquals(group, tag); });
    if (known != groups.end()) {
        selectedTags.insert(*known);
        return true;
    }
    selectedTags.insert(tag);
    // The grown list is only published here, not saved; saveGroupsWith stores it after an account
    // is stored.
    std::vector<std::string> grown = groups;
    grown.push_back(tag);
    context_.publishAccountGroups(AccountTags::normalize(grown));
    return true;
}

void AccountEditing::toggleTag(const std::string& tag, std::set<std::string>& tags) const {
    const std::vector<std::string> candidates = AccountTags::normalize({tag});
    if (candidates.empty()) return;
    // erase returns 0 when the normalized tag was absent, so the tag is inserted; otherwise it has
    // just been removed.
    if (!tags.erase(candidates.front())) tags.insert(candidates.front());
}

void AccountEditing::beginEditingTags(const OtpAccount& account) {
    QuorbitViewModel& viewModel = context_.viewModel();
    // The account copy kept here is what saveEditedTags updates, and its presence is what marks
    // the editor as open.
    viewModel.setEditingTagsAccount(account);
    viewModel.setEditorOtpType(account.type);
    viewModel.setEditorAlgorithm(account.algorithm);
    // Digits and period go through shown so that a stored value beyond int still fits the control;
    // editedSettings undoes this when the user leaves it.
    viewModel.setEditorDigits(shown(account.digits));
    viewModel.setEditorPeriod(shown(account.period));
    viewModel.setEditorHotpCounter(account.hotpCounter);
    viewModel.setEditorSelectedTags({account.tags.begin(), account.tags.end()});
    viewModel.setEditorNewTag({});
}

// Clearing the edited account makes a later saveEditedTags return without doing anything.
void AccountEditing::cancelEditingTags() {
    QuorbitViewModel& viewModel = context_.viewModel();
    viewModel.setEditingTagsAccount(std::nullopt);
    viewModel.setEditorOtpType(OtpType::totp);
    viewModel.setEditorAlgorithm(OtpAlgorithm::sha1);
    viewModel.setEditorDigits(6);
    viewModel.setEditorPeriod(30);
    viewModel.setEditorHotpCounter(0);
    viewModel.setEditorSelectedTags({});
    viewModel.setEditorNewTag({});
}

QCoro::Task<> AccountEditing::saveEditedTags() {
    QuorbitViewModel& viewModel = context_.viewModel();
    // Nothing is being edited, so there is nothing to save.
    if (!viewModel.editingTagsAccount()) co_return;
    // Copied before any suspension, because cancelEditingTags later clears the view model's copy.
    const OtpAccount loaded = *viewModel.editingTagsAccount();
    const std::vector<std::string> tags = tagsWith(viewModel.editorSelectedTags(), viewModel.editorNewTag());
    const QPointer<QuorbitViewModel> alive(&viewModel);
    const QuorbitViewModelPorts& ports = context_.ports();
    try {
        // editedSettings is evaluated here on the calling thread from the editor fields, so the
        // job only carries the finished draft.
        auto update = [&ports, id = loaded.id, settings = editedSettings(loaded, tags)] {
            UpdateAccountOtpSettings(ports.repository, ports.clock).execute(id, settings);
        };
        co_await context_.worker().run(std::move(update));
        if (!alive) co_return;
        co_await saveGroupsWith(tags);
        if (!alive) co_return;
        // The editor closes only after the settings and the groups are stored; on failure it stays
        // open with its values.
        cancelEditingTags();
        co_await context_.reloadThrowing();
        if (alive) viewModel.setStatusMessage(context_.text("Tags updated", "Теги обновлены"));
    } catch (const std::exception& error) {
        if (alive) context_.reportError(error);
    }
}

// A number the user left as the editor showed it is written back as it was stored, also where
// the editor could not hold the stored value.
OtpSettingsDraft AccountEditing::editedSettings(const OtpAccount& loaded, std::vector<std::string> tags) const {
    const QuorbitViewModel& viewModel = context_.viewModel();
    // Example: a stored period of 3,000,000,000 shows as 2,147,483,647. Left at that, the edited
    // value equals shown(stored) and 3,000,000,000 is written back; typing 60 writes 60.
    const auto keptOr = [](int edited, std::int64_t stored) -> std::int64_t {
        return edited == shown(stored) ? stored : edited;
    };
    return {.type = viewModel.editorOtpType(),
            .algorithm = viewModel.editorAlgorithm(),
            .digits = keptOr(viewModel.editorDigits(), loaded.digits),
            .period = keptOr(viewModel.editorPeriod(), loaded.period),
            .hotpCounter = std::max<std::int64_t>(viewModel.editorHotpCounter(), 0),
            .tags = std::move(tags)};
}

QCoro::Task<> AccountEditing::saveGroupsWith(const std::vector<std::string>& tags) {
    // The current groups plus the tags, duplicates included; saveGroups normalizes the whole list
    // before storing it.
    std::vector<std::string> groups = context_.viewModel().accountGroups();
    groups.insert(groups.end(), tags.begin(), tags.end());
    co_await saveGroups(std::move(groups));
}

// Published only once stored; a selected tag filter that lost its group falls back to all.
QCoro::Task<> AccountEditing::saveGroups(std::vector<std::string> groups) {
    const QPointer<QuorbitViewModel> alive(&context_.viewModel());
    // The normalized list is copied into the job and moved out only after the save, so a failing
    // save throws before anything is published.
    std::vector<std::string> normalized = AccountTags::normalize(groups);
    // The repository is captured by reference, so it must outlive the worker job.
    auto save = [&repository = context_.ports().groupRepository, normalized] { repository.saveGroups(normalized); };
    co_await context_.worker().run(std::move(save));
    if (!alive) co_return;
    context_.publishAccountGroups(std::move(normalized));
    // After publishing, a selected tag filter whose group is gone falls back to all.
    context_.normalizeSelectedFilter();
}

}  // namespace quorbit
