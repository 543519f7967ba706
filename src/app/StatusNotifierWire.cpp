/*
 * Tells QtDBus how the tray item's and menu's own types travel on the bus. Each type gets a pair
 * of operators that write and read its fields as one structure, and registerStatusNotifierWire
 * records all of them with the meta-type system. Each writer and its reader must take the fields
 * in the same order, because both walk the structure in sequence.
 */
#include "app/StatusNotifierWire.h"

#include <QDBusMetaType>

namespace quorbit {

// Must run before any of these types is exported or marshalled; the status item's constructor
// calls it before the item is published.
void registerStatusNotifierWire() {
    qDBusRegisterMetaType<SniIconPixmap>();
    qDBusRegisterMetaType<SniIconPixmaps>();
    qDBusRegisterMetaType<SniToolTip>();
    qDBusRegisterMetaType<DBusMenuLayout>();
    qDBusRegisterMetaType<DBusMenuItemProperties>();
    qDBusRegisterMetaType<DBusMenuItemPropertiesList>();
    qDBusRegisterMetaType<DBusMenuEvent>();
    qDBusRegisterMetaType<DBusMenuEvents>();
    // QtDBus finds an input parameter's type by the name the signature spells: without the alias
    // EventGroup is not exported, and a host that reports choices that way cannot reach the menu.
    qRegisterMetaType<DBusMenuEvents>("quorbit::DBusMenuEvents");
}

// An icon is sent as width, then height, then its ARGB bytes.
QDBusArgument& operator<<(QDBusArgument& argument, const SniIconPixmap& pixmap) {
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniIconPixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

// The fields are written in the same order the reader below takes them back.
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& toolTip) {
    argument.beginStructure();
    argument << toolTip.iconName << toolTip.iconPixmaps << toolTip.title << toolTip.description;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& toolTip) {
    argument.beginStructure();
    argument >> toolTip.iconName >> toolTip.iconPixmaps >> toolTip.title >> toolTip.description;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayout& layout) {
    argument.beginStructure();
    argument << layout.id << layout.properties;
    // Children are sent as an array of variants, each wrapped in QDBusVariant, so that every child
    // carries its own type.
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const QVariant& child : layout.children) argument << QDBusVariant(child);
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayout& layout) {
    argument.beginStructure();
    argument >> layout.id >> layout.properties;
    // The list is cleared first, so that a layout that is read into again keeps none of its
    // earlier children.
    layout.children.clear();
    argument.beginArray();
    // Takes children until the array runs out, unwrapping each variant back into a plain QVariant.
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        layout.children.append(child.variant());
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

// An event is sent as the item's id, the event id, its data, then the timestamp.
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event) {
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event) {
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

}  // namespace quorbit
