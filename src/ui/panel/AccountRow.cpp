/*
 * Paints one account as a clickable row: an indicator at the left (a countdown ring for TOTP, a
 * counter badge for HOTP), a text column of title, account line, tag chips and HOTP hint, and the
 * code at the right. Painting is split into a cached still_ pixmap, holding the panel, the
 * indicator's track, the texts and the hover or focus highlight, and what moves each tick, the
 * ring's progress and the code, drawn over it. refresh() stores the account and its state and
 * decides how much to repaint; the still is dropped when the account, language, size, palette or
 * fonts change. Clicks, Return and the menu emit actionRequested with the account's id.
 */
#include "ui/panel/AccountRow.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "application/CodeVisibility.h"
#include "application/text/AppLocalizer.h"
#include "domain/UnicodeText.h"
#include "ui/kit/ContinuousRoundedRect.h"
#include "ui/kit/CountdownRing.h"
#include "ui/kit/FittedText.h"
#include "ui/kit/GlassPanel.h"
#include "ui/kit/HotpCounterBadge.h"
#include "ui/kit/IconFactory.h"
#include "ui/kit/LocalizedText.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainToolTip.h"
#include "ui/kit/Typography.h"
#include "ui/panel/AccountRowMenuItem.h"

namespace quorbit {
namespace {

// The text column gets what is left of the width after the indicator, three stackSpacing gaps,
// spacerMinimum and the code.
constexpr qreal sideInset = 12;
constexpr qreal verticalInset = 10;
constexpr qreal stackSpacing = 12;
constexpr qreal spacerMinimum = 8;
constexpr qreal lineSpacing = 2;
constexpr qreal titleSpacing = 5;
constexpr qreal chipSpacing = 4;
constexpr qreal chipPaddingX = 6;
constexpr qreal chipPaddingY = 2;
constexpr qreal narrowestChip = 24;
// At most three tags are drawn as chips; any further tags are not shown in the row.
constexpr int shownTags = 3;
// The code may shrink to 80 % of its font size before it is elided.
constexpr qreal codeMinimumScale = 0.8;

// Every user string passes through this before it is measured or drawn.
QString shown(const std::string& text) { return QString::fromStdString(UnicodeText::isolatedForDisplay(text)); }

QString title(const OtpAccount& account) { return shown(account.label()); }

// The second line is shown only when both the issuer and the account name are set.
bool hasAccountLine(const OtpAccount& account) { return !account.issuer.empty() && !account.accountName.empty(); }

qreal indicatorWidth(const OtpAccount& account) {
    // The badge is as wide as the HOTP counter needs; the height is the ring's side for both (see
    // indicatorFrame).
    return account.type == OtpType::hotp ? HotpCounterBadge::width : CountdownRing::side;
}

// Whether any of the widget is inside its window, clipped by every parent on the way (a row
// scrolled out of the list is not). Cheaper than visibleRegion(), which also walks the siblings.
bool onScreen(const QWidget& widget) {
    QRect area = widget.rect();
    for (const QWidget* child = &widget; !child->isWindow() && child->parentWidget(); child = child->parentWidget()) {
        // Each step moves the rectangle into the parent's coordinates and clips it there: a 40 px
        // row at y = −60 in a 300 px viewport covers −60 to −20, clips to empty and gives false.
        area = area.translated(child->pos()) & child->parentWidget()->rect();
        if (area.isEmpty()) return false;
    }
    return true;
}

}  // namespace

// The fonts and colours the row paints with, kept until the palette or the fonts change.
struct AccountRow::Look {
    // Built on first use by look() and reset by changeEvent, so fonts and metrics are read once
    // per palette or font change rather than on every paint.
    explicit Look(const QPalette& palette) : colors(palette) {}
    Palette colors;
    QFont title = Typography::font(TextStyle::callout, QFont::DemiBold);
    QFont caption = Typography::font(TextStyle::caption);
    QFont chip = Typography::font(TextStyle::caption2, QFont::Medium);
    QFont hint = Typography::font(TextStyle::caption2);
    QFont code = Typography::monospaced(TextStyle::title3, QFont::DemiBold);
    LineHeights lines;
};

// The same fonts as Look, measured without a row, so AccountList can size every place before any
// row exists. A chip's line adds its vertical padding: a 15 px caption2 line gives a 19 px chip.
AccountRow::LineHeights::LineHeights()
    : title(QFontMetricsF(Typography::font(TextStyle::callout, QFont::DemiBold)).height()),
      caption(QFontMetricsF(Typography::font(TextStyle::caption)).height()),
      chip(QFontMetricsF(Typography::font(TextStyle::caption2, QFont::Medium)).height() + 2 * chipPaddingY),
      hint(QFontMetricsF(Typography::font(TextStyle::caption2)).height()) {}

AccountRow::AccountRow(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_Hover);
    // Clicks and Tab both focus the row, which draws its own focus ring in the still.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Any click, including the one Return animates, asks for the primary action on the stored
    // account's id.
    connect(this, &QAbstractButton::clicked, this,
            [this] { emit actionRequested(AccountRowAction::primary, account_.id); });
}

AccountRow::~AccountRow() = default;

QString AccountRow::codeText(const std::optional<std::string>& code, bool copied, bool visible, CodeFormat format,
                             AppLanguage language) {
    // Copied wins over any code; a hidden or missing code shows dashes in the chosen grouping,
    // three and three when grouped.
    if (copied) return localized(language, "Copied", "Скопировано");
    if (visible && code) return QString::fromStdString(quorbit::format(format, code));
    return format == CodeFormat::grouped ? QStringLiteral("--- ---") : QStringLiteral("------");
}

void AccountRow::refresh(const OtpAccount& account, const std::optional<std::string>& code,
                         std::int64_t secondsRemaining, bool copied, bool revealed, const AppSettings& settings) {
    // The visibility rule sees this account as the copied one only while copied is set.
    const bool visible =
        codeVisible(account, copied ? std::optional<Uuid>(account.id) : std::nullopt, revealed, settings);
    const QString shownCode = codeText(code, copied, visible, settings.codeFormat, settings.language);
    const AppLocalizer localizer(settings.language);
    const QString spoken =
        QString::fromStdString(localizer.accountAccessibility(account, code, visible, settings.codeFormat));
    // The spoken name and countdown are kept current even when no repaint follows, and set only
    // when they differ.
    if (accessibleName() != spoken) setAccessibleName(spoken);
    const QString countdown = account.type == OtpType::totp
                                  ? QString::fromStdString(localizer.secondsRemaining(secondsRemaining))
                                  : QString();
    if (accessibleDescription() != countdown) setAccessibleDescription(countdown);
    // The still depends on the account and the language only, so a new code or copied state alone
    // keeps it.
    const bool sameStill = account == account_ && settings.language == language_;
    // True when nothing but the seconds left may have changed.
    const bool countdownOnly = sameStill && copied == copied_ && shownCode == codeText_;
    // Nothing changed at all: no values are stored and nothing is repainted.
    if (countdownOnly && secondsRemaining == secondsRemaining_) return;
    account_ = account;
    secondsRemaining_ = secondsRemaining;
    copied_ = copied;
    language_ = settings.language;
    codeText_ = shownCode;
    // A different account or language drops the cached still, so the next paint builds it again.
    if (!sameStill) still_ = QPixmap();
    // A thousand rows asking for a repaint every second cost more than the rest of a tick; one
    // scrolled out of view is painted afresh, with these values, when it comes back. Most
    // ticks move only the countdown: only its ring is painted again and sent to the display.
    if (!onScreen(*this)) return;
    if (countdownOnly) {
        // Only the indicator's rectangle is repainted; the still and the code outside it stay as
        // they are on screen.
        update(indicatorFrame().toAlignedRect());
    } else {
        update();
    }
}

const AccountRow::Look& AccountRow::look() const {
    // Made from the palette current at the first call after a reset.
    if (!look_) look_ = std::make_unique<Look>(palette());
    return *look_;
}

qreal AccountRow::columnHeight(const OtpAccount& account, const LineHeights& lines) {
    qreal column = lines.title;
    if (hasAccountLine(account)) column += lineSpacing + lines.caption;
    if (!account.tags.empty()) column += lineSpacing + lines.chip;
    if (account.type == OtpType::hotp) column += lineSpacing + lines.hint;
    return column;
}

int AccountRow::preferredHeight(const OtpAccount& account, const LineHeights& lines) {
    // The taller of the column and the ring, rounded up, plus 10 px above and below: a 56 px
    // column gives 76. Static, so heights are known before any row is made.
    return int(std::ceil(std::max<qreal>(columnHeight(account, lines), CountdownRing::side))) + int(2 * verticalInset);
}

// 368 px is the preferred width; the height follows the account shown.
QSize AccountRow::sizeHint() const { return QSize(368, preferredHeight(account_, look().lines)); }

QSize AccountRow::minimumSizeHint() const { return QSize(200, sizeHint().height()); }

QRectF AccountRow::indicatorFrame() const {
    // Vertically centred at the left inset, as tall as the ring whichever indicator is shown.
    return QRectF(sideInset, height() / 2.0 - CountdownRing::side / 2.0, indicatorWidth(account_), CountdownRing::side);
}

void AccountRow::paintEvent(QPaintEvent*) {
    const Look& current = look();
    const QRectF content = QRectF(rect()).adjusted(sideInset, verticalInset, -sideInset, -verticalInset);
    // The code keeps its natural width while it takes at most half of what the texts share;
    // beyond that it shrinks, then elides.
    const qreal shared = content.width() - indicatorWidth(account_) - 3 * stackSpacing - spacerMinimum;
    const qreal codeNatural = QFontMetricsF(current.code).horizontalAdvance(codeText_);
    // The code is offered at most half of shared; FittedText scales its font down towards 80 % to
    // fit and elides beyond that.
    const FittedText code =
        FittedText::fit(codeText_, current.code, std::min(codeNatural, shared / 2), codeMinimumScale);
    // The width actually drawn, capped at half, so the column takes everything else.
    const qreal codeWidth = std::min(QFontMetricsF(code.font).horizontalAdvance(code.text), shared / 2);
    const qreal columnWidth = std::max<qreal>(0, shared - codeWidth);
    const Highlight shownHighlight = highlight();
    // The still is rebuilt only when missing or when the column width or highlight it was painted
    // with changed; ticks reuse it.
    if (still_.isNull() || columnWidth != stillColumnWidth_ || shownHighlight != stillHighlight_) {
        paintStill(columnWidth, shownHighlight);
    }

    QPainter painter(this);
    painter.drawPixmap(0, 0, still_);
    if (account_.type == OtpType::totp) {
        // Only the ring's progress is drawn each paint; its track is already in the still.
        CountdownRing(secondsRemaining_, account_.period).paintProgress(painter, indicatorFrame(), current.colors);
    }
    painter.setFont(code.font);
    // The code turns green while it reads Copied.
    painter.setPen(copied_ ? current.colors.green() : current.colors.primaryText());
    painter.drawText(QRectF(content.right() - codeWidth, content.top(), codeWidth, content.height()),
                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, code.text);
}

void AccountRow::paintStill(qreal columnWidth, const Highlight& highlight) {
    // The pixmap has device pixels so the still stays sharp on high-density screens, while
    // painting into it uses logical coordinates.
    const qreal ratio = devicePixelRatioF();
    still_ = QPixmap(size() * ratio);
    still_.setDevicePixelRatio(ratio);
    // Transparent, so the rounded corners show the list behind the row.
    still_.fill(Qt::transparent);
    // Recorded so paintEvent can tell a stale still and cutNames can measure against the width
    // actually drawn.
    stillColumnWidth_ = columnWidth;
    stillHighlight_ = highlight;
    QPainter painter(&still_);
    const Look& current = look();
    GlassPanel::paint(painter, QRectF(rect()), GlassPanel::rowRadius, palette());
    if (account_.type == OtpType::hotp) {
        HotpCounterBadge(account_.hotpCounter).paint(painter, indicatorFrame(), current.colors);
    } else {
        CountdownRing::paintTrack(painter, indicatorFrame(), current.colors);
    }
    const qreal columnLeft = indicatorFrame().right() + stackSpacing;
    paintText(painter, QRectF(columnLeft, verticalInset, columnWidth, height() - 2 * verticalInset));
    paintHighlight(painter, highlight);
}

AccountRow::Highlight AccountRow::highlight() const {
    // The focus ring appears only once the keyboard has moved focus, as in the segments.
    return {isDown(), underMouse(), hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)};
}

// In the still layer, not over it at every tick: a shape the size of the row is filled in
// bands on Qt's thread pool, which would wake each of its threads every second while the
// pointer rests on a row.
void AccountRow::paintHighlight(QPainter& painter, const Highlight& highlight) const {
    const Palette& colors = look().colors;
    const QRectF bounds = rect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (highlight.down || highlight.hovered) {
        painter.setPen(Qt::NoPen);
        // A press darkens the row by 8 % of the text colour, hover by 4 %.
        painter.setBrush(Palette::withAlpha(colors.primaryText(), highlight.down ? 0.08 : 0.04));
        painter.drawPath(ContinuousRoundedRect::path(bounds.adjusted(0.5, 0.5, -0.5, -0.5), GlassPanel::rowRadius));
    }
    if (highlight.focusRing) {
        painter.setPen(QPen(colors.accent(), 2));
        painter.setBrush(Qt::NoBrush);
        // A 2 px pen inset by 1 px lies wholly inside the row; the radius shrinks by the inset to
        // stay concentric.
        painter.drawPath(ContinuousRoundedRect::path(bounds.adjusted(1, 1, -1, -1), GlassPanel::rowRadius - 1));
    }
    painter.restore();
}

void AccountRow::changeEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::PaletteChange || type == QEvent::FontChange || type == QEvent::StyleChange ||
        type == QEvent::ApplicationFontChange) {
        // Fonts, colours and line heights may all differ now, so the look and the still are
        // dropped and the layout asked for a new height.
        look_.reset();
        still_ = QPixmap();
        updateGeometry();
    }
    QAbstractButton::changeEvent(event);
}

void AccountRow::resizeEvent(QResizeEvent* event) {
    // The still is the widget's size, so any new size needs a new one.
    still_ = QPixmap();
    QAbstractButton::resizeEvent(event);
}

void AccountRow::paintText(QPainter& painter, const QRectF& column) const {
    const Look& look = this->look();
    // Centres the column's lines in the height the row gives them.
    qreal y = column.top() + (column.height() - columnHeight(account_, look.lines)) / 2;

    const qreal titleHeight = look.lines.title;
    const qreal pinSide = Typography::pixelSize(TextStyle::caption2);
    // The title's room leaves space for the pin on a favourite.
    const qreal room = titleRoom(column.width());
    const QString titleText = QFontMetricsF(look.title).elidedText(title(account_), Qt::ElideRight, room);
    painter.setFont(look.title);
    painter.setPen(look.colors.primaryText());
    const QRectF titleRect(column.left(), y, room, titleHeight);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, titleText);
    if (account_.isFavorite) {
        // The pin follows the title as drawn, elided or not, rather than the column's end.
        const qreal pinLeft = column.left() + QFontMetricsF(look.title).horizontalAdvance(titleText) + titleSpacing;
        IconFactory::paint(painter, QRectF(pinLeft, y + (titleHeight - pinSide) / 2, pinSide, pinSide),
                           QStringLiteral("pin.fill"), look.colors.accent());
    }
    y += titleHeight;

    if (hasAccountLine(account_)) {
        const qreal lineHeight = look.lines.caption;
        y += lineSpacing;
        painter.setFont(look.caption);
        painter.setPen(look.colors.secondaryText());
        painter.drawText(
            QRectF(column.left(), y, column.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetricsF(look.caption).elidedText(shown(account_.accountName), Qt::ElideRight, column.width()));
        y += lineHeight;
    }
    if (!account_.tags.empty()) {
        y += lineSpacing;
        // paintTags returns the chip line's height, by which y moves on.
        y += paintTags(painter, QPointF(column.left(), y), column.width());
    }
    if (account_.type == OtpType::hotp) {
        const qreal lineHeight = look.lines.hint;
        y += lineSpacing;
        painter.setFont(look.hint);
        painter.setPen(look.colors.orange());
        const QString hint =
            localized(language_, "Copy or Next advances the counter.", "Копирование увеличивает счетчик.");
        painter.drawText(QRectF(column.left(), y, column.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetricsF(look.hint).elidedText(hint, Qt::ElideRight, column.width()));
    }
}

qreal AccountRow::titleRoom(qreal columnWidth) const {
    // A favourite gives up titleSpacing plus the pin's side: a 200 px column leaves 200 − 5 − the
    // caption2 pixel size.
    return columnWidth - (account_.isFavorite ? titleSpacing + Typography::pixelSize(TextStyle::caption2) : 0);
}

QString AccountRow::cutNames() const {
    // A negative recorded width gives no tooltip; otherwise the test uses the width the still was
    // painted with, matching what is on screen.
    if (stillColumnWidth_ < 0) return {};
    const Look& look = this->look();
    const QString titleText = title(account_);
    // A name counts as cut when eliding it at that width changes it.
    const bool titleCut =
        QFontMetricsF(look.title).elidedText(titleText, Qt::ElideRight, titleRoom(stillColumnWidth_)) != titleText;
    const QString accountLine = hasAccountLine(account_) ? shown(account_.accountName) : QString();
    const bool accountLineCut =
        QFontMetricsF(look.caption).elidedText(accountLine, Qt::ElideRight, stillColumnWidth_) != accountLine;
    if (!titleCut && !accountLineCut) return {};
    // Both names in full, title first, when either one is cut.
    return accountLine.isEmpty() ? titleText : titleText + QLatin1Char('\n') + accountLine;
}

// A name cut with an ellipsis is read whole on hover; a row shown whole has no tooltip.
bool AccountRow::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QAbstractButton::event(event);
    const QString names = cutNames();
    showPlainToolTip(static_cast<QHelpEvent*>(event)->globalPos(), names, this);
    // With nothing cut the tooltip is hidden and the event ignored, though still reported as
    // handled.
    if (names.isEmpty()) event->ignore();
    return true;
}

// The first three tags as capsules; a chip that does not fit is elided and ends the line.
qreal AccountRow::paintTags(QPainter& painter, QPointF origin, qreal width) const {
    const Look& look = this->look();
    const QFontMetricsF metrics(look.chip);
    const qreal chipHeight = look.lines.chip;
    const QColor tint = look.colors.accent();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(look.chip);
    qreal x = origin.x();
    const qreal right = origin.x() + width;
    const int count = std::min<int>(shownTags, int(account_.tags.size()));
    for (int i = 0; i < count; ++i) {
        const QString tag = QString::fromStdString(account_.tags[std::size_t(i)]);
        // Room for this chip's text once its padding is taken off.
        const qreal room = right - x - 2 * chipPaddingX;
        // No chip is started on less than narrowestChip: 20 px left is under 24, so the line ends.
        if (room < narrowestChip - 2 * chipPaddingX) break;
        const QString shown = metrics.elidedText(tag, Qt::ElideRight, room);
        const QRectF chip(x, origin.y(), metrics.horizontalAdvance(shown) + 2 * chipPaddingX, chipHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::withAlpha(tint, 0.12));
        painter.drawPath(ContinuousRoundedRect::path(chip, chipHeight / 2));
        painter.setPen(tint);
        painter.drawText(chip, Qt::AlignCenter | Qt::TextSingleLine, shown);
        // An elided chip reached the line's end; nothing follows it.
        if (shown != tag) break;
        x = chip.right() + chipSpacing;
    }
    painter.restore();
    // Always one chip line high, even when no chip fitted, matching columnHeight.
    return chipHeight;
}

// The hover tint comes and goes with the pointer.
void AccountRow::enterEvent(QEnterEvent* event) {
    // Hover is part of the highlight paintEvent compares with the still's, so this repaint also
    // rebuilds the still.
    update();
    QAbstractButton::enterEvent(event);
}

void AccountRow::leaveEvent(QEvent* event) {
    update();
    QAbstractButton::leaveEvent(event);
}

void AccountRow::contextMenuEvent(QContextMenuEvent* event) {
    // One menu at a time: a new request closes the one still open.
    if (menu_) menu_->close();
    auto* menu = new QMenu(this);
    // The menu deletes itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const Palette& colors = look().colors;
    // The id is taken now: whatever the row shows later, the menu acts on the account it was opened for.
    const Uuid id = account_.id;
    for (const AccountRowMenuItem& item : AccountRowMenuItem::forAccount(account_, language_)) {
        // Destructive items get red icons, the others the text colour.
        const QColor iconColor = item.destructive ? colors.red() : colors.primaryText();
        QAction* action = menu->addAction(IconFactory::icon(item.symbol, iconColor), item.text);
        // Each action carries its own kind and the id taken above, not what the row shows when it
        // fires.
        connect(action, &QAction::triggered, this, [this, id, kind = item.action] { emit actionRequested(kind, id); });
    }
    menu_ = menu;
    // popup() returns at once; the row keeps running while the menu is open.
    menu->popup(event->globalPos());
    event->accept();
}

void AccountRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return and Enter click the row as a press would, showing it, then emit clicked.
        animateClick();
        return;
    }
    // Shift+F10 is the Menu key of keyboards that have none.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        // A menu opened from the keyboard appears at the row's centre.
        const QPoint centre = rect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, centre, mapToGlobal(centre));
        contextMenuEvent(&menuEvent);
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace quorbit
