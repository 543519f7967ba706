/*
 * A checkable tool button for the settings tab bar that paints itself instead of using the style's
 * drawing. It draws a symbol centred near the top and the label below it. When checked, it also
 * draws an accent-tinted rounded backdrop. `sizeHint` and `paintEvent` use the same vertical
 * layout (8 px top, symbol, 4 px gap, one text line, 6 px bottom), so a change to one must be made
 * to the other. `setLabel` keeps the raw text for measuring and painting, and passes the base
 * class an escaped copy.
 */
#include "ui/settings/SettingsTabButton.h"

#include <QPainter>

#include <algorithm>

#include "ui/kit/ContinuousRoundedRect.h"
#include "ui/kit/IconFactory.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Typography.h"

namespace quorbit {

SettingsTabButton::SettingsTabButton(QString symbol, QWidget* parent)
    : QToolButton(parent), symbol_(std::move(symbol)) {
    setCheckable(true);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFont(Typography::font(TextStyle::subheadline));
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SettingsTabButton::setLabel(const QString& text) {
    if (label_ == text) return;
    label_ = text;
    QString escaped = text;
    // A single `&` would become a mnemonic in the base class, so "Import & Export" is handed over
    // as "Import && Export". `label_` keeps the raw text because `paintEvent` draws `label_`
    // itself.
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    setText(escaped);
    setAccessibleName(text);
    // The width in `sizeHint` follows the label, so the layout must ask again.
    updateGeometry();
}

QSize SettingsTabButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(label_);
    // The width is the text plus 12 px, and never less than 52: a 30 px label gives 52, a 70 px
    // label gives 82.
    return QSize(std::max(textWidth + 12, 52), 8 + symbolSide + 4 + metrics.height() + 6);
}

// The minimum equals the hint, so a layout never squeezes the label.
QSize SettingsTabButton::minimumSizeHint() const { return sizeHint(); }

void SettingsTabButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette colors(palette());
    const bool chosen = isChecked();
    if (chosen) {
        // The tint is stronger on a dark palette (alpha 0.22) than on a light one (0.12).
        const QColor backdrop = Palette::withAlpha(colors.accent(), colors.isDark() ? 0.22 : 0.12);
        painter.fillPath(ContinuousRoundedRect::path(QRectF(rect()).adjusted(1, 1, -1, -1), 8), backdrop);
    }
    const QColor ink = chosen ? colors.accent() : colors.secondaryText();
    // The symbol is centred horizontally, 8 px from the top, matching the height reckoned in
    // `sizeHint`.
    const QRectF symbolRect((width() - symbolSide) / 2.0, 8, symbolSide, symbolSide);
    IconFactory::paint(painter, symbolRect, symbol_, ink);
    painter.setPen(chosen ? colors.accent() : colors.primaryText());
    painter.setFont(font());
    const QRect textRect(0, 8 + symbolSide + 4, width(), QFontMetrics(font()).height());
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, label_);
    // The ring marks keyboard focus only, not the focus a window hands its first tab.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(colors.accent(), 1.5));
        painter.setBrush(Qt::NoBrush);
        // The ring is inset by 1.5 px so that the 1.5 px pen stays inside the widget.
        painter.drawPath(ContinuousRoundedRect::path(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 8));
    }
}

}  // namespace quorbit
