/*
 * Carries out account deletion through a journal, a repository and a secret store held by
 * reference. saveList records the references and saves the list. deleteSecrets removes secrets and
 * settles the journal for each one that was deleted. secretsLeftBy turns an incomplete deletion
 * into a returned value.
 */
#include "application/usecases/AccountRemoval.h"

namespace quorbit {

AccountRemoval::AccountRemoval(TokenRepository& repository, SecretStore& secretStore, SecretJournal& journal)
    : repository_(repository), secretStore_(secretStore), journal_(journal) {}

void AccountRemoval::execute(const std::vector<OtpAccount>& kept, const std::vector<OtpSecretRef>& removed) const {
    saveList(kept, removed);
    // A stop that always answers no, so every secret from index 0 on is deleted.
    deleteSecrets(removed, 0, [](std::size_t) { return false; });
}

void AccountRemoval::saveList(const std::vector<OtpAccount>& kept, const std::vector<OtpSecretRef>& removed) const {
    journal_.record(removed);
    try {
        repository_.saveAccounts(kept);
    } catch (...) {
        journal_.settle(removed);  // nothing was deleted
        throw;
    }
}

std::size_t AccountRemoval::deleteSecrets(const std::vector<OtpSecretRef>& removed, std::size_t from,
                                          const std::function<bool(std::size_t deleted)>& stop) const {
    std::vector<OtpSecretRef> deleted;
    std::size_t next = from;
    try {
        // The first secret is deleted without asking stop; after that, stop gets the count deleted
        // in this call. Starting from 10 with stop true at 256, indices 10 to 265 are deleted and
        // 266 is returned.
        for (; next < removed.size() && (next == from || !stop(next - from)); ++next) {
            secretStore_.deleteSecret(removed[next]);
            deleted.push_back(removed[next]);
        }
    } catch (const QuorbitError& error) {
        // Only a store's QuorbitError is wrapped into secretDeletionIncomplete; any other
        // exception passes through unchanged after the same settling.
        journal_.settle(deleted);
        throw QuorbitError::secretDeletionIncomplete(error);
    } catch (...) {
        journal_.settle(deleted);
        throw;
    }
    journal_.settle(deleted);
    return next;
}

std::optional<QuorbitError> AccountRemoval::secretsLeftBy(const std::function<void()>& deletion) {
    try {
        deletion();
    } catch (const QuorbitError& error) {
        // Any other QuorbitError case is rethrown untouched, and exceptions that are not
        // QuorbitError are not caught here at all.
        if (error.errorCase() != QuorbitError::Case::secretDeletionIncomplete) throw;
        return error;
    }
    return std::nullopt;
}

}  // namespace quorbit
