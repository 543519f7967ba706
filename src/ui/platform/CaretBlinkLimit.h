#pragma once

#include <chrono>

#include <QObject>
#include <QTimer>

namespace quorbit {

// A text caret stops blinking once the user has left the program alone for a few seconds, as
// GTK's does, and stays shown. The panel keeps the search field focused so that typing searches;
// its caret blinking there for as long as the panel stays open woke the program four times a
// second, more than the codes' own once-a-second tick. A key, a click or a focus change makes it
// blink again. Installed on the application; the flash time is the application's own setting.
class CaretBlinkLimit final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultIdleTime{5000};

    explicit CaretBlinkLimit(std::chrono::milliseconds idleTime = defaultIdleTime, QObject* parent = nullptr);
    ~CaretBlinkLimit() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopBlinking();

    QTimer idle_;
    // The desktop's flash time, given back whenever the user acts.
    int flashTime_;
};

}  // namespace quorbit
