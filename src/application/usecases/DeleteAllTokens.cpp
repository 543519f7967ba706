#include "application/usecases/DeleteAllTokens.h"

#include <vector>

#include "application/usecases/AccountRemoval.h"

namespace quorbit {

DeleteAllTokens::DeleteAllTokens(TokenRepository& repository, SecretStore& secretStore, SecretJournal& journal)
    : repository_(repository), secretStore_(secretStore), journal_(journal) {}

void DeleteAllTokens::execute() const {
    std::vector<OtpSecretRef> refs;
    for (const OtpAccount& account : repository_.loadAccounts()) refs.push_back(account.secretRef);
    AccountRemoval(repository_, secretStore_, journal_).execute({}, refs);
}

}  // namespace quorbit
