/*
 * Checks the requests SwayWindowPlacement sends over sway's IPC socket and how it reads the
 * replies. A fake socket accepts one client on its own thread and records the framed request: a
 * 14-byte header starting with 'i3-ipc', then the payload. It answers with runCommandMessage of
 * the text it was given.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include <QTemporaryDir>

#include <sys/socket.h>
#include <unistd.h>

#include "UnixListeningSocket.h"
#include "infrastructure/desktop/SwayWindowPlacement.h"

namespace quorbit {
namespace {

// Sway's IPC socket for one request: keeps what it was sent and gives the answer it was told.
class FakeSwaySocket {
public:
    FakeSwaySocket(const QString& path, QByteArray answer) : answer_(std::move(answer)) {
        listener_ = test::listeningUnixSocket(path);
        // The server thread starts at once and blocks in accept until the code under test
        // connects.
        server_ = std::thread([this] { serve(); });
    }
    ~FakeSwaySocket() {
        if (server_.joinable()) server_.join();
        ::close(listener_);
    }
    QByteArray received() {
        // Joining waits until the one request has been recorded and answered before it is read.
        if (server_.joinable()) server_.join();
        return received_;
    }

private:
    void serve() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        char header[14];
        // The payload length is read from header bytes 6 to 9 in the machine's byte order, and
        // MSG_WAITALL reads the header and payload whole.
        if (::recv(client, header, sizeof(header), MSG_WAITALL) == sizeof(header)) {
            std::uint32_t length = 0;
            std::memcpy(&length, header + 6, sizeof(length));
            QByteArray payload(qsizetype(length), '\0');
            if (length > 0) ::recv(client, payload.data(), length, MSG_WAITALL);
            received_ = QByteArray(header, sizeof(header)) + payload;
            const QByteArray reply = SwayWindowPlacement::runCommandMessage(answer_);
            (void)!::send(client, reply.constData(), std::size_t(reply.size()), MSG_NOSIGNAL);
        }
        ::close(client);
    }

    QByteArray answer_;
    int listener_ = -1;
    QByteArray received_;
    std::thread server_;
};

class SwayWindowPlacementTest : public testing::Test {
protected:
    QString socketPath() const { return folder.filePath(QStringLiteral("sway-ipc.sock")); }
    QTemporaryDir folder;
};

TEST_F(SwayWindowPlacementTest, AsksSwayToMoveTheWindowByItsX11Id) {
    FakeSwaySocket sway(socketPath(), "[{\"success\": true}]");

    // The X11 id 0x400010 appears in decimal, 4194320, in the command text.
    EXPECT_TRUE(SwayWindowPlacement(socketPath()).move(0x400010, {1514, 46}));

    const QByteArray command("[id=4194320] move absolute position 1514 46");
    const QByteArray sent = sway.received();
    EXPECT_EQ(sent.left(6), QByteArray("i3-ipc"));
    // The length sits at offset 6 and the type at offset 10; the command is sent as type 0.
    std::uint32_t length = 0, type = 1;
    std::memcpy(&length, sent.constData() + 6, 4);
    std::memcpy(&type, sent.constData() + 10, 4);
    EXPECT_EQ(length, std::uint32_t(command.size()));
    EXPECT_EQ(type, 0U) << "RUN_COMMAND";
    EXPECT_EQ(sent.mid(14), command);
}

// Sway's answer to GET_WORKSPACES: two outputs side by side, a bar on top of each.
TEST_F(SwayWindowPlacementTest, TheUsableAreasAreThoseOfTheVisibleWorkspaces) {
    FakeSwaySocket sway(socketPath(), R"([
        {"num": 1, "visible": true, "rect": {"x": 0, "y": 24, "width": 1920, "height": 1056}},
        {"num": 2, "visible": false, "rect": {"x": 0, "y": 24, "width": 1920, "height": 1056}},
        {"num": 3, "visible": true, "rect": {"x": 1920, "y": 30, "width": 1280, "height": 994}}])");

    // Workspace 2 is not visible and is left out; the visible ones keep their order and rects.
    const auto areas = SwayWindowPlacement(socketPath()).visibleWorkspaceAreas();

    ASSERT_TRUE(areas.has_value());
    EXPECT_EQ(*areas, (std::vector<QRect>{{0, 24, 1920, 1056}, {1920, 30, 1280, 994}}));
    EXPECT_EQ(sway.received().mid(10, 4), QByteArray("\x01\x00\x00\x00", 4)) << "GET_WORKSPACES";
}

TEST_F(SwayWindowPlacementTest, ARefusalOrNoSwayIsAFailure) {
    {
        FakeSwaySocket sway(socketPath(), "[{\"success\": false, \"error\": \"No matching node.\"}]");
        EXPECT_FALSE(SwayWindowPlacement(socketPath()).move(1, {0, 0}));
    }
    ::unlink(socketPath().toLocal8Bit().constData());
    EXPECT_FALSE(SwayWindowPlacement(socketPath()).move(1, {0, 0})) << "nobody listens";
    EXPECT_FALSE(SwayWindowPlacement(socketPath()).visibleWorkspaceAreas());
    // An empty socket path makes the object unavailable.
    EXPECT_FALSE(SwayWindowPlacement(QString()).available());
}

}  // namespace
}  // namespace quorbit
