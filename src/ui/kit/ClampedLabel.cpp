/*
 * A widget that draws plain text wrapped onto a bounded number of lines, reporting its height per
 * width so layouts can size it. layoutLines runs the text through QTextLayout and fills all lines
 * but the last. It then builds the last line from the rest of that paragraph and elides it to fit.
 * The same routine drives painting, the height for a width and the tooltip check, so all three
 * agree on what is cut.
 */
#include "ui/kit/ClampedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>

#include "ui/kit/PlainToolTip.h"

namespace quorbit {
namespace {

// sizeHint caps the natural single-line width at this many pixels, so longer text asks for 240 and
// heightForWidth adds the lines it wraps onto.
constexpr int preferredWidth = 240;

}  // namespace

ClampedLabel::ClampedLabel(int maxLines, QWidget* parent) : QWidget(parent), maxLines_(maxLines) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height-for-width tells layouts to call heightForWidth with the width they give, instead of
    // taking sizeHint's height as fixed.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ClampedLabel::setText(const QString& text) {
    // Setting the same text again returns early, skipping the relayout and repaint.
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QStringList ClampedLabel::visibleLines(int width) const { return layoutLines(width, nullptr); }

QStringList ClampedLabel::layoutLines(int width, bool* cut) const {
    if (cut) *cut = false;
    QString flowing = text_;
    // Newlines become line separators, so QTextLayout breaks there within one paragraph, and the
    // last-line step below can find them to tell whether more text follows.
    flowing.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(flowing, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    int lastStart = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A zero or negative width is raised to 1 so the layout still makes lines.
        line.setLineWidth(std::max(width, 1));
        if (maxLines_ >= 1 && lines.size() == maxLines_ - 1) {
            lastStart = line.textStart();
            lines.append(QString());
            break;
        }
        lines.append(flowing.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // Reached whenever the limit was hit, including text that ends exactly on the last line;
    // elidedText then leaves that line unchanged and cut stays false.
    if (maxLines_ >= 1 && lines.size() == maxLines_) {
        // The last line takes what is left of its paragraph, cut with an ellipsis when more follows.
        QString rest = flowing.mid(lastStart).trimmed();
        const qsizetype lineBreak = rest.indexOf(QChar::LineSeparator);
        // A further break means another paragraph follows; for "a\nb\nc" with maxLines 2, the
        // second line becomes "b…".
        if (lineBreak >= 0) rest = rest.left(lineBreak).trimmed() + QChar(0x2026);
        lines.last() = fontMetrics().elidedText(rest, Qt::ElideRight, width);
        if (cut) *cut = lineBreak >= 0 || lines.last() != rest;
    }
    return lines;
}

int ClampedLabel::lineHeight() const { return fontMetrics().lineSpacing(); }

int ClampedLabel::heightForWidth(int width) const {
    // Empty text still reserves one line, so the label keeps its height when cleared.
    const int lines = text_.isEmpty() ? 1 : int(visibleLines(width).size());
    return std::max(lines, 1) * lineHeight();
}

QSize ClampedLabel::sizeHint() const {
    const int natural = fontMetrics().horizontalAdvance(text_) + 1;
    const int width = std::min(natural, preferredWidth);
    return QSize(width, heightForWidth(width));
}

// The minimum is one line tall and at most 40 px wide.
QSize ClampedLabel::minimumSizeHint() const { return QSize(std::min(sizeHint().width(), 40), lineHeight()); }

bool ClampedLabel::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    bool cut = false;
    // The cut is computed again at the current width, so the tooltip shows the whole text only
    // while the drawing is cut; otherwise an empty string is passed and the event is ignored.
    layoutLines(width(), &cut);
    const QString whole = cut ? text_ : QString();
    showPlainToolTip(static_cast<QHelpEvent*>(event)->globalPos(), whole, this);
    if (whole.isEmpty()) event->ignore();
    return true;
}

void ClampedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const int leading = lineHeight();
    int y = 0;
    // Each line is drawn as a single line in its own row of line spacing, so an elided last line
    // never wraps again.
    for (const QString& line : visibleLines(width())) {
        painter.drawText(QRect(0, y, width(), leading), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += leading;
    }
}

void ClampedLabel::changeEvent(QEvent* event) {
    // A new font changes the line spacing and the text widths, so the size hints are recomputed.
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

}  // namespace quorbit
