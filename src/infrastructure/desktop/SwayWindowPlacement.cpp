/*
 * Asks sway over its IPC socket, one fresh connection per request: ask connects to the stored
 * path, sends one message framed by message, then reads the fixed-size header and as many answer
 * bytes as its length word names. move sends a run-command message and reads the success flag;
 * visibleWorkspaceAreas keeps the rects of the visible workspaces. A failure on the way gives no
 * answer rather than an exception.
 */
#include "infrastructure/desktop/SwayWindowPlacement.h"

#include <cstring>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace quorbit {
namespace {

constexpr char magic[] = "i3-ipc";
constexpr std::uint32_t runCommand = 0;
constexpr std::uint32_t getWorkspaces = 1;
constexpr std::uint32_t largestAnswer = 1U << 20;
// Six magic bytes (sizeof counts the closing NUL) plus the length and type words: 14 bytes.
constexpr std::size_t headerSize = sizeof(magic) - 1 + 2 * sizeof(std::uint32_t);
// Sway answers at once; a socket that does not must not hold the panel up.
constexpr timeval answerWait{0, 300000};

class Socket {
public:
    Socket() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

bool sendAll(int fd, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error rather than a SIGPIPE; a timeout or
        // error ends the loop with false.
        const ssize_t written = ::send(fd, bytes.constData() + sent, std::size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (written <= 0) return false;
        sent += written;
    }
    return true;
}

bool receiveAll(int fd, char* into, std::size_t size) {
    std::size_t received = 0;
    while (received < size) {
        // Zero means sway closed before `size` bytes came, and a timeout under SO_RCVTIMEO returns
        // -1; both fail.
        const ssize_t read = ::recv(fd, into + received, size - received, 0);
        if (read <= 0) return false;
        received += std::size_t(read);
    }
    return true;
}

}  // namespace

SwayWindowPlacement::SwayWindowPlacement(QString socketPath) : socketPath_(std::move(socketPath)) {}

QByteArray SwayWindowPlacement::moveCommand(std::uint32_t x11Window, const QPoint& point) {
    // Window 42 at (100, 50) gives "[id=42] move absolute position 100 50".
    return QStringLiteral("[id=%1] move absolute position %2 %3").arg(x11Window).arg(point.x()).arg(point.y()).toUtf8();
}

QByteArray SwayWindowPlacement::runCommandMessage(const QByteArray& command) { return message(runCommand, command); }

QByteArray SwayWindowPlacement::message(std::uint32_t type, const QByteArray& payload) {
    // The magic without its NUL, then the payload length and type as 32-bit words in host byte
    // order; an empty payload makes the 14 header bytes the whole message.
    QByteArray bytes(magic, sizeof(magic) - 1);
    const auto length = static_cast<std::uint32_t>(payload.size());
    bytes.append(reinterpret_cast<const char*>(&length), sizeof(length));
    bytes.append(reinterpret_cast<const char*>(&type), sizeof(type));
    return bytes + payload;
}

std::vector<QRect> SwayWindowPlacement::visibleAreas(const QByteArray& workspacesJson) {
    std::vector<QRect> areas;
    // Malformed JSON or a non-array gives an empty array, so no areas.
    for (const QJsonValue& workspace : QJsonDocument::fromJson(workspacesJson).array()) {
        if (!workspace[QLatin1String("visible")].toBool()) continue;
        const QJsonValue rect = workspace[QLatin1String("rect")];
        const QRect area(rect[QLatin1String("x")].toInt(), rect[QLatin1String("y")].toInt(),
                         rect[QLatin1String("width")].toInt(), rect[QLatin1String("height")].toInt());
        if (!area.isEmpty()) areas.push_back(area);
    }
    return areas;
}

bool SwayWindowPlacement::move(std::uint32_t x11Window, const QPoint& point) const {
    // No answer, an empty array or a missing success field all read as false.
    const auto answer = ask(runCommand, moveCommand(x11Window, point));
    // [{"success": true}]
    return answer && QJsonDocument::fromJson(*answer).array().at(0)[QLatin1String("success")].toBool();
}

std::optional<std::vector<QRect>> SwayWindowPlacement::visibleWorkspaceAreas() const {
    const auto answer = ask(getWorkspaces, {});
    // No answer differs from an empty list, which means sway answered but showed no usable
    // workspace.
    if (!answer) return std::nullopt;
    return visibleAreas(*answer);
}

std::optional<QByteArray> SwayWindowPlacement::ask(std::uint32_t type, const QByteArray& payload) const {
    const QByteArray path = socketPath_.toLocal8Bit();
    sockaddr_un address{};
    // The path must leave room for the terminating NUL the zeroed address supplies; an unset
    // $SWAYSOCK stops here.
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof(address.sun_path)) return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const Socket socket;
    if (socket.fd() < 0) return std::nullopt;
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_RCVTIMEO, &answerWait, sizeof(answerWait));
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_SNDTIMEO, &answerWait, sizeof(answerWait));
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) return std::nullopt;
    if (!sendAll(socket.fd(), message(type, payload))) return std::nullopt;
    char header[headerSize];
    if (!receiveAll(socket.fd(), header, headerSize)) return std::nullopt;
    std::uint32_t length = 0;
    std::memcpy(&length, header + sizeof(magic) - 1, sizeof(length));
    // Checked before allocating, so a bad header cannot ask for a huge buffer.
    if (length > largestAnswer) return std::nullopt;
    // Uninitialized is enough: every byte is filled or the answer is dropped; length 0 reads
    // nothing and gives an empty answer.
    QByteArray answer(qsizetype(length), Qt::Uninitialized);
    if (!receiveAll(socket.fd(), answer.data(), length)) return std::nullopt;
    return answer;
}

}  // namespace quorbit
