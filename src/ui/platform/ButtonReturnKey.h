#pragma once

#include <QObject>

namespace quorbit {

// Return and Enter press the focused push or tool button as Space does. Qt gives them only to a
// dialog's default button; our windows are not dialogs, so without this a symbol button could
// only be pressed with Space. Dialogs keep Qt's own rule. Installed on the application.
class ButtonReturnKey final : public QObject {
    Q_OBJECT
public:
    explicit ButtonReturnKey(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace quorbit
