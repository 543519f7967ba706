#pragma once

#include <chrono>

using GDBusConnection = struct _GDBusConnection;  // GLib's, kept out of this header

namespace quorbit {

// The Secret Service prompts this process opened on a connection and that have not completed
// yet, seen in the messages that pass: a prompt opens with our call of its Prompt method and
// ends with its Completed signal. Safe to use from any thread.
class KeyringPrompts final {
public:
    explicit KeyringPrompts(GDBusConnection* connection);
    ~KeyringPrompts();
    KeyringPrompts(const KeyringPrompts&) = delete;
    KeyringPrompts& operator=(const KeyringPrompts&) = delete;

    // Asks the service to dismiss each open prompt, waiting at most `bound` for each answer; the
    // calls that wait on them then end as dismissed. gnome-keyring's prompts stay for the user to
    // answer: its daemon cannot withdraw them and aborts when asked to.
    void dismissAll(std::chrono::milliseconds bound);

    struct Open;

private:
    GDBusConnection* connection_;
    unsigned filter_;
    Open* open_;  // owned by the filter, which may still run until the connection lets it go
};

}  // namespace quorbit
