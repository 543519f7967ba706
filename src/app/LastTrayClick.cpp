#include "app/LastTrayClick.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "infrastructure/files/AtomicFileWriter.h"

namespace quorbit {
namespace {

constexpr auto pointKey = "tray/lastClick";

// Owner-only like every file of ours, also where an earlier version left the file and its folder
// open to all. QSettings creates a file with the process's umask but keeps the mode of an
// existing one when it rewrites it, so the file is made before QSettings writes it.
void keepOwnerOnly(const QString& file) {
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    ::chmod(folder.constData(), 0700);
    const int descriptor =
        ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) return;
    ::fchmod(descriptor, 0600);
    ::close(descriptor);
}

}  // namespace

LastTrayClick::LastTrayClick(QString file) : file_(std::move(file)) {}

QString LastTrayClick::defaultFile() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Quorbit/tray.ini");
}

std::optional<QPoint> LastTrayClick::load() const {
    if (saved_) return saved_;
    const QVariant stored = QSettings(file_, QSettings::IniFormat).value(QString::fromLatin1(pointKey));
    if (!stored.canConvert<QPoint>() || stored.typeId() != QMetaType::QPoint) return std::nullopt;
    return stored.toPoint();
}

// Written only when the place changed: a click on the same icon costs no disk write.
void LastTrayClick::save(const QPoint& point) {
    if (load() == point) return;
    saved_ = point;
    try {
        AtomicFileWriter::createFolder(QFile::encodeName(QFileInfo(file_).absolutePath()).toStdString());
    } catch (const std::exception&) {
        return;  // only a hint for the next run's first panel
    }
    keepOwnerOnly(file_);
    QSettings settings(file_, QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(pointKey), point);
}

}  // namespace quorbit
