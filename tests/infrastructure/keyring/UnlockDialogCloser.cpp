#include "UnlockDialogCloser.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>

namespace quorbit::test {
namespace {

QString xdotool(const QString& display, const QStringList& arguments) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.remove("LD_PRELOAD");
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", arguments);
    tool.waitForFinished(5'000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The first of the process's unlock dialogs that is on screen; empty when there is none.
QString shownDialog(const QString& display, qint64 processId) {
    return xdotool(display, {"search", "--all", "--onlyvisible", "--pid", QString::number(processId), "--name",
                             "^Unlock Database - KeePassXC$"})
        .section('\n', 0, 0);
}

}  // namespace

bool UnlockDialogCloser::dialogShown(const QString& display, qint64 processId) {
    return !shownDialog(display, processId).isEmpty();
}

UnlockDialogCloser::UnlockDialogCloser(QString display, qint64 processId)
    : display_(std::move(display)), processId_(processId), thread_([this] { closeWhileRunning(); }) {}

UnlockDialogCloser::~UnlockDialogCloser() {
    running_ = false;
    thread_.join();
}

// A dialog counts once, when it goes away after the key.
void UnlockDialogCloser::closeWhileRunning() {
    while (running_) {
        const QString window = shownDialog(display_, processId_);
        if (!window.isEmpty()) {
            xdotool(display_, {"key", "--window", window, "Escape"});
            bool gone = false;
            for (int check = 0; check < 50 && !gone; ++check) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                gone = !dialogShown(display_, processId_);
            }
            // A slow dialog that outlives the wait is pressed again, not counted twice.
            if (gone) ++closed_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace quorbit::test
