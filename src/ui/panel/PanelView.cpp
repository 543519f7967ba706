/*
 * Builds the floating panel out of a header, a stack of content pages and a footer, and keeps
 * every part in step with the view model. The constructor builds the pages that always exist,
 * connects the view model's change signals to the show methods and then calls each of them once,
 * so the first paint already matches the current state. showState decides which page is current;
 * the onboarding, the damaged-list view and the add form are made on first need and appended to
 * their stacks. User actions go back as view-model operations or as a changed copy of the
 * settings. The OTP settings sheet exists only while the view model edits an account's tags.
 */
#include "ui/panel/PanelView.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "application/text/AppLocalizer.h"
#include "domain/AccountSortOption.h"
#include "ui/ObjectNames.h"
#include "ui/kit/BrandIconView.h"
#include "ui/kit/ClampedLabel.h"
#include "ui/kit/GlassPanel.h"
#include "ui/kit/IconFactory.h"
#include "ui/kit/LocalizedText.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ProminentButton.h"
#include "ui/kit/StyledLabel.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/TextTone.h"
#include "ui/kit/Typography.h"
#include "ui/panel/AccountList.h"
#include "ui/panel/AddTokenForm.h"
#include "ui/panel/DamagedListView.h"
#include "ui/panel/FramelessScrollArea.h"
#include "ui/panel/LockScreen.h"
#include "ui/panel/Onboarding.h"
#include "ui/panel/OtpSettingsSheet.h"
#include "ui/viewmodel/QuorbitViewModel.h"

namespace quorbit {
namespace {

// Every header button shares this flat look with 16-pixel icons; the icons themselves come from
// showIcons, so they follow palette changes.
QToolButton* headerButton(const char* objectName) {
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    return button;
}

}  // namespace

PanelView::PanelView(QuorbitViewModel& viewModel, QWidget* parent)
    : QWidget(parent), viewModel_(viewModel),
      subtitle_(new StyledLabel(TextStyle::caption, StyledLabel::Tone::secondary)),
      lock_(headerButton(objectnames::panel::lockButton)),
      headerMenu_(headerButton(objectnames::panel::headerMenuButton)),
      settings_(headerButton(objectnames::panel::settingsButton)), content_(new QStackedWidget),
      unlocked_(new QStackedWidget), listPage_(new QWidget), search_(new QLineEdit), filter_(new QComboBox),
      sort_(new QComboBox), list_(new AccountList(viewModel)), lockScreen_(new LockScreen), footer_(new QWidget),
      add_(new ProminentButton), qr_(new QPushButton), qrMenu_(new QMenu(this)), status_(new ClampedLabel(3)) {
    setObjectName(objectnames::panel::view);

    // The unlocked stack is added first and so starts as the current page, until showState chooses
    // the real one.
    unlocked_->addWidget(buildListPage());
    content_->addWidget(unlocked_);
    content_->addWidget(lockScreen_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(12);
    layout->addWidget(buildHeader());
    layout->addWidget(content_, 1);
    layout->addWidget(buildFooter());

    // Locking is only requested here; the page switches once lockStateChanged reaches showState.
    connect(lock_, &QToolButton::clicked, this, [this] { viewModel_.lock(); });
    connect(settings_, &QToolButton::clicked, this, &PanelView::settingsRequested);
    // Operations are started and not awaited: their outcome comes back through the state.
    connect(lockScreen_, &LockScreen::unlockRequested, this, [this] { (void)viewModel_.unlock(); });
    // Signals are connected before the first show pass, so no change reported from here on is
    // missed, and the pass itself brings every part up to the present state.
    connectViewModel();
    // Besides the texts, this fills the filter and sort menus.
    showTexts();
    showIcons();
    showQuery();
    showState();
    showStatus();
    showSheet();
}

QWidget* PanelView::buildHeader() {
    auto* title = new QLabel(QStringLiteral("Quorbit"));
    title->setFont(Typography::font(TextStyle::headline, QFont::DemiBold));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(title);
    titles->addWidget(subtitle_);

    // Ctrl+Comma acts as a click on the settings button.
    settings_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    headerMenu_->setPopupMode(QToolButton::InstantPopup);
    // Hidden until setHeaderMenu is given a non-null menu.
    headerMenu_->hide();

    auto* header = new QWidget;
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new BrandIconView(40, true));
    layout->addLayout(titles);
    layout->addStretch();
    layout->addWidget(lock_);
    layout->addWidget(headerMenu_);
    layout->addWidget(settings_);
    return header;
}

QWidget* PanelView::buildListPage() {
    listPage_->setObjectName(objectnames::panel::listPage);
    search_->setObjectName(objectnames::panel::searchField);
    filter_->setObjectName(objectnames::panel::filterMenu);
    sort_->setObjectName(objectnames::panel::sortMenu);

    // Frameless with a transparent base, so the glass panel behind shows through the field.
    search_->setFrame(false);
    QPalette fieldPalette = search_->palette();
    fieldPalette.setColor(QPalette::Base, Qt::transparent);
    search_->setPalette(fieldPalette);
    auto* searchPanel = new GlassPanel(GlassPanel::rowRadius);
    searchPanel->setFixedHeight(38);
    auto* searchLayout = new QHBoxLayout(searchPanel);
    searchLayout->setContentsMargins(12, 0, 12, 0);
    searchLayout->setSpacing(8);
    searchLayout->addWidget(new SymbolView(QStringLiteral("magnifyingglass"), 14, SymbolView::secondary));
    searchLayout->addWidget(search_, 1);

    auto* menus = new QHBoxLayout;
    menus->setSpacing(8);
    // Filter and sort share the row's width equally.
    menus->addWidget(filter_, 1);
    menus->addWidget(sort_, 1);

    auto* layout = new QVBoxLayout(listPage_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(searchPanel);
    layout->addLayout(menus);
    layout->addWidget(list_, 1);

    // textEdited fires only for the user's typing, never for setText, so showQuery writing the
    // text back does not loop.
    connect(search_, &QLineEdit::textEdited, &viewModel_, &QuorbitViewModel::setQuery);
    // activated fires only on a user's choice, so showFilters and showSort can change the current
    // index without writing the settings.
    connect(filter_, &QComboBox::activated, this, &PanelView::chooseFilter);
    connect(sort_, &QComboBox::activated, this, &PanelView::chooseSort);
    return listPage_;
}

QWidget* PanelView::buildFooter() {
    footer_->setObjectName(objectnames::panel::footer);
    add_->setObjectName(objectnames::panel::addButton);
    qr_->setObjectName(objectnames::panel::qrButton);
    status_->setObjectName(objectnames::panel::statusLine);

    add_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    qr_->setFixedSize(44, 30);
    qr_->setIconSize(QSize(18, 18));
    // The actions start with no text; showTexts and showIcons address them by position, so index 0
    // must stay the image import and index 1 the screen read.
    QAction* image = qrMenu_->addAction(QString());
    image->setObjectName(objectnames::panel::qrImageAction);
    QAction* screen = qrMenu_->addAction(QString());
    screen->setObjectName(objectnames::panel::qrScreenAction);
    status_->setFont(Typography::font(TextStyle::caption2));
    TextTone::apply(status_, TextTone::secondary);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(add_, 1);
    buttons->addWidget(qr_);
    auto* layout = new QVBoxLayout(footer_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(buttons);
    layout->addWidget(status_);

    // Resetting first makes each new opening start from an empty form; the page itself switches in
    // showState on addFormChanged.
    connect(add_, &QPushButton::clicked, this, [this] {
        viewModel_.resetAddForm();
        viewModel_.setShowingAddToken(true);
    });
    // A menu of its own rather than QPushButton::setMenu, which draws an indicator.
    connect(qr_, &QPushButton::clicked, this, [this] { qrMenu_->popup(qr_->mapToGlobal(QPoint(0, qr_->height()))); });
    connect(image, &QAction::triggered, this, [this] { viewModel_.importQRImage(false); });
    connect(screen, &QAction::triggered, this, [this] { viewModel_.importQRCodeFromScreen(false); });
    return footer_;
}

// Several signals share one handler because each show method reads its whole state again from the
// view model, so no signal carries data and their order does not matter.
void PanelView::connectViewModel() {
    QuorbitViewModel* model = &viewModel_;
    connect(model, &QuorbitViewModel::lockStateChanged, this, &PanelView::showState);
    connect(model, &QuorbitViewModel::onboardingChanged, this, &PanelView::showState);
    connect(model, &QuorbitViewModel::addFormChanged, this, &PanelView::showState);
    connect(model, &QuorbitViewModel::damagedAccountListChanged, this, &PanelView::showState);
    connect(model, &QuorbitViewModel::statusMessageChanged, this, &PanelView::showStatus);
    connect(model, &QuorbitViewModel::hotKeyNoticeChanged, this, &PanelView::showStatus);
    connect(model, &QuorbitViewModel::queryChanged, this, &PanelView::showQuery);
    connect(model, &QuorbitViewModel::accountsChanged, this, &PanelView::showFilters);
    connect(model, &QuorbitViewModel::accountGroupsChanged, this, &PanelView::showFilters);
    connect(model, &QuorbitViewModel::settingsChanged, this, &PanelView::showTexts);
    connect(model, &QuorbitViewModel::editorChanged, this, &PanelView::showSheet);
}

// A null menu hides the button again.
void PanelView::setHeaderMenu(QMenu* menu) {
    headerMenu_->setMenu(menu);
    headerMenu_->setVisible(menu != nullptr);
}

// The introduction and the add form are made when first shown: most starts show neither.
Onboarding* PanelView::madeOnboarding() {
    // Later calls return the same page; the first also wraps it in a scroll area and appends that
    // to the content stack.
    if (onboarding_) return onboarding_;
    onboarding_ = new Onboarding(viewModel_);
    onboarding_->setObjectName(objectnames::panel::onboarding);
    auto* page = new FramelessScrollArea;
    page->setContent(onboarding_);
    onboardingPage_ = page;
    content_->addWidget(onboardingPage_);
    return onboarding_;
}

// Made once and kept; its two ways on become a backup import or a fresh account list.
DamagedListView* PanelView::madeDamagedList() {
    if (damagedList_) return damagedList_;
    damagedList_ = new DamagedListView;
    content_->addWidget(damagedList_);
    connect(damagedList_, &DamagedListView::restoreRequested, this, [this] { viewModel_.importEncryptedBackup(); });
    connect(damagedList_, &DamagedListView::startFreshRequested, this, [this] { viewModel_.startFreshAccountList(); });
    return damagedList_;
}

// Made once and kept in the unlocked stack; cancelling clears the form before leaving it.
AddTokenForm* PanelView::madeAddForm() {
    if (addForm_) return addForm_;
    addForm_ = new AddTokenForm(viewModel_);
    unlocked_->addWidget(addForm_);
    connect(addForm_, &AddTokenForm::cancelRequested, this, [this] {
        viewModel_.resetAddForm();
        viewModel_.setShowingAddToken(false);
    });
    return addForm_;
}

// A damaged list comes first: nothing else can work until it is restored or set aside.
void PanelView::showState() {
    const bool unlocked = viewModel_.isUnlocked();
    const std::optional<DamagedFile>& damaged = viewModel_.damagedAccountList();
    // Onboarding is ignored while a damaged list exists.
    const bool onboarding = !damaged && viewModel_.onboardingMode().has_value();
    const bool adding = viewModel_.showingAddToken();
    if (onboarding) madeOnboarding();
    // Priority is damaged list, then onboarding, then the unlocked stack, then the lock screen;
    // for example, unlocked with a damaged list shows the damaged view, with Add and QR disabled.
    QWidget* page = onboarding ? onboardingPage_ : unlocked ? static_cast<QWidget*>(unlocked_) : lockScreen_;
    if (damaged) {
        page = madeDamagedList();
        damagedList_->setFile(*damaged, viewModel_.settings().language);
    }
    // The unlocked stack's page is set even while that stack is hidden, so it is already right
    // when the panel returns to it.
    QWidget* unlockedPage = adding ? static_cast<QWidget*>(madeAddForm()) : listPage_;
    // Compared before switching; both stacks count, so opening the add form is a page change too.
    const bool pageChanged = content_->currentWidget() != page || unlocked_->currentWidget() != unlockedPage;
    // True only on the switch to the form, not on each later refresh while it stays open.
    const bool formOpened = adding && unlocked_->currentWidget() != addForm_;
    content_->setCurrentWidget(page);
    unlocked_->setCurrentWidget(unlockedPage);
    // The form is kept between openings; it must not open where the last one was left.
    if (formOpened) addForm_->showFromTop();
    footer_->setVisible(!onboarding);
    lock_->setVisible(unlocked);
    settings_->setEnabled(unlocked);
    // Add stays disabled while its own form is showing.
    add_->setEnabled(unlocked && !adding && !damaged);
    qr_->setEnabled(unlocked && !damaged);
    // Focus moves only on a real page change, and only while visible; showEvent sets it when the
    // panel appears.
    if (pageChanged && isVisible()) focusPage();
}

// Typing goes straight into the search; Return reaches the page's default action.
void PanelView::focusPage() {
    // Exactly one test matches, since the content stack has one current page; the null test keeps
    // restoreButton from being called on a view not yet made.
    if (content_->currentWidget() == lockScreen_) lockScreen_->unlockButton()->setFocus();
    if (damagedList_ && content_->currentWidget() == damagedList_) damagedList_->restoreButton()->setFocus();
    if (content_->currentWidget() == unlocked_ && unlocked_->currentWidget() == listPage_) search_->setFocus();
}

void PanelView::showTexts() {
    // Runs on every settingsChanged, so each text follows the chosen language.
    const AppLanguage language = viewModel_.settings().language;
    subtitle_->setText(localized(language, "Local 2FA for your computer", "Локальная 2FA для компьютера"));
    lock_->setToolTip(localized(language, "Lock", "Заблокировать"));
    lock_->setAccessibleName(localized(language, "Lock", "Заблокировать"));
    settings_->setToolTip(localized(language, "Settings", "Настройки"));
    settings_->setAccessibleName(localized(language, "Open Settings", "Открыть настройки"));
    search_->setPlaceholderText(localized(language, "Search accounts", "Поиск аккаунтов"));
    search_->setAccessibleName(search_->placeholderText());
    filter_->setAccessibleName(localized(language, "Filter", "Фильтр"));
    sort_->setAccessibleName(localized(language, "Sort", "Сортировка"));
    add_->setText(localized(language, "Add", "Добавить"));
    qr_->setToolTip(localized(language, "Import QR Code", "Импорт QR-кода"));
    qr_->setAccessibleName(qr_->toolTip());
    // The actions are reached by position, as they were created in buildFooter.
    qrMenu_->actions().at(0)->setText(localized(language, "Import QR image", "Импорт QR-изображения"));
    qrMenu_->actions().at(1)->setText(localized(language, "Read QR from Screen", "Сканировать QR с экрана"));
    lockScreen_->setLanguage(language);
    // The damaged view is refreshed only while it exists and a damaged list is still reported.
    if (damagedList_ && viewModel_.damagedAccountList())
        damagedList_->setFile(*viewModel_.damagedAccountList(), language);
    // Filter and sort titles depend on the language too.
    showFilters();
    showSort();
}

void PanelView::showIcons() {
    // Icons are tinted from the current palette; changeEvent calls this again when it changes.
    const Palette colors(palette());
    lock_->setIcon(IconFactory::icon(QStringLiteral("lock.fill"), colors.secondaryText()));
    settings_->setIcon(IconFactory::icon(QStringLiteral("gearshape"), colors.secondaryText()));
    headerMenu_->setIcon(IconFactory::icon(QStringLiteral("shield"), colors.secondaryText()));
    // Add's icon takes the highlighted-text colour rather than one of the wrapper's text colours.
    add_->setIcon(IconFactory::icon(QStringLiteral("plus"), palette().color(QPalette::HighlightedText)));
    qr_->setIcon(IconFactory::icon(QStringLiteral("qrcode.viewfinder"), colors.primaryText()));
    qrMenu_->actions().at(0)->setIcon(IconFactory::icon(QStringLiteral("qrcode.viewfinder"), colors.primaryText()));
    qrMenu_->actions().at(1)->setIcon(IconFactory::icon(QStringLiteral("rectangle.dashed"), colors.primaryText()));
}

// The hot-key notice stays under whatever message comes and goes.
void PanelView::showStatus() {
    // For example, message "Copied" and a different notice give two lines, equal ones give one,
    // and with neither the line is hidden.
    const std::optional<QString>& message = viewModel_.statusMessage();
    const std::optional<QString>& notice = viewModel_.hotKeyNotice();
    QStringList lines;
    if (message) lines << *message;
    if (notice && notice != message) lines << *notice;
    status_->setText(lines.join(QLatin1Char('\n')));
    status_->setVisible(message || notice);
}

void PanelView::showQuery() {
    // The equality check leaves the field alone while the user types and setQuery echoes back
    // through queryChanged, so setText does not move the cursor.
    if (search_->text() == viewModel_.query()) return;
    const QSignalBlocker block(search_);
    search_->setText(viewModel_.query());
}

// Refilled only when the offered filters or their titles change, so a tick neither closes
// an open menu nor writes the settings.
void PanelView::showFilters() {
    const AppLocalizer localizer(viewModel_.settings().language);
    const std::vector<AccountFilterSelection> filters = viewModel_.availableFilters();
    QStringList titles;
    for (const AccountFilterSelection& filter : filters)
        titles << QString::fromStdString(localizer.filterTitle(filter));
    QStringList shownTitles;
    for (int i = 0; i < filter_->count(); ++i) shownTitles << filter_->itemText(i);
    // The blocker covers the clearing, refilling and index change below.
    const QSignalBlocker block(filter_);
    // Rebuilt only when the filter list or a localized title differs from what is shown.
    if (filters != shownFilters_ || titles != shownTitles) {
        filter_->clear();
        filter_->addItems(titles);
        shownFilters_ = filters;
    }
    // The selected filter is looked up in the shown list; if it is not there the index is -1 and
    // no item is current.
    const auto selected =
        std::find(shownFilters_.begin(), shownFilters_.end(), viewModel_.settings().selectedAccountFilter);
    const int index = selected == shownFilters_.end() ? -1 : int(selected - shownFilters_.begin());
    if (filter_->currentIndex() != index) filter_->setCurrentIndex(index);
}

void PanelView::showSort() {
    const AppLanguage language = viewModel_.settings().language;
    const QSignalBlocker block(sort_);
    // Filled once with empty items; the titles are then set for the current language on each call.
    if (sort_->count() == 0) {
        for (std::size_t i = 0; i < allAccountSortOptions.size(); ++i) sort_->addItem(QString());
    }
    for (std::size_t i = 0; i < allAccountSortOptions.size(); ++i) {
        const QString title = QString::fromStdString(quorbit::title(allAccountSortOptions[i], language));
        // Only titles that differ are replaced.
        if (sort_->itemText(int(i)) != title) sort_->setItemText(int(i), title);
    }
    const auto selected =
        std::find(allAccountSortOptions.begin(), allAccountSortOptions.end(), viewModel_.settings().accountSortOption);
    const int index = int(selected - allAccountSortOptions.begin());
    if (sort_->currentIndex() != index) sort_->setCurrentIndex(index);
}

// The bounds check drops -1 or any index past the shown list; the whole settings are copied, one
// field is changed and the copy is written back.
void PanelView::chooseFilter(int index) {
    if (index < 0 || index >= int(shownFilters_.size())) return;
    AppSettings settings = viewModel_.settings();
    settings.selectedAccountFilter = shownFilters_[std::size_t(index)];
    viewModel_.setSettings(settings);
}

void PanelView::chooseSort(int index) {
    if (index < 0 || index >= int(allAccountSortOptions.size())) return;
    AppSettings settings = viewModel_.settings();
    settings.accountSortOption = allAccountSortOptions[std::size_t(index)];
    viewModel_.setSettings(settings);
}

// Null when no sheet is open; the QPointer also turns null if the sheet is destroyed elsewhere.
OtpSettingsSheet* PanelView::sheet() const { return sheet_; }

void PanelView::showSheet() {
    const bool editing = viewModel_.editingTagsAccount().has_value();
    if (editing && !sheet_) {
        sheet_ = new OtpSettingsSheet(viewModel_, window());
        // The sheet takes the stay-on-top flag from the window, so it is not left behind a panel
        // that keeps on top.
        if (window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            sheet_->setWindowFlag(Qt::WindowStaysOnTopHint);
        }
        // Placed before it is shown.
        placeSheet();
        sheet_->show();
    } else if (!editing && sheet_) {
        // Editing has ended already: closing must not cancel it again.
        sheet_->hide();
        // deleteLater defers the deletion to the event loop instead of destroying the sheet in the
        // middle of the current signal.
        sheet_->deleteLater();
        sheet_ = nullptr;
    }
}

// Centred over the panel, and moved back onto the screen, since it is wider than the panel.
void PanelView::placeSheet() {
    sheet_->adjustSize();
    const QRect host = window()->frameGeometry();
    QRect frame(QPoint(), sheet_->size());
    frame.moveCenter(host.center());
    // The top sits 40 pixels below the panel's frame top instead of the vertical centre.
    frame.moveTop(host.top() + 40);
    if (const QScreen* screen = window()->screen()) {
        const QRect available = screen->availableGeometry();
        // For example, a 392-wide panel at x 1000 centres a 500-wide sheet at about x 946; on a
        // screen whose right edge is 1439 the left bound is 939, so it moves to 939. std::max
        // keeps a sheet larger than the screen at the screen's left or top edge.
        frame.moveLeft(
            std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() - frame.width())));
        frame.moveTop(
            std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() - frame.height())));
    }
    sheet_->move(frame.topLeft());
}

void PanelView::keyPressEvent(QKeyEvent* event) {
    // The search has one line: Down goes on to the list below it.
    if (event->key() == Qt::Key_Down && search_->hasFocus() && list_->focusFirstRow()) return;
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return on the onboarding page triggers its own default action.
    if (returnKey && onboarding_ && content_->currentWidget() == onboardingPage_) {
        onboarding_->activateDefaultAction();
        return;
    }
    // Only the lock screen, the damaged view and the add form offer a default button; the list
    // page has none.
    QPushButton* defaultButton = nullptr;
    if (content_->currentWidget() == lockScreen_) defaultButton = lockScreen_->unlockButton();
    if (damagedList_ && content_->currentWidget() == damagedList_) defaultButton = damagedList_->restoreButton();
    if (content_->currentWidget() == unlocked_ && unlocked_->currentWidget() == addForm_) {
        defaultButton = addForm_->defaultButton();
    }
    // Return with no default button, and every other key, goes on to QWidget.
    if (returnKey && defaultButton) {
        defaultButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PanelView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus is set again each time the panel appears, so reopening it puts the caret in the
    // search.
    focusPage();
}

// Only once our own palette holds the new colours: the application-wide change can reach us
// before our parent's palette, which ours is resolved from, has changed.
void PanelView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) showIcons();
}

}  // namespace quorbit
