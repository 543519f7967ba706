/*
 * Builds the security log window: a header with a clear button, a segmented filter bar, and a
 * stacked body that switches between an empty message and a scroll area of event rows. Events come
 * from the view model asynchronously, on the first show and after a confirmed clear. Each load
 * takes a new generation number, and only the newest load's result replaces events_. showEvents
 * rebuilds every row from events_ and filter_ whenever the events, the filter or the settings
 * change, and showTexts re-applies the localized strings and filter titles. loadsRunning_ counts
 * the loads and clears in flight, for isLoading.
 */
#include "ui/windows/SecurityLog.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "application/ports/DialogPresenter.h"
#include "application/text/AppLocalizer.h"
#include "domain/UnicodeText.h"
#include "ui/ObjectNames.h"
#include "ui/kit/CenteredMessage.h"
#include "ui/kit/ClampedLabel.h"
#include "ui/kit/Divider.h"
#include "ui/kit/LocalizedText.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SegmentedControl.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/TextTone.h"
#include "ui/kit/TintedPanel.h"
#include "ui/kit/Typography.h"
#include "ui/viewmodel/QuorbitViewModel.h"

namespace quorbit {
namespace {

// Pairs a symbol name with the palette tint an event's icon is drawn in.
struct KindSymbol {
    const char* name;
    Palette::Tint tint;
};

// Each listed kind gets its own symbol and tint; the return after the switch is reached only by a
// value matching none of the cases.
KindSymbol symbolOf(SecurityEventKind kind) {
    using enum SecurityEventKind;
    switch (kind) {
    case accountCreated: return {"plus.circle", &Palette::green};
    case accountUpdated: return {"pencil.circle", &Palette::blue};
    case accountMovedToTrash: return {"trash", &Palette::orange};
    case accountRestored: return {"arrow.uturn.backward.circle", &Palette::green};
    case accountDeletedPermanently: return {"xmark.circle", &Palette::red};
    case codeCopied: return {"doc.on.doc", &Palette::blue};
    case importPreviewCreated: return {"eye", &Palette::purple};
    case importCompleted: return {"arrow.down.circle", &Palette::green};
    case backupCreated: return {"arrow.up.doc", &Palette::blue};
    case backupImported: return {"arrow.down.doc", &Palette::green};
    case settingsChanged: return {"gearshape", &Palette::gray};
    case appLocked: return {"lock", &Palette::orange};
    case appUnlocked: return {"lock.open", &Palette::green};
    case securityAuditRun: return {"shield.checkered", &Palette::blue};
    case securityIssueIgnored: return {"eye.slash", &Palette::gray};
    case recoveryKitCreated: return {"briefcase", &Palette::purple};
    case recoveryKitFailed: return {"exclamationmark.triangle", &Palette::red};
    case dataLifecycleReviewOpened: return {"arrow.3.trianglepath", &Palette::blue};
    case trashEmptied: return {"trash.slash", &Palette::orange};
    case bulkActionCompleted: return {"square.on.square", &Palette::blue};
    case selectedAccountsExported: return {"square.and.arrow.up", &Palette::purple};
    }
    return {"circle", &Palette::gray};
}

// The system's short date and time, whatever the interface language.
QString shortDateTime(TimePoint time) {
    // duration_cast truncates to whole seconds because fromSecsSinceEpoch takes seconds, so an
    // event at 1.9 s past a second is shown as that second.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    // The time is converted to local time before formatting, so the text follows the machine's
    // time zone as well as its locale.
    return QLocale::system().toString(QDateTime::fromSecsSinceEpoch(seconds).toLocalTime(), QLocale::ShortFormat);
}

}  // namespace

SecurityLog::SecurityLog(QuorbitViewModel& viewModel, QWidget* parent) : QWidget(parent), viewModel_(viewModel) {
    setObjectName(objectnames::windows::securityLogWindow);
    // A tool window with a title, a close button and minimize and maximize buttons.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(localized(viewModel.settings().language, "Security Log", "Журнал безопасности"));
    setMinimumSize(480, 400);
    resize(520, 480);

    filterControl_ = new SegmentedControl;
    filterControl_->setObjectName(objectnames::windows::securityLogFilter);
    // The control reports a segment index, and chooseFilter maps it to a filter.
    connect(filterControl_, &SegmentedControl::activated, this, &SecurityLog::chooseFilter);
    auto* filterBar = new QHBoxLayout;
    filterBar->setContentsMargins(16, 8, 16, 8);
    filterBar->addWidget(filterControl_);

    // The body holds both views; showEvents picks one by pointer, so the order they are added in
    // does not matter.
    body_ = new QStackedWidget;
    emptyView_ = buildEmptyView();
    eventsView_ = new QScrollArea;
    eventsView_->setAccessibleName(windowTitle());
    eventsView_->setObjectName(objectnames::windows::securityLogEvents);
    eventsView_->setFrameShape(QFrame::NoFrame);
    eventsView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With horizontal scrolling off and the content resizable, rows take the viewport's width and
    // long messages wrap instead of scrolling sideways.
    eventsView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    eventsView_->setWidgetResizable(true);
    body_->addWidget(emptyView_);
    body_->addWidget(eventsView_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(new Divider);
    layout->addLayout(filterBar);
    layout->addWidget(new Divider);
    // Stretch 1 gives the body all the height left below the header and filter bar.
    layout->addWidget(body_, 1);

    // Row titles are localized per row, so a language change needs the rows rebuilt as well as the
    // fixed texts.
    connect(&viewModel_, &QuorbitViewModel::settingsChanged, this, [this] {
        showTexts();
        showEvents();
    });
    // events_ is still empty here, so the window starts on the empty view until the first load
    // ends.
    showTexts();
    showEvents();
}

QWidget* SecurityLog::buildHeader() {
    auto* header = new QWidget;
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(16, 14, 16, 14);
    line->addWidget(
        new SymbolView(QStringLiteral("list.bullet.clipboard"), Typography::pixelSize(TextStyle::title2), 1.0));
    title_ = new PlainLabel(Typography::font(TextStyle::headline));
    line->addWidget(title_);
    line->addStretch();
    clear_ = new QPushButton;
    clear_->setObjectName(objectnames::windows::securityLogClear);
    // The returned task is discarded; the clear and the reload that follows finish on their own.
    connect(clear_, &QPushButton::clicked, this, [this] { (void)clearWithConfirmation(); });
    line->addWidget(clear_);
    return header;
}

QWidget* SecurityLog::buildEmptyView() {
    emptyText_ = new PlainLabel(Typography::font(TextStyle::body));
    TextTone::apply(emptyText_, TextTone::secondary);
    auto* view = new CenteredMessage(
        new SymbolView(QStringLiteral("doc.text.magnifyingglass"), 36, TextTone::secondary), emptyText_);
    view->setObjectName(objectnames::windows::securityLogEmpty);
    return view;
}

void SecurityLog::keyPressEvent(QKeyEvent* event) {
    // Only Escape is handled here; every other key goes on to the base class.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SecurityLog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // std::exchange returns the previous value, so only the first show starts a load; later shows
    // keep the events already read.
    if (std::exchange(started_, true)) return;
    (void)loadEvents();
}

QCoro::Task<> SecurityLog::loadEvents() {
    // The generation is taken before the await. A load started later bumps loadGeneration_, so
    // when this one resumes the numbers differ and its result is dropped. For example, load A
    // takes 1 and a clear's reload takes 2; if A finishes last, it still leaves events_ as load 2
    // set it.
    const std::uint64_t generation = ++loadGeneration_;
    ++loadsRunning_;
    // If the window is destroyed during the await, the QPointer turns null and no member, not even
    // the counter, is touched.
    const QPointer<SecurityLog> self(this);
    std::vector<SecurityEvent> stored = co_await viewModel_.loadSecurityEvents();
    if (!self) co_return;
    // The counter drops before the generation check, so a superseded load still stops counting as
    // running.
    --loadsRunning_;
    if (generation != loadGeneration_) co_return;
    events_ = std::move(stored);
    showEvents();
}

// Clearing cannot report a failure, so the log is read back: a clear that did not reach the
// file leaves its entries on screen.
QCoro::Task<> SecurityLog::clearWithConfirmation() {
    // The language is read once, so every text of the alert is in the same language.
    const AppLanguage language = viewModel_.settings().language;
    DialogPresenter::Alert alert;
    alert.style = DialogPresenter::AlertStyle::warning;
    alert.message = localized(language, "Clear Log", "Очистить журнал").toStdString();
    alert.informativeText = localized(language, "Are you sure you want to clear the security log?",
                                      "Вы уверены, что хотите очистить журнал безопасности?")
                                .toStdString();
    // The confirm button carries the same words as the message, "Clear Log".
    alert.firstButton = alert.message;
    alert.cancelButton = localized(language, "Cancel", "Отмена").toStdString();
    alert.destructive = true;
    // Any answer other than the first button ends here, with the log untouched and no load
    // started.
    if (!viewModel_.dialogs().showAlert(alert).firstButtonChosen) co_return;
    const QPointer<SecurityLog> self(this);
    // The clear counts as running, so isLoading is true while the view model clears the log.
    ++loadsRunning_;
    co_await viewModel_.clearSecurityLog();
    if (!self) co_return;
    --loadsRunning_;
    co_await loadEvents();
}

void SecurityLog::chooseFilter(int index) {
    // An index outside the filter list, such as -1, is ignored and the current filter stays.
    if (index < 0 || index >= int(allSecurityEventFilters.size())) return;
    filter_ = allSecurityEventFilters[std::size_t(index)];
    showEvents();
}

void SecurityLog::showEvents() {
    // The button follows all events, not the filtered ones: with a filter that hides every event,
    // the empty view shows while Clear stays enabled.
    clear_->setEnabled(!events_.empty());
    // A fresh content widget is built on every call instead of updating the old rows.
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(16, 12, 16, 12);
    rows->setSpacing(4);
    int shown = 0;
    for (const SecurityEvent& event : events_) {
        if (!matches(filter_, event)) continue;
        rows->addWidget(eventRow(event));
        ++shown;
    }
    // The trailing stretch keeps a few rows packed at the top instead of spread over the height.
    rows->addStretch();
    // takeWidget hands back the old content, which is then deleted from the event loop rather than
    // at once.
    if (QWidget* previous = eventsView_->takeWidget()) previous->deleteLater();
    eventsView_->setWidget(content);
    // The empty view shows whenever no event passes the filter, even when events_ is not empty.
    body_->setCurrentWidget(shown == 0 ? emptyView_ : static_cast<QWidget*>(eventsView_));
}

QWidget* SecurityLog::eventRow(const SecurityEvent& event) {
    // A row's faint rounded background: the secondary colour at 3 %.
    auto* row = new TintedPanel(&Palette::secondaryText, 0.03, 6);
    row->setObjectName(objectnames::windows::securityLogRow);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->setAlignment(Qt::AlignTop);

    const KindSymbol symbol = symbolOf(event.kind);
    // The icon's side is the caption font's pixel size plus 2.
    const int side = Typography::pixelSize(TextStyle::caption) + 2;
    auto* icon = new SymbolView(QString::fromLatin1(symbol.name), side, symbol.tint);
    auto* iconColumn = new QVBoxLayout;  // 20 wide, the symbol centred at its top
    // The margins centre the icon in a 20-pixel column, the left getting the rounded-down half: a
    // side of 13 gives 3 on the left and 4 on the right, and a side of 14 gives 3 and 3.
    iconColumn->setContentsMargins((20 - side) / 2, 0, 20 - side - (20 - side) / 2, 0);
    iconColumn->addWidget(icon);
    iconColumn->addStretch();
    layout->addLayout(iconColumn);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The localizer is made from the language in force when the row is built, so rows must be
    // rebuilt when it changes.
    const AppLocalizer localizer(viewModel_.settings().language);
    texts->addWidget(new PlainLabel(Typography::font(TextStyle::subheadline, QFont::Medium),
                                    QString::fromStdString(localizer.securityEventDescription(event.kind))));
    QLabel* message = new PlainLabel(Typography::font(TextStyle::caption), QString::fromStdString(event.message));
    // Wrapping lets a long message add height to the row, since the width is fixed to the
    // viewport.
    message->setWordWrap(true);
    TextTone::apply(message, TextTone::secondary);
    texts->addWidget(message);
    // The account line is added only for events that carry a label.
    if (event.accountLabel) {
        // At most two lines, then an ellipsis: a long label must leave room for the time.
        auto* account = new ClampedLabel(2);
        account->setObjectName(objectnames::windows::securityLogRowAccount);
        account->setFont(Typography::font(TextStyle::caption2));
        account->setText(QString::fromStdString(UnicodeText::isolatedForDisplay(*event.accountLabel)));
        TextTone::apply(account, TextTone::tertiary);
        texts->addWidget(account);
    }
    layout->addLayout(texts, 1);

    QLabel* date = new PlainLabel(Typography::font(TextStyle::caption2), shortDateTime(event.createdAt));
    date->setObjectName(objectnames::windows::securityLogRowDate);
    TextTone::apply(date, TextTone::tertiary);
    // Stretch 0 keeps the date at its natural width, while the texts, at stretch 1, take the rest.
    layout->addWidget(date, 0, Qt::AlignTop);
    return row;
}

void SecurityLog::showTexts() {
    const AppLanguage language = viewModel_.settings().language;
    title_->setText(localized(language, "Security Log", "Журнал безопасности"));
    clear_->setText(localized(language, "Clear Log", "Очистить журнал"));
    emptyText_->setText(localized(language, "No events yet", "Пока нет событий"));
    QStringList titles;
    // Titles follow the order of allSecurityEventFilters, so a segment index is an index into that
    // array, as chooseFilter expects.
    for (SecurityEventFilter filter : allSecurityEventFilters)
        titles << QString::fromStdString(title(filter, language));
    filterControl_->setSegments(titles);
    // Resetting the segments loses the selection, so the current filter_ is found again and
    // reselected; this keeps the chosen filter across a language change.
    const auto chosen = std::find(allSecurityEventFilters.begin(), allSecurityEventFilters.end(), filter_);
    filterControl_->setCurrentIndex(int(chosen - allSecurityEventFilters.begin()));
}

}  // namespace quorbit
