#pragma once

#include <cstddef>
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

    // The two steps of `execute`, for a caller that deletes many secrets a slice at a time.
    // The first records `removed` and saves `kept`; a failure is thrown with nothing deleted.
    void saveList(const std::vector<OtpAccount>& kept, const std::vector<OtpSecretRef>& removed) const;
    // The second deletes the secrets of `removed` from index `from` on, in order, until all are
    // deleted or `stop`, asked with the number deleted so far before each but the first, says
    // so; it returns the index reached. Failures are those of `execute`.
    std::size_t deleteSecrets(const std::vector<OtpSecretRef>& removed, std::size_t from,
                              const std::function<bool(std::size_t deleted)>& stop) const;

    // Runs a deletion; secretDeletionIncomplete is returned instead of thrown, because the accounts
    // are gone then and the caller reports the rest as done. Every other error is thrown.
    static std::optional<QuorbitError> secretsLeftBy(const std::function<void()>& deletion);

private:
    TokenRepository& repository_;
    SecretStore& secretStore_;
    SecretJournal& journal_;
};

}  // namespace quorbit
