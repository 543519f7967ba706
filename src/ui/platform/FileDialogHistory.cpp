/*
 * Points QSettings' user-scope path, for both native and INI formats, at the program's own folder
 * under the config location. It first creates that folder and an owner-only QtProject.conf in it.
 */
#include "ui/platform/FileDialogHistory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "config/StorageNames.h"

namespace quorbit {

void FileDialogHistory::keepOwnerOnly() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString folder = config + QLatin1Char('/') + QString::fromUtf8(StorageNames::settingsFolder);
    QDir().mkpath(config);
    const QByteArray folderPath = QFile::encodeName(folder);
    // The chmod runs only when mkdir made the folder, overriding the umask; an existing folder
    // keeps its mode.
    if (::mkdir(folderPath.constData(), 0700) == 0) ::chmod(folderPath.constData(), 0700);
    const QByteArray file = QFile::encodeName(folder + QStringLiteral("/QtProject.conf"));
    // O_NOFOLLOW makes open fail on a symlink, which then keeps its mode.
    const int descriptor = ::open(file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor >= 0) {
        ::fchmod(descriptor, 0600);
        ::close(descriptor);
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

}  // namespace quorbit
