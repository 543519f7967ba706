/*
 * Permanently removes one account by saving the shortened list and handing its secret reference to
 * the shared removal steps.
 */
#include "application/usecases/DeleteAccountPermanently.h"

#include "application/usecases/AccountChange.h"
#include "application/usecases/AccountRemoval.h"

namespace quorbit {

DeleteAccountPermanently::DeleteAccountPermanently(TokenRepository& repository, SecretStore& secretStore,
                                                   SecretJournal& journal)
    : repository_(repository), secretStore_(secretStore), journal_(journal) {}

void DeleteAccountPermanently::execute(const Uuid& accountID) const {
    std::vector<OtpAccount> accounts = repository_.loadAccounts();
    const auto account = AccountChange::find(accounts, accountID);
    // Copied before the erase, because the erase invalidates the iterator and the reference it
    // points into.
    const OtpSecretRef ref = account->secretRef;
    accounts.erase(account);
    // Only this one reference is passed on, so no other account's secret is touched.
    AccountRemoval(repository_, secretStore_, journal_).execute(accounts, {ref});
}

}  // namespace quorbit
