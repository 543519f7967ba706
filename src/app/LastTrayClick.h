#pragma once

#include <optional>

#include <QPoint>
#include <QString>

namespace quorbit {

// Where the tray was last clicked, kept from one run to the next so that the first panel of a
// run opens at the tray before the tray has reported anything. A small state file of its own
// ($XDG_STATE_HOME/Quorbit/tray.ini): the stored settings record keeps its shape.
class LastTrayClick {
public:
    explicit LastTrayClick(QString file = defaultFile());

    static QString defaultFile();

    std::optional<QPoint> load() const;
    void save(const QPoint& point);

private:
    QString file_;
    std::optional<QPoint> saved_;
};

}  // namespace quorbit
