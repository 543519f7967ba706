#include "infrastructure/keyring/KeyringPrompts.h"

#include <gio/gio.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace quorbit {

// Path of each open prompt, with the bus name of the service that made it.
struct KeyringPrompts::Open {
    std::mutex mutex;
    std::map<std::string, std::string> serviceOfPath;
};

namespace {

constexpr const char* promptInterface = "org.freedesktop.Secret.Prompt";
// The name gnome-keyring's daemon owns beside the Secret Service's.
constexpr const char* gnomeKeyringName = "org.gnome.keyring";

bool isPromptMessage(GDBusMessage* message, GDBusMessageType type, const char* member) {
    return g_dbus_message_get_message_type(message) == type &&
           g_strcmp0(g_dbus_message_get_interface(message), promptInterface) == 0 &&
           g_strcmp0(g_dbus_message_get_member(message), member) == 0 && g_dbus_message_get_path(message) != nullptr;
}

// Runs on GDBus's own thread for every message; it only looks.
GDBusMessage* watch(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer data) {
    auto& open = *static_cast<KeyringPrompts::Open*>(data);
    if (!incoming && isPromptMessage(message, G_DBUS_MESSAGE_TYPE_METHOD_CALL, "Prompt")) {
        const gchar* service = g_dbus_message_get_destination(message);
        const std::scoped_lock lock(open.mutex);
        open.serviceOfPath.insert_or_assign(g_dbus_message_get_path(message), service != nullptr ? service : "");
    } else if (incoming && isPromptMessage(message, G_DBUS_MESSAGE_TYPE_SIGNAL, "Completed")) {
        const std::scoped_lock lock(open.mutex);
        open.serviceOfPath.erase(g_dbus_message_get_path(message));
    }
    return message;
}

// The unique name behind `name`, empty when nobody owns it.
std::string ownerOf(GDBusConnection* connection, const std::string& name, int timeout) {
    if (name.starts_with(':')) return name;
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner",
        g_variant_new("(s)", name.c_str()), G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, timeout, nullptr, nullptr);
    if (reply == nullptr) return {};
    const gchar* owner = nullptr;
    g_variant_get(reply, "(&s)", &owner);
    std::string unique(owner);
    g_variant_unref(reply);
    return unique;
}

}  // namespace

KeyringPrompts::KeyringPrompts(GDBusConnection* connection)
    : connection_(G_DBUS_CONNECTION(g_object_ref(connection))), open_(new Open) {
    filter_ = g_dbus_connection_add_filter(connection_, &watch, open_,
                                           [](gpointer open) { delete static_cast<Open*>(open); });
}

KeyringPrompts::~KeyringPrompts() {
    g_dbus_connection_remove_filter(connection_, filter_);
    g_object_unref(connection_);
}

void KeyringPrompts::dismissAll(std::chrono::milliseconds bound) {
    std::map<std::string, std::string> prompts;
    {
        const std::scoped_lock lock(open_->mutex);
        prompts = open_->serviceOfPath;
    }
    if (prompts.empty()) return;
    const int timeout = static_cast<int>(bound.count());
    // gnome-keyring cannot withdraw its unlock prompt, whose password dialog runs below the call it
    // answers, and its daemon aborts when asked to dismiss one that is showing: that would take the
    // keyring from every program of the session. Its prompts are left to the user.
    const std::string gnomeKeyring = ownerOf(connection_, gnomeKeyringName, timeout);
    for (const auto& [path, service] : prompts) {
        if (!gnomeKeyring.empty() && ownerOf(connection_, service, timeout) == gnomeKeyring) continue;
        GVariant* reply = g_dbus_connection_call_sync(connection_, service.empty() ? nullptr : service.c_str(),
                                                      path.c_str(), promptInterface, "Dismiss", nullptr, nullptr,
                                                      G_DBUS_CALL_FLAGS_NO_AUTO_START, timeout, nullptr, nullptr);
        if (reply != nullptr) g_variant_unref(reply);
    }
}

}  // namespace quorbit
