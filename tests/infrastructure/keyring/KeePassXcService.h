#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace quorbit::test {

// KeePassXC serving the Secret Service on a given bus and display, from a database of the test's
// own whose root group is exposed. Its access confirmation is off, so that nothing waits for a
// click; its home and settings live in a folder of its own.
class KeePassXcService {
public:
    KeePassXcService(QString busAddress, QString display);
    ~KeePassXcService();
    KeePassXcService(const KeePassXcService&) = delete;
    KeePassXcService& operator=(const KeePassXcService&) = delete;

    // True once it serves the database, unlocked.
    bool start();
    qint64 processId() const { return process_.processId(); }
    bool lock();
    // As the user typing the password into its window; true once the collection is unlocked.
    bool unlock();

private:
    bool makeDatabase();
    bool collectionLocked(bool& locked) const;
    bool waitUntilLocked(bool wanted) const;
    bool callMainWindow(const QString& method, const QVariantList& arguments) const;

    QString busAddress_;
    QString display_;
    QTemporaryDir home_;
    QProcess process_;
};

}  // namespace quorbit::test
