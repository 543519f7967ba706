#include "ui/settings/UriTextEditor.h"

#include <QEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextCursor>

#include "ui/kit/ContinuousRoundedRect.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Typography.h"

namespace quorbit {

UriTextEditor::UriTextEditor(std::size_t maxBytes, QWidget* parent) : QPlainTextEdit(parent), maxBytes_(maxBytes) {
    setFont(Typography::monospaced(TextStyle::body));
    setFrameShape(QFrame::NoFrame);
    setMinimumHeight(minimumEditorHeight);
    setViewportMargins(6, 6, 6, 6);
    viewport()->setAutoFillBackground(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // otpauth text has no use for tabs; Tab moves on, as everywhere else in the window.
    setTabChangesFocus(true);
}

QSize UriTextEditor::sizeHint() const { return QSize(QPlainTextEdit::sizeHint().width(), minimumEditorHeight); }

bool UriTextEditor::event(QEvent* event) {
    const bool handled = QPlainTextEdit::event(event);
    if (event->type() == QEvent::Paint) {
        // The outline lies in the margin around the viewport, so it is ours to paint.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Palette colors(palette());
        const QPainterPath outline = ContinuousRoundedRect::path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8);
        painter.fillPath(outline, Palette::withAlpha(palette().color(QPalette::Base), colors.isDark() ? 0.35 : 0.6));
        painter.setPen(QPen(Palette::withAlpha(colors.secondaryText(), 0.25), 1));
        painter.drawPath(outline);
    }
    return handled;
}

// Every question to another program's clipboard is a round trip to its owner, who may have
// gone after the last answer, and Qt's own insertion asks several more (formats, HTML) of an
// object that may then be invalid. So the text is read once and inserted here; an owner
// gone by then gave no text, and nothing is inserted.
void UriTextEditor::insertFromMimeData(const QMimeData* source) {
    const QString text = source->text();
    if (text.isEmpty()) return;
    if (wouldExceedLimit(text)) {
        emit oversizedTextRefused();
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
}

// A UTF-16 unit is at least one UTF-8 byte, so a text with more units is refused before it is
// converted.
bool UriTextEditor::wouldExceedLimit(const QString& inserted) const {
    const auto limit = static_cast<qsizetype>(maxBytes_);
    if (inserted.size() > limit) return true;
    const qsizetype replaced = textCursor().selectedText().toUtf8().size();
    return toPlainText().toUtf8().size() - replaced + inserted.toUtf8().size() > limit;
}

}  // namespace quorbit
