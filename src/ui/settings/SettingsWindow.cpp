/*
 * Builds the settings window from a centred row of tab buttons, a divider and a stack of pages.
 * The tab table, the buttons in `tabs_`, the button ids and the stack's pages share one order. A
 * clicked button's id is therefore the page index, connected straight to the stack. `relabel` runs
 * once at construction and again on every `settingsChanged`. It localizes the tab labels and the
 * window title from the current language. Adding or reordering a tab means changing the table, the
 * page list and `tabCount` together.
 */
#include "ui/settings/SettingsWindow.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/ObjectNames.h"
#include "ui/kit/Divider.h"
#include "ui/kit/LocalizedText.h"
#include "ui/settings/AppTab.h"
#include "ui/settings/BehaviorTab.h"
#include "ui/settings/ImportExportTab.h"
#include "ui/settings/LanguageTab.h"
#include "ui/settings/SecurityTab.h"
#include "ui/settings/SettingsTabButton.h"
#include "ui/viewmodel/QuorbitViewModel.h"

namespace quorbit {
namespace {

// One tab's look: its object name, its symbol name, and its label in each of the two languages.
struct TabLook {
    const char* objectName;
    const char* symbol;
    const char* english;
    const char* russian;
};

// The row index is both the button's id in the group and the page's index in the stack.
constexpr std::array<TabLook, 6> tabLooks{{
    {objectnames::settings::languageTabButton, "globe", "Language", "Язык"},
    {objectnames::settings::securityTabButton, "lock.shield", "Security", "Безопасность"},
    {objectnames::settings::importExportTabButton, "square.and.arrow.up.on.square", "Import / Export",
     "Импорт / Экспорт"},
    {objectnames::settings::behaviorTabButton, "cursorarrow.click", "Behavior", "Поведение"},
    {objectnames::settings::appTabButton, "macwindow", "App", "Приложение"},
    {objectnames::settings::aboutTabButton, "info.circle", "About", "О программе"},
}};

}  // namespace

// `pages_` starts without a parent. It is reparented to this window when the layout holding it is
// installed on it.
SettingsWindow::SettingsWindow(QuorbitViewModel& viewModel, QWidget* aboutPage, QWidget* parent)
    : QWidget(parent), viewModel_(viewModel), tabGroup_(new QButtonGroup(this)), pages_(new QStackedWidget) {
    setObjectName(QLatin1String(objectnames::settings::window));
    setMinimumSize(minimumWindowSize);
    resize(idealWindowSize);

    pages_->addWidget(new LanguageTab(viewModel));
    pages_->addWidget(new SecurityTab(viewModel));
    pages_->addWidget(new ImportExportTab(viewModel));
    pages_->addWidget(new BehaviorTab(viewModel));
    pages_->addWidget(new AppTab(viewModel));
    aboutPage->setObjectName(QLatin1String(objectnames::settings::aboutPage));
    // The About page is added last, as index 5, to match the last row of the tab table.
    pages_->addWidget(aboutPage);

    auto* pageFrame = new QVBoxLayout;
    pageFrame->setContentsMargins(20, 12, 20, 20);
    pageFrame->addWidget(pages_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTabBar());
    layout->addWidget(new Divider);
    // Stretch factor 1 gives the page area all extra height, while the tab bar and divider keep
    // their hinted height.
    layout->addLayout(pageFrame, 1);

    // A button's id equals its page index, so the id is passed to the stack unchanged.
    connect(tabGroup_, &QButtonGroup::idClicked, pages_, &QStackedWidget::setCurrentIndex);
    connect(&viewModel_, &QuorbitViewModel::settingsChanged, this, &SettingsWindow::relabel);
    // Checking the first button makes it the group's checked tab. A `QButtonGroup` is exclusive
    // unless told otherwise, so this unchecks any other button.
    showTab(0);
    relabel();
}

QWidget* SettingsWindow::buildTabBar() {
    auto* bar = new QWidget;
    bar->setObjectName(QLatin1String(objectnames::settings::tabBar));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 8, 6, 6);
    layout->setSpacing(0);
    // The stretches on both sides keep the buttons centred in a wide window.
    layout->addStretch(1);
    for (int i = 0; i < tabCount; ++i) {
        auto* tab = new SettingsTabButton(QLatin1String(tabLooks[std::size_t(i)].symbol));
        tab->setObjectName(QLatin1String(tabLooks[std::size_t(i)].objectName));
        tabGroup_->addButton(tab, i);
        layout->addWidget(tab);
        tabs_[std::size_t(i)] = tab;
    }
    layout->addStretch(1);
    return bar;
}

void SettingsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

int SettingsWindow::currentTab() const { return pages_->currentIndex(); }

void SettingsWindow::showTab(int index) {
    // An index outside 0 to 5 is ignored.
    if (index < 0 || index >= tabCount) return;
    // `setChecked` does not emit `idClicked`, so the page is also switched by hand on the next
    // line.
    tabs_[std::size_t(index)]->setChecked(true);
    pages_->setCurrentIndex(index);
}

void SettingsWindow::relabel() {
    const AppLanguage language = viewModel_.settings().language;
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        // `setLabel` returns early on equal text, so a settings change other than the language
        // leaves the buttons untouched.
        tabs_[i]->setLabel(localized(language, tabLooks[i].english, tabLooks[i].russian));
    }
    const QString title = localized(language, "Settings", "Настройки");
    // The title is set only when it differs, because `relabel` runs on every settings change.
    if (windowTitle() != title) setWindowTitle(title);
}

}  // namespace quorbit
