/*
 * Drives the screenshot portal client and the screen scan against fake desktop portals. The
 * fixture holds the portal's well-known name on a connection of its own and registers a virtual
 * object that answers Screenshot with a response code and the URI of a picture saved in SetUp. The
 * client runs on a worker thread while the GUI thread's event loop delivers the fake's messages.
 * Code 0 gives a picture, 1 a cancel, and 2 and 3 a refusal.
 */
#include "infrastructure/desktop/ScreenshotPortal.h"

#include "domain/QuorbitError.h"
#include "infrastructure/desktop/ScreenGrabQRImportService.h"

#include "QrCodeTestImage.h"
#include "support/ThrownError.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorbit {
namespace {

// The desktop portal's Screenshot call, answered on the request object the way the portal
// names it. The answer is signalled before the call returns, as a fast portal may do.
class FakeScreenshotPortal : public QDBusVirtualObject {
public:
    FakeScreenshotPortal(uint response, QString savedFile) : response_(response), savedFile_(std::move(savedFile)) {}

    QString introspect(const QString&) const override { return {}; }

    // Any Get is answered with the unsigned 2, whatever property is asked. Messages other than Get
    // and Screenshot are declined by returning false.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("Get")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(2U))));
            return true;
        }
        if (message.member() != QLatin1String("Screenshot")) return false;
        // The options map is the call's second argument, and its handle_token names the request.
        const auto options = qdbus_cast<QVariantMap>(message.arguments().at(1));
        // The request path is built from the caller's unique bus name, without its leading colon
        // and with dots as underscores: a sender ':1.42' with token 't' gives
        // '.../request/1_42/t'.
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString requestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender +
                                    QLatin1Char('/') + options.value(QStringLiteral("handle_token")).toString();
        QDBusMessage answer = QDBusMessage::createSignal(requestPath, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        answer << response_ << QVariantMap{{QStringLiteral("uri"), QUrl::fromLocalFile(savedFile_).toString()}};
        connection.send(answer);
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(requestPath))));
        return true;
    }

private:
    uint response_;
    QString savedFile_;
};

// Leaves its first request unanswered; while serving the second it first answers the first with
// a picture, too late, and then refuses the second.
class LateAnsweringPortal : public QDBusVirtualObject {
public:
    explicit LateAnsweringPortal(QString lateFile) : lateFile_(std::move(lateFile)) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("Screenshot")) return false;
        // Request paths are numbered by how many requests came before: the first is '.../late/0',
        // the second '.../late/1'.
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/late/%1").arg(requestPaths_.size());
        requestPaths_.push_back(path);
        if (requestPaths_.size() == 2) {
            // The late signal carries code 0 and the picture's URI, so only matching on the
            // request path keeps the second request from taking it.
            connection.send(response(requestPaths_[0], 0));
            connection.send(response(path, 1));
        }
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(path))));
        return true;
    }

private:
    QDBusMessage response(const QString& path, uint code) const {
        QDBusMessage answer = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        answer << code << QVariantMap{{QStringLiteral("uri"), QUrl::fromLocalFile(lateFile_).toString()}};
        return answer;
    }

    QString lateFile_;
    std::vector<QString> requestPaths_;
};

class ScreenshotPortalTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "needs a session bus";
        // Each test starts with a 64 by 48 picture at the path the fakes report, so tests can
        // check its size and whether the client deleted it.
        savedFile_ = dir_.filePath(QStringLiteral("Screenshot.png"));
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(savedFile_));
    }

    void TearDown() override {
        // Only a served portal is torn down, so a skipped test or a table that already stopped
        // serving releases nothing twice.
        if (!serving_) return;
        serving_ = false;
        portalBus_.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        portalBus_.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        // Closing the named connection releases the portal name for the next case or test.
        QDBusConnection::disconnectFromBus(portalBus_.name());
    }

    // Ends the fake portal so that a table's next case can serve another.
    void stopServing() {
        // Calls this class's TearDown by name rather than the override, so XwaylandScreenScanTest
        // keeps its WAYLAND_DISPLAY between cases. The closed connection is then opened again
        // under the same name.
        ScreenshotPortalTest::TearDown();
        portalBus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-portal");
    }

    void servePortal(uint response) {
        portal_.emplace(response, savedFile_);
        serve(&*portal_);
    }

    // Without an object: a portal with no Screenshot interface, as on a desktop without a backend
    // for it. The name is taken all the same, so that the bus starts no real portal.
    void serve(QDBusVirtualObject* portal) {
        if (portal != nullptr) {
            ASSERT_TRUE(portalBus_.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), portal));
        }
        ASSERT_TRUE(portalBus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        serving_ = true;
    }

    // The fake portal answers on the GUI thread while the request waits on a worker, as in the program.
    template <typename Work>
    static auto fromWorker(Work work) {
        // Waiting on get() alone would hold the GUI thread's event loop still, and the fake portal
        // served there would never answer. qWaitFor runs the loop for up to 30 seconds until the
        // worker is done.
        auto result = std::async(std::launch::async, work);
        EXPECT_TRUE(QTest::qWaitFor(
            [&result] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30'000));
        return result.get();
    }

    static ScreenshotPortal::Result screenshotFromWorker() {
        return fromWorker([] { return ScreenshotPortal().takeScreenshot(); });
    }

    QTemporaryDir dir_;
    QString savedFile_;
    // A connection of its own, apart from the process's session bus connection, so the fake
    // answers as a separate peer on the bus.
    QDBusConnection portalBus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-portal");
    std::optional<FakeScreenshotPortal> portal_;
    std::optional<LateAnsweringPortal> latePortal_;
    bool serving_ = false;
};

TEST_F(ScreenshotPortalTest, ReadsTheSavedPictureAndDeletesIt) {
    servePortal(0);
    const ScreenshotPortal::Result result = screenshotFromWorker();
    ASSERT_EQ(result.answer, ScreenshotPortal::Answer::picture);
    EXPECT_EQ(result.picture.size(), QSize(64, 48));
    EXPECT_FALSE(QFile::exists(savedFile_));
}

TEST_F(ScreenshotPortalTest, TellsTheUsersCancelFromTheDesktopsRefusal) {
    // Code 1 is told apart from 2 and 3, which both count as the desktop's refusal; no case yields
    // a picture.
    const std::vector<std::pair<uint, ScreenshotPortal::Answer>> cases{
        {1, ScreenshotPortal::Answer::cancelled},
        {2, ScreenshotPortal::Answer::refused},
        {3, ScreenshotPortal::Answer::refused},
    };
    for (const auto& [response, answer] : cases) {
        servePortal(response);
        const ScreenshotPortal::Result result = screenshotFromWorker();
        EXPECT_EQ(result.answer, answer) << "response " << response;
        EXPECT_TRUE(result.picture.isNull());
        stopServing();
    }
}

TEST_F(ScreenshotPortalTest, ALateAnswerToAnEarlierRequestDoesNotAnswerTheNextOne) {
    latePortal_.emplace(savedFile_);
    serve(&*latePortal_);
    const auto [first, second] = fromWorker([] {
        // The first request never gets its answer in time and returns unavailable. While serving
        // the second request, the fake then sends the first's late picture signal.
        ScreenshotPortal screenshots(QDBusConnection::sessionBus(), std::chrono::milliseconds(200));
        ScreenshotPortal::Result unanswered = screenshots.takeScreenshot();
        return std::pair(std::move(unanswered), screenshots.takeScreenshot());
    });
    EXPECT_EQ(first.answer, ScreenshotPortal::Answer::unavailable);
    EXPECT_NE(second.answer, ScreenshotPortal::Answer::picture) << "the request took the earlier request's picture";
    // The late picture was never read, so the client did not delete the saved file.
    EXPECT_TRUE(QFile::exists(savedFile_));
}

TEST_F(ScreenshotPortalTest, PortalWithoutScreenshotsIsUnavailable) {
    serve(nullptr);
    EXPECT_EQ(screenshotFromWorker().answer, ScreenshotPortal::Answer::unavailable);
    EXPECT_FALSE(ScreenshotPortal().isOffered());
}

// A Wayland session run through Xwayland: Qt is on xcb, yet the X11 root shows no Wayland
// window, so the scan must ask the portal.
class XwaylandScreenScanTest : public ScreenshotPortalTest {
protected:
    // Skips unless the base fixture ran and Qt is on xcb. It then sets WAYLAND_DISPLAY to a
    // made-up name so the scan takes the session for Wayland.
    void SetUp() override {
        ScreenshotPortalTest::SetUp();
        if (IsSkipped()) return;
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X11 display";
        savedWaylandDisplay_ = qgetenv("WAYLAND_DISPLAY");
        qputenv("WAYLAND_DISPLAY", "wayland-quorbit-test");
    }

    void TearDown() override {
        // A null saved value means the variable was unset, so it is removed again rather than set
        // to an empty string.
        if (savedWaylandDisplay_.isNull()) qunsetenv("WAYLAND_DISPLAY");
        if (!savedWaylandDisplay_.isNull()) qputenv("WAYLAND_DISPLAY", savedWaylandDisplay_);
        ScreenshotPortalTest::TearDown();
    }

    static std::string scanFromWorker() {
        return fromWorker([] { return ScreenGrabQRImportService().readOtpAuthURIFromScreen(); });
    }

    QByteArray savedWaylandDisplay_;
};

TEST_F(XwaylandScreenScanTest, ReadsTheCodeInThePortalsPictureNotTheX11Root) {
    const std::string onX11 = "otpauth://totp/X11:root?secret=JBFHX9CSUMMI2IFV";
    const std::string onWayland = "otpauth://totp/Wayland:window?secret=KRSXG5CTMVRXEZLU";
    QLabel x11Window;
    x11Window.setWindowFlag(Qt::FramelessWindowHint);
    x11Window.setPixmap(QPixmap::fromImage(test::qrCodeImage(onX11, 5)));
    x11Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&x11Window));
    // The QR code of onX11 is on screen while the portal's picture holds onWayland, so the
    // returned text shows which source was read.
    ASSERT_TRUE(test::qrCodeImage(onWayland, 5).save(savedFile_));
    servePortal(0);
    EXPECT_EQ(scanFromWorker(), onWayland);
    EXPECT_FALSE(QFile::exists(savedFile_));
}

TEST_F(XwaylandScreenScanTest, SaysTrulyWhyThereWasNoPicture) {
    // Cancel and refusal each map to their own error. With no Screenshot object, the error says
    // the capture was empty.
    const std::vector<std::pair<std::optional<uint>, QuorbitError::Case>> cases{
        {1, QuorbitError::Case::screenCaptureCancelled},
        {2, QuorbitError::Case::screenRecordingPermissionDenied},
        {std::nullopt, QuorbitError::Case::screenCaptureEmpty},  // no screenshot portal: nothing was refused
    };
    for (const auto& [response, expected] : cases) {
        if (response) servePortal(*response);
        if (!response) serve(nullptr);
        const QuorbitError error = test::thrownError([] { scanFromWorker(); });
        EXPECT_EQ(error.errorCase(), expected) << "response " << response.value_or(99);
        stopServing();
    }
}

}  // namespace
}  // namespace quorbit
