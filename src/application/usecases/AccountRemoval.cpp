#include "application/usecases/AccountRemoval.h"

namespace quorbit {

AccountRemoval::AccountRemoval(TokenRepository& repository, SecretStore& secretStore, SecretJournal& journal)
    : repository_(repository), secretStore_(secretStore), journal_(journal) {}

void AccountRemoval::execute(const std::vector<OtpAccount>& kept, const std::vector<OtpSecretRef>& removed) const {
    journal_.record(removed);
    try {
        repository_.saveAccounts(kept);
    } catch (...) {
        journal_.settle(removed);  // nothing was deleted
        throw;
    }
    deleteSecrets(removed);
}

void AccountRemoval::deleteSecrets(const std::vector<OtpSecretRef>& removed) const {
    std::vector<OtpSecretRef> deleted;
    deleted.reserve(removed.size());
    try {
        for (const OtpSecretRef& ref : removed) {
            secretStore_.deleteSecret(ref);
            deleted.push_back(ref);
        }
    } catch (const QuorbitError& error) {
        journal_.settle(deleted);
        throw QuorbitError::secretDeletionIncomplete(error);
    } catch (...) {
        journal_.settle(deleted);
        throw;
    }
    journal_.settle(deleted);
}

std::optional<QuorbitError> AccountRemoval::secretsLeftBy(const std::function<void()>& deletion) {
    try {
        deletion();
    } catch (const QuorbitError& error) {
        if (error.errorCase() != QuorbitError::Case::secretDeletionIncomplete) throw;
        return error;
    }
    return std::nullopt;
}

}  // namespace quorbit
