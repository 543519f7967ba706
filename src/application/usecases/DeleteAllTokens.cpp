/*
 * Empties the account list, then deletes the secrets recorded for it, using the shared removal
 * steps.
 */
#include "application/usecases/DeleteAllTokens.h"

#include <cstddef>
#include <vector>

#include "application/usecases/AccountRemoval.h"

namespace quorbit {

DeleteAllTokens::DeleteAllTokens(TokenRepository& repository, SecretStore& secretStore, SecretJournal& journal)
    : repository_(repository), secretStore_(secretStore), journal_(journal) {}

void DeleteAllTokens::execute() const {
    const std::vector<OtpSecretRef> refs = emptyList();
    // The references come back from emptyList, so the deletions start only after the empty list
    // was saved.
    AccountRemoval(repository_, secretStore_, journal_).deleteSecrets(refs, 0, [](std::size_t) { return false; });
}

std::vector<OtpSecretRef> DeleteAllTokens::emptyList() const {
    std::vector<OtpSecretRef> refs;
    // Every account is collected here, trashed ones included, in list order, before the list is
    // emptied.
    for (const OtpAccount& account : repository_.loadAccounts()) refs.push_back(account.secretRef);
    AccountRemoval(repository_, secretStore_, journal_).saveList({}, refs);
    return refs;
}

}  // namespace quorbit
