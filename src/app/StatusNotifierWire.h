/*
 * Declares the plain structures that carry a StatusNotifierItem's icons and tooltip and a
 * dbusmenu's layout, item properties and events over D-Bus, each with a QDBusArgument operator
 * pair to write and read it. The tooltip nests a pixmap list, so its operators depend on the
 * pixmap ones. A layout nests its children as variants, so the operators recurse through the tree.
 * QtDBus marshals these types only once they are registered, so registration has to come before
 * any call that sends or receives them.
 */
#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace quorbit {

// The D-Bus structures a StatusNotifierItem and its exported menu (com.canonical.dbusmenu)
// send, with their marshalling. Registered with QtDBus by registerStatusNotifierWire().
struct SniIconPixmap {
    // The pixmap's size in pixels; at four bytes per ARGB32 pixel, a 22 x 22 icon has 1,936 bytes
    // in `argb`.
    int width = 0;
    int height = 0;
    QByteArray argb;  // ARGB32, network byte order
};
using SniIconPixmaps = QList<SniIconPixmap>;

struct SniToolTip {
    QString iconName;
    SniIconPixmaps iconPixmaps;
    QString title;
    QString description;
};

// One menu entry with its children (each a variant holding a DBusMenuLayout).
struct DBusMenuLayout {
    int id = 0;
    QVariantMap properties;
    // Each child is wrapped in a variant, so a menu of any depth fits in one structure.
    QVariantList children;
};

struct DBusMenuItemProperties {
    int id = 0;
    QVariantMap properties;
};
using DBusMenuItemPropertiesList = QList<DBusMenuItemProperties>;

struct DBusMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using DBusMenuEvents = QList<DBusMenuEvent>;

void registerStatusNotifierWire();

QDBusArgument& operator<<(QDBusArgument& argument, const SniIconPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniIconPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& toolTip);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayout& layout);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayout& layout);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event);

}  // namespace quorbit

// The macro has to stand at global scope; it lets each struct be held in a QVariant or
// QDBusVariant, which menu children and event data need.
Q_DECLARE_METATYPE(quorbit::SniIconPixmap)
Q_DECLARE_METATYPE(quorbit::SniToolTip)
Q_DECLARE_METATYPE(quorbit::DBusMenuLayout)
Q_DECLARE_METATYPE(quorbit::DBusMenuItemProperties)
Q_DECLARE_METATYPE(quorbit::DBusMenuEvent)
