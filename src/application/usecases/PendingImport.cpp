#include "application/usecases/PendingImport.h"

#include <algorithm>
#include <utility>

#include "application/usecases/AccountIdentityIndex.h"
#include "application/usecases/DuplicateAccountRule.h"
#include "domain/QuorbitError.h"

namespace quorbit {
namespace {

// Ids are random, so two alike are all but impossible: one sort of them all shows whether any
// new account needs another, which spares the index a lookup and an insert for each account.
bool anyIdRepeats(const std::vector<OtpAccount>& listed, const std::vector<PendingImport::Entry>& entries) {
    std::vector<Uuid> ids;
    ids.reserve(listed.size() + entries.size());
    for (const OtpAccount& account : listed) ids.push_back(account.id);
    for (const PendingImport::Entry& entry : entries) ids.push_back(entry.account.id);
    std::ranges::sort(ids);
    return std::ranges::adjacent_find(ids) != ids.end();
}

}  // namespace

PendingImport::Entry::Entry(OtpAccount added, SecretBytes itsSecret, std::string_view matchIssuer,
                            std::string_view matchAccountName)
    : Entry(std::move(added), std::move(itsSecret), DuplicateAccountRule::identityKey(matchIssuer, matchAccountName)) {}

PendingImport::Entry::Entry(OtpAccount added, SecretBytes itsSecret, std::string key)
    : account(std::move(added)), secret(std::move(itsSecret)), identityKey(std::move(key)) {}

PendingImport::PendingImport(std::vector<Entry> entries, WhenTaken whenTaken)
    : entries_(std::move(entries)), whenTaken_(whenTaken) {}

void PendingImport::writeSecrets(SecretStore& store, const std::function<bool()>& stop) {
    while (written_ < entries_.size() && !(stop && stop())) {
        const Entry& entry = entries_[written_];
        store.saveSecret(entry.secret, entry.account.secretRef);
        ++written_;
    }
}

std::vector<OtpAccount> PendingImport::commit(TokenRepository& repository, SecretStore& store) {
    std::vector<const Entry*> skipped;
    std::vector<OtpAccount> accounts;
    std::size_t listed = 0;
    try {
        accounts = repository.loadAccounts();
        listed = accounts.size();
        mergeInto(accounts, skipped);
        repository.saveAccounts(accounts);
    } catch (...) {
        takeBackSecretRefs(accounts, listed, skipped);
        discard(store);
        throw;
    }
    accounts.erase(accounts.begin(), accounts.begin() + static_cast<std::ptrdiff_t>(listed));
    for (const Entry* entry : skipped) {
        try {
            store.deleteSecret(entry->account.secretRef);
        } catch (...) {
        }
    }
    written_ = 0;
    return accounts;
}

// Other work may have changed the list since the import was checked, so the check is made
// again against the list that is saved. The additions move to the end of the list; should the
// save fail, `takeBackSecretRefs` returns what `discard` needs.
void PendingImport::mergeInto(std::vector<OtpAccount>& accounts, std::vector<const Entry*>& skipped) {
    const bool idsRepeat = anyIdRepeats(accounts, entries_);
    AccountIdentityIndex index(accounts);
    accounts.reserve(accounts.size() + entries_.size());
    for (Entry& entry : entries_) {
        if (index.holdsIdentityKey(entry.identityKey)) {
            if (whenTaken_ == WhenTaken::fail) throw QuorbitError(QuorbitError::Case::duplicateAccount);
            skipped.push_back(&entry);
            continue;
        }
        OtpAccount& account = accounts.emplace_back(std::move(entry.account));
        if (!idsRepeat) continue;
        if (index.holdsId(account.id)) account.id = Uuid::random();
        index.addId(account.id);
    }
}

// The accounts after `listed` are those `mergeInto` moved, in the entries' order less the skipped.
void PendingImport::takeBackSecretRefs(std::vector<OtpAccount>& accounts, std::size_t listed,
                                       const std::vector<const Entry*>& skipped) noexcept {
    auto merged = accounts.begin() + static_cast<std::ptrdiff_t>(listed);
    auto nextSkipped = skipped.begin();
    for (Entry& entry : entries_) {
        if (merged == accounts.end()) return;
        if (nextSkipped != skipped.end() && *nextSkipped == &entry) {
            ++nextSkipped;
            continue;
        }
        entry.account.secretRef = std::move(merged->secretRef);
        ++merged;
    }
}

void PendingImport::discard(SecretStore& store) noexcept {
    for (; written_ > 0; --written_) {
        try {
            store.deleteSecret(entries_[written_ - 1].account.secretRef);
        } catch (...) {
        }
    }
}

std::vector<OtpAccount> PendingImport::storeAll(TokenRepository& repository, SecretStore& store) {
    try {
        writeSecrets(store, {});
    } catch (...) {
        discard(store);
        throw;
    }
    return commit(repository, store);
}

}  // namespace quorbit
