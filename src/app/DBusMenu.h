#pragma once

#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "app/StatusNotifierWire.h"

class QAction;
class QMenu;

namespace quorbit {

// A QMenu's entries offered to a tray host over com.canonical.dbusmenu: the host draws the
// menu itself and reports the chosen entry, which triggers the action. Entries are numbered
// from 1 in the menu's order; 0 is the menu itself. Any change of an action announces a new
// layout.
class DBusMenu final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    explicit DBusMenu(QMenu& menu, QObject* parent = nullptr);

    // Without entries the host has no menu to open, and passes every click on as an activation.
    void setEntriesOffered(bool offered);

public slots:
    Q_SCRIPTABLE uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                quorbit::DBusMenuLayout& layout) const;
    Q_SCRIPTABLE quorbit::DBusMenuItemPropertiesList GetGroupProperties(const QList<int>& ids,
                                                                        const QStringList& propertyNames) const;
    Q_SCRIPTABLE QDBusVariant GetProperty(int id, const QString& name) const;
    Q_SCRIPTABLE void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    Q_SCRIPTABLE QList<int> EventGroup(const quorbit::DBusMenuEvents& events);
    Q_SCRIPTABLE bool AboutToShow(int id) const;
    Q_SCRIPTABLE QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) const;

signals:
    Q_SCRIPTABLE void LayoutUpdated(uint revision, int parent);

private:
    uint version() const { return 3; }
    QString textDirection() const;
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

    QList<QAction*> entries() const;
    QAction* entry(int id) const;
    QVariantMap properties(int id, const QStringList& wanted) const;
    void announceLayout();

    QPointer<QMenu> menu_;
    bool offered_ = true;
    uint revision_ = 1;
};

}  // namespace quorbit
