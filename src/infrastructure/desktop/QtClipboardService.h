#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QMimeData>
#include <QPointer>
#include <QString>

#include "application/ports/ClipboardService.h"
#include "application/ports/MonotonicClock.h"

namespace quorbit {

// The system clipboard through QClipboard. Codes carry the password-manager hint so that
// clipboard managers keep no history of them, and a delayed clearing removes a code only
// while the clipboard still holds it. When the application's event loop ends (Quit, SIGTERM,
// the end of the session), a code whose clearing was still to come is cleared at once: a
// clipboard manager would otherwise keep it after the program is gone. A clearing's delay
// counts time asleep: the Qt timer behind it does not, so on waking an overdue code is cleared.
class QtClipboardService : public ClipboardService {
public:
    // Runs `clearing` on the GUI thread once `delay` has passed; tests schedule by hand.
    using ClearingScheduler = std::function<void(std::chrono::seconds delay, std::function<void()> clearing)>;
    // Whether the display server takes a new offer from a clearing. An X server does; a Wayland
    // compositor takes one only from the program with the keyboard focus and with an input event
    // newer than the offer it replaces, which a clearing on a timer cannot promise.
    using NewOfferTaken = std::function<bool()>;

    // Clearings run on a Qt timer of the application; their delays are measured on `clock`.
    // Needs the application.
    explicit QtClipboardService(const MonotonicClock& clock);
    QtClipboardService(const MonotonicClock& clock, ClearingScheduler scheduleClearing,
                       NewOfferTaken newOfferTaken = newOfferTakenNow);

    static bool newOfferTakenNow();

    // Works from any thread: the clipboard itself is touched on the GUI thread.
    void copyEphemeral(const std::string& text, std::optional<std::chrono::seconds> clearAfter) override;
    void clearCodeNow() override;
    void clearOverdueCode() override;

    // The last code copied with a clearing, and when that clearing is due on the clock.
    struct PendingClearing {
        QPointer<QMimeData> offer;
        QString code;
        MonotonicClock::Duration due;
    };

private:
    void onGuiThread(const std::function<void()>& work) const;
    void copyOnGuiThread(const std::string& text, std::optional<std::chrono::seconds> clearAfter) const;
    void clearPendingOnGuiThread(bool onlyWhenDue) const;

    const MonotonicClock& clock_;
    ClearingScheduler scheduleClearing_;
    NewOfferTaken newOfferTaken_;
    // Empty when the last copy was meant to stay or its code was cleared. Shared with the end of
    // the run, which may come after the service is gone.
    std::shared_ptr<std::optional<PendingClearing>> clearingToCome_ =
        std::make_shared<std::optional<PendingClearing>>();
};

}  // namespace quorbit
