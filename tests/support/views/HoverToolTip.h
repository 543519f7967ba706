#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace quorbit::test {

// The tooltip the widget shows when the pointer rests at `at` (its own coordinates), as plain
// text; empty when it shows none.
QString hoverToolTip(QWidget& widget, QPoint at);
QString hoverToolTip(QWidget& widget);  // at its centre

}  // namespace quorbit::test
