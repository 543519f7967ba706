/*
 * A QLabel that keeps the full text apart from what it shows. On each resize or new text, it shows
 * that text elided to the contents width. Its size hints ask for the whole text and allow the
 * ellipsis alone. A tooltip appears only while the shown text differs from the full one.
 */
#include "ui/kit/ElidedLabel.h"

#include <QHelpEvent>

#include "ui/kit/PlainToolTip.h"

namespace quorbit {

ElidedLabel::ElidedLabel(const QFont& font, QWidget* parent) : QLabel(parent) {
    // Plain text format keeps the string from being read as rich text.
    setTextFormat(Qt::PlainText);
    setFont(font);
}

void ElidedLabel::setFullText(const QString& text, const QString& hoverText) {
    fullText_ = text;
    hoverText_ = hoverText;
    // The accessible name gets the full text, not the elided one on screen.
    setAccessibleName(text);
    updateGeometry();
    elide();
}

int ElidedLabel::widthFor(const QString& text) const {
    const QMargins margins = contentsMargins();
    // The width covers both contents margins and the QLabel margin on each side.
    return fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 2 * margin();
}

QSize ElidedLabel::sizeHint() const { return {widthFor(fullText_), QLabel::sizeHint().height()}; }

QSize ElidedLabel::minimumSizeHint() const { return {widthFor(QString(QChar(0x2026))), QLabel::sizeHint().height()}; }

bool ElidedLabel::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QLabel::event(event);
    // The label counts as cut when the text on screen differs from the stored full text.
    const bool cut = text() != fullText_;
    const QString whole = !cut ? QString() : hoverText_.isEmpty() ? fullText_ : hoverText_;
    showPlainToolTip(static_cast<QHelpEvent*>(event)->globalPos(), whole, this);
    if (whole.isEmpty()) event->ignore();
    return true;
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide() {
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // The room is the contents rect shrunk by the margin on every side; text that fits comes back
    // from elidedText unchanged.
    setText(fontMetrics().elidedText(fullText_, Qt::ElideRight, room.width()));
}

}  // namespace quorbit
