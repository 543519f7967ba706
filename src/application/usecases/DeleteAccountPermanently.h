#pragma once

#include "application/ports/SecretJournal.h"
#include "application/ports/SecretStore.h"
#include "application/ports/TokenRepository.h"
#include "domain/Uuid.h"

namespace quorbit {

// Removes one account, in the trash or not, and then its secret, through the journal: a failed
// list save leaves both, a refused deletion leaves the secret to the next start, and the account
// is never listed without its secret.
class DeleteAccountPermanently {
public:
    DeleteAccountPermanently(TokenRepository& repository, SecretStore& secretStore, SecretJournal& journal);

    // Throws accountNotFound (nothing written), what the journal or the list threw, or
    // secretDeletionIncomplete when the account is gone and its secret is not yet.
    void execute(const Uuid& accountID) const;

private:
    TokenRepository& repository_;
    SecretStore& secretStore_;
    SecretJournal& journal_;
};

}  // namespace quorbit
