#pragma once

#include <libsecret/secret.h>

#include <string>

#include "domain/SecretBytes.h"

namespace quorbit::bench {

// Stores items under our schema in the keyring's in-memory collection: the login collection
// writes its whole file for every item, which would make ten thousand of them take most of an
// hour.
class SessionCollectionWriter {
public:
    SessionCollectionWriter();
    ~SessionCollectionWriter();
    SessionCollectionWriter(const SessionCollectionWriter&) = delete;
    SessionCollectionWriter& operator=(const SessionCollectionWriter&) = delete;

    void store(const std::string& account, const SecretBytes& secret);

private:
    SecretService* service_;
};

}  // namespace quorbit::bench
