#pragma once

#include <functional>

namespace quorbit {

// Tells when the computer goes to sleep and wakes, the screen locks or the screen saver starts,
// and when the user's session stops being the active one.
class SessionEventSource {
public:
    enum class Event { willSleep, woke, screenLocked, sessionResignedActive };
    using Handler = std::function<void(Event)>;

    virtual ~SessionEventSource() = default;
    // Starts watching; the handler is then called on the GUI thread for every event. Called
    // once per run.
    virtual void watch(Handler handler) = 0;
    // While on, a sleep waits until the handler has returned from willSleep, so that what it
    // locks is locked before the computer sleeps. Off until set; GUI thread.
    virtual void setDelaysSleep(bool delays) = 0;
};

}  // namespace quorbit
