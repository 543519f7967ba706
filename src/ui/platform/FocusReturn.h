#pragma once

#include <QPointer>
#include <QWidget>

namespace quorbit {

// The control that has the keyboard focus now, to be given it back after a dialog, a prompt
// or a window took it: once that closes the window manager activates whatever it likes, and
// the offscreen platform nothing at all. When that control has gone, is hidden or disabled by
// then (an unlock replaces the lock screen), its window is activated and focuses what it
// focused last. With no focus in any window of ours, `fallback` (the window a dialog belongs
// to) is the one activated.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* fallback = nullptr);

    void restore() const;
    // Gives the focus back once `window`, shown since, is next hidden.
    void restoreAfterHiding(QWidget& window) const;

private:
    QPointer<QWidget> control_;
    QPointer<QWidget> window_;
};

}  // namespace quorbit
