/*
 * Lets the user pick which accounts of one migration batch to import and imports them through the
 * view model. Each account gets a row whose tick toggles its index in selectedIndices_. showState
 * derives the Import button's enabled state and the busy indicator from that set and from
 * isImporting_. One completion callback sits in a shared slot, and complete runs it at most once,
 * whether the window is cancelled, closed by its title bar or finished after a successful import.
 * finishLater defers the close and the completion to the event loop. Texts follow the view model's
 * settingsChanged.
 */
#include "ui/windows/MigrationImportWindow.h"

#include <utility>

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "application/text/AppLocalizer.h"
#include "ui/ObjectNames.h"
#include "ui/kit/Divider.h"
#include "ui/kit/GlassPanel.h"
#include "ui/kit/LocalizedText.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ProminentButton.h"
#include "ui/kit/StyledLabel.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/TextTone.h"
#include "ui/kit/TintedPanel.h"
#include "ui/kit/Typography.h"
#include "ui/viewmodel/QuorbitViewModel.h"
#include "ui/windows/AccountImportRow.h"

namespace quorbit {
namespace {

constexpr int horizontalPadding = 24;
constexpr int verticalPadding = 20;
constexpr int windowInset = 24;  // the panel is 48 narrower and lower than the window
constexpr QSize idealPanelSize(720, 600);
// The panel's minimum height and width come from this, less both insets: 452×352.
constexpr QSize smallestWindow(500, 400);

// Centred in the window, the panel asks for its ideal size and takes what the window has up to
// that; it never gets smaller than its content or than the window's own minimum allows.
class ImportPanel final : public GlassPanel {
public:
    // The panel is capped at its ideal size, and the expanding policy lets it grow up to that cap.
    ImportPanel() : GlassPanel(GlassPanel::cardRadius) {
        setMaximumSize(idealPanelSize);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // Its wrapping texts would make the height follow the width; the panel's does not.
    bool hasHeightForWidth() const override { return false; }
    // At the window's starting size of 760×640, the 24-point insets leave 712×592. That is under
    // the 720×600 cap, so the panel fills the space.
    QSize sizeHint() const override { return idealPanelSize; }

    QSize minimumSizeHint() const override {
        // Whichever is larger wins, per dimension: the content's own minimum or 452×352.
        return GlassPanel::minimumSizeHint().expandedTo(smallestWindow - QSize(2 * windowInset, 2 * windowInset));
    }
};

}  // namespace

// The callback sits in a shared slot, so the cancel button, closeEvent and a running import all
// reach the same callback. Once one of them takes it, the others find it empty.
MigrationImportWindow::MigrationImportWindow(QuorbitViewModel& viewModel, std::vector<GoogleAuthAccount> accounts,
                                             bool isFinalBatch, std::function<void()> onComplete, QWidget* parent)
    : QWidget(parent), viewModel_(viewModel), accounts_(std::move(accounts)),
      completion_(std::make_shared<std::function<void()>>(std::move(onComplete))) {
    setObjectName(objectnames::windows::importWindow);
    // A tool window with only a title and a close button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // No minimum of its own: the layout's, from the panel's content, keeps the window from
    // shrinking below it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(windowInset, windowInset, windowInset, windowInset);
    // Centring keeps the panel in the middle once the window grows past the panel's maximum size.
    layout->addWidget(buildPanel(isFinalBatch), 0, Qt::AlignCenter);
    resize(760, 640);

    connect(&viewModel_, &QuorbitViewModel::settingsChanged, this, &MigrationImportWindow::showTexts);
    showTexts();
    // The error label and its divider start hidden.
    showError(std::nullopt);
    // No rows are selected at first, so Import starts disabled and the busy indicator hidden.
    showState();
}

QWidget* MigrationImportWindow::buildPanel(bool isFinalBatch) {
    auto* panel = new ImportPanel;
    panel->setObjectName(objectnames::windows::importPanel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    title_ = new PlainLabel(Typography::font(TextStyle::title2, QFont::DemiBold));
    subtitle_ = new PlainLabel(Typography::font(TextStyle::callout));
    TextTone::apply(subtitle_, TextTone::secondary);
    auto* header = new QVBoxLayout;
    header->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, 12);
    header->setSpacing(6);
    header->addWidget(title_);
    header->addWidget(subtitle_);
    layout->addLayout(header);
    layout->addWidget(new Divider);
    // A stretch factor of 1 gives the account list all the extra height.
    layout->addWidget(buildList(), 1);

    // The notice appears only when more batches follow. Otherwise batchText_ stays null, which
    // showTexts checks.
    if (!isFinalBatch) {
        auto* noticeBox = new QVBoxLayout;
        noticeBox->setContentsMargins(horizontalPadding, 12, horizontalPadding, 12);
        noticeBox->addWidget(buildBatchNotice());
        layout->addLayout(noticeBox);
        layout->addWidget(new Divider);
    }

    // The error label and the divider below it are shown and hidden together by showError.
    error_ = new StyledLabel(TextStyle::caption, StyledLabel::Tone::red);
    error_->setObjectName(objectnames::windows::importError);
    error_->setWordWrap(true);
    error_->setContentsMargins(horizontalPadding, 0, horizontalPadding, 12);
    errorDivider_ = new Divider;
    layout->addWidget(error_);
    layout->addWidget(errorDivider_);
    layout->addLayout(buildActions());
    return panel;
}

QWidget* MigrationImportWindow::buildList() {
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(horizontalPadding, 8, horizontalPadding, 8);
    rows->setSpacing(8);
    // rows_ is filled in the order of accounts_, so the index captured for a row is also its
    // position in rows_. toggleSelection relies on this.
    for (std::size_t i = 0; i < accounts_.size(); ++i) {
        auto* row = new AccountImportRow(accounts_[i], viewModel_.settings().language);
        connect(row, &AccountImportRow::toggled, this, [this, i] { toggleSelection(int(i)); });
        rows_.push_back(row);
        rows->addWidget(row);
    }
    rows->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);  // its tick boxes take the focus, and it follows them
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content takes the viewport's width. With the horizontal scroll bar off, long rows wrap
    // instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    // A transparent viewport lets the glass panel show behind the list.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
    return scroll;
}

QWidget* MigrationImportWindow::buildBatchNotice() {
    auto* notice = new TintedPanel(&Palette::blue, 0.10, 8);
    notice->setObjectName(objectnames::windows::importBatchNotice);
    auto* layout = new QHBoxLayout(notice);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    // The icon's side equals the caption font's pixel size, so the icon matches the height of the
    // notice text.
    const int side = Typography::pixelSize(TextStyle::caption);
    auto* icon = new SymbolView(QStringLiteral("info.circle"), side, &Palette::blue);
    batchText_ = new PlainLabel(Typography::font(TextStyle::caption));
    batchText_->setWordWrap(true);
    TextTone::apply(batchText_, TextTone::secondary);
    layout->addWidget(icon);
    layout->addWidget(batchText_, 1);
    return notice;
}

QLayout* MigrationImportWindow::buildActions() {
    cancel_ = new QPushButton;
    cancel_->setObjectName(objectnames::windows::importCancel);
    // Cancel closes the window on the next turn of the event loop and then completes. closeEvent
    // completes too, but the slot is already empty by the time the second call comes.
    connect(cancel_, &QPushButton::clicked, this, [this] { finishLater(this, completion_); });
    progress_ = new QProgressBar;
    progress_->setObjectName(objectnames::windows::importProgress);
    // A range of 0..0 turns the bar into an indeterminate busy indicator.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedSize(64, 8);
    import_ = new ProminentButton;
    import_->setObjectName(objectnames::windows::importConfirm);
    // The returned task is ignored. Progress and the end of the import show only through
    // isImporting_ and showState.
    connect(import_, &QPushButton::clicked, this, [this] { (void)importSelected(); });

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(horizontalPadding, 12, horizontalPadding, verticalPadding);
    actions->setSpacing(12);
    actions->addWidget(cancel_);
    actions->addStretch();
    actions->addWidget(progress_);
    actions->addWidget(import_);
    return actions;
}

void MigrationImportWindow::toggleSelection(int index) {
    // erase returns how many items it removed, so zero means the index was not selected and is
    // inserted. From {1, 3}, toggling 3 gives {1}, and then toggling 2 gives {1, 2}.
    if (!selectedIndices_.erase(index)) selectedIndices_.insert(index);
    rows_[std::size_t(index)]->setSelected(selectedIndices_.contains(index));
    showState();
}

// The import goes on in the view model when the window is cancelled meanwhile; its success is
// still announced, and the window (if it still exists) is closed.
QCoro::Task<> MigrationImportWindow::importSelected() {
    // This guard also stops a second import from starting while one is still awaited.
    if (selectedIndices_.empty() || isImporting_) co_return;
    setImporting(true);
    showError(std::nullopt);
    // The window or the view model may be destroyed while the import is awaited. After resuming,
    // only these guarded pointers are used.
    const QPointer<MigrationImportWindow> window(this);
    const QPointer<QuorbitViewModel> viewModel(&viewModel_);
    // A local copy of the slot lets finishLater still run the callback after the window is gone.
    const Completion completion = completion_;
    std::optional<QString> failure;
    bool imported = false;
    try {
        QCoro::Task<bool> import = viewModel_.importGoogleAuthAccounts(accounts_, selectedIndices_);
        imported = co_await std::move(import);
    } catch (const std::exception& error) {
        if (viewModel) {
            failure = QString::fromStdString(AppLocalizer(viewModel->settings().language).errorDescription(error));
        }
    }
    // The status message and the deferred finish need only the view model, so they happen even if
    // the window was closed in the meantime.
    if (imported && viewModel) {
        viewModel->setStatusMessage(localized(viewModel->settings().language, "Google Authenticator accounts imported",
                                              "Аккаунты импортированы"));
        finishLater(window, completion);
    }
    if (!window) co_return;
    if (failure) window->showError(failure);
    // This runs after a success too. The close is only queued, so the window still exists here.
    window->setImporting(false);
}

void MigrationImportWindow::setImporting(bool importing) {
    isImporting_ = importing;
    showState();
}

// nullopt hides the label. A value, even an empty one, shows it.
void MigrationImportWindow::showError(const std::optional<QString>& message) {
    error_->setText(message.value_or(QString()));
    error_->setVisible(message.has_value());
    errorDivider_->setVisible(message.has_value());
}

void MigrationImportWindow::showState() {
    import_->setEnabled(!selectedIndices_.empty() && !isImporting_);
    progress_->setVisible(isImporting_);
}

void MigrationImportWindow::showTexts() {
    const AppLanguage language = viewModel_.settings().language;
    title_->setText(localized(language, "Import from Google Authenticator", "Импорт из Google Authenticator"));
    subtitle_->setText(localized(language, "Select accounts to import", "Выберите аккаунты для импорта"));
    // batchText_ is null for the final batch, which has no notice.
    if (batchText_ != nullptr) {
        batchText_->setText(localized(language, "This is not the last QR code. You can scan the next one after import.",
                                      "Это не последний QR-код."));
    }
    cancel_->setText(localized(language, "Cancel", "Отмена"));
    import_->setText(localized(language, "Import", "Импорт"));
    for (AccountImportRow* row : rows_) row->setLanguage(language);
}

// Keys the rows and buttons leave unused reach the window: Escape cancels, Return imports.
void MigrationImportWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // Escape takes the same path as the Cancel button, including the deferred completion.
    case Qt::Key_Escape: cancel_->click(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return does nothing while Import is disabled: with no selection, or during an import.
        if (import_->isEnabled()) import_->click();
        return;
    default: QWidget::keyPressEvent(event);
    }
}

void MigrationImportWindow::closeEvent(QCloseEvent* event) {
    // Closing from the title bar completes as well, so the owner hears back however the window
    // ends.
    complete(completion_);
    QWidget::closeEvent(event);
}

void MigrationImportWindow::finishLater(QWidget* window, Completion completion) {
    // A zero timeout runs after the current event has been handled. The guarded pointer skips the
    // close if the window was already deleted.
    QTimer::singleShot(0, [window = QPointer<QWidget>(window), completion = std::move(completion)] {
        if (window) window->close();
        complete(completion);
    });
}

void MigrationImportWindow::complete(const Completion& completion) {
    // exchange takes the callback out and leaves the slot empty. When the timer's close triggers
    // closeEvent, that call runs the callback, and the timer's own call that follows finds nothing
    // to run.
    if (std::function<void()> onComplete = std::exchange(*completion, nullptr)) onComplete();
}

}  // namespace quorbit
