#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include "app/AppComposition.h"
#include "app/LaunchRefusalAlert.h"
#include "app/ProcessHardening.h"
#include "app/QtPlatformChoice.h"
#include "app/SettingsWindowHost.h"
#include "app/SingleInstance.h"
#include "app/TrayItem.h"
#include "application/settings/SystemLanguage.h"
#include "config/DesktopNames.h"
#include "infrastructure/files/DataFolderLock.h"
#include "infrastructure/files/XdgDataDirectory.h"
#include "infrastructure/system/GlibcMallocTuning.h"
#include "ui/kit/LocalizedText.h"
#include "ui/platform/ApplicationTheme.h"
#include "ui/platform/ButtonReturnKey.h"
#include "ui/platform/CaretBlinkLimit.h"
#include "ui/platform/QtTranslation.h"

namespace {

int terminationPipe[2];

// How long the end of the run waits for the job the worker is running. An import stops
// between accounts well within it; a keyring call that waits for a prompt may never end.
constexpr std::chrono::seconds jobWaitAtExit{3};
// How long a launch waits for another process to let go of the data folder: one that is
// ending gives it up within its job wait; one that runs on is not waited for any longer.
constexpr std::chrono::seconds dataFolderWait = jobWaitAtExit + std::chrono::seconds{3};

// SIGTERM and SIGINT end the event loop, so that the program shuts down as on Quit.
void quitOnTerminationSignals(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) != 0) return;
    auto* notifier = new QSocketNotifier(terminationPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action {};
    action.sa_handler = [](int) {
        const char byte = 1;
        (void)!::write(terminationPipe[0], &byte, 1);
    };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// Another process serves the data folder and this launch could not reach it: it runs with
// another runtime folder (after su, sudo -u, ssh), or it did not end within the wait.
QString dataFolderInUse(const std::filesystem::path& folder, quorbit::AppLanguage language) {
    return quorbit::localized(language,
                              "Quorbit is already running with this data folder (%1); not starting a second one.",
                              "Quorbit уже запущен с этой папкой данных (%1); второй экземпляр не запускается.")
        .arg(QString::fromStdString(folder.string()));
}

}  // namespace

int main(int argc, char** argv) {
    quorbit::ProcessHardening::apply();
    quorbit::GlibcMallocTuning::returnLargeBlocksWhenFreed();
    quorbit::QtPlatformChoice::apply();
    // With MIT-SHM every repaint waits for the X server's completion event, which wakes two
    // threads more at each countdown tick; the panel's small repaints cost less over the socket.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorbit"));
    QApplication::setApplicationVersion(QStringLiteral(QUORBIT_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("quorbit"));
    QApplication::setQuitOnLastWindowClosed(false);

    quorbit::SingleInstance instance;
    const quorbit::SingleInstance::Claim claim = instance.claim();
    if (!instance.problem().isEmpty()) qCritical().noquote() << instance.problem();
    if (claim == quorbit::SingleInstance::Claim::handedOver) return 0;
    if (claim == quorbit::SingleInstance::Claim::refused) {
        const quorbit::AppLanguage language = quorbit::SystemLanguage::appLanguage();
        quorbit::LaunchRefusalAlert::show(instance.problem(language), language);
        return 1;
    }
    // Before anything reads the data folder, and held until the worker's last keyring write
    // and journal update are done: a second process would take this one's secrets under way
    // for a dead run's leftovers.
    quorbit::DataFolderLock dataFolder(quorbit::XdgDataDirectory::quorbitFolder());
    switch (dataFolder.take(dataFolderWait)) {
    case quorbit::DataFolderLock::Outcome::held: break;
    case quorbit::DataFolderLock::Outcome::heldElsewhere: {
        const quorbit::AppLanguage language = quorbit::SystemLanguage::appLanguage();
        const QString problem = dataFolderInUse(dataFolder.folder(), language);
        qCritical().noquote() << dataFolderInUse(dataFolder.folder(), quorbit::AppLanguage::english);
        quorbit::LaunchRefusalAlert::show(problem, language);
        return 1;
    }
    case quorbit::DataFolderLock::Outcome::unavailable:
        // Rather unguarded than not at all: only a folder that cannot be made, or a file
        // system without locks, gets here.
        qWarning().noquote() << "the data folder is not locked:" << QString::fromStdString(dataFolder.problem());
        break;
    }
    quitOnTerminationSignals(app);

    quorbit::AppComposition composition;
    quorbit::QtTranslation qtTranslation;
    qtTranslation.follow(composition.viewModel());
    quorbit::ApplicationTheme theme(composition.viewModel());
    quorbit::ButtonReturnKey returnKey;
    app.installEventFilter(&returnKey);
    quorbit::CaretBlinkLimit caretBlinkLimit;
    app.installEventFilter(&caretBlinkLimit);
    quorbit::SettingsWindowHost settingsWindow(composition.viewModel());
    quorbit::TrayItem statusItem(composition.viewModel(), composition.hotKeyService(), settingsWindow,
                                 quorbit::TrayItem::availableHost());
    QObject::connect(&instance, &quorbit::SingleInstance::showRequested, &statusItem, &quorbit::TrayItem::showPanel);
    const int status = QApplication::exec();
    // A new launch is not handed over to a program that is ending: it waits for the data folder.
    instance.close();
    // Every store writes atomically and the keyring item by item, so ending in the middle of a
    // job leaves files whole; secret writes and deletions it cut off are in the secret journal,
    // and the next start finishes them.
    if (!composition.stopWork(jobWaitAtExit)) std::_Exit(status);
    return status;
}
