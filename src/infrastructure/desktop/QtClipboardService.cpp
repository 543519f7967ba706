#include "infrastructure/desktop/QtClipboardService.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <utility>

namespace quorbit {

namespace {

const QString secretHint = QStringLiteral("x-kde-passwordManagerHint");

// An offer of text, with the hint that keeps clipboard managers from recording it.
QMimeData* secretOffer(const QString& text) {
    auto* mime = new QMimeData;
    mime->setText(text);
    mime->setData(secretHint, QByteArrayLiteral("secret"));
    return mime;
}

// Every form of the text goes, the copies Qt's Wayland clipboard adds (UTF-8 text) included;
// the forms stay offered, empty.
void withdrawText(QMimeData& offer) {
    for (const QString& format : offer.formats()) {
        if (format != secretHint) offer.setData(format, QByteArray());
    }
}

bool stillOffered(const QPointer<QMimeData>& offer) {
    return offer && QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard) == offer;
}

// The code is replaced by an empty text rather than dropped: a compositor or clipboard manager
// that keeps a copy of the last offer (mutter does) brings that copy back once the clipboard
// has no owner, and the code would outlive its clearing. A compositor that refuses the new offer
// (mutter does, without a newer input event) ends the code's offer all the same: there the code
// is only withdrawn from the offer where it stands, and whoever pastes gets an empty text.
// True when an empty offer replaced the code's.
bool clearIfStillHolding(const QPointer<QMimeData>& offer, const QString& code,
                         const QtClipboardService::NewOfferTaken& newOfferTaken) {
    auto* clipboard = QGuiApplication::clipboard();
    if (clipboard->text(QClipboard::Clipboard) != code) return false;
    if (stillOffered(offer)) withdrawText(*offer);
    if (!newOfferTaken()) return false;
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

// The code's offer goes with the program: only a new one can take its place.
void clearAtTheEndOfTheRun(std::shared_ptr<const std::optional<QtClipboardService::PendingClearing>> clearingToCome,
                           QtClipboardService::NewOfferTaken newOfferTaken) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    QObject::connect(application, &QCoreApplication::aboutToQuit, application, [clearingToCome, newOfferTaken] {
        if (*clearingToCome && clearIfStillHolding({}, (*clearingToCome)->code, newOfferTaken))
            serveEmptyOfferBeforeExit();
    });
}

// Nobody cancels a clearing: it outlives the service and checks the clipboard itself.
void clearOnApplicationTimer(std::chrono::seconds delay, std::function<void()> clearing) {
    QTimer::singleShot(delay, QCoreApplication::instance(), std::move(clearing));
}

}  // namespace

QtClipboardService::QtClipboardService(const MonotonicClock& clock)
    : QtClipboardService(clock, &clearOnApplicationTimer) {}

QtClipboardService::QtClipboardService(const MonotonicClock& clock, ClearingScheduler scheduleClearing,
                                       NewOfferTaken newOfferTaken)
    : clock_(clock), scheduleClearing_(std::move(scheduleClearing)), newOfferTaken_(std::move(newOfferTaken)) {
    clearAtTheEndOfTheRun(clearingToCome_, newOfferTaken_);
}

bool QtClipboardService::newOfferTakenNow() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void QtClipboardService::copyOnGuiThread(const std::string& text,
                                         std::optional<std::chrono::seconds> clearAfter) const {
    const QString code = QString::fromStdString(text);
    const QPointer<QMimeData> offer = secretOffer(code);
    QGuiApplication::clipboard()->setMimeData(offer, QClipboard::Clipboard);
    clearingToCome_->reset();
    if (!clearAfter) return;
    *clearingToCome_ = PendingClearing{offer, code, clock_.elapsed() + *clearAfter};
    scheduleClearing_(*clearAfter, [offer, code, newOfferTaken = newOfferTaken_] {
        clearIfStillHolding(offer, code, newOfferTaken);
    });
}

void QtClipboardService::clearPendingOnGuiThread(bool onlyWhenDue) const {
    std::optional<PendingClearing>& pending = *clearingToCome_;
    if (!pending || (onlyWhenDue && pending->due > clock_.elapsed())) return;
    clearIfStillHolding(pending->offer, pending->code, newOfferTaken_);
    pending.reset();
}

void QtClipboardService::copyEphemeral(const std::string& text, std::optional<std::chrono::seconds> clearAfter) {
    onGuiThread([&] { copyOnGuiThread(text, clearAfter); });
}

void QtClipboardService::clearCodeNow() {
    onGuiThread([this] { clearPendingOnGuiThread(false); });
}

void QtClipboardService::clearOverdueCode() {
    onGuiThread([this] { clearPendingOnGuiThread(true); });
}

void QtClipboardService::onGuiThread(const std::function<void()>& work) const {
    // Without a GUI application there is no clipboard to reach.
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr) return;
    if (QThread::currentThread() == application->thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(application, work, Qt::BlockingQueuedConnection);
}

}  // namespace quorbit
