#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

using GDBusConnection = struct _GDBusConnection;  // GLib's, kept out of this header
using GMainContext = struct _GMainContext;

namespace quorbit {

// The items the Secret Service announced as changed or deleted since the last take, from its
// collections' signals. The signals wait on a context of this object's own, which nothing else
// iterates, so none is lost between takes. The bus keeps each sender's messages in order: a take
// after a call's reply sees every change the service made before answering it. A deleted
// collection or a service that went away counts as a change of every item. Safe to use from any
// thread.
class KeyringItemChanges final {
public:
    struct Changes {
        std::set<std::string> paths;
        bool everything = false;
    };

    explicit KeyringItemChanges(GDBusConnection* connection);
    ~KeyringItemChanges();
    KeyringItemChanges(const KeyringItemChanges&) = delete;
    KeyringItemChanges& operator=(const KeyringItemChanges&) = delete;

    Changes take();

private:
    std::mutex mutex_;
    GDBusConnection* connection_;
    GMainContext* context_;
    std::vector<unsigned> subscriptions_;
    Changes pending_;
};

}  // namespace quorbit
