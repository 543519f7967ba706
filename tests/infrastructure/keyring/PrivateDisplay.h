#pragma once

#include <QProcess>
#include <QString>

namespace quorbit::test {

// An Xvfb server of a test's own, so that the windows a keyring provider shows there meet no
// other test's windows. Xvfb picks a free display number itself.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // ":N", or empty when Xvfb did not start.
    const QString& name() const { return name_; }

private:
    QProcess server_;
    QString name_;
};

}  // namespace quorbit::test
