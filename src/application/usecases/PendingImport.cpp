#include "application/usecases/PendingImport.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "application/usecases/AccountIdentityIndex.h"
#include "application/usecases/DuplicateAccountRule.h"
#include "domain/QuorbitError.h"

namespace quorbit {
namespace {

// A refused deletion cannot be reported in place of what made the import stop or succeed.
void deleteQuietly(SecretStore& store, const OtpSecretRef& ref) noexcept {
    try {
        store.deleteSecret(ref);
    } catch (...) {
    }
}

// Ids are random, so two alike are all but impossible: one sort of them all shows whether any
// new account needs another, which spares the index a lookup and an insert for each account.
bool anyIdRepeats(const std::vector<OtpAccount>& listed, const std::vector<OtpAccount>& added) {
    std::vector<Uuid> ids;
    ids.reserve(listed.size() + added.size());
    for (const OtpAccount& account : listed) ids.push_back(account.id);
    for (const OtpAccount& account : added) ids.push_back(account.id);
    std::ranges::sort(ids);
    return std::ranges::adjacent_find(ids) != ids.end();
}

}  // namespace

PendingImport::Entry::Entry(OtpAccount added, SecretBytes itsSecret, std::string_view matchIssuer,
                            std::string_view matchAccountName)
    : Entry(std::move(added), std::move(itsSecret), DuplicateAccountRule::identityKey(matchIssuer, matchAccountName)) {}

PendingImport::Entry::Entry(OtpAccount added, SecretBytes itsSecret, std::string key)
    : account(std::move(added)), secret(std::move(itsSecret)), identityKey(std::move(key)) {}

PendingImport::PendingImport(std::vector<Entry> entries, WhenTaken whenTaken) : whenTaken_(whenTaken) {
    accounts_.reserve(entries.size());
    secrets_.reserve(entries.size());
    identityKeys_.reserve(entries.size());
    for (Entry& entry : entries) {
        accounts_.push_back(std::move(entry.account));
        secrets_.push_back(std::move(entry.secret));
        identityKeys_.push_back(std::move(entry.identityKey));
    }
}

PendingImport::PendingImport(std::vector<OtpAccount> accounts, std::vector<SecretBytes> secrets,
                             std::vector<std::string> identityKeys, WhenTaken whenTaken)
    : accounts_(std::move(accounts)), secrets_(std::move(secrets)), identityKeys_(std::move(identityKeys)),
      whenTaken_(whenTaken) {}

void PendingImport::writeSecrets(SecretStore& store, const std::function<bool()>& stop) {
    while (written_ < accounts_.size() && !(stop && stop())) {
        store.saveSecret(secrets_[written_], accounts_[written_].secretRef);
        ++written_;
    }
}

// Other work may have changed the list since the import was checked, so the check is made
// again against the list that is saved. The listed accounts move in front of the additions for
// the save and out again after it, whether it failed or not.
std::vector<OtpAccount> PendingImport::commit(TokenRepository& repository, SecretStore& store) {
    std::vector<OtpSecretRef> skipped;
    std::ptrdiff_t listedCount = 0;
    const auto takeOutListedAndSkipped = [&] {
        accounts_.erase(accounts_.begin(), accounts_.begin() + listedCount);
        for (const OtpSecretRef& ref : skipped) deleteQuietly(store, ref);
    };
    try {
        std::vector<OtpAccount> listed = repository.loadAccounts();
        skipped = setAsideTaken(listed);
        replaceTakenIds(listed);
        accounts_.insert(accounts_.begin(), std::make_move_iterator(listed.begin()),
                         std::make_move_iterator(listed.end()));
        listedCount = static_cast<std::ptrdiff_t>(listed.size());
        repository.saveAccounts(accounts_);
    } catch (...) {
        takeOutListedAndSkipped();
        discard(store);
        throw;
    }
    takeOutListedAndSkipped();
    std::vector<OtpAccount> added = std::move(accounts_);
    accounts_.clear();
    secrets_.clear();
    identityKeys_.clear();
    written_ = 0;
    return added;
}

// A taken name fails the import or, when skipped, leaves the additions; the references of the
// skipped accounts' secrets, written already, are returned.
std::vector<OtpSecretRef> PendingImport::setAsideTaken(const std::vector<OtpAccount>& listed) {
    const AccountIdentityIndex index(listed);
    std::vector<OtpSecretRef> skipped;
    std::size_t kept = 0;
    for (std::size_t n = 0; n < accounts_.size(); ++n) {
        if (index.holdsIdentityKey(identityKeys_[n])) {
            if (whenTaken_ == WhenTaken::fail) throw QuorbitError(QuorbitError::Case::duplicateAccount);
            skipped.push_back(std::move(accounts_[n].secretRef));
            continue;
        }
        if (kept != n) {
            accounts_[kept] = std::move(accounts_[n]);
            secrets_[kept] = std::move(secrets_[n]);
            identityKeys_[kept] = std::move(identityKeys_[n]);
        }
        ++kept;
    }
    accounts_.resize(kept);
    secrets_.resize(kept);
    identityKeys_.resize(kept);
    written_ = std::min(written_, kept);
    return skipped;
}

void PendingImport::replaceTakenIds(const std::vector<OtpAccount>& listed) {
    if (!anyIdRepeats(listed, accounts_)) return;
    AccountIdentityIndex index(listed);
    for (OtpAccount& account : accounts_) {
        if (index.holdsId(account.id)) account.id = Uuid::random();
        index.addId(account.id);
    }
}

void PendingImport::discard(SecretStore& store) noexcept {
    for (; written_ > 0; --written_) deleteQuietly(store, accounts_[written_ - 1].secretRef);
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
