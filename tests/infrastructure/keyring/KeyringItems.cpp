/*
 * Reaches the keyring through libsecret's synchronous password API, using schemas built on the
 * spot that carry only a service and an account attribute. One helper turns each libsecret error
 * into a std::runtime_error and frees the GError.
 */
#include "KeyringItems.h"

#include <libsecret/secret.h>

#include <span>
#include <stdexcept>

namespace quorbit::test {
namespace {

// Unused attribute slots stay zeroed from the value-initialized schema, which ends the attribute
// list.
SecretSchema schemaNamed(const std::string& name, SecretSchemaFlags flags) {
    SecretSchema schema{};
    schema.name = name.c_str();
    schema.flags = flags;
    schema.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    schema.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return schema;
}

// Takes ownership of error; a null error still throws, with a generic message.
[[noreturn]] void fail(GError* error) {
    const std::string message = error != nullptr ? error->message : "unknown libsecret error";
    g_clear_error(&error);
    throw std::runtime_error(message);
}

}  // namespace

void KeyringItems::store(const std::string& schemaName, const std::string& service, const std::string& account,
                         const SecretBytes& data) {
    const SecretSchema schema = schemaNamed(schemaName, SECRET_SCHEMA_NONE);
    // The value is released right after the store call, on success and failure alike.
    SecretValue* value = secret_value_new(reinterpret_cast<const gchar*>(data.data()), static_cast<gssize>(data.size()),
                                          "application/octet-stream");
    GError* error = nullptr;
    // Written to the default collection under a fixed label; the trailing nullptr ends the
    // attribute pairs.
    const gboolean stored = secret_password_store_binary_sync(&schema, SECRET_COLLECTION_DEFAULT, "legacy test item",
                                                              value, nullptr, &error, "service", service.c_str(),
                                                              "account", account.c_str(), nullptr);
    secret_value_unref(value);
    if (!stored) fail(error);
}

std::vector<SecretBytes> KeyringItems::find(const std::string& service, const std::string& account) {
    // SECRET_SCHEMA_DONT_MATCH_NAME lets items of any schema match the attributes.
    const SecretSchema schema = schemaNamed("any", SECRET_SCHEMA_DONT_MATCH_NAME);
    GError* error = nullptr;
    // SEARCH_ALL returns every match instead of the first, and LOAD_SECRETS loads their secrets
    // during the search.
    GList* items = secret_password_search_sync(
        &schema, static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), nullptr, &error,
        "service", service.c_str(), "account", account.c_str(), nullptr);
    if (error != nullptr) fail(error);
    std::vector<SecretBytes> secrets;
    for (GList* entry = items; entry != nullptr; entry = entry->next) {
        SecretValue* value = secret_retrievable_retrieve_secret_sync(SECRET_RETRIEVABLE(entry->data), nullptr, &error);
        if (error != nullptr) fail(error);
        gsize length = 0;
        // A missing value becomes an empty SecretBytes rather than being skipped, so each found
        // item yields one entry.
        const gchar* bytes = value != nullptr ? secret_value_get(value, &length) : nullptr;
        secrets.emplace_back(std::span(reinterpret_cast<const std::uint8_t*>(bytes), length));
        if (value != nullptr) secret_value_unref(value);
    }
    g_list_free_full(items, g_object_unref);
    return secrets;
}

void KeyringItems::renameAccount(const std::string& service, const std::string& account, const std::string& renamed) {
    const SecretSchema schema = schemaNamed("any", SECRET_SCHEMA_DONT_MATCH_NAME);
    GError* error = nullptr;
    GList* items = secret_password_search_sync(&schema, SECRET_SEARCH_ALL, nullptr, &error, "service", service.c_str(),
                                               "account", account.c_str(), nullptr);
    if (error != nullptr) fail(error);
    // Only the first item found is renamed; an empty search is an error.
    if (items == nullptr) throw std::runtime_error("no item to rename");
    auto* item = static_cast<SecretItem*>(items->data);
    GHashTable* attributes = secret_item_get_attributes(item);
    // The table frees its keys and values, hence the copies made with g_strdup.
    g_hash_table_replace(attributes, g_strdup("account"), g_strdup(renamed.c_str()));
    const gboolean renamedItem = secret_item_set_attributes_sync(item, nullptr, attributes, nullptr, &error);
    g_hash_table_unref(attributes);
    g_list_free_full(items, g_object_unref);
    if (!renamedItem) fail(error);
}

}  // namespace quorbit::test
