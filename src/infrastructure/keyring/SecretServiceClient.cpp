#include "infrastructure/keyring/SecretServiceClient.h"

// The path-level search lets a read leave out items deleted while it runs.
#define SECRET_API_SUBJECT_TO_CHANGE
#include <libsecret/secret.h>
#include <malloc.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <span>

#include "application/ports/KeyringClientError.h"
#include "config/KeyringNames.h"
#include "infrastructure/keyring/KeyringItemAccounts.h"
#include "infrastructure/keyring/KeyringItemSchema.h"

namespace quorbit {
namespace {

constexpr const char* binaryContentType = "application/octet-stream";
constexpr const char* defaultCollectionPath = "/org/freedesktop/secrets/aliases/default";
constexpr const char* itemLabelProperty = "org.freedesktop.Secret.Item.Label";
constexpr const char* itemAttributesProperty = "org.freedesktop.Secret.Item.Attributes";
constexpr const char* collectionLabelProperty = "org.freedesktop.Secret.Collection.Label";

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectRelease>;

struct ItemListRelease {
    void operator()(GList* items) const { g_list_free_full(items, g_object_unref); }
};
using ItemList = std::unique_ptr<GList, ItemListRelease>;

struct StringArrayRelease {
    void operator()(gchar** strings) const { g_strfreev(strings); }
};
using Paths = std::unique_ptr<gchar*, StringArrayRelease>;

struct HashTableRelease {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using Attributes = std::unique_ptr<GHashTable, HashTableRelease>;

struct SecretValueRelease {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using Value = std::unique_ptr<SecretValue, SecretValueRelease>;

Attributes itemAttributes(const std::string& service, const std::string& account) {
    return Attributes(
        secret_attributes_build(keyringItemSchema(), "service", service.c_str(), "account", account.c_str(), nullptr));
}

bool meansNoService(const GError* error) {
    if (error->domain != G_DBUS_ERROR) return false;
    switch (error->code) {
    case G_DBUS_ERROR_SERVICE_UNKNOWN:
    case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
    case G_DBUS_ERROR_NO_SERVER:
    case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
    case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
    case G_DBUS_ERROR_SPAWN_FAILED:
    case G_DBUS_ERROR_SPAWN_CHILD_EXITED: return true;
    default: return false;
    }
}

// Takes the error over; its message comes from the service and never holds secret bytes.
[[noreturn]] void throwClientError(GError* error, bool connecting = false) {
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, &g_error_free);
    if (meansNoService(error) || (connecting && error->domain == G_IO_ERROR)) {
        throw KeyringClientError::unavailable();
    }
    if (g_error_matches(error, SECRET_ERROR, SECRET_ERROR_IS_LOCKED)) {
        throw KeyringClientError::locked();
    }
    throw KeyringClientError::failure(error->message);
}

GObjectPtr<SecretService> openService() {
    GError* error = nullptr;
    SecretService* service =
        secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (service == nullptr) throwClientError(error, true);
    return GObjectPtr<SecretService>(service);
}

// The default collection, found locked, is opened through the service's prompt.
void unlockDefaultCollection(SecretService* service) {
    GError* error = nullptr;
    const GObjectPtr<SecretCollection> collection(
        secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error));
    if (error != nullptr) throwClientError(error);
    if (!collection || !secret_collection_get_locked(collection.get())) return;
    GList objects{collection.get(), nullptr, nullptr};
    const gint unlocked = secret_service_unlock_sync(service, &objects, nullptr, nullptr, &error);
    if (error != nullptr) throwClientError(error);
    if (unlocked == 0) throw KeyringClientError::promptDismissed();
}

// Asked of the service's object, which never prompts; a collection that cannot be asked counts
// as open.
bool defaultCollectionLocked(SecretService* service) {
    GDBusProxy* proxy = G_DBUS_PROXY(service);
    GVariant* reply = g_dbus_connection_call_sync(
        g_dbus_proxy_get_connection(proxy), g_dbus_proxy_get_name(proxy), defaultCollectionPath,
        "org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", "org.freedesktop.Secret.Collection", "Locked"),
        G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, nullptr);
    if (reply == nullptr) return false;
    GVariant* locked = nullptr;
    g_variant_get(reply, "(v)", &locked);
    const bool isLocked = g_variant_is_of_type(locked, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(locked);
    g_variant_unref(locked);
    g_variant_unref(reply);
    return isLocked;
}

// Some providers (KeePassXC) answer a search or a store in a locked collection with their own
// unlock dialog and, once it is closed, with nothing: that is the user's refusal, not a missing
// item, and asking again would only bring the dialog back.
void refuseIfLocked(SecretService* service) {
    if (defaultCollectionLocked(service)) throw KeyringClientError::promptDismissed();
}

// A read that failed in a locked collection failed for the lock.
template <typename Read>
auto refusingWhenLocked(SecretService* service, Read&& read) {
    try {
        return read();
    } catch (const KeyringClientError& error) {
        if (error.errorCase() == KeyringClientError::Case::failure) refuseIfLocked(service);
        throw;
    }
}

struct VariantTableRelease {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using Properties = std::unique_ptr<GHashTable, VariantTableRelease>;

// As libsecret's own store writes them: the label, and the attributes with the schema's name.
Properties itemProperties(const std::string& service, const std::string& account) {
    Properties properties(
        g_hash_table_new_full(g_str_hash, g_str_equal, nullptr, reinterpret_cast<GDestroyNotify>(g_variant_unref)));
    g_hash_table_insert(properties.get(), const_cast<gchar*>(itemLabelProperty),
                        g_variant_ref_sink(g_variant_new_string(KeyringNames::itemLabel.data())));
    GVariantBuilder attributes;
    g_variant_builder_init(&attributes, G_VARIANT_TYPE("a{ss}"));
    g_variant_builder_add(&attributes, "{ss}", "service", service.c_str());
    g_variant_builder_add(&attributes, "{ss}", "account", account.c_str());
    g_variant_builder_add(&attributes, "{ss}", "xdg:schema", keyringItemSchema()->name);
    g_hash_table_insert(properties.get(), const_cast<gchar*>(itemAttributesProperty),
                        g_variant_ref_sink(g_variant_builder_end(&attributes)));
    return properties;
}

// The object a call names is not there: gnome-keyring answers a fetch naming a deleted item, or a
// store into a collection it does not have, with UnknownMethod; others with NoSuchObject.
bool meansNoSuchObject(const GError* error) {
    return g_error_matches(error, SECRET_ERROR, SECRET_ERROR_NO_SUCH_OBJECT) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT);
}

// A service without a default collection (a fresh home, a wallet never made) makes one through its
// own prompt, named as libsecret names it in the user's language, as every program's first
// password store does. A dismissed prompt makes none.
void createDefaultCollection(SecretService* service) {
    Properties properties(
        g_hash_table_new_full(g_str_hash, g_str_equal, nullptr, reinterpret_cast<GDestroyNotify>(g_variant_unref)));
    g_hash_table_insert(properties.get(), const_cast<gchar*>(collectionLabelProperty),
                        g_variant_ref_sink(g_variant_new_string(g_dgettext("libsecret", "Default keyring"))));
    GError* error = nullptr;
    gchar* path = secret_service_create_collection_dbus_path_sync(service, properties.get(), "default",
                                                                  SECRET_COLLECTION_CREATE_NONE, nullptr, &error);
    if (error != nullptr) throwClientError(error);
    const bool made = path != nullptr && *path != '\0' && g_strcmp0(path, "/") != 0;
    g_free(path);
    if (!made) throw KeyringClientError::promptDismissed();
}

// The new item's path, empty when the service refused. A store that went through a prompt the
// user dismissed is reported by libsecret as done, with the path "/" (KeePassXC's answer).
std::string tryToStore(SecretService* service, GHashTable* properties, SecretValue* value, GError** error) {
    gchar* path = secret_service_create_item_dbus_path_sync(service, defaultCollectionPath, properties, value,
                                                            SECRET_ITEM_CREATE_REPLACE, nullptr, error);
    if (path == nullptr) return {};
    std::string created(path);
    g_free(path);
    return created;
}

// The item at `path`, if the service has it, names the account under the service.
bool holdsItem(SecretService* service, const std::string& path, const std::string& serviceName,
               const std::string& account) {
    const std::map<std::string, std::string> accounts = keyringItemAccounts(service, serviceName, {path});
    const auto found = accounts.find(path);
    return found != accounts.end() && found->second == account;
}

// The store is tried first and the collection made or unlocked only when it refuses: it is seldom
// missing or locked, and looking it up before every item would double an import's round trips. The item
// must then be there: an account is saved only once its secret is.
void store(SecretService* service, const std::string& serviceName, const std::string& account, SecretValue* value) {
    const Properties properties = itemProperties(serviceName, account);
    GError* error = nullptr;
    std::string path = tryToStore(service, properties.get(), value, &error);
    if (error != nullptr && meansNoSuchObject(error)) {
        g_clear_error(&error);
        createDefaultCollection(service);
        path = tryToStore(service, properties.get(), value, &error);
    }
    if (error != nullptr && g_error_matches(error, SECRET_ERROR, SECRET_ERROR_IS_LOCKED)) {
        g_clear_error(&error);
        unlockDefaultCollection(service);
        path = tryToStore(service, properties.get(), value, &error);
    }
    if (error != nullptr) throwClientError(error);
    if (path.empty() || path == "/") throw KeyringClientError::promptDismissed();
    if (!holdsItem(service, path, serviceName, account)) {
        refuseIfLocked(service);
        throw KeyringClientError::failure("The keyring did not keep the new item");
    }
}

// The user's answers (a locked keyring, a dismissed prompt) and a missing item say nothing
// about the service; a missing service or a failed call may mean that it restarted.
bool mayBeStale(const KeyringClientError& error) {
    return error.errorCase() == KeyringClientError::Case::unavailable ||
           error.errorCase() == KeyringClientError::Case::failure;
}

ItemList search(SecretService* service, GHashTable* attributes, int flags) {
    GError* error = nullptr;
    GList* items = secret_service_search_sync(service, keyringItemSchema(), attributes,
                                              static_cast<SecretSearchFlags>(flags | SECRET_SEARCH_UNLOCK), nullptr,
                                              &error);
    if (error != nullptr) throwClientError(error);
    return ItemList(items);
}

// An empty answer of a locked collection is refused, not taken for a missing item.
ItemList search(SecretService* service, const std::string& serviceName, const std::string& account, int flags) {
    const Attributes attributes = itemAttributes(serviceName, account);
    ItemList items = search(service, attributes.get(), flags);
    if (!items) refuseIfLocked(service);
    return items;
}

// Searching with SECRET_SEARCH_UNLOCK returns items still locked when the prompt was dismissed.
void requireUnlocked(SecretItem* item) {
    if (secret_item_get_locked(item)) throw KeyringClientError::promptDismissed();
}

SecretBytes bytesOf(SecretValue* value) {
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    return SecretBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes), length));
}

SecretBytes loadedSecret(SecretItem* item) {
    requireUnlocked(item);
    const Value value(secret_item_get_secret(item));
    if (!value) throw KeyringClientError::failure("The keyring returned no secret for the item");
    return bytesOf(value.get());
}

// The path of each account's item and which of them are locked.
struct ItemPaths {
    std::map<std::string, std::string> accountOfPath;
    std::vector<std::string> locked;
};

// The paths remembered for these accounts; the other accounts go to `unfound`.
ItemPaths rememberedPaths(const std::string& serviceName, const std::vector<std::string>& accounts,
                          const KeyringItemPaths& remembered, std::vector<std::string>& unfound) {
    ItemPaths found;
    for (const std::string& account : accounts) {
        std::optional<std::string> path = remembered.find(serviceName, account);
        if (!path || !found.accountOfPath.try_emplace(std::move(*path), account).second) unfound.push_back(account);
    }
    return found;
}

// Every unlocked item of the service by path with its account, by one search over the items
// and then their attributes, and whether the service has locked items, whose attributes are not
// asked for, so that nothing prompts.
struct ServiceItems {
    std::map<std::string, std::string> accountOfPath;
    bool someLocked = false;
};

// The paths of the items with these attributes, unlocked and locked; nothing prompts, though a
// provider may show its own unlock dialog.
struct FoundPaths {
    Paths unlocked;
    Paths locked;
    bool empty() const { return (!unlocked || *unlocked == nullptr) && (!locked || *locked == nullptr); }
};

FoundPaths searchForPaths(SecretService* service, GHashTable* attributes) {
    gchar** unlocked = nullptr;
    gchar** locked = nullptr;
    GError* error = nullptr;
    if (!secret_service_search_for_dbus_paths_sync(service, keyringItemSchema(), attributes, nullptr, &unlocked,
                                                   &locked, &error)) {
        throwClientError(error);
    }
    return {Paths(unlocked), Paths(locked)};
}

ServiceItems listItems(SecretService* service, const std::string& serviceName) {
    const Attributes attributes(secret_attributes_build(keyringItemSchema(), "service", serviceName.c_str(), nullptr));
    const FoundPaths found = searchForPaths(service, attributes.get());
    if (found.empty()) refuseIfLocked(service);
    std::vector<std::string> paths;
    for (gchar** path = found.unlocked.get(); path != nullptr && *path != nullptr; ++path) paths.emplace_back(*path);
    return {keyringItemAccounts(service, serviceName, paths), found.locked && *found.locked != nullptr};
}

// The path of each listed account that has one item only: which of several a single read
// takes is the search's to say.
std::map<std::string, std::string> pathOfEachAccount(const std::map<std::string, std::string>& accountOfPath) {
    std::map<std::string, std::string> pathOfAccount;
    std::set<std::string> repeated;
    for (const auto& [path, account] : accountOfPath) {
        if (!pathOfAccount.try_emplace(account, path).second) repeated.insert(account);
    }
    for (const std::string& account : repeated) pathOfAccount.erase(account);
    return pathOfAccount;
}

// Moves the accounts with one listed item from `unfound` to `found`. Those with none have no
// item, unless it is locked: only then are they left for a search.
void takeListed(const ServiceItems& listed, const std::map<std::string, std::string>& pathOfAccount, ItemPaths& found,
                std::vector<std::string>& unfound) {
    std::set<std::string> listedAccounts;
    for (const auto& entry : listed.accountOfPath) listedAccounts.insert(entry.second);
    std::erase_if(unfound, [&](const std::string& account) {
        if (const auto path = pathOfAccount.find(account); path != pathOfAccount.end()) {
            found.accountOfPath.insert_or_assign(path->second, account);
            return true;
        }
        return !listed.someLocked && !listedAccounts.contains(account);
    });
}

// One search per account (the first item found, as a single read takes it), locked ones
// included: no item object is made.
// The first search that finds nothing asks whether the collection is locked.
void searchPaths(SecretService* service, const std::string& serviceName, const std::vector<std::string>& accounts,
                 ItemPaths& found) {
    bool askedWhetherLocked = false;
    for (const std::string& account : accounts) {
        const Attributes attributes = itemAttributes(serviceName, account);
        const FoundPaths paths = searchForPaths(service, attributes.get());
        if (paths.unlocked && *paths.unlocked != nullptr) {
            found.accountOfPath.emplace(*paths.unlocked, account);
        } else if (paths.locked && *paths.locked != nullptr) {
            found.accountOfPath.emplace(*paths.locked, account);
            found.locked.emplace_back(*paths.locked);
        } else if (!askedWhetherLocked) {
            refuseIfLocked(service);
            askedWhetherLocked = true;
        }
    }
}

std::vector<const gchar*> nullTerminated(const std::vector<std::string>& paths) {
    std::vector<const gchar*> pointers;
    pointers.reserve(paths.size() + 1);
    for (const std::string& path : paths) pointers.push_back(path.c_str());
    pointers.push_back(nullptr);
    return pointers;
}

// One prompt for all of them; a dismissed prompt leaves them locked.
void unlockPaths(SecretService* service, const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    GError* error = nullptr;
    std::vector<const gchar*> pointers = nullTerminated(paths);
    const gint unlocked = secret_service_unlock_dbus_paths_sync(service, pointers.data(), nullptr, nullptr, &error);
    if (error != nullptr) throwClientError(error);
    if (unlocked < static_cast<gint>(paths.size())) throw KeyringClientError::promptDismissed();
}

struct SecretTableRelease {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using SecretTable = std::unique_ptr<GHashTable, SecretTableRelease>;

void collectSecrets(GHashTable* fetched, const ItemPaths& items, std::map<std::string, SecretBytes>& secrets) {
    GHashTableIter entries;
    gpointer path = nullptr;
    gpointer value = nullptr;
    g_hash_table_iter_init(&entries, fetched);
    while (g_hash_table_iter_next(&entries, &path, &value)) {
        const auto account = items.accountOfPath.find(static_cast<const gchar*>(path));
        if (account != items.accountOfPath.end()) {
            secrets.insert_or_assign(account->second, bytesOf(static_cast<SecretValue*>(value)));
        }
    }
}

// Null, without an error, when one of the items went meanwhile.
SecretTable fetchSecrets(SecretService* service, const std::vector<std::string>& paths) {
    GError* error = nullptr;
    std::vector<const gchar*> pointers = nullTerminated(paths);
    GHashTable* secrets = secret_service_get_secrets_for_dbus_paths_sync(service, pointers.data(), nullptr, &error);
    if (error == nullptr) return SecretTable(secrets);
    if (!meansNoSuchObject(error)) throwClientError(error);
    g_error_free(error);
    return nullptr;
}

// The service fails the whole fetch when an item went after the search (another program deleted
// it): the items are then fetched one by one, leaving out those that went.
void fetchSecretsLeavingOutDeleted(SecretService* service, const ItemPaths& items,
                                   std::map<std::string, SecretBytes>& secrets) {
    std::vector<std::string> paths;
    paths.reserve(items.accountOfPath.size());
    for (const auto& entry : items.accountOfPath) paths.push_back(entry.first);
    if (SecretTable all = fetchSecrets(service, paths); all) {
        collectSecrets(all.get(), items, secrets);
        return;
    }
    for (const std::string& path : paths) {
        if (SecretTable one = fetchSecrets(service, {path}); one) collectSecrets(one.get(), items, secrets);
    }
}

// Remembered paths first. When many accounts are still unfound (the first read of every secret),
// one list of every item finds them: each search looks at every item the keyring holds, so a
// search per account would cost the square of their number.
ItemPaths findPaths(SecretService* service, const std::string& serviceName, const std::vector<std::string>& accounts,
                    KeyringItemPaths& remembered) {
    constexpr std::size_t worthListing = 64;
    std::vector<std::string> unfound;
    ItemPaths items = rememberedPaths(serviceName, accounts, remembered, unfound);
    // A remembered item may have been locked since; unlocking what is unlocked asks nothing,
    // and a locked collection asks once here rather than once per item on the fetch.
    std::vector<std::string> mayBeLocked;
    for (const auto& entry : items.accountOfPath) mayBeLocked.push_back(entry.first);
    if (unfound.size() >= worthListing) {
        const ServiceItems listed = listItems(service, serviceName);
        const std::map<std::string, std::string> pathOfAccount = pathOfEachAccount(listed.accountOfPath);
        for (const auto& [account, path] : pathOfAccount) remembered.remember(serviceName, account, path);
        takeListed(listed, pathOfAccount, items, unfound);
    }
    ItemPaths searched;
    searchPaths(service, serviceName, unfound, searched);
    for (const auto& [path, account] : searched.accountOfPath) remembered.remember(serviceName, account, path);
    items.accountOfPath.merge(searched.accountOfPath);
    items.locked = std::move(searched.locked);
    items.locked.insert(items.locked.end(), mayBeLocked.begin(), mayBeLocked.end());
    return items;
}

void fetchAll(SecretService* service, const ItemPaths& items, std::map<std::string, SecretBytes>& secrets) {
    if (items.accountOfPath.empty()) return;
    unlockPaths(service, items.locked);
    fetchSecretsLeavingOutDeleted(service, items, secrets);
}

std::vector<std::string> accountsOfChangedItems(const ItemPaths& items, const KeyringItemChanges::Changes& changes) {
    std::vector<std::string> changed;
    for (const auto& [path, account] : items.accountOfPath) {
        if (changes.everything || changes.paths.contains(path)) changed.push_back(account);
    }
    return changed;
}

// A read of many leaves the replies' buffers free in this thread's and D-Bus's malloc arenas,
// which glibc keeps for the life of the process unless asked to give them back.
void releaseFreedMemory(std::size_t itemsRead) {
    constexpr std::size_t worthTrimming = 100;
    if (itemsRead >= worthTrimming) malloc_trim(0);
}

}  // namespace

// The paths remembered before are forgotten: changes made while nothing watched went unseen.
SecretServiceClient::SharedService SecretServiceClient::sharedService() {
    const std::scoped_lock lock(mutex_);
    if (service_) return {service_, true};
    service_ = openService();
    GDBusConnection* connection = g_dbus_proxy_get_connection(G_DBUS_PROXY(service_.get()));
    changes_ = std::make_shared<KeyringItemChanges>(connection);
    const std::scoped_lock promptsLock(promptsMutex_);
    prompts_ = std::make_shared<KeyringPrompts>(connection);
    paths_.clear();
    return {service_, false};
}

void SecretServiceClient::forget(const SecretService* failed) {
    const std::scoped_lock lock(mutex_);
    if (service_.get() == failed) service_.reset();
}

KeyringItemChanges::Changes SecretServiceClient::forgetChangedPaths() {
    std::shared_ptr<KeyringItemChanges> changes;
    {
        const std::scoped_lock lock(mutex_);
        changes = changes_;
    }
    KeyringItemChanges::Changes taken = changes->take();
    if (taken.everything) {
        paths_.clear();
    } else {
        paths_.forgetPaths(taken.paths);
    }
    return taken;
}

template <typename Call>
auto SecretServiceClient::withService(Call&& call) {
    const SharedService shared = sharedService();
    if (!shared.openedBefore) return call(shared.service.get());
    try {
        return call(shared.service.get());
    } catch (const KeyringClientError& error) {
        if (!mayBeStale(error)) throw;
    }
    forget(shared.service.get());
    return call(sharedService().service.get());
}

SecretServiceClient::SecretServiceClient() = default;
SecretServiceClient::~SecretServiceClient() = default;

// A prompt answered by the service's Completed signal lets the call that waits on it return.
void SecretServiceClient::dismissPrompts() {
    constexpr std::chrono::seconds bound{1};
    std::shared_ptr<KeyringPrompts> prompts;
    {
        const std::scoped_lock lock(promptsMutex_);
        prompts = prompts_;
    }
    if (prompts) prompts->dismissAll(bound);
}

void SecretServiceClient::save(const std::string& service, const std::string& account, const SecretBytes& data,
                               bool /*synchronizable*/) {
    const Value value(secret_value_new(reinterpret_cast<const gchar*>(data.data()), static_cast<gssize>(data.size()),
                                       binaryContentType));
    withService([&](SecretService* secretService) { store(secretService, service, account, value.get()); });
}

SecretBytes SecretServiceClient::load(const std::string& service, const std::string& account) {
    return withService([&](SecretService* secretService) {
        return refusingWhenLocked(secretService, [&] {
            const ItemList items = search(secretService, service, account, SECRET_SEARCH_LOAD_SECRETS);
            if (!items) throw KeyringClientError::itemNotFound();
            return loadedSecret(static_cast<SecretItem*>(items->data));
        });
    });
}

// Reads the items again whose change the service announced before it answered the fetch: such
// an item may no longer be the account's.
std::map<std::string, SecretBytes> SecretServiceClient::loadMany(const std::string& service,
                                                                 const std::vector<std::string>& accounts) {
    if (accounts.empty()) return {};
    return withService([&](SecretService* secretService) {
        return refusingWhenLocked(secretService, [&] {
            forgetChangedPaths();
            std::map<std::string, SecretBytes> secrets;
            const ItemPaths items = findPaths(secretService, service, accounts, paths_);
            fetchAll(secretService, items, secrets);
            const std::vector<std::string> changed = accountsOfChangedItems(items, forgetChangedPaths());
            for (const std::string& account : changed) secrets.erase(account);
            fetchAll(secretService, findPaths(secretService, service, changed, paths_), secrets);
            releaseFreedMemory(accounts.size());
            return secrets;
        });
    });
}

void SecretServiceClient::remove(const std::string& service, const std::string& account) {
    withService([&](SecretService* secretService) {
        const ItemList items = search(secretService, service, account, SECRET_SEARCH_ALL);
        for (GList* entry = items.get(); entry != nullptr; entry = entry->next) {
            auto* item = static_cast<SecretItem*>(entry->data);
            requireUnlocked(item);
            GError* error = nullptr;
            if (!secret_item_delete_sync(item, nullptr, &error)) throwClientError(error);
        }
    });
}

}  // namespace quorbit
