/*
 * Starts a dbus-daemon of its own in a temporary folder and runs single tests of this program as
 * child processes connected to it. The constructor writes a session-bus configuration that listens
 * on a Unix socket in that folder, starts the daemon and reads back the address it prints; the
 * destructor stops it. runTestInChild hands that address to the child through
 * DBUS_SESSION_BUS_ADDRESS. runTestInChildWithOwnHome first adds a marker variable and a fresh
 * home.
 */
#include "PrivateBus.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace quorbit::test {

PrivateBus::PrivateBus() {
    QFile config(folder_.filePath("bus.conf"));
    // If the configuration cannot be written, the daemon is never started and address_ stays
    // empty.
    if (!config.open(QIODevice::WriteOnly)) return;
    // The policy lets any client own any name and send anywhere; %1 puts the listening socket
    // inside folder_.
    config.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\""
                                " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                                "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                                "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                     .arg(folder_.path())
                     .toUtf8());
    config.close();
    // --print-address=1 makes the daemon write its address to standard output, and --nofork keeps
    // it as the process daemon_ can terminate.
    daemon_.start("dbus-daemon", {"--nofork", "--print-address=1", "--config-file=" + config.fileName()});
    // Only the first line printed is taken as the address; if starting or the first output fails
    // within Qt's default 30 s wait, address_ stays empty.
    if (daemon_.waitForStarted() && daemon_.waitForReadyRead()) {
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
}

PrivateBus::~PrivateBus() {
    // Waiting for the daemon to end here matters because daemon_ is destroyed before folder_,
    // which removes the socket's folder.
    daemon_.terminate();
    daemon_.waitForFinished();
}

PrivateBus::ChildRun PrivateBus::runTestInChild(const QString& filter, const QProcessEnvironment& additions) const {
    QProcess child;
    // The bus address goes in after the inherited environment and the additions last, so an
    // addition with the same name wins over both.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    environment.insert(additions);
    child.setProcessEnvironment(environment);
    // Merged channels put the child's standard error into the same returned output, in the order
    // written.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
    // A child still running after 120 s, one that crashed, or one that exited nonzero counts as
    // failed.
    const bool finished = child.waitForFinished(120'000);
    const bool passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    return {passed, child.readAll().toStdString()};
}

PrivateBus::ChildRun PrivateBus::runTestInChildWithOwnHome(const QString& filter, const QString& marker) const {
    // The home folder is removed when this returns, after the child has already ended.
    const QTemporaryDir home;
    // Starts empty; runTestInChild lays it over the system environment, so these override HOME and
    // the XDG values there.
    QProcessEnvironment environment;
    environment.insert(marker, "1");
    environment.insert("HOME", home.path());
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_RUNTIME_DIR", home.path());
    return runTestInChild(filter, environment);
}

}  // namespace quorbit::test
