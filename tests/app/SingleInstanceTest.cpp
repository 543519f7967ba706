/*
 * Checks SingleInstance, which keeps one running Quorbit per socket path. The first launch claims
 * the socket and listens; a later one connects and asks it to show its panel, and lines other than
 * show are ignored. Each test works in a fresh temporary folder, and address() builds the raw Unix
 * address so that tests can play a crashed instance or a foreign client with plain socket calls.
 * The cases cover stale sockets, races, something in the way at the path, folders open to others,
 * the on-screen refusal and a flooding client.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "app/LaunchRefusalAlert.h"
#include "app/SingleInstance.h"

namespace quorbit {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    QString socketPath() const { return folder.filePath(QStringLiteral("quorbit.socket")); }

    // The structure is zero-initialised first, so the path copied in is followed by zeros.
    sockaddr_un address() const {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = socketPath().toLocal8Bit();
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        return address;
    }

    QTemporaryDir folder;
};

// Asking before anyone listens must fail. The socket must give group and others neither read nor
// write. Two later launches in a row check that the listener keeps serving after each client has
// gone.
TEST_F(SingleInstanceTest, ALaterLaunchAsksTheRunningOneToShowItsPanel) {
    SingleInstance running(socketPath());
    EXPECT_FALSE(running.askRunningInstanceToShow()) << "nobody runs yet";
    ASSERT_TRUE(running.listen());
    EXPECT_EQ(QFileInfo(socketPath()).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    for (int launch = 1; launch <= 2; ++launch) {
        SingleInstance later(socketPath());
        EXPECT_TRUE(later.askRunningInstanceToShow());
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.size() == launch; })) << "launch " << launch;
    }
}

// A socket file that was bound but has no listener refuses connections. The next launch must treat
// it as nobody running, take its place and listen.
TEST_F(SingleInstanceTest, ASocketLeftByACrashIsRemovedNotObeyed) {
    {
        const int leftover = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un place = address();
        ASSERT_EQ(::bind(leftover, reinterpret_cast<const sockaddr*>(&place), sizeof(place)), 0);
        ::close(leftover);  // its file stays, nobody listens
    }
    SingleInstance next(socketPath());
    EXPECT_FALSE(next.askRunningInstanceToShow());
    ASSERT_TRUE(next.listen());
    QSignalSpy shown(&next, &SingleInstance::showRequested);
    EXPECT_TRUE(SingleInstance(socketPath()).askRunningInstanceToShow());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.size() == 1; }));
}

// One connection sends two lines and only show counts. Destroying the instance removes the socket
// file.
TEST_F(SingleInstanceTest, OnlyTheShowRequestShowsAndTheSocketGoesWithTheInstance) {
    auto running = std::make_unique<SingleInstance>(socketPath());
    ASSERT_TRUE(running->listen());
    QSignalSpy shown(running.get(), &SingleInstance::showRequested);
    {
        const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un place = address();
        ASSERT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&place), sizeof(place)), 0);
        const QByteArray lines = QByteArrayLiteral("hello\nshow\n");
        ASSERT_EQ(::send(client, lines.constData(), std::size_t(lines.size()), 0), lines.size());
        ::close(client);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.size(), 1) << "the other line asked for nothing";
    running.reset();
    EXPECT_FALSE(QFileInfo::exists(socketPath()));
}

// Two launches at the same moment: the later one must not take the socket of the one that runs.
TEST_F(SingleInstanceTest, ALaunchThatLosesTheRaceLeavesTheRunningSocketAlone) {
    // racing.listen fails while running listens, and running stays reachable. After close, a new
    // instance's claim returns first.
    SingleInstance running(socketPath());
    ASSERT_TRUE(running.listen());
    QSignalSpy shown(&running, &SingleInstance::showRequested);
    SingleInstance racing(socketPath());
    EXPECT_FALSE(racing.listen());
    EXPECT_TRUE(SingleInstance(socketPath()).askRunningInstanceToShow());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.size() == 1; }));

    running.close();
    EXPECT_EQ(SingleInstance(socketPath()).claim(), SingleInstance::Claim::first)
        << "a closed instance is out of the way";
}

// Something else at the socket's place: the instance that holds the lock runs alone and says
// so; a later launch cannot reach it and refuses to start a second one.
TEST_F(SingleInstanceTest, AFolderAtTheSocketPathIsReportedAndASecondLaunchRefused) {
    // With a folder at the socket path, the first claimer still runs and names the path in
    // problem(). The second cannot reach it and is refused, and the folder stays.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("quorbit.socket")));
    SingleInstance running(socketPath());
    EXPECT_EQ(running.claim(), SingleInstance::Claim::first);
    EXPECT_TRUE(running.problem().contains(socketPath()));
    SingleInstance second(socketPath());
    EXPECT_EQ(second.claim(), SingleInstance::Claim::refused);
    EXPECT_FALSE(second.problem().isEmpty());
    EXPECT_TRUE(QFileInfo(socketPath()).isDir()) << "what is in the way is not removed";
}

// Group read and execute on the folder (0750) are enough for refusal: the folder is named in
// problem() and no socket is made. A bare name puts the socket in the working folder, which is
// refused too.
TEST_F(SingleInstanceTest, AFolderThatIsNotOursAloneIsRefused) {
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadGroup | QFile::ExeGroup));
    SingleInstance shared(socketPath());
    EXPECT_EQ(shared.claim(), SingleInstance::Claim::refused);
    EXPECT_TRUE(shared.problem().contains(folder.path()));
    EXPECT_FALSE(QFileInfo::exists(socketPath()));

    SingleInstance working(QStringLiteral("quorbit.socket"));  // no runtime folder: the working folder
    EXPECT_EQ(working.claim(), SingleInstance::Claim::refused);
}

// A launch started from the desktop's menu has no terminal: the reason is shown on screen too,
// in the system's language.
TEST_F(SingleInstanceTest, ARefusedLaunchShowsItsReasonOnScreenInEitherLanguage) {
    // The alert takes problem(AppLanguage::russian) as its informative text, with a Russian title
    // and a single OK button. In English the informative text is problem() unchanged.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("quorbit.socket")));
    SingleInstance running(socketPath());
    ASSERT_EQ(running.claim(), SingleInstance::Claim::first);
    SingleInstance second(socketPath());
    ASSERT_EQ(second.claim(), SingleInstance::Claim::refused);

    const std::unique_ptr<QMessageBox> russian =
        LaunchRefusalAlert::make(second.problem(AppLanguage::russian), AppLanguage::russian);
    EXPECT_EQ(russian->text(), QString::fromUtf8("Не удалось запустить Quorbit."));
    EXPECT_EQ(russian->informativeText(),
              QString::fromUtf8("Quorbit уже запущен, но не отвечает на %1; второй экземпляр не запускается.")
                  .arg(socketPath()));
    ASSERT_EQ(russian->buttons().size(), 1);
    EXPECT_EQ(russian->buttons().front()->text(), QString::fromUtf8("ОК"));
    EXPECT_EQ(LaunchRefusalAlert::make(second.problem(), AppLanguage::english)->informativeText(), second.problem());
    EXPECT_TRUE(second.problem().startsWith(QStringLiteral("Quorbit already runs but does not answer on ")));
}

// A client that pushes without end is read no further than a request can be long, then dropped.
TEST_F(SingleInstanceTest, AClientSendingMoreThanARequestIsDroppedUnread) {
    // A thread pushes up to 16 MiB in 64 KiB chunks. MSG_NOSIGNAL turns a send on a dropped socket
    // into an error instead of SIGPIPE, which would end the test process, and the loop stops at
    // the first failed send. Less than a quarter sent (4 MiB) shows that the instance stopped
    // reading and closed the connection.
    SingleInstance running(socketPath());
    ASSERT_TRUE(running.listen());
    QSignalSpy shown(&running, &SingleInstance::showRequested);
    constexpr std::size_t flood = 16 * 1024 * 1024;
    std::atomic<std::size_t> sent{0};
    std::atomic<bool> done{false};
    std::thread client([&, place = address()] {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&place), sizeof(place)) == 0) {
            const std::vector<char> chunk(64 * 1024, 'x');
            while (sent < flood) {
                const ssize_t written = ::send(socket, chunk.data(), chunk.size(), MSG_NOSIGNAL);
                if (written <= 0) break;
                sent += std::size_t(written);
            }
        }
        ::close(socket);
        done = true;
    });
    // qWaitFor runs the event loop, which the instance needs to read and drop the client. Calling
    // join first would block that loop while the client waits on a full socket.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 20000));
    client.join();
    EXPECT_LT(sent.load(), flood / 4) << "the flood was read on";
    EXPECT_TRUE(shown.isEmpty());
}

}  // namespace
}  // namespace quorbit
