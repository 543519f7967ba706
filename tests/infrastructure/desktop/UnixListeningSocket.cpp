#include "UnixListeningSocket.h"

#include <gtest/gtest.h>

#include <cstring>

#include <QByteArray>

#include <sys/socket.h>
#include <sys/un.h>

namespace quorbit::test {

// Creates a Unix stream socket, binds it to the path and listens with a backlog of one. A failing
// bind or listen marks the test failed, yet the descriptor is still returned.
int listeningUnixSocket(const QString& path) {
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    EXPECT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(::listen(listener, 1), 0);
    return listener;
}

}  // namespace quorbit::test
