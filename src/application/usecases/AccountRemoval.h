#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "application/ports/SecretJournal.h"
#include "application/ports/SecretStore.h"
#include "application/ports/TokenRepository.h"
#include "domain/OtpAccount.h"
#include "domain/QuorbitError.h"

namespace quorbit {

// The order every deletion of accounts follows: their secrets' references go to the journal,
// the list is saved without the accounts, then the secrets are deleted. So no account is ever
// listed without its secret, and a deletion cut off after the save is finished at the next start.
class AccountRemoval {
public:
    AccountRemoval(TokenRepository& repository, SecretStore& secretStore, SecretJournal& journal);

    // Saves `kept` as the whole list, then deletes the secrets of `removed`. A journal or list
    // save that fails is thrown with nothing deleted. The first secret the store refuses after
    // the save stops the deletions with secretDeletionIncomplete; it and those after it stay in
    // the journal.
    void execute(const std::vector<OtpAccount>& kept, const std::vector<OtpSecretRef>& removed) const;

    // Runs a deletion; secretDeletionIncomplete is returned instead of thrown, because the accounts
    // are gone then and the caller reports the rest as done. Every other error is thrown.
    static std::optional<QuorbitError> secretsLeftBy(const std::function<void()>& deletion);

private:
    void deleteSecrets(const std::vector<OtpSecretRef>& removed) const;

    TokenRepository& repository_;
    SecretStore& secretStore_;
    SecretJournal& journal_;
};

}  // namespace quorbit
