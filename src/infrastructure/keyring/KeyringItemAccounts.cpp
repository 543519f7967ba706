/*
 * Reads each item's Attributes property over D-Bus with asynchronous Properties.Get calls and
 * keeps the path and account of those whose service attribute matches. keyringItemAccounts makes a
 * private main context the thread default, so every reply lands there. It then alternates between
 * topping up calls, at most 64 in flight, and blocking iterations of that context. Reading is the
 * shared state: askAttributes raises its count, and onReply lowers it and fills the map.
 */
#include "infrastructure/keyring/KeyringItemAccounts.h"

#include <cstddef>
#include <memory>

namespace quorbit {
namespace {

// Enough to keep the service busy; few enough that the replies waiting to be read stay small.
constexpr std::size_t callsInFlight = 64;

// Lives on keyringItemAccounts' stack and is reached by reference from the callbacks; the loop
// ends only at pending zero, so no callback outlives it.
struct Reading {
    const std::string& serviceName;
    std::map<std::string, std::string> accountOfPath;
    std::size_t pending = 0;
};

// Allocated per call in askAttributes and owned by onReply from then on.
struct ReplyContext {
    Reading& reading;
    std::string path;
};

// "&s" borrows from `attributes`, which onReply frees afterwards; emplace copies the account into
// the map first.
void takeAttributes(Reading& reading, const std::string& path, GVariant* attributes) {
    const gchar* service = nullptr;
    const gchar* account = nullptr;
    if (!g_variant_lookup(attributes, "service", "&s", &service) || reading.serviceName != service) return;
    if (g_variant_lookup(attributes, "account", "&s", &account)) reading.accountOfPath.emplace(path, account);
}

void onReply(GObject* connection, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<ReplyContext> context(static_cast<ReplyContext*>(data));
    // Lowered before any early return, so a failed call still counts as answered and the loop
    // cannot wait forever.
    --context->reading.pending;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, nullptr);
    if (reply == nullptr) return;  // gone, locked or refused: the caller searches for it instead
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    // A property of another type is ignored rather than looked up.
    if (g_variant_is_of_type(value, G_VARIANT_TYPE("a{ss}"))) takeAttributes(context->reading, context->path, value);
    g_variant_unref(value);
    g_variant_unref(reply);
}

void askAttributes(GDBusConnection* connection, const gchar* busName, Reading& reading, const std::string& path) {
    ++reading.pending;
    g_dbus_connection_call(connection, busName, path.c_str(), "org.freedesktop.DBus.Properties", "Get",
                           g_variant_new("(ss)", "org.freedesktop.Secret.Item", "Attributes"), G_VARIANT_TYPE("(v)"),
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, onReply, new ReplyContext{reading, path});
}

}  // namespace

std::map<std::string, std::string> keyringItemAccounts(SecretService* service, const std::string& serviceName,
                                                       const std::vector<std::string>& paths) {
    Reading reading{serviceName, {}, 0};
    // No context is made for an empty list.
    if (paths.empty()) return reading.accountOfPath;
    GDBusConnection* connection = g_dbus_proxy_get_connection(G_DBUS_PROXY(service));
    const gchar* busName = g_dbus_proxy_get_name(G_DBUS_PROXY(service));
    // The replies arrive in a context of this call's own, which nothing else iterates.
    GMainContext* context = g_main_context_new();
    // The push must come before the first call: each call delivers its reply to the thread-default
    // context current when it is made.
    g_main_context_push_thread_default(context);
    std::size_t next = 0;
    // With 150 paths, 64 go out, then each dispatched reply frees a slot for the next, until all
    // 150 are sent and pending is zero.
    while (next < paths.size() || reading.pending > 0) {
        while (next < paths.size() && reading.pending < callsInFlight) {
            askAttributes(connection, busName, reading, paths[next++]);
        }
        g_main_context_iteration(context, TRUE);
    }
    // Only after pending reaches zero, so no reply can still reference `reading`.
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return std::move(reading.accountOfPath);
}

}  // namespace quorbit
