#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// GLib's own declarations; its headers clash with Qt's keywords in the tests that include this.
typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;
typedef struct _GDBusConnection GDBusConnection;
typedef struct _GThread GThread;

namespace quorbit::test {

// Stands in for the desktop's prompter on the session bus, where the keyring daemon opens its
// prompts (to unlock a locked collection), and counts the prompts opened and those the daemon
// withdrew. Its user either cancels each prompt at once or leaves it on screen until told to
// cancel the open ones.
class StandInKeyringPrompter {
public:
    enum class User { cancels, waits };

    explicit StandInKeyringPrompter(User user);
    ~StandInKeyringPrompter();
    StandInKeyringPrompter(const StandInKeyringPrompter&) = delete;
    StandInKeyringPrompter& operator=(const StandInKeyringPrompter&) = delete;

    int prompts() const { return state_.opened; }
    int withdrawn() const { return state_.withdrawn; }
    // The waiting user closes every prompt still open, as the prompt window's close button does.
    void cancelOpenPrompts();

    struct State {
        explicit State(User chosen) : user(chosen) {}
        const User user;
        std::atomic<int> opened{0};
        std::atomic<int> withdrawn{0};
        std::mutex mutex;
        std::vector<std::pair<std::string, std::string>> open;  // the daemon's name and its prompt's path
    };

private:
    State state_;
    GMainContext* context_;
    GMainLoop* loop_;
    GDBusConnection* connection_ = nullptr;
    GThread* thread_ = nullptr;
};

}  // namespace quorbit::test
