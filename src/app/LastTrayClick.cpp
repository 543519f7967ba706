#include "app/LastTrayClick.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace quorbit {
namespace {

constexpr auto pointKey = "tray/lastClick";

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
    QDir().mkpath(QFileInfo(file_).absolutePath());
    QSettings settings(file_, QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(pointKey), point);
}

}  // namespace quorbit
