/*
 * Checks how sway's window events are read. shownWindows takes complete messages off the front of
 * a byte buffer and returns the X11 ids of newly shown windows, leaving any partial message
 * behind. A live SwayWindowEvents subscribes over a Unix socket and emits windowShown for each id.
 * A fake socket plays sway for one subscriber.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <unistd.h>

#include "UnixListeningSocket.h"
#include "infrastructure/desktop/SwayWindowEvents.h"
#include "infrastructure/desktop/SwayWindowPlacement.h"

namespace quorbit {
namespace {

constexpr std::uint32_t windowEvent = 0x80000003;
constexpr std::uint32_t workspaceEvent = 0x80000000;

QByteArray event(std::uint32_t type, const QByteArray& json) { return SwayWindowPlacement::message(type, json); }

// Builds a window event for container 6 whose window field is given as raw JSON, so 'null' stands
// for a window with no X11 id.
QByteArray windowChange(const char* change, const char* window) {
    return event(windowEvent, QByteArray(R"({"change": ")") + change + R"(", "container": {"id": 6, "window": )" +
                                  window + R"(, "name": "Quorbit"}})");
}

struct StreamCase {
    const char* name;
    QByteArray stream;
    std::vector<std::uint32_t> shown;
    qsizetype leftUnread;
};

TEST(SwayWindowEventsTest, ReportsTheX11WindowsSwayShowsAndKeepsAMessageStillArriving) {
    const QByteArray shown = windowChange("new", "4194310");
    // Only a 'new' change with a numeric window is reported. A partial message stays in the buffer
    // for the next read, so 20 of the event's bytes leave 20 unread. A buffer that starts with
    // bytes that are not a sway message is dropped whole, the valid event after them included.
    const StreamCase cases[] = {
        {"the answer to the subscription, then a window shown",
         SwayWindowPlacement::message(2, R"({"success": true})") + shown,
         {4194310},
         0},
        {"two windows in one read", shown + windowChange("new", "4194320"), {4194310, 4194320}, 0},
        {"other changes of a window", windowChange("focus", "4194310") + windowChange("close", "4194310"), {}, 0},
        {"a native Wayland window has no X11 window", windowChange("new", "null"), {}, 0},
        {"another kind of event", event(workspaceEvent, R"({"change": "new"})"), {}, 0},
        {"half a message", shown.left(20), {}, 20},
        {"a whole message and the start of the next", shown + shown.left(5), {4194310}, 5},
        {"bytes that are no message of sway's", QByteArray("not-ipc and more than a header") + shown, {}, 0},
    };
    for (const StreamCase& c : cases) {
        QByteArray unread = c.stream;
        EXPECT_EQ(SwayWindowEvents::shownWindows(unread), c.shown) << c.name;
        EXPECT_EQ(unread.size(), c.leftUnread) << c.name;
    }
}

// Sway's IPC socket for one subscriber: keeps the subscription it was sent and sends what it is told.
class FakeSwayEventSocket {
public:
    explicit FakeSwayEventSocket(const QString& path) { listener_ = test::listeningUnixSocket(path); }
    ~FakeSwayEventSocket() {
        hangUp();
        ::close(listener_);
    }
    QByteArray acceptSubscription() {
        // Blocks until the events object connects; its connection waits in the listen backlog
        // because the object was built first.
        client_ = ::accept(listener_, nullptr, nullptr);
        char bytes[256];
        // A single read of at most 256 bytes is taken as the whole subscription.
        const ssize_t read = ::recv(client_, bytes, sizeof(bytes), 0);
        return read > 0 ? QByteArray(bytes, qsizetype(read)) : QByteArray();
    }
    void send(const QByteArray& bytes) const {
        (void)!::send(client_, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL);
    }
    void hangUp() {
        if (client_ >= 0) ::close(client_);
        client_ = -1;
    }

private:
    int listener_ = -1;
    int client_ = -1;
};

TEST(SwayWindowEventsTest, SubscribesToWindowEventsAndReportsEachWindowShownUntilSwayGoes) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sway-ipc.sock"));
    FakeSwayEventSocket sway(path);
    SwayWindowEvents events(path);
    QSignalSpy shown(&events, &SwayWindowEvents::windowShown);

    EXPECT_EQ(sway.acceptSubscription(), SwayWindowPlacement::message(2, R"(["window"])"));
    const QByteArray message = windowChange("new", "4194310");
    // The event arrives in two pieces, split after 30 bytes, so only a message joined from both
    // may be reported.
    sway.send(message.left(30));
    sway.send(message.mid(30));
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(shown.takeFirst().at(0).value<std::uint32_t>(), 4194310U);

    sway.hangUp();
    // Closing the client side ends the stream, after which listening() turns false.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !events.listening(); }, 5000));
    // An empty path, and a path where nothing listens, both give an object that is not listening.
    EXPECT_FALSE(SwayWindowEvents(QString()).listening());
    EXPECT_FALSE(SwayWindowEvents(folder.filePath(QStringLiteral("none.sock"))).listening()) << "nobody listens";
}

}  // namespace
}  // namespace quorbit
