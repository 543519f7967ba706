/*
 * Collects the paths named by ItemChanged and ItemDeleted signals of Secret Service collections,
 * and a flag set when a collection is deleted or the secrets name changes owner. The constructor
 * subscribes on a private context, where signals queue untouched. take() drains that context under
 * the mutex, which runs the callbacks that fill pending_, then swaps pending_ for an empty value.
 * Because callbacks run only inside take, pending_ is touched only under the lock.
 */
#include "infrastructure/keyring/KeyringItemChanges.h"

#include <gio/gio.h>

#include <utility>

namespace quorbit {
namespace {

// Subscribed with no member filter, so every Collection signal arrives; only these two, with a
// single object path, are kept.
void onItemSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal, GVariant* parameters,
                  gpointer changes) {
    const std::string name(signal);
    if (name != "ItemChanged" && name != "ItemDeleted") return;
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(o)"))) return;
    const gchar* path = nullptr;
    g_variant_get(parameters, "(&o)", &path);
    // A set, so a path reported twice counts once.
    static_cast<KeyringItemChanges::Changes*>(changes)->paths.emplace(path);
}

// NameOwnerChanged fires on both losing and gaining an owner; either marks everything changed.
void onServiceGone(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
                   gpointer changes) {
    static_cast<KeyringItemChanges::Changes*>(changes)->everything = true;
}

}  // namespace

KeyringItemChanges::KeyringItemChanges(GDBusConnection* connection)
    : connection_(G_DBUS_CONNECTION(g_object_ref(connection))), context_(g_main_context_new()) {
    // A subscription delivers to the context that is the thread's default when it is made.
    g_main_context_push_thread_default(context_);
    subscriptions_.push_back(
        g_dbus_connection_signal_subscribe(connection_, nullptr, "org.freedesktop.Secret.Collection", nullptr, nullptr,
                                           nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &onItemSignal, &pending_, nullptr));
    subscriptions_.push_back(g_dbus_connection_signal_subscribe(
        connection_, nullptr, "org.freedesktop.Secret.Service", "CollectionDeleted", nullptr, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &onServiceGone, &pending_, nullptr));
    subscriptions_.push_back(g_dbus_connection_signal_subscribe(
        connection_, "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged", "/org/freedesktop/DBus",
        "org.freedesktop.secrets", G_DBUS_SIGNAL_FLAGS_NONE, &onServiceGone, &pending_, nullptr));
    g_main_context_pop_thread_default(context_);
}

// The signals still waiting are dropped with the context, never delivered.
KeyringItemChanges::~KeyringItemChanges() {
    // Unsubscribed before the connection reference is dropped.
    for (const guint subscription : subscriptions_) g_dbus_connection_signal_unsubscribe(connection_, subscription);
    g_main_context_unref(context_);
    g_object_unref(connection_);
}

KeyringItemChanges::Changes KeyringItemChanges::take() {
    const std::scoped_lock lock(mutex_);
    // FALSE never blocks: the loop ends once nothing more is ready to dispatch.
    while (g_main_context_iteration(context_, FALSE)) {
    }
    return std::exchange(pending_, {});
}

}  // namespace quorbit
