#include "infrastructure/desktop/QtClipboardService.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>
#include <QTimer>

#include <utility>

namespace quorbit {

namespace {

// An offer of text, with the hint that keeps clipboard managers from recording it.
QMimeData* secretOffer(const QString& text) {
    auto* mime = new QMimeData;
    mime->setText(text);
    mime->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    return mime;
}

// The code is replaced by an empty text rather than dropped: a compositor or clipboard manager
// that keeps a copy of the last offer (mutter does) brings that copy back once the clipboard
// has no owner, and the code would outlive its clearing.
bool clearIfStillHolding(const QString& text) {
    auto* clipboard = QGuiApplication::clipboard();
    if (clipboard->text(QClipboard::Clipboard) != text) return false;
    clipboard->setMimeData(secretOffer(QString()), QClipboard::Clipboard);
    return true;
}

// Long enough for a keeper of the last offer, told that the clipboard changed, to read the empty
// text; the end of the run waits this long only when it cleared a code.
constexpr std::chrono::milliseconds emptyOfferServedAtExit{300};

// The application's event loop has ended, so nobody would answer a request for the empty text,
// and a keeper would hold on to the code it read last: the empty text is served for a moment.
void serveEmptyOfferBeforeExit() {
    QEventLoop serving;
    QTimer::singleShot(emptyOfferServedAtExit, &serving, &QEventLoop::quit);
    serving.exec(QEventLoop::ExcludeUserInputEvents);
}

void clearAtTheEndOfTheRun(std::shared_ptr<const QString> clearingToCome) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    QObject::connect(application, &QCoreApplication::aboutToQuit, application, [clearingToCome] {
        if (!clearingToCome->isEmpty() && clearIfStillHolding(*clearingToCome)) serveEmptyOfferBeforeExit();
    });
}

// Nobody cancels a clearing: it outlives the service and checks the clipboard itself.
void clearOnApplicationTimer(std::chrono::seconds delay, std::function<void()> clearing) {
    QTimer::singleShot(delay, QCoreApplication::instance(), std::move(clearing));
}

}  // namespace

QtClipboardService::QtClipboardService() : QtClipboardService(&clearOnApplicationTimer) {}

QtClipboardService::QtClipboardService(ClearingScheduler scheduleClearing)
    : scheduleClearing_(std::move(scheduleClearing)) {
    clearAtTheEndOfTheRun(clearingToCome_);
}

void QtClipboardService::copyOnGuiThread(const std::string& text,
                                         std::optional<std::chrono::seconds> clearAfter) const {
    const QString code = QString::fromStdString(text);
    QGuiApplication::clipboard()->setMimeData(secretOffer(code), QClipboard::Clipboard);
    *clearingToCome_ = clearAfter ? code : QString();
    if (clearAfter) scheduleClearing_(*clearAfter, [code] { clearIfStillHolding(code); });
}

void QtClipboardService::copyEphemeral(const std::string& text, std::optional<std::chrono::seconds> clearAfter) {
    // Without a GUI application there is no clipboard to reach.
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr) return;
    if (QThread::currentThread() == application->thread()) {
        copyOnGuiThread(text, clearAfter);
        return;
    }
    QMetaObject::invokeMethod(
        application, [this, &text, clearAfter] { copyOnGuiThread(text, clearAfter); }, Qt::BlockingQueuedConnection);
}

}  // namespace quorbit
