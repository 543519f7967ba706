#pragma once

#include <QString>

namespace quorbit::test {

// A Unix stream socket listening at `path` for one client, as sway's IPC socket does; the
// descriptor is the caller's to close.
int listeningUnixSocket(const QString& path);

}  // namespace quorbit::test
