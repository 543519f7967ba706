/*
 * Answers a tray host's dbusmenu calls from a live QMenu. Ids are worked out on each call from the
 * menu's current action list, where id n is action n-1, so no id table is kept. Every query goes
 * through properties(), which builds the full map for an id and then trims it to the names asked
 * for. Clicks are checked against the same numbering and trigger their action on a later
 * event-loop turn. A change to any action present at construction, or to whether entries are
 * offered, raises the revision and emits LayoutUpdated for the root.
 */
#include "app/DBusMenu.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>

namespace quorbit {
namespace {

// dbusmenu marks a mnemonic with "_"; a literal one is doubled.
QString dbusMenuLabel(const QAction& action) {
    QString label = action.text();
    label.replace(QLatin1Char('_'), QLatin1String("__"));
    return label;
}

// An empty `wanted` returns the whole map. Asked-for names that the map does not hold are skipped,
// so the result can be empty.
QVariantMap only(const QVariantMap& all, const QStringList& wanted) {
    if (wanted.isEmpty()) return all;
    QVariantMap chosen;
    for (const QString& name : wanted) {
        if (all.contains(name)) chosen.insert(name, all.value(name));
    }
    return chosen;
}

}  // namespace

DBusMenu::DBusMenu(QMenu& menu, QObject* parent) : QObject(parent), menu_(&menu) {
    for (QAction* action : menu.actions()) connect(action, &QAction::changed, this, &DBusMenu::announceLayout);
}

void DBusMenu::setEntriesOffered(bool offered) {
    // Setting the same value again announces nothing, so the revision moves only on a real change.
    if (offered_ == offered) return;
    offered_ = offered;
    announceLayout();
}

QString DBusMenu::textDirection() const {
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr");
}

QList<QAction*> DBusMenu::entries() const {
    if (!offered_ || !menu_) return {};
    return menu_->actions();
}

QAction* DBusMenu::entry(int id) const {
    const QList<QAction*> all = entries();
    // Gives null for 0, for negatives, for ids past the last action, and for every id while
    // entries are withheld. For example, with three actions, id 3 is all[2] and id 4 is null.
    return id >= 1 && id <= all.size() ? all[id - 1] : nullptr;
}

QVariantMap DBusMenu::properties(int id, const QStringList& wanted) const {
    QVariantMap all;
    // The root carries only children-display. An id with no entry leaves the map empty.
    if (id == 0) {
        all.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else if (const QAction* action = entry(id)) {
        if (action->isSeparator()) {
            all.insert(QStringLiteral("type"), QStringLiteral("separator"));
        } else {
            all.insert(QStringLiteral("label"), dbusMenuLabel(*action));
        }
        all.insert(QStringLiteral("enabled"), action->isEnabled());
        all.insert(QStringLiteral("visible"), action->isVisible());
    }
    return only(all, wanted);
}

uint DBusMenu::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                         DBusMenuLayout& layout) const {
    layout = DBusMenuLayout{parentId, properties(parentId, propertyNames), {}};
    // Only the menu itself has entries below it.
    if (parentId == 0 && recursionDepth != 0) {
        // Any nonzero depth, -1 included, lists the children one level deep. They have no children
        // of their own, so deeper levels add nothing.
        for (int id = 1; id <= entries().size(); ++id) {
            layout.children.append(QVariant::fromValue(DBusMenuLayout{id, properties(id, propertyNames), {}}));
        }
    }
    // This is the same number the last LayoutUpdated carried.
    return revision_;
}

DBusMenuItemPropertiesList DBusMenu::GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames) const {
    DBusMenuItemPropertiesList found;
    for (const int id : ids) {
        // Unknown ids are dropped from the answer, not reported.
        if (id == 0 || entry(id)) found.append({id, properties(id, propertyNames)});
    }
    return found;
}

QDBusVariant DBusMenu::GetProperty(int id, const QString& name) const {
    // An unknown id, or a name the item lacks, gives an empty variant.
    return QDBusVariant(properties(id, {name}).value(name));
}

void DBusMenu::Event(int id, const QString& eventId, const QDBusVariant& /*data*/, uint /*timestamp*/) {
    // Only clicks act; every other event id is ignored.
    if (eventId != QLatin1String("clicked")) return;
    QAction* action = entry(id);
    if (!action || action->isSeparator() || !action->isEnabled()) return;
    // After the host has its answer: the action may open a window or end the program.
    QTimer::singleShot(0, action, &QAction::trigger);
}

QList<int> DBusMenu::EventGroup(const DBusMenuEvents& events) {
    QList<int> unknown;
    for (const DBusMenuEvent& event : events) {
        // Unknown ids are collected and returned; known ones, and the root, are passed to Event in
        // order.
        if (event.id != 0 && !entry(event.id)) {
            unknown.append(event.id);
            continue;
        }
        Event(event.id, event.eventId, event.data, event.timestamp);
    }
    return unknown;
}

// The layout is always current, so the host never has to fetch it again before showing the menu.
bool DBusMenu::AboutToShow(int /*id*/) const { return false; }

QList<int> DBusMenu::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) const {
    idErrors.clear();
    for (const int id : ids) {
        if (id != 0 && !entry(id)) idErrors.append(id);
    }
    // No id ever needs an update; unknown ids come back only through idErrors.
    return {};
}

void DBusMenu::announceLayout() {
    // The revision is raised before the signal, so the signal and a following GetLayout report the
    // same number.
    ++revision_;
    emit LayoutUpdated(revision_, 0);
}

}  // namespace quorbit
