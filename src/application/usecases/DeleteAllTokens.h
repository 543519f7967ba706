#pragma once

#include <vector>

#include "application/ports/SecretJournal.h"
#include "application/ports/SecretStore.h"
#include "application/ports/TokenRepository.h"

namespace quorbit {

// Saves an empty list, then deletes every secret, trashed accounts' included, through the journal.
class DeleteAllTokens {
public:
    DeleteAllTokens(TokenRepository& repository, SecretStore& secretStore, SecretJournal& journal);

    // Throws what the journal or the list threw, with nothing deleted, or secretDeletionIncomplete
    // when the keyring kept secrets after the list was emptied (they go at the next start).
    void execute() const;
    // Its first step alone: every secret recorded, the list saved empty; the references whose
    // secrets are left to delete (AccountRemoval::deleteSecrets), in the list's order.
    std::vector<OtpSecretRef> emptyList() const;

private:
    TokenRepository& repository_;
    SecretStore& secretStore_;
    SecretJournal& journal_;
};

}  // namespace quorbit
