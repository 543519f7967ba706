#pragma once

#include <QString>
#include <QToolTip>
#include <QWidget>

namespace quorbit {

// Tooltip text that shows user text as written: a tooltip lays out anything that looks like
// markup, so the text goes in escaped, its line breaks kept.
inline QString plainToolTip(const QString& text) {
    return QStringLiteral("<p>") + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

// Answers a tooltip request at `globalPos` with `text` as written, or with none when it is empty.
inline void showPlainToolTip(const QPoint& globalPos, const QString& text, QWidget* widget) {
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(globalPos, plainToolTip(text), widget);
    }
}

}  // namespace quorbit
