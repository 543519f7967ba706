/*
 * Follows sway's i3-ipc socket and reports windows as they are created. subscribe connects, asks
 * for window events and switches the socket to non-blocking mode under a QSocketNotifier.
 * readAvailable drains the socket into unread_, and shownWindows cuts it into frames: magic,
 * 32-bit length, 32-bit type, payload. Each "new" window event with an X11 window id is emitted as
 * windowShown. stopListening closes the socket on failure, on end of stream and on destruction.
 */
#include "infrastructure/desktop/SwayWindowEvents.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "infrastructure/desktop/SwayWindowPlacement.h"

namespace quorbit {
namespace {

constexpr char magic[] = "i3-ipc";
constexpr qsizetype magicSize = sizeof(magic) - 1;
// The header is 6 magic bytes, a 4-byte length and a 4-byte type: 14 bytes.
constexpr qsizetype headerSize = magicSize + 2 * qsizetype(sizeof(std::uint32_t));
constexpr std::uint32_t subscribeType = 2;
constexpr std::uint32_t windowEvent = 0x80000003;
// A window event describes one container; anything near this size is no message of sway's.
constexpr std::uint32_t largestMessage = 1U << 20;

std::uint32_t headerField(const QByteArray& bytes, qsizetype offset) {
    std::uint32_t value = 0;
    // memcpy reads a field at any alignment, in the host's byte order.
    std::memcpy(&value, bytes.constData() + offset, sizeof(value));
    return value;
}

// The X11 window of a window event whose change is "new"; 0 for any other.
std::uint32_t shownWindow(const QByteArray& payload) {
    const QJsonObject event = QJsonDocument::fromJson(payload).object();
    if (event[QLatin1String("change")].toString() != QLatin1String("new")) return 0;
    const double window = event[QLatin1String("container")][QLatin1String("window")].toDouble();
    // A missing field reads as 0, and so does an id of 0 or one too large for 32 bits.
    return window > 0 && window <= double(std::numeric_limits<std::uint32_t>::max()) ? std::uint32_t(window) : 0;
}

}  // namespace

SwayWindowEvents::SwayWindowEvents(const QString& socketPath, QObject* parent) : QObject(parent) {
    // An empty path leaves the object silent; a failed subscription closes whatever was opened.
    if (!socketPath.isEmpty() && !subscribe(socketPath)) stopListening();
}

SwayWindowEvents::~SwayWindowEvents() { stopListening(); }

std::vector<std::uint32_t> SwayWindowEvents::shownWindows(QByteArray& unread) {
    std::vector<std::uint32_t> windows;
    // One frame per turn; a frame that is only partly read stays in the buffer for the next read.
    while (unread.size() >= headerSize) {
        const std::uint32_t length = headerField(unread, magicSize);
        // With a wrong magic or an oversized length the framing is lost, so the whole buffer is
        // dropped.
        if (!unread.startsWith(QByteArray::fromRawData(magic, magicSize)) || length > largestMessage) {
            unread.clear();
            break;
        }
        // A length of 200 needs 214 bytes before the frame is handled.
        if (unread.size() < headerSize + qsizetype(length)) break;
        if (headerField(unread, magicSize + 4) == windowEvent) {
            if (const std::uint32_t window = shownWindow(unread.mid(headerSize, length))) windows.push_back(window);
        }
        // Every complete frame is consumed, including the subscribe reply and other types that
        // emit nothing.
        unread.remove(0, headerSize + length);
    }
    return windows;
}

bool SwayWindowEvents::subscribe(const QString& socketPath) {
    const QByteArray path = socketPath.toLocal8Bit();
    sockaddr_un address{};
    // One byte of sun_path stays zero, so the path ends with its terminator.
    if (std::size_t(path.size()) >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) return false;
    // Sway reads a message this small at once; its answer comes with the events.
    const QByteArray request = SwayWindowPlacement::message(subscribeType, R"(["window"])");
    // A short or failed send counts as failure.
    if (::send(fd_, request.constData(), std::size_t(request.size()), MSG_NOSIGNAL) != request.size()) return false;
    // Non-blocking, so readAvailable can drain until EAGAIN.
    if (::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK) != 0) return false;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SwayWindowEvents::readAvailable);
    return true;
}

void SwayWindowEvents::readAvailable() {
    char chunk[4096];
    ssize_t read = 0;
    // Reads until the socket is empty and retries after EINTR.
    while ((read = ::recv(fd_, chunk, sizeof(chunk), 0)) > 0 || (read < 0 && errno == EINTR)) {
        if (read > 0) unread_.append(chunk, qsizetype(read));
    }
    // Sway has gone, or the socket failed: nothing more will come.
    if (read == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) stopListening();
    // Frames already buffered are still handled after the socket is closed.
    for (const std::uint32_t window : shownWindows(unread_)) emit windowShown(window);
}

void SwayWindowEvents::stopListening() {
    // Called from the notifier's own signal too.
    if (notifier_) {
        notifier_->setEnabled(false);
        // Deleted later because this may run inside the notifier's own activated signal.
        notifier_->deleteLater();
    }
    notifier_ = nullptr;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace quorbit
