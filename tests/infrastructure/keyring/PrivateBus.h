#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <string>

namespace quorbit::test {

// A session bus of a test's own, whose configuration names no service folder, so nothing is
// started on demand. A test process keeps the session bus it first connected to, so the
// checks that need this bus run in a child copy of the test program.
class PrivateBus {
public:
    struct ChildRun {
        bool passed;
        std::string output;
    };

    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when dbus-daemon did not start.
    const QString& address() const { return address_; }

    // Runs the test named by `filter` in a copy of this program connected to this bus, with
    // `additions` put into its environment.
    ChildRun runTestInChild(const QString& filter, const QProcessEnvironment& additions) const;
    // The same with `marker` set and a fresh home (HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR), where a
    // keyring daemon the child starts keeps its keyring.
    ChildRun runTestInChildWithOwnHome(const QString& filter, const QString& marker) const;

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
};

}  // namespace quorbit::test
