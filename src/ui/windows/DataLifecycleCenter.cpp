/*
 * A tool window for the data lifecycle. A sidebar of categories with count badges sits beside a
 * detail area that shows a loading bar, a prompt while no category is chosen, or the chosen
 * category's accounts with bulk action buttons. Choosing a category or finishing an action calls
 * loadData, which raises a generation number and awaits loadLatest. Only the newest load writes
 * stats_ and accounts_, and a count of running loads keeps the loading page up. showState derives
 * what is visible from the chosen category, the selected IDs, the accounts and that count, so each
 * change to them ends with a call to it.
 */
#include "ui/windows/DataLifecycleCenter.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "application/ports/DialogPresenter.h"
#include "application/text/AppLocalizer.h"
#include "domain/UnicodeText.h"
#include "ui/ObjectNames.h"
#include "ui/kit/ContinuousRoundedRect.h"
#include "ui/kit/Divider.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/GlassPanel.h"
#include "ui/kit/LocalizedText.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ProminentButton.h"
#include "ui/kit/SymbolButton.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/TextTone.h"
#include "ui/kit/Typography.h"
#include "ui/kit/WrappingRowLayout.h"
#include "ui/viewmodel/QuorbitViewModel.h"

namespace quorbit {
namespace {

// The fixed words and symbol names for one category: its sidebar title and the empty state shown
// when it holds no accounts.
struct CategoryLook {
    const char* symbol;
    const char* titleEnglish;
    const char* titleRussian;
    const char* emptySymbol;
    const char* emptyTitleEnglish;
    const char* emptyTitleRussian;
    const char* emptyMessageEnglish;
    const char* emptyMessageRussian;
};

// An enum value outside the four cases gives a look whose pointers are all null.
CategoryLook lookOf(DataLifecycleCategory category) {
    switch (category) {
    case DataLifecycleCategory::trash:
        return {"trash",
                "Trash",
                "Корзина",
                "trash",
                "Trash is empty",
                "Корзина пуста",
                "Removed accounts can be restored before permanent deletion.",
                "Удаленные аккаунты можно восстановить."};
    case DataLifecycleCategory::untagged:
        return {"tag.slash",
                "Untagged",
                "Без тегов",
                "tag",
                "No untagged accounts",
                "Нет аккаунтов без тегов",
                "All active accounts already have tags.",
                "Все активные аккаунты уже размечены тегами."};
    case DataLifecycleCategory::longUnused:
        return {"clock.badge.exclamationmark",
                "Unused for 180+ days",
                "Не использовались 180+ дней",
                "clock.badge.checkmark",
                "No stale accounts",
                "Нет давно неиспользуемых аккаунтов",
                "No accounts have been unused for 180+ days.",
                "Аккаунтов с неиспользованием 180+ дней не найдено."};
    case DataLifecycleCategory::hotp:
        return {"bolt.horizontal",
                "HOTP",
                "HOTP",
                "bolt.horizontal",
                "No HOTP accounts",
                "Нет HOTP-аккаунтов",
                "You do not have HOTP accounts yet.",
                "В текущем хранилище пока нет HOTP-аккаунтов."};
    }
    return {};
}

// Picks the stats field for the category; a value outside the four cases counts 0.
int countOf(const DataLifecycleStats& stats, DataLifecycleCategory category) {
    switch (category) {
    case DataLifecycleCategory::trash: return stats.trashCount;
    case DataLifecycleCategory::untagged: return stats.untaggedCount;
    case DataLifecycleCategory::longUnused: return stats.longUnusedCount;
    case DataLifecycleCategory::hotp: return stats.hotpCount;
    }
    return 0;
}

// The system's date style, without the time.
QString shortDate(TimePoint time) {
    // duration_cast truncates toward zero, so fractions of a second are dropped before the date is
    // taken in local time.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    return QLocale::system().toString(QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().date(),
                                      QLocale::ShortFormat);
}

// A row of one of the lists, drawn over the list's selection: while selected its texts take the
// selection's text colour, secondary lines a little fainter, so that they stay readable.
class ListRow final : public QWidget {
public:
    // primary draws the text at full opacity. selectedSecondary replaces any lower alpha while the
    // row is selected.
    static constexpr qreal primary = 1.0;
    static constexpr qreal selectedSecondary = 0.8;

    // `widget` draws in the text colour at `alpha` (TextTone's levels) while not selected.
    void addTone(QWidget* widget, qreal alpha) {
        widget->setForegroundRole(QPalette::WindowText);
        tones_.push_back({widget, alpha});
        recolor();
    }

    void setSelected(bool selected) {
        // std::exchange returns the old flag, so the row recolours only when the state really
        // changes.
        if (std::exchange(selected_, selected) != selected) recolor();
    }

protected:
    void changeEvent(QEvent* event) override {
        // Each toned widget holds a colour copied from the old palette, so a palette change has to
        // rebuild them.
        if (event->type() == QEvent::PaletteChange) recolor();
        QWidget::changeEvent(event);
    }

private:
    struct Tone {
        QWidget* widget;
        qreal alpha;
    };

    void recolor() {
        const QColor text = palette().color(selected_ ? QPalette::HighlightedText : QPalette::WindowText);
        for (const Tone& tone : tones_) {
            // Example: a secondary line with alpha below 1.0 is drawn at 0.8 over the selection
            // and at its own alpha otherwise. Primary texts stay at 1.0 in both states.
            const qreal alpha = selected_ && tone.alpha < primary ? selectedSecondary : tone.alpha;
            QPalette colors = tone.widget->palette();
            colors.setColor(QPalette::WindowText, Palette::withAlpha(text, alpha));
            tone.widget->setPalette(colors);
        }
    }

    std::vector<Tone> tones_;
    bool selected_ = false;
};

void showSelectedRows(const QListWidget* list) {
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // static_cast requires every item of the list to carry a ListRow widget. Both lists in
        // this file are filled only that way.
        static_cast<ListRow*>(list->itemWidget(item))->setSelected(item->isSelected());
    }
}

ListRow* accountRow(const OtpAccount& account) {
    auto* row = new ListRow;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 4, 8, 4);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new ElidedLabel(Typography::font(TextStyle::headline));
    const auto shown = [](const std::string& text) {
        return QString::fromStdString(UnicodeText::isolatedForDisplay(text));
    };
    QStringList names;
    // The tool text lists the non-empty issuer and account name, one per line, while the title
    // itself shows the label and is cut to fit.
    for (const std::string* name : {&account.issuer, &account.accountName}) {
        if (!name->empty()) names << shown(*name);
    }
    title->setFullText(shown(account.label()), names.join(QLatin1Char('\n')));
    row->addTone(title, ListRow::primary);
    texts->addWidget(title);
    // A tag line is added only for an account that has tags; tags are joined with commas.
    if (!account.tags.empty()) {
        QStringList tags;
        for (const std::string& tag : account.tags) tags << QString::fromStdString(tag);
        QLabel* tagLine = new PlainLabel(Typography::font(TextStyle::caption));
        tagLine->setText(tags.join(QStringLiteral(", ")));
        row->addTone(tagLine, TextTone::secondary);
        texts->addWidget(tagLine);
    }
    layout->addLayout(texts, 1);
    // The date column appears only for an account that has been used.
    if (account.lastUsedAt) {
        QLabel* date = new PlainLabel(Typography::font(TextStyle::caption));
        date->setText(shortDate(*account.lastUsedAt));
        row->addTone(date, TextTone::secondary);
        layout->addWidget(date);
    }
    return row;
}

// The dimmed cover behind the tag sheet.
class SheetCover final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Black at alpha 60 of 255 dims the window under the sheet.
        painter.fillRect(rect(), QColor(0, 0, 0, 60));
    }
};

// The count badge of a category; not shown for 0.
QLabel* badge() {
    QLabel* label = new PlainLabel(Typography::font(TextStyle::caption, QFont::DemiBold));
    label->setObjectName(objectnames::windows::lifecycleBadge);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(20);
    label->setContentsMargins(6, 1, 6, 1);
    label->setStyleSheet(QStringLiteral("QLabel { background: palette(midlight); border-radius: 8px; }"));
    TextTone::apply(label, TextTone::secondary);
    // The sidebar's width counts a badge in every row, so that it does not change with the counts.
    QSizePolicy policy = label->sizePolicy();
    // Retaining the size means a hidden badge for a count of 0 still takes its width.
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    return label;
}

}  // namespace

DataLifecycleCenter::DataLifecycleCenter(QuorbitViewModel& viewModel, QWidget* parent)
    : QWidget(parent), viewModel_(viewModel) {
    setObjectName(objectnames::windows::lifecycleWindow);
    // A tool window with title, close and min/max buttons.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(localized(viewModel.settings().language, "Data Lifecycle", "Жизненный цикл данных"));
    resize(680, 540);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(buildSidebar());
    splitter->addWidget(buildDetail());
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    tagSheet_ = buildTagSheet();
    // On a settings change, showTexts rewrites the titles and refits the sidebar, and showState
    // rewrites the selection count and the empty state texts.
    connect(&viewModel_, &QuorbitViewModel::settingsChanged, this, [this] {
        showTexts();
        showState();
    });
    // All three run here so the window is complete before any data; the first load waits for the
    // first show.
    showTexts();
    showStats();
    showState();
    // fitSidebar, called from showTexts above, has already set the minimum width; the sidebar gets
    // at least 220 px. Example: a fitted 180 px becomes 220, and at the initial 680 px the detail
    // gets the other 460.
    const int sidebarWidth = std::max(sidebar_->minimumWidth(), 220);
    splitter->setSizes({sidebarWidth, width() - sidebarWidth});
}

QWidget* DataLifecycleCenter::buildSidebar() {
    sidebar_ = new QWidget;
    auto* layout = new QVBoxLayout(sidebar_);
    layout->setContentsMargins(8, 12, 8, 8);
    layout->setSpacing(8);
    sidebarTitle_ = new PlainLabel(Typography::font(TextStyle::title3, QFont::DemiBold));
    sidebarTitle_->setContentsMargins(6, 0, 6, 0);
    layout->addWidget(sidebarTitle_);
    categories_ = new QListWidget;
    categories_->setObjectName(objectnames::windows::lifecycleCategories);
    categories_->setFrameShape(QFrame::NoFrame);
    categories_->setSelectionMode(QAbstractItemView::SingleSelection);
    categories_->viewport()->setAutoFillBackground(false);
    // Rows follow allDataLifecycleCategories. chooseCategory maps a row to that array, and
    // showState uses the enum value as the row, so both orders must agree.
    for (DataLifecycleCategory category : allDataLifecycleCategories) {
        auto* row = new ListRow;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(6, 5, 6, 5);
        rowLayout->setSpacing(8);
        auto* symbol = new SymbolView(QString::fromLatin1(lookOf(category).symbol), 16, 0.8);
        row->addTone(symbol, ListRow::primary);
        rowLayout->addWidget(symbol);
        QLabel* title = new PlainLabel(Typography::font(TextStyle::body));
        row->addTone(title, ListRow::primary);
        rowLayout->addWidget(title, 1);
        QLabel* count = badge();
        rowLayout->addWidget(count);
        categoryTitles_.push_back(title);
        badges_.push_back(count);
        auto* item = new QListWidgetItem(categories_);
        categories_->setItemWidget(item, row);
    }
    // The category follows the selection, not the current row: the list makes its first row
    // current when it takes the focus, and that chooses nothing.
    connect(categories_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = categories_->selectedItems();
        // An empty selection passes -1.
        chooseCategory(chosen.isEmpty() ? -1 : categories_->row(chosen.front()));
    });
    layout->addWidget(categories_, 1);
    return sidebar_;
}

// As wide as the widest category or the title in the language shown: the Russian titles are
// much longer than the English ones.
void DataLifecycleCenter::fitSidebar() {
    int widest = sidebarTitle_->sizeHint().width();
    for (int i = 0; i < categories_->count(); ++i) {
        QListWidgetItem* item = categories_->item(i);
        const QSize row = categories_->itemWidget(item)->sizeHint();
        // Each item takes its row's size hint, so the row is not clipped.
        item->setSizeHint(row);
        widest = std::max(widest, row.width());
    }
    const QMargins margins = sidebar_->layout()->contentsMargins();
    // Example: a widest row of 190 px with margins of 8 and 8 and no frame gives a minimum of 206
    // px.
    sidebar_->setMinimumWidth(widest + margins.left() + margins.right() + 2 * categories_->frameWidth());
}

QWidget* DataLifecycleCenter::buildDetail() {
    detail_ = new QStackedWidget;
    loadingPage_ = new QWidget;
    loadingPage_->setObjectName(objectnames::windows::lifecycleLoading);
    auto* loadingLayout = new QVBoxLayout(loadingPage_);
    auto* progress = new QProgressBar;
    // A range of 0 to 0 makes the bar a busy indicator with no progress value.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(120, 8);
    loadingLayout->addWidget(progress, 0, Qt::AlignCenter);

    prompt_ = new PlainLabel(Typography::font(TextStyle::title));
    prompt_->setObjectName(objectnames::windows::lifecyclePrompt);
    prompt_->setAlignment(Qt::AlignCenter);
    prompt_->setWordWrap(true);
    prompt_->setContentsMargins(24, 0, 24, 0);
    TextTone::apply(prompt_, TextTone::secondary);

    categoryPage_ = new QWidget;
    auto* pageLayout = new QVBoxLayout(categoryPage_);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(buildSelectionBar());
    pageLayout->addWidget(new Divider);
    content_ = new QStackedWidget;
    emptyState_ = buildEmptyState();
    accountList_ = new QListWidget;
    accountList_->setObjectName(objectnames::windows::lifecycleAccounts);
    accountList_->setFrameShape(QFrame::NoFrame);
    // Extended selection allows several accounts with Shift and Ctrl, which the bulk actions work
    // on.
    accountList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(accountList_, &QListWidget::itemSelectionChanged, this, &DataLifecycleCenter::takeListSelection);
    content_->addWidget(emptyState_);
    content_->addWidget(accountList_);
    pageLayout->addWidget(content_, 1);

    // Pages are added in the order loading, prompt, category; showState picks among them by
    // widget, not index.
    for (QWidget* page : {loadingPage_, static_cast<QWidget*>(prompt_), categoryPage_}) detail_->addWidget(page);
    return detail_;
}

void DataLifecycleCenter::keepRoomWhenHidden(QWidget* widget, bool keep) {
    QSizePolicy policy = widget->sizePolicy();
    // Returns early when nothing changes, so an unchanged policy is not set again.
    if (policy.retainSizeWhenHidden() == keep) return;
    policy.setRetainSizeWhenHidden(keep);
    widget->setSizePolicy(policy);
}

// Symbol buttons recolour themselves when the theme changes.
QPushButton* DataLifecycleCenter::actionButton(const char* objectName, const char* symbol, bool destructive) {
    auto* button = new SymbolButton(QString::fromLatin1(symbol),
                                    destructive ? SymbolButton::Role::destructive : SymbolButton::Role::plain);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

QWidget* DataLifecycleCenter::buildSelectionBar() {
    auto* bar = new QWidget;
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Base);
    // The Russian buttons do not fit beside each other in the detail column: they wrap.
    auto* layout = new WrappingRowLayout(bar);
    layout->setLineAlignment(Qt::AlignTrailing);
    layout->setContentsMargins(12, 10, 12, 10);
    selectionCount_ = new PlainLabel(Typography::font(TextStyle::subheadline));
    selectionCount_->setObjectName(objectnames::windows::lifecycleSelectionCount);
    TextTone::apply(selectionCount_, TextTone::secondary);
    layout->addWidget(selectionCount_);
    layout->addStretch();

    restore_ = actionButton(objectnames::windows::lifecycleRestore, "arrow.uturn.backward", false);
    delete_ = actionButton(objectnames::windows::lifecycleDelete, "trash", true);
    export_ = actionButton(objectnames::windows::lifecycleExport, "square.and.arrow.up", false);
    addTag_ = actionButton(objectnames::windows::lifecycleAddTag, "tag", false);
    moveToTrash_ = actionButton(objectnames::windows::lifecycleMoveToTrash, "trash", true);
    emptyTrash_ = actionButton(objectnames::windows::lifecycleEmptyTrash, "trash.slash", true);
    // All six buttons sit in one wrapping row; showState decides which are visible and which keep
    // room.
    for (QPushButton* button : {restore_, delete_, export_, addTag_, moveToTrash_, emptyTrash_})
        layout->addWidget(button);

    // Restore, delete and move to trash clear the selection afterwards, since the chosen accounts
    // usually leave the category.
    connect(restore_, &QPushButton::clicked, this, [this] { (void)perform(DataLifecycleAction::restore(), false); });
    connect(delete_, &QPushButton::clicked, this, [this] {
        if (confirm("Delete Permanently", "Удалить безвозвратно", "Delete selected accounts permanently?",
                    "Удалить выбранные аккаунты безвозвратно?")) {
            (void)perform(DataLifecycleAction::deletePermanently(), false);
        }
    });
    // Export does not go through perform: nothing is reloaded and the selection stays.
    connect(export_, &QPushButton::clicked, this, [this] { viewModel_.exportSelectedAccounts(selectedAccountIds_); });
    connect(addTag_, &QPushButton::clicked, this, &DataLifecycleCenter::openTagSheet);
    connect(moveToTrash_, &QPushButton::clicked, this, [this] {
        if (confirm("Move to Trash", "Переместить в корзину", "Move selected accounts to Trash?",
                    "Переместить выбранные аккаунты в корзину?")) {
            (void)perform(DataLifecycleAction::moveToTrash(), false);
        }
    });
    connect(emptyTrash_, &QPushButton::clicked, this, [this] {
        if (confirm("Empty Trash", "Очистить корзину", "Permanently delete all accounts from Trash?",
                    "Безвозвратно удалить все аккаунты из корзины?")) {
            (void)perform(DataLifecycleAction::emptyTrash(), true);
        }
    });
    return bar;
}

QWidget* DataLifecycleCenter::buildEmptyState() {
    auto* view = new QWidget;
    view->setObjectName(objectnames::windows::lifecycleEmptyState);
    auto* layout = new QVBoxLayout(view);
    layout->setSpacing(10);
    layout->addStretch();
    emptyIcon_ = new SymbolView({}, 30, TextTone::secondary);
    layout->addWidget(emptyIcon_, 0, Qt::AlignHCenter);
    emptyTitle_ = new PlainLabel(Typography::font(TextStyle::headline));
    emptyTitle_->setAlignment(Qt::AlignHCenter);
    layout->addWidget(emptyTitle_);
    emptyMessage_ = new PlainLabel(Typography::font(TextStyle::callout));
    emptyMessage_->setAlignment(Qt::AlignHCenter);
    emptyMessage_->setWordWrap(true);
    emptyMessage_->setContentsMargins(24, 0, 24, 0);
    TextTone::apply(emptyMessage_, TextTone::secondary);
    layout->addWidget(emptyMessage_);
    layout->addStretch();
    return view;
}

QWidget* DataLifecycleCenter::buildTagSheet() {
    auto* cover = new SheetCover(this);
    cover->setObjectName(objectnames::windows::lifecycleTagSheet);
    auto* sheet = new GlassPanel(GlassPanel::cardRadius);
    sheet->setAutoFillBackground(false);
    sheet->setFixedWidth(300);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(16, 16, 16, 16);
    tagSheetTitle_ = new PlainLabel(Typography::font(TextStyle::headline));
    tagSheetTitle_->setAlignment(Qt::AlignHCenter);
    layout->addWidget(tagSheetTitle_);
    tagField_ = new QLineEdit;
    tagField_->setObjectName(objectnames::windows::lifecycleTagField);
    layout->addWidget(tagField_);
    tagCancel_ = new QPushButton;
    tagCancel_->setObjectName(objectnames::windows::lifecycleTagCancel);
    tagSave_ = new ProminentButton;
    tagSave_->setObjectName(objectnames::windows::lifecycleTagSave);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 0);
    buttons->addStretch();
    buttons->addWidget(tagCancel_);
    buttons->addWidget(tagSave_);
    buttons->addStretch();
    layout->addLayout(buttons);

    // Save is on only when the text has something besides whitespace. textEdited fires only for
    // user edits, so openTagSheet turns Save off itself after clearing.
    connect(tagField_, &QLineEdit::textEdited, this,
            [this](const QString& text) { tagSave_->setEnabled(!UnicodeText::trimmed(text.toStdString()).empty()); });
    connect(tagCancel_, &QPushButton::clicked, cover, &QWidget::hide);
    // The tag is sent as typed; the sheet is hidden by perform only after the action has finished.
    connect(tagSave_, &QPushButton::clicked, this,
            [this] { (void)perform(DataLifecycleAction::addTag(tagField_->text().toStdString()), false); });

    auto* coverLayout = new QVBoxLayout(cover);
    coverLayout->addWidget(sheet, 0, Qt::AlignCenter);
    // The sheet starts hidden; resizeEvent keeps it covering the whole window.
    cover->hide();
    return cover;
}

void DataLifecycleCenter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // std::exchange sets started_ and returns its old value, so data loads only on the first show
    // and later shows keep what is shown.
    if (std::exchange(started_, true)) return;
    (void)loadData();
}

void DataLifecycleCenter::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Escape first closes the tag sheet through its Cancel button, and only closes the window when
    // no sheet is open.
    if (tagSheet_->isVisible()) tagCancel_->click();
    else close();
}

void DataLifecycleCenter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    tagSheet_->setGeometry(rect());
}

void DataLifecycleCenter::chooseCategory(int row) {
    // An empty selection lands here. The chosen category stays, and showState selects its row
    // again.
    if (row < 0 || row >= int(allDataLifecycleCategories.size())) {
        showState();  // a category stays chosen once chosen
        return;
    }
    const DataLifecycleCategory category = allDataLifecycleCategories[std::size_t(row)];
    // Choosing the category already shown neither clears the selection nor reloads.
    if (selectedCategory_ == category) return;
    selectedCategory_ = category;
    clearSelection();
    (void)loadData();
}

void DataLifecycleCenter::takeListSelection() {
    selectedAccountIds_.clear();
    for (QListWidgetItem* item : accountList_->selectedItems()) {
        // Each item stores its account ID as text under UserRole; text that does not parse is
        // skipped.
        if (auto id = Uuid::parse(item->data(Qt::UserRole).toString().toStdString())) selectedAccountIds_.insert(*id);
    }
    showSelectedRows(accountList_);
    showState();
}

void DataLifecycleCenter::clearSelection() {
    selectedAccountIds_.clear();
    // The blocker keeps clearSelection from calling takeListSelection for a selection that is
    // already empty.
    const QSignalBlocker blocker(accountList_);
    accountList_->clearSelection();
    showSelectedRows(accountList_);
    showState();
}

// Shows a warning alert whose confirm button repeats the title and is marked destructive; true
// only when that button was chosen.
bool DataLifecycleCenter::confirm(const char* titleEnglish, const char* titleRussian, const char* messageEnglish,
                                  const char* messageRussian) {
    const AppLanguage language = viewModel_.settings().language;
    DialogPresenter::Alert alert;
    alert.style = DialogPresenter::AlertStyle::warning;
    alert.message = localized(language, titleEnglish, titleRussian).toStdString();
    alert.informativeText = localized(language, messageEnglish, messageRussian).toStdString();
    alert.firstButton = alert.message;
    alert.cancelButton = localized(language, "Cancel", "Отмена").toStdString();
    alert.destructive = true;
    return viewModel_.dialogs().showAlert(alert).firstButtonChosen;
}

void DataLifecycleCenter::openTagSheet() {
    // The field is cleared at each opening, so a tag from the last sheet is not offered again.
    tagField_->clear();
    tagSave_->setEnabled(false);
    tagSheet_->setGeometry(rect());
    tagSheet_->show();
    tagSheet_->raise();
    tagField_->setFocus();
}

// The view model reports a failed action itself; the selection is emptied (not by emptying the
// trash) and everything reloaded either way, so the lists show what is stored.
QCoro::Task<> DataLifecycleCenter::perform(DataLifecycleAction action, bool keepsSelection) {
    // Emptying the trash sends no IDs and leaves the selection; each other action takes the
    // selected IDs at the moment of the call.
    const bool emptiesTrash = action.actionCase() == DataLifecycleAction::Case::emptyTrash;
    const bool addsTag = action.actionCase() == DataLifecycleAction::Case::addTag;
    const std::set<Uuid> ids = emptiesTrash ? std::set<Uuid>{} : selectedAccountIds_;
    const QPointer<DataLifecycleCenter> self(this);
    QCoro::Task<> performed = viewModel_.performLifecycleAction(std::move(action), ids);
    co_await std::move(performed);
    // The window may have closed during the action; then nothing more is done.
    if (!self) co_return;
    if (addsTag) tagSheet_->hide();
    if (!keepsSelection) clearSelection();
    co_await loadData();
}

QCoro::Task<> DataLifecycleCenter::loadData() {
    // Each load gets the next generation number. Example: load 1 is still waiting when load 2
    // starts, so when 1 returns its number differs from 2 and its results are dropped.
    const std::uint64_t generation = ++loadGeneration_;
    // Each load raises the count here and lowers it after its loadLatest, superseded or not, so
    // the loading page stays until the last running load has ended.
    ++loadsRunning_;
    showState();
    const QPointer<DataLifecycleCenter> self(this);
    co_await loadLatest(generation);
    if (!self) co_return;
    --loadsRunning_;
    showState();
}

// Stops quietly as soon as a newer load has started: only that one's results are shown.
QCoro::Task<> DataLifecycleCenter::loadLatest(std::uint64_t generation) {
    const QPointer<DataLifecycleCenter> self(this);
    auto superseded = [&] { return !self || generation != loadGeneration_; };
    try {
        const DataLifecycleStats stats = co_await viewModel_.loadLifecycleStats();
        if (superseded()) co_return;
        stats_ = stats;
        showStats();
        // With no category chosen, only the badges are refreshed.
        if (!selectedCategory_) co_return;
        std::vector<OtpAccount> loaded = co_await viewModel_.loadLifecycleAccounts(*selectedCategory_);
        if (superseded()) co_return;
        accounts_ = std::move(loaded);
        showAccounts();
    } catch (const std::exception& error) {
        // A superseded load's error is dropped; otherwise it goes to the status line in the
        // current language.
        if (superseded()) co_return;
        viewModel_.setStatusMessage(
            QString::fromStdString(AppLocalizer(viewModel_.settings().language).errorDescription(error)));
    }
}

void DataLifecycleCenter::showStats() {
    for (std::size_t i = 0; i < allDataLifecycleCategories.size(); ++i) {
        // Before the first stats arrive every count is 0, which hides every badge.
        const int count = stats_ ? countOf(*stats_, allDataLifecycleCategories[i]) : 0;
        badges_[i]->setText(QString::number(count));
        badges_[i]->setVisible(count != 0);
    }
    nameCategories();
}

// Each category row is a widget over an empty item: the item carries its title and count for
// assistive tools.
void DataLifecycleCenter::nameCategories() {
    for (std::size_t i = 0; i < categoryTitles_.size(); ++i) {
        const QLabel* badge = badges_[i];
        // The count is added only while the badge shows. Example: "Trash, 3", or just "Trash" for
        // 0.
        const QString count = badge->isVisibleTo(sidebar_) ? QStringLiteral(", ") + badge->text() : QString();
        categories_->item(int(i))->setData(Qt::AccessibleTextRole, categoryTitles_[i]->text() + count);
    }
}

void DataLifecycleCenter::showAccounts() {
    // The blocker stops the rebuild from calling takeListSelection, which would empty the IDs.
    // Accounts whose IDs are still selected are marked again below.
    const QSignalBlocker blocker(accountList_);
    accountList_->clear();
    for (const OtpAccount& account : accounts_) {
        auto* item = new QListWidgetItem(accountList_);
        item->setData(Qt::UserRole, QString::fromStdString(account.id.toString()));
        // The row is a widget over an empty item: the item carries its words for assistive tools.
        item->setData(Qt::AccessibleTextRole,
                      QString::fromStdString(UnicodeText::isolatedForDisplay(account.label()) + ", " +
                                             UnicodeText::isolatedForDisplay(account.accountName)));
        QWidget* row = accountRow(account);
        // As wide as the list, whatever the name: a long one is cut rather than scrolled to.
        item->setSizeHint(QSize(row->minimumSizeHint().width(), row->sizeHint().height()));
        accountList_->setItemWidget(item, row);
        if (selectedAccountIds_.contains(account.id)) item->setSelected(true);
    }
    showSelectedRows(accountList_);
}

void DataLifecycleCenter::showState() {
    // Loading takes priority, then the prompt while no category is chosen, then the category page.
    if (isLoading()) {
        detail_->setCurrentWidget(loadingPage_);
    } else if (!selectedCategory_) {
        detail_->setCurrentWidget(prompt_);
    } else {
        detail_->setCurrentWidget(categoryPage_);
    }
    {
        // Blocked so that selecting the row here does not call chooseCategory again.
        const QSignalBlocker blocker(categories_);
        if (selectedCategory_) {
            categories_->setCurrentRow(int(*selectedCategory_));
        } else {
            categories_->clearSelection();
        }
    }
    showSelectedRows(categories_);
    // The empty state shows when the loaded list has no accounts.
    content_->setCurrentWidget(accounts_.empty() ? emptyState_ : static_cast<QWidget*>(accountList_));
    const bool inTrash = selectedCategory_ == DataLifecycleCategory::trash;
    const bool anySelected = !selectedAccountIds_.empty();
    // The category's buttons keep their room while hidden, so the list below does not move when
    // a selection brings them.
    for (QPushButton* button : {restore_, delete_, emptyTrash_}) keepRoomWhenHidden(button, inTrash);
    for (QPushButton* button : {export_, addTag_, moveToTrash_}) keepRoomWhenHidden(button, !inTrash);
    // In the trash, a selection brings Restore and Delete. In other categories it brings Export,
    // Add tag and Move to Trash.
    restore_->setVisible(anySelected && inTrash);
    delete_->setVisible(anySelected && inTrash);
    for (QPushButton* button : {export_, addTag_, moveToTrash_}) button->setVisible(anySelected && !inTrash);
    // Empty Trash shows only in a non-empty trash with nothing selected.
    emptyTrash_->setVisible(!anySelected && inTrash && !accounts_.empty());
    const AppLanguage language = viewModel_.settings().language;
    selectionCount_->setText(localized(language, "Selected accounts", "Выбранные аккаунты") + QStringLiteral(": ") +
                             QString::number(selectedAccountIds_.size()));
    if (selectedCategory_) {
        const CategoryLook look = lookOf(*selectedCategory_);
        accountList_->setAccessibleName(localized(language, look.titleEnglish, look.titleRussian));
        emptyIcon_->setName(QString::fromLatin1(look.emptySymbol));
        emptyTitle_->setText(localized(language, look.emptyTitleEnglish, look.emptyTitleRussian));
        emptyMessage_->setText(localized(language, look.emptyMessageEnglish, look.emptyMessageRussian));
    }
}

void DataLifecycleCenter::showTexts() {
    const AppLanguage language = viewModel_.settings().language;
    sidebarTitle_->setText(localized(language, "Data Lifecycle", "Жизненный цикл данных"));
    categories_->setAccessibleName(sidebarTitle_->text());
    for (std::size_t i = 0; i < allDataLifecycleCategories.size(); ++i) {
        const CategoryLook look = lookOf(allDataLifecycleCategories[i]);
        categoryTitles_[i]->setText(localized(language, look.titleEnglish, look.titleRussian));
    }
    nameCategories();
    // Refitted after the titles change, because the sidebar's width depends on the language.
    fitSidebar();
    prompt_->setText(localized(language, "Manage old accounts, trash, and untagged items.",
                               "Управление старыми аккаунтами, корзиной и записями без тегов."));
    restore_->setText(localized(language, "Restore", "Восстановить"));
    delete_->setText(localized(language, "Delete Permanently", "Удалить безвозвратно"));
    export_->setText(localized(language, "Export Selected", "Экспорт выбранных"));
    addTag_->setText(localized(language, "Add tag", "Добавить тег"));
    moveToTrash_->setText(localized(language, "Move to Trash", "Переместить в корзину"));
    emptyTrash_->setText(localized(language, "Empty Trash", "Очистить корзину"));
    tagSheetTitle_->setText(localized(language, "Add tag", "Добавить тег"));
    tagField_->setPlaceholderText(localized(language, "New tag", "Новый тег"));
    tagField_->setAccessibleName(tagField_->placeholderText());
    tagCancel_->setText(localized(language, "Cancel", "Отмена"));
    tagSave_->setText(localized(language, "Save tags", "Сохранить теги"));
}

}  // namespace quorbit
