#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace quorbit::test {

// Closes every unlock dialog a KeePassXC process shows on a display, as a user pressing Escape
// would, and counts them, until it is destroyed.
class UnlockDialogCloser {
public:
    UnlockDialogCloser(QString display, qint64 processId);
    ~UnlockDialogCloser();
    UnlockDialogCloser(const UnlockDialogCloser&) = delete;
    UnlockDialogCloser& operator=(const UnlockDialogCloser&) = delete;

    int closed() const { return closed_; }
    static bool dialogShown(const QString& display, qint64 processId);

private:
    void closeWhileRunning();

    QString display_;
    qint64 processId_;
    std::atomic<int> closed_{0};
    std::atomic<bool> running_{true};
    std::thread thread_;
};

}  // namespace quorbit::test
