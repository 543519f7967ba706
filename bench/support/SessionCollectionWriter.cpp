/*
 * Writes items into the keyring's session collection through one Secret Service connection, opened
 * with a session at construction and released at destruction. Each store builds the attributes and
 * value, stores them synchronously, and frees both before it reports any failure.
 */
#include "support/SessionCollectionWriter.h"

#include <stdexcept>

#include "config/KeyringNames.h"
#include "infrastructure/keyring/KeyringItemSchema.h"

namespace quorbit::bench {

SessionCollectionWriter::SessionCollectionWriter()
    : service_(secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, nullptr)) {}

SessionCollectionWriter::~SessionCollectionWriter() { g_object_unref(service_); }

void SessionCollectionWriter::store(const std::string& account, const SecretBytes& secret) {
    // The service and account attributes are what a later search under the same schema matches on;
    // the account is the caller's string as given.
    GHashTable* attributes = secret_attributes_build(keyringItemSchema(), "service", KeyringNames::service.data(),
                                                     "account", account.c_str(), nullptr);
    SecretValue* value = secret_value_new(reinterpret_cast<const gchar*>(secret.data()),
                                          static_cast<gssize>(secret.size()), "application/octet-stream");
    const gboolean stored = secret_service_store_sync(service_, keyringItemSchema(), attributes,
                                                      "/org/freedesktop/secrets/collection/session", "bench", value,
                                                      nullptr, nullptr);
    secret_value_unref(value);
    g_hash_table_unref(attributes);
    // The value and attributes are freed before the throw, so a failed store leaves nothing
    // behind.
    if (!stored) throw std::runtime_error("the keyring did not store an item");
}

}  // namespace quorbit::bench
