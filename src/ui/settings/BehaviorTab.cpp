/*
 * Builds the Behavior settings page: copy toggles, pickers for two global shortcuts with a
 * conflict warning and a reset button, and list options. Each control writes its own AppSettings
 * field through writeSetting when the user acts on it. refreshTexts sets every localized label and
 * the hot-key note, and refreshValues mirrors the stored settings back into the controls. The
 * constructor builds every section before calling follow().
 */
#include "ui/settings/BehaviorTab.h"

#include "ui/ObjectNames.h"
#include "ui/kit/SettingsHeader.h"
#include "ui/kit/SettingsPicker.h"
#include "ui/kit/SettingsSection.h"
#include "ui/kit/SettingsToggleRow.h"
#include "ui/kit/StyledLabel.h"
#include "ui/kit/SymbolButton.h"
#include "ui/kit/WarningLabel.h"
#include "ui/viewmodel/QuorbitViewModel.h"

namespace quorbit {

BehaviorTab::BehaviorTab(QuorbitViewModel& viewModel, QWidget* parent)
    : SettingsPage(viewModel, objectnames::settings::behaviorPage, parent) {
    buildCopy();
    buildShortcuts();
    buildList();
    follow();
    // Only the texts depend on the hot-key notice, so the values are not re-read when it changes.
    connect(&viewModel, &QuorbitViewModel::hotKeyNoticeChanged, this, &BehaviorTab::refreshTexts);
}

// A conflict needs both shortcuts to give a registration key, and the keys must be equal. If
// either gives none, there is nothing to clash.
bool BehaviorTab::shortcutsConflict(const AppSettings& settings) {
    const std::optional<std::string> open = settings.openPanelShortcut.registrationKey();
    const std::optional<std::string> copy = settings.copyCodeShortcut.registrationKey();
    return open && copy && *open == *copy;
}

void BehaviorTab::buildCopy() {
    copy_ = addSection();
    copyOnClick_ = named(new SettingsToggleRow, objectnames::settings::copyOnClickToggle);
    closeAfterCopy_ = named(new SettingsToggleRow, objectnames::settings::closeAfterCopyToggle);
    copy_->addWidget(copyOnClick_);
    copy_->addWidget(closeAfterCopy_);
    // Each toggle names its field by member pointer, so one writeSetting call serves every boolean
    // setting.
    connect(copyOnClick_, &SettingsToggleRow::toggledByUser, this,
            [this](bool on) { writeSetting(&AppSettings::copyCodeOnClick, on); });
    connect(closeAfterCopy_, &SettingsToggleRow::toggledByUser, this,
            [this](bool on) { writeSetting(&AppSettings::closeMenuAfterCopy, on); });
}

void BehaviorTab::buildShortcuts() {
    shortcuts_ = addSection();
    shortcutsNote_ = named(makeNote(), objectnames::settings::shortcutsNote);
    // Both shortcut pickers are menus built alike. Their options come from KeyboardShortcutPreset
    // and are set in refreshTexts.
    openPanel_ =
        named(new SettingsPicker(SettingsPickerStyle::menu, true), objectnames::settings::openPanelShortcutPicker);
    copyCode_ =
        named(new SettingsPicker(SettingsPickerStyle::menu, true), objectnames::settings::copyCodeShortcutPicker);
    conflict_ = named(new WarningLabel, objectnames::settings::shortcutConflictWarning);
    reset_ =
        named(new SymbolButton(QStringLiteral("arrow.counterclockwise")), objectnames::settings::resetShortcutsButton);
    shortcuts_->addWidget(shortcutsNote_);
    shortcuts_->addWidget(openPanel_);
    shortcuts_->addWidget(copyCode_);
    shortcuts_->addWidget(conflict_);
    shortcuts_->addWidget(reset_, Qt::AlignLeft);
    // activated carries the picked row's index. choosePreset turns it into a preset and writes it
    // into the field given here.
    connect(openPanel_, &SettingsPicker::activated, this,
            [this](int index) { choosePreset(&AppSettings::openPanelShortcut, index); });
    connect(copyCode_, &SettingsPicker::activated, this,
            [this](int index) { choosePreset(&AppSettings::copyCodeShortcut, index); });
    connect(reset_, &QPushButton::clicked, this, &BehaviorTab::resetShortcuts);
}

void BehaviorTab::buildList() {
    list_ = addSection();
    showTrash_ = named(new SettingsToggleRow, objectnames::settings::showTrashToggle);
    codeFormat_ =
        named(new SettingsPicker(SettingsPickerStyle::segmented, true), objectnames::settings::codeFormatPicker);
    list_->addWidget(showTrash_);
    list_->addWidget(codeFormat_);
    connect(showTrash_, &SettingsToggleRow::toggledByUser, this,
            [this](bool on) { writeSetting(&AppSettings::showTrashedTokens, on); });
    // An index that maps to no CodeFormat option writes nothing.
    connect(codeFormat_, &SettingsPicker::activated, this, [this](int index) {
        if (const auto chosen = SettingsPicker::option<CodeFormat>(index))
            writeSetting(&AppSettings::codeFormat, *chosen);
    });
}

// Taking the field as a member pointer lets one method serve both shortcut pickers. An index with
// no preset leaves the stored shortcut unchanged.
void BehaviorTab::choosePreset(KeyboardShortcut AppSettings::*field, int index) {
    if (const auto preset = SettingsPicker::option<KeyboardShortcutPreset>(index)) {
        writeSetting(field, shortcut(*preset));
    }
}

void BehaviorTab::resetShortcuts() {
    // Two writes, the open-panel shortcut first: each is saved and registered on its own.
    writeSetting(&AppSettings::openPanelShortcut, shortcut(KeyboardShortcutPreset::optionCommandSpace));
    writeSetting(&AppSettings::copyCodeShortcut, shortcut(KeyboardShortcutPreset::optionCommandC));
}

// Texts come before values, so the pickers have their option lists for the current language before
// a selection is set on them.
void BehaviorTab::refresh() {
    refreshTexts();
    refreshValues();
}

// Each text() pair gives the English and the Russian wording. This also runs on its own whenever
// the hot-key notice changes.
void BehaviorTab::refreshTexts() {
    header()->setTexts(text("Behavior", "Поведение"),
                       text("Control list order, row actions, and how codes are displayed.",
                            "Управление отображением списков и кодов."));
    copy_->setTitle(text("Copy", "Копирование"));
    copyOnClick_->setLabel(text("Copy code on click", "Копировать код по клику"));
    closeAfterCopy_->setLabel(text("Close menu after copy", "Закрывать меню после копирования"));

    shortcuts_->setTitle(text("Keyboard Shortcuts", "Горячие клавиши"));
    // Where the desktop lets no program have global shortcuts, the note says so for as long.
    const std::optional<QString>& notice = viewModel().hotKeyNotice();
    // While a notice is present it replaces the default note; once the notice is gone, the default
    // wording comes back.
    shortcutsNote_->setTextIfChanged(notice ? *notice
                                            : text("Global shortcuts work while the app is running.",
                                                   "Глобальные клавиши работают, пока приложение запущено."));
    openPanel_->setTitle(text("Open main panel", "Открыть главную панель"));
    // Options are set again on every text refresh so that their labels follow language().
    openPanel_->setOptions<KeyboardShortcutPreset>(language());
    copyCode_->setTitle(text("Copy quick-access code", "Скопировать код для быстрого доступа"));
    copyCode_->setOptions<KeyboardShortcutPreset>(language());
    conflict_->setText(text("Shortcut conflict: both actions use the same combination. Choose different shortcuts.",
                            "Конфликт горячих клавиш: выберите другие."));
    reset_->setLabel(text("Reset shortcuts", "Сбросить горячие клавиши"));

    list_->setTitle(text("List", "Список"));
    showTrash_->setLabel(text("Show trashed tokens", "Показывать удаленные токены"));
    codeFormat_->setTitle(text("Code format", "Формат кода"));
    codeFormat_->setOptions<CodeFormat>(language());
}

void BehaviorTab::refreshValues() {
    const AppSettings& settings = viewModel().settings();
    copyOnClick_->setValue(settings.copyCodeOnClick);
    closeAfterCopy_->setValue(settings.closeMenuAfterCopy);
    // A stored shortcut that matches no preset shows as disabled and stays as stored.
    openPanel_->setSelection(presetFor(settings.openPanelShortcut));
    copyCode_->setSelection(presetFor(settings.copyCodeShortcut));
    // Recomputed on every value refresh. For example, choosing the same preset in both pickers
    // makes the keys equal and shows the warning, and changing either one hides it again.
    conflict_->setVisible(shortcutsConflict(settings));
    showTrash_->setValue(settings.showTrashedTokens);
    codeFormat_->setSelection(settings.codeFormat);
}

}  // namespace quorbit
