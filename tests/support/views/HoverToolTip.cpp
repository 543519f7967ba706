#include "support/views/HoverToolTip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace quorbit::test {

QString hoverToolTip(QWidget& widget, QPoint at) {
    // A widget without a tooltip ignores the request; the last tooltip may still be fading out.
    QHelpEvent hover(QEvent::ToolTip, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &hover);
    if (!hover.isAccepted() || !QToolTip::isVisible()) return {};
    // What the user reads: markup in a tooltip is laid out, not shown.
    QTextDocument shown;
    if (Qt::mightBeRichText(QToolTip::text())) {
        shown.setHtml(QToolTip::text());
    } else {
        shown.setPlainText(QToolTip::text());
    }
    QToolTip::hideText();
    return shown.toPlainText();
}

QString hoverToolTip(QWidget& widget) { return hoverToolTip(widget, widget.rect().center()); }

}  // namespace quorbit::test
