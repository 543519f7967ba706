/*
 * Starts Xvfb on a display number it picks itself, reads the number back as the name, and stops it
 * on destruction.
 */
#include "PrivateDisplay.h"

namespace quorbit::test {

PrivateDisplay::PrivateDisplay() {
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    if (server_.waitForStarted() && server_.waitForReadyRead(10'000)) {
        name_ = ":" + QString::fromUtf8(server_.readLine()).trimmed();
    }
}

PrivateDisplay::~PrivateDisplay() {
    server_.terminate();
    server_.waitForFinished();
}

}  // namespace quorbit::test
