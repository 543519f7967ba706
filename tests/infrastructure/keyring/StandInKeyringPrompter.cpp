/*
 * Serves the gnome-keyring prompter interface on its own session-bus connection, answering calls
 * from a GLib main loop on a thread of its own. The handler updates the shared State: it counts
 * prompts opened and withdrawn, and for a waiting user records each open prompt's caller and path
 * under the mutex, while a cancelling user gets an error at once. cancelOpenPrompts takes those
 * records and calls PromptDone back on each. The constructor registers the object before starting
 * the loop and claims the prompter names last; the destructor stops the loop before closing the
 * connection.
 */
#include "StandInKeyringPrompter.h"

#include <stdexcept>

#include <gio/gio.h>

namespace quorbit::test {
namespace {

// The prompter interface gnome-keyring calls; opening a prompt is BeginPrompting.
constexpr const char* prompterInterface =
    "<node><interface name='org.gnome.keyring.internal.Prompter'>"
    "<method name='BeginPrompting'><arg type='o' direction='in'/></method>"
    "<method name='PerformPrompt'><arg type='o' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='a{sv}' direction='in'/><arg type='s' direction='in'/></method>"
    "<method name='StopPrompting'><arg type='o' direction='in'/></method>"
    "</interface></node>";

void own(GDBusConnection* connection, const char* name) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", name, 0u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    // Flags 0 ask for the name without replacing an owner; only a failed call throws, whatever
    // reply code the bus returns.
    if (reply == nullptr) throw std::runtime_error(error->message);
    g_variant_unref(reply);
}

std::pair<std::string, std::string> callerAndPrompt(const gchar* sender, GVariant* parameters) {
    const gchar* path = nullptr;
    // "&o" borrows the path from parameters; it is copied into a std::string when the pair is
    // built.
    g_variant_get(parameters, "(&o)", &path);
    return {sender, path};
}

// A prompter that cannot begin makes the daemon complete the prompt as dismissed; one that begins
// and never says it is ready keeps the daemon waiting until one side stops the prompt.
void answer(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
            GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto& state = *static_cast<StandInKeyringPrompter::State*>(data);
    if (g_strcmp0(method, "BeginPrompting") == 0) {
        // Counted before the user's choice, so cancelled prompts count too.
        ++state.opened;
        if (state.user == StandInKeyringPrompter::User::cancels) {
            // No record is kept for a cancelled prompt, so cancelOpenPrompts never calls it back.
            g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.NotSupported",
                                                       "The user cancelled the prompt");
            return;
        }
        const std::scoped_lock lock(state.mutex);
        // The handler runs on the loop thread while cancelOpenPrompts runs on the test's thread,
        // hence the mutex.
        state.open.push_back(callerAndPrompt(sender, parameters));
    } else if (g_strcmp0(method, "StopPrompting") == 0) {
        ++state.withdrawn;
        const std::scoped_lock lock(state.mutex);
        // Removes the withdrawn prompt so cancelOpenPrompts does not call it back later.
        std::erase(state.open, callerAndPrompt(sender, parameters));
    }
    // Every call that reaches here, PerformPrompt included, gets an empty reply; the waiting user
    // never answers a prompt.
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

}  // namespace

StandInKeyringPrompter::StandInKeyringPrompter(User user)
    : state_(user), context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    // A private connection: MESSAGE_BUS_CONNECTION registers it with the bus so it gets a unique
    // name of its own.
    connection_ = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_free(address);
    if (connection_ == nullptr) throw std::runtime_error(error->message);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(prompterInterface, nullptr);
    // Static, because the registration keeps this table's address for as long as the object stays
    // registered.
    static const GDBusInterfaceVTable calls{&answer, nullptr, nullptr, {}};
    // Calls are served on the context that was the thread's default when the object was registered.
    g_main_context_push_thread_default(context_);
    // &state_ reaches answer as its data on every call and lives as long as this object.
    g_dbus_connection_register_object(connection_, "/org/gnome/keyring/Prompter", node->interfaces[0], &calls, &state_,
                                      nullptr, nullptr);
    g_main_context_pop_thread_default(context_);
    g_dbus_node_info_unref(node);
    // The loop runs context_, the context the object was registered on, so calls are handled on
    // this thread.
    thread_ = g_thread_new(
        "stand-in-prompter",
        [](gpointer loop) -> gpointer {
            g_main_loop_run(static_cast<GMainLoop*>(loop));
            return nullptr;
        },
        loop_);
    // Claimed only once the object is registered and served, so the daemon cannot find a prompter
    // that is unable to answer yet.
    own(connection_, "org.gnome.keyring.SystemPrompter");
    own(connection_, "org.gnome.keyring.PrivatePrompter");
}

void StandInKeyringPrompter::cancelOpenPrompts() {
    std::vector<std::pair<std::string, std::string>> open;
    {
        const std::scoped_lock lock(state_.mutex);
        // Swapping under the lock and calling outside it leaves the mutex free for the handler if
        // StopPrompting arrives during these calls.
        open.swap(state_.open);
    }
    for (const auto& [caller, prompt] : open) {
        // Each call goes to the daemon's name at the prompt's path with a 5 s timeout; a failed
        // call is ignored and the rest are still made.
        GVariant* reply = g_dbus_connection_call_sync(connection_, caller.c_str(), prompt.c_str(),
                                                      "org.gnome.keyring.internal.Prompter.Callback", "PromptDone",
                                                      nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        if (reply != nullptr) g_variant_unref(reply);
    }
}

StandInKeyringPrompter::~StandInKeyringPrompter() {
    // Stopping and joining the loop thread first means no handler runs while the connection and
    // state_ are torn down.
    g_main_loop_quit(loop_);
    g_thread_join(thread_);
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
}

}  // namespace quorbit::test
