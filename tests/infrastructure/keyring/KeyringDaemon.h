#pragma once

#include <QProcess>

namespace quorbit::test {

// A gnome-keyring daemon of the test's own on the current session bus, kept in the
// foreground so that the test can kill it. Its login keyring, made with a throwaway password
// and unlocked at every start, lives under XDG_DATA_HOME, which the test points at a folder
// no other daemon uses.
class KeyringDaemon {
public:
    KeyringDaemon() = default;
    ~KeyringDaemon();
    KeyringDaemon(const KeyringDaemon&) = delete;
    KeyringDaemon& operator=(const KeyringDaemon&) = delete;

    enum class LoginKeyring { unlocked, none };

    // True once the daemon owns the Secret Service's name. Without the login keyring's password
    // the daemon makes no keyring, so a folder without one stays without.
    bool start(LoginKeyring login = LoginKeyring::unlocked);
    // Kills it as a crash would and waits until its name has left the bus.
    void kill();

private:
    QProcess process_;
};

}  // namespace quorbit::test
