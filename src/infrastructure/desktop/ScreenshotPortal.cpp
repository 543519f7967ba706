/*
 * Takes one desktop screenshot through the xdg-desktop-portal Screenshot interface over D-Bus.
 * takeScreenshot listens for the Response signal on the request path it predicts, makes the
 * blocking Screenshot call, and moves the listener if the portal names another path. It then waits
 * in a local event loop. handleResponse fills response_ and savedFileUri_ and quits the loop held
 * in waiting_, and the saved file is read and deleted. Each request clears the previous answer,
 * and the listener is removed whatever the outcome.
 */
#include "infrastructure/desktop/ScreenshotPortal.h"

#include "infrastructure/desktop/ScreenQRLog.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace quorbit {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
// The limit for each D-Bus method call. The wait for the user's answer uses responseTimeout_
// instead.
constexpr int kCallTimeoutMs = 10'000;

// The portal names the request object after our unique bus name and the token, so we can
// listen on it before the call and miss no early answer.
QString expectedRequestPath(const QDBusConnection& bus, const QString& handleToken) {
    // The unique name loses its leading colon and its dots become underscores: ":1.42" gives
    // "1_42".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + handleToken;
}

ScreenshotPortal::Result readAndDelete(const QString& fileUri) {
    using Answer = ScreenshotPortal::Answer;
    const QString path = QUrl(fileUri).toLocalFile();
    // A URI that is not a local file gives an empty path.
    if (path.isEmpty()) {
        qCWarning(screenQRLog, "Screenshot portal: answer is not a local file: %s", qUtf8Printable(fileUri));
        return {Answer::unavailable, {}};
    }
    QImage image = QImageReader(path).read();
    // The file is removed whether or not it could be decoded.
    QFile::remove(path);
    if (image.isNull()) {
        qCWarning(screenQRLog, "Screenshot portal: saved picture could not be read");
        return {Answer::unavailable, {}};
    }
    return {Answer::picture, std::move(image)};
}

// A bus without the portal, or a portal without the interface, is no refusal.
bool meansNoPortal(const QDBusError& error) {
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::Disconnected: return true;
    // Any other error, such as a denied access, counts as a refusal in requestScreenshot.
    default: return false;
    }
}

}  // namespace

ScreenshotPortal::ScreenshotPortal(QDBusConnection bus, std::chrono::milliseconds responseTimeout)
    : bus_(std::move(bus)), responseTimeout_(responseTimeout) {}

ScreenshotPortal::Result ScreenshotPortal::takeScreenshot() {
    if (!bus_.isConnected()) {
        qCWarning(screenQRLog, "Screenshot portal: no session bus");
        return {Answer::unavailable, {}};
    }
    // Clears the previous request's answer so that it is not taken for this one.
    response_.reset();
    savedFileUri_.clear();
    // A random token gives each request its own object path.
    const QString handleToken = QStringLiteral("quorbit%1").arg(QRandomGenerator::global()->generate());
    const QString expectedPath = expectedRequestPath(bus_, handleToken);
    listenForResponse(expectedPath);
    Answer failure = Answer::unavailable;
    const std::optional<QString> requestPath = requestScreenshot(handleToken, failure);
    // When the portal names another path than predicted, the listener moves there; a matching path
    // keeps the existing listener.
    if (requestPath && *requestPath != expectedPath) listenForResponse(*requestPath);
    // failure is set by requestScreenshot only when it returns none.
    Result result = requestPath ? waitForImage() : Result{failure, {}};
    stopListening();
    return result;
}

bool ScreenshotPortal::isOffered() const {
    if (!bus_.isConnected()) return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kScreenshotInterface << QStringLiteral("version");
    // A successful read of the interface's version property means the interface is there.
    return bus_.call(get, QDBus::Block, kCallTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void ScreenshotPortal::handleResponse(uint response, const QVariantMap& results, const QDBusMessage& message) {
    // Responses for any other request object are ignored.
    if (message.path() != requestPath_) return;
    response_ = response;
    // The URI is taken only on success; other codes only end the wait.
    if (response == 0) savedFileUri_ = results.value(QStringLiteral("uri")).toString();
    if (response != 0) qCInfo(screenQRLog, "Screenshot portal: request ended with response=%u", response);
    // An answer that comes before the wait starts leaves response_ set, so waitForImage skips the
    // loop.
    if (waiting_ != nullptr) waiting_->quit();
}

void ScreenshotPortal::listenForResponse(const QString& requestPath) {
    stopListening();
    requestPath_ = requestPath;
    // A failed connect is only logged; the wait then ends at the timeout as unavailable.
    if (!bus_.connect(kPortalService, requestPath, kRequestInterface, QStringLiteral("Response"), this,
                      SLOT(handleResponse(uint, QVariantMap, QDBusMessage)))) {
        qCWarning(screenQRLog, "Screenshot portal: cannot listen on %s", qUtf8Printable(requestPath));
    }
}

void ScreenshotPortal::stopListening() {
    if (requestPath_.isEmpty()) return;
    bus_.disconnect(kPortalService, requestPath_, kRequestInterface, QStringLiteral("Response"), this,
                    SLOT(handleResponse(uint, QVariantMap, QDBusMessage)));
    requestPath_.clear();
}

std::optional<QString> ScreenshotPortal::requestScreenshot(const QString& handleToken, Answer& failure) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kScreenshotInterface, QStringLiteral("Screenshot"));
    // Non-interactive, with no dialog to choose an area; handle_token fixes the request path
    // predicted earlier.
    const QVariantMap options{{QStringLiteral("handle_token"), handleToken},
                              {QStringLiteral("interactive"), false},
                              {QStringLiteral("modal"), true}};
    // The empty string is the parent window identifier.
    call << QString() << options;
    const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qCWarning(screenQRLog, "Screenshot portal: call failed: %s: %s", qUtf8Printable(reply.errorName()),
                  qUtf8Printable(reply.errorMessage()));
        failure = meansNoPortal(QDBusError(reply)) ? Answer::unavailable : Answer::refused;
        return std::nullopt;
    }
    // The request object's path, taken from the first reply argument.
    return reply.arguments().constFirst().value<QDBusObjectPath>().path();
}

// Response codes: 0 done, 1 cancelled by the user, anything else ended by the desktop.
ScreenshotPortal::Result ScreenshotPortal::waitForImage() {
    QEventLoop loop;
    // The timer is owned by the loop and quits it after responseTimeout_, two minutes by default.
    QTimer::singleShot(responseTimeout_, &loop, &QEventLoop::quit);
    waiting_ = &loop;
    // The loop is skipped when the answer has already arrived.
    if (!response_) loop.exec();
    waiting_ = nullptr;
    if (!response_) {
        qCWarning(screenQRLog, "Screenshot portal: no answer in time");
        return {Answer::unavailable, {}};
    }
    if (*response_ == 1) return {Answer::cancelled, {}};
    if (*response_ != 0) return {Answer::refused, {}};
    return readAndDelete(savedFileUri_);
}

}  // namespace quorbit
