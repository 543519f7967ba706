/*
 * Runs the security audit through the view model and shows the result in a stacked body. The pages
 * are a loading view, a "could not run" view, a "no issues" view, and a scrolled list of findings
 * grouped by severity. The state lives in isLoading_, didNotRun_ and issues_. Every change goes
 * through showState, which picks the page from that state, refreshes the texts and rebuilds the
 * list. runAudit numbers each run so that only the latest one applies its result. ignoreIssue
 * drops a finding once the view model has recorded it. Changes to settings or accounts rebuild the
 * list, so labels and affected account names stay current.
 */
#include "ui/windows/SecurityCenter.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "application/text/AppLocalizer.h"
#include "domain/UnicodeText.h"
#include "ui/ObjectNames.h"
#include "ui/kit/CenteredMessage.h"
#include "ui/kit/Divider.h"
#include "ui/kit/LocalizedText.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/TextTone.h"
#include "ui/kit/TintedPanel.h"
#include "ui/kit/Typography.h"
#include "ui/viewmodel/QuorbitViewModel.h"

namespace quorbit {
namespace {

// QLabel draws its text in the WindowText role. Only that role is changed, on a copy of the
// label's own palette.
void setTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// A finding's card: the severity colour at 5 % behind it and a 4-point bar at its leading edge.
class IssueCard final : public QWidget {
public:
    explicit IssueCard(QColor color) : color_(std::move(color)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        TintedPanel::paint(painter, rect(), Palette::withAlpha(color_, 0.05), 8);
        // The bar starts 8 points in from the left and top and spans the height less 16. On a
        // 60-point card it runs from 8 to 52. It ends at x 12, inside the card's 20-point left
        // margin.
        TintedPanel::paint(painter, QRectF(8, 8, 4, height() - 16), color_, 2);
    }

private:
    QColor color_;
};

// The coloured dot before a section title.
class SeverityDot final : public QWidget {
public:
    // A fixed 8×8 square makes the ellipse a circle.
    explicit SeverityDot(QColor color) : color_(std::move(color)) { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(rect());
    }

private:
    QColor color_;
};

}  // namespace

SecurityCenter::SecurityCenter(QuorbitViewModel& viewModel, QWidget* parent) : QWidget(parent), viewModel_(viewModel) {
    setObjectName(objectnames::windows::securityCenterWindow);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(localized(viewModel.settings().language, "Security Center", "Центр безопасности"));
    setMinimumSize(480, 400);
    resize(520, 480);

    // Pages are switched with setCurrentWidget, so the order they are added in does not matter.
    body_ = new QStackedWidget;
    loadingView_ = buildLoadingView();
    noIssuesView_ = buildNoIssuesView();
    notRunView_ = buildNotRunView();
    issuesView_ = new QScrollArea;
    issuesView_->setAccessibleName(windowTitle());
    issuesView_->setObjectName(objectnames::windows::securityIssues);
    issuesView_->setFrameShape(QFrame::NoFrame);
    issuesView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    issuesView_->setWidgetResizable(true);
    // The cast gives the initializer list a single element type.
    for (QWidget* page : {loadingView_, noIssuesView_, notRunView_, static_cast<QWidget*>(issuesView_)}) {
        body_->addWidget(page);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(new Divider);
    layout->addWidget(body_, 1);

    // The list holds localized section titles and Ignore buttons, so a settings change rebuilds it
    // along with the texts.
    connect(&viewModel_, &QuorbitViewModel::settingsChanged, this, [this] {
        showTexts();
        rebuildList();
    });
    // Renamed or removed accounts change the "Affected accounts" lines.
    connect(&viewModel_, &QuorbitViewModel::accountsChanged, this, &SecurityCenter::rebuildList);
    showTexts();
    // isLoading_ starts true, so the loading page shows until the first audit ends.
    showState();
}

QWidget* SecurityCenter::buildHeader() {
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    auto* line = new QHBoxLayout;
    line->addWidget(new SymbolView(QStringLiteral("shield.checkered"), Typography::pixelSize(TextStyle::title2), 1.0));
    title_ = new PlainLabel(Typography::font(TextStyle::headline));
    line->addWidget(title_);
    line->addStretch();
    checkAgain_ = new QPushButton;
    checkAgain_->setObjectName(objectnames::windows::securityCheckAgain);
    connect(checkAgain_, &QPushButton::clicked, this, [this] { (void)runAudit(); });
    line->addWidget(checkAgain_);
    column->addLayout(line);
    summary_ = new PlainLabel(Typography::font(TextStyle::subheadline));
    summary_->setObjectName(objectnames::windows::securitySummary);
    summary_->setAlignment(Qt::AlignHCenter);
    TextTone::apply(summary_, TextTone::secondary);
    column->addWidget(summary_);
    return header;
}

QWidget* SecurityCenter::buildLoadingView() {
    auto* progress = new QProgressBar;
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(120, 8);
    loadingText_ = new PlainLabel(Typography::font(TextStyle::body));
    TextTone::apply(loadingText_, TextTone::secondary);
    auto* view = new CenteredMessage(progress, loadingText_);
    view->setObjectName(objectnames::windows::securityLoading);
    return view;
}

QWidget* SecurityCenter::buildNoIssuesView() {
    auto* icon = new SymbolView(QStringLiteral("checkmark.shield.fill"), 48, &Palette::green);
    icon->setObjectName(objectnames::windows::securityNoIssuesSymbol);
    noIssuesText_ = new PlainLabel(Typography::font(TextStyle::title3, QFont::Medium));
    auto* view = new CenteredMessage(icon, noIssuesText_);
    view->setObjectName(objectnames::windows::securityNoIssues);
    return view;
}

QWidget* SecurityCenter::buildNotRunView() {
    auto* icon = new SymbolView(QStringLiteral("exclamationmark.triangle"), 48, &Palette::orange);
    notRunText_ = new PlainLabel(Typography::font(TextStyle::title3, QFont::Medium));
    notRunText_->setAlignment(Qt::AlignHCenter);
    notRunText_->setWordWrap(true);
    auto* view = new CenteredMessage(icon, notRunText_);
    view->setObjectName(objectnames::windows::securityNotRun);
    return view;
}

void SecurityCenter::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SecurityCenter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // exchange returns the old flag. Only the first show finds it false and starts the audit.
    if (std::exchange(started_, true)) return;
    (void)runAudit();
}

QCoro::Task<> SecurityCenter::runAudit() {
    // Each run takes a new number. If run A gets 1 and Check Again starts B with 2, A finds 2 ≠ 1
    // when it finishes and applies nothing, so the loading state stays until B ends.
    const std::uint64_t generation = ++auditGeneration_;
    isLoading_ = true;
    showState();
    const QPointer<SecurityCenter> self(this);
    QCoro::Task<std::optional<std::vector<SecurityAuditIssue>>> audit = viewModel_.runSecurityAudit();
    std::optional<std::vector<SecurityAuditIssue>> found = co_await std::move(audit);
    if (!self || generation != auditGeneration_) co_return;
    // No result at all means the audit did not run, and the issues are cleared. An empty list
    // leads to the "no issues" page instead.
    didNotRun_ = !found;
    issues_ = std::move(found).value_or(std::vector<SecurityAuditIssue>{});
    isLoading_ = false;
    showState();
}

QCoro::Task<> SecurityCenter::ignoreIssue(SecurityAuditIssue issue) {
    const QPointer<SecurityCenter> self(this);
    QCoro::Task<> ignore = viewModel_.ignoreSecurityIssue(issue);
    co_await std::move(ignore);
    if (!self) co_return;
    // Every shown finding with the ignored finding's id is removed, and showState picks the "no
    // issues" page once the list is empty.
    std::erase_if(issues_, [&issue](const SecurityAuditIssue& shown) { return shown.id == issue.id; });
    showState();
}

QString SecurityCenter::affectedAccountNames(const std::vector<Uuid>& accountIds) const {
    QStringList names;
    const std::vector<OtpAccount>& accounts = viewModel_.accounts();
    for (const Uuid& id : accountIds) {
        // The search is linear. Ids with no matching account are skipped, so there can be fewer
        // names than ids, and the result is empty when none match.
        const auto found = std::find_if(accounts.begin(), accounts.end(),
                                        [&id](const OtpAccount& account) { return account.id == id; });
        if (found == accounts.end()) continue;
        names << QString::fromStdString(UnicodeText::isolatedForDisplay(found->label()));
    }
    return names.join(QStringLiteral(", "));
}

void SecurityCenter::showState() {
    // The checks go in priority order: loading first, then not run, then empty, and only then the
    // list.
    if (isLoading_) {
        body_->setCurrentWidget(loadingView_);
    } else if (didNotRun_) {
        body_->setCurrentWidget(notRunView_);
    } else if (issues_.empty()) {
        body_->setCurrentWidget(noIssuesView_);
    } else {
        body_->setCurrentWidget(issuesView_);
    }
    showTexts();
    rebuildList();
}

void SecurityCenter::showTexts() {
    const AppLanguage language = viewModel_.settings().language;
    title_->setText(localized(language, "Security Center", "Центр безопасности"));
    checkAgain_->setText(localized(language, "Check Again", "Проверить снова"));
    loadingText_->setText(localized(language, "Checking...", "Проверка..."));
    noIssuesText_->setText(localized(language, "No issues found", "Проблем не найдено"));
    notRunText_->setText(
        localized(language, "The check could not run: Quorbit stayed locked or its accounts could not be read.",
                  "Проверка не выполнена: Quorbit остался заблокирован или аккаунты не удалось прочитать."));
    // Counts the findings of one severity for the summary.
    auto count = [this](SecurityAuditSeverity severity) {
        return std::count_if(issues_.begin(), issues_.end(),
                             [severity](const SecurityAuditIssue& issue) { return issue.severity == severity; });
    };
    // The summary is hidden when there are no findings. Its text is still updated.
    summary_->setVisible(!issues_.empty());
    summary_->setText(QString::fromStdString(AppLocalizer(language).securityAuditSummary(
        count(SecurityAuditSeverity::critical), count(SecurityAuditSeverity::warning),
        count(SecurityAuditSeverity::info))));
}

// Findings change only by a run or an ignore, and names or texts by the view model: the list
// is small, so it is built again, keeping the scroll position.
void SecurityCenter::rebuildList() {
    // The scroll position is read before the content is replaced and restored afterwards.
    const int scrolled = issuesView_->verticalScrollBar()->value();
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 4, 16, 16);
    layout->setSpacing(0);
    const AppLanguage language = viewModel_.settings().language;
    const Palette colors(palette());
    struct Section {
        SecurityAuditSeverity severity;
        QString title;
        QColor color;
    };
    // The sections follow this fixed order whatever the order of issues_. Within a section,
    // findings keep their order from issues_.
    const std::array<Section, 3> sections{{
        {SecurityAuditSeverity::critical, localized(language, "Critical", "Критичные"), colors.red()},
        {SecurityAuditSeverity::warning, localized(language, "Warnings", "Предупреждения"), colors.orange()},
        {SecurityAuditSeverity::info, localized(language, "Recommendations", "Рекомендации"), colors.blue()},
    }};
    for (const Section& section : sections) {
        bool headed = false;
        for (const SecurityAuditIssue& issue : issues_) {
            if (issue.severity != section.severity) continue;
            // exchange adds the header just before the first finding of a section, so a section
            // with no findings gets no header.
            if (!std::exchange(headed, true)) layout->addWidget(sectionHeader(section.title, section.color));
            layout->addWidget(issueCard(issue, section.color));
        }
    }
    layout->addStretch();
    // A card's own Ignore button may be the caller.
    if (QWidget* previous = issuesView_->takeWidget()) previous->deleteLater();
    issuesView_->setWidget(content);
    issuesView_->verticalScrollBar()->setValue(scrolled);
}

QWidget* SecurityCenter::sectionHeader(const QString& title, const QColor& color) {
    auto* header = new QWidget;
    header->setObjectName(objectnames::windows::securitySection);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 12, 0, 4);
    layout->addWidget(new SeverityDot(color));
    QLabel* text = new PlainLabel(Typography::font(TextStyle::subheadline, QFont::DemiBold), title);
    TextTone::apply(text, TextTone::secondary);
    layout->addWidget(text);
    layout->addStretch();
    return header;
}

QWidget* SecurityCenter::issueCard(const SecurityAuditIssue& issue, const QColor& color) {
    auto* card = new IssueCard(color);
    card->setObjectName(objectnames::windows::securityIssueCard);
    auto* row = new QHBoxLayout(card);
    // The 20-point left margin keeps the texts clear of the severity bar, which ends at x 12.
    row->setContentsMargins(20, 8, 8, 8);
    row->setAlignment(Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(
        new PlainLabel(Typography::font(TextStyle::subheadline, QFont::Medium), QString::fromStdString(issue.title)));
    QLabel* message = new PlainLabel(Typography::font(TextStyle::caption), QString::fromStdString(issue.message));
    message->setWordWrap(true);
    TextTone::apply(message, TextTone::secondary);
    texts->addWidget(message);
    // The recommended action, when present, is shown in the palette's blue.
    if (issue.recommendedAction) {
        QLabel* action =
            new PlainLabel(Typography::font(TextStyle::caption), QString::fromStdString(*issue.recommendedAction));
        action->setWordWrap(true);
        setTextColor(action, Palette(palette()).blue());
        texts->addWidget(action);
    }
    // The affected line appears only when at least one id still matches an account.
    const QString names = affectedAccountNames(issue.accountIds);
    if (!names.isEmpty()) {
        const AppLanguage language = viewModel_.settings().language;
        QLabel* affected = new PlainLabel(Typography::font(TextStyle::caption2),
                                          localized(language, "Affected accounts", "Затронутые аккаунты") +
                                              QStringLiteral(": ") + names);
        affected->setObjectName(objectnames::windows::securityAffectedAccounts);
        affected->setWordWrap(true);
        TextTone::apply(affected, TextTone::tertiary);
        texts->addWidget(affected);
    }
    row->addLayout(texts, 1);

    auto* ignore = new QPushButton(localized(viewModel_.settings().language, "Ignore", "Игнорировать"));
    ignore->setObjectName(objectnames::windows::securityIgnore);
    ignore->setFlat(true);
    ignore->setFont(Typography::font(TextStyle::caption));
    ignore->setCursor(Qt::PointingHandCursor);
    TextTone::apply(ignore, TextTone::secondary);
    // The finding is captured by value, so the handler keeps its own copy even while the list is
    // being rebuilt.
    connect(ignore, &QPushButton::clicked, this, [this, issue] { (void)ignoreIssue(issue); });
    row->addWidget(ignore, 0, Qt::AlignTop);

    // The wrapper's 2-point top and bottom margins space the cards apart, since the list layout
    // has no spacing.
    auto* spaced = new QWidget;
    auto* spacing = new QVBoxLayout(spaced);
    spacing->setContentsMargins(0, 2, 0, 2);
    spacing->addWidget(card);
    return spaced;
}

}  // namespace quorbit
