/*
 * At start, settles the secrets that earlier runs recorded in the journal. Listed ones are kept
 * and the rest are deleted from the store.
 */
#include "application/usecases/FinishSecretJournal.h"

#include <unordered_set>
#include <vector>

namespace quorbit {

FinishSecretJournal::FinishSecretJournal(TokenRepository& repository, SecretStore& secretStore, SecretJournal& journal)
    : repository_(repository), secretStore_(secretStore), journal_(journal) {}

std::size_t FinishSecretJournal::execute() const {
    const std::vector<OtpSecretRef> left = journal_.leftByEarlierRuns();
    // Nothing recorded means the account list is not even loaded.
    if (left.empty()) return 0;
    std::unordered_set<OtpSecretRef> listed;
    for (const OtpAccount& account : repository_.loadAccounts()) listed.insert(account.secretRef);
    std::vector<OtpSecretRef> settled;
    std::vector<OtpSecretRef> unlisted;
    for (const OtpSecretRef& ref : left) (listed.contains(ref) ? settled : unlisted).push_back(ref);
    // With set-aside copies, nothing is deleted; only the listed references are settled.
    if (repository_.keepsSetAsideCopies()) unlisted.clear();
    std::size_t gone = 0;
    try {
        for (const OtpSecretRef& ref : unlisted) {
            secretStore_.deleteSecret(ref);
            settled.push_back(ref);
            ++gone;
        }
    } catch (...) {
        journal_.settle(settled);
        throw;
    }
    journal_.settle(settled);
    return gone;
}

}  // namespace quorbit
