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
bool deleteQuietly(SecretStore& store, const OtpSecretRef& ref) noexcept {
    try {
        store.deleteSecret(ref);
        return true;
    } catch (...) {
        return false;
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

void PendingImport::writeSecrets(SecretStore& store, SecretJournal& journal, const std::function<bool()>& stop) {
    if (!recorded_ && written_ < accounts_.size()) {
        std::vector<OtpSecretRef> refs;
        refs.reserve(accounts_.size());
        for (const OtpAccount& account : accounts_) refs.push_back(account.secretRef);
        journal.record(refs);
        recorded_ = true;
    }
    while (written_ < accounts_.size() && !(stop && stop())) {
        attempted_ = written_ + 1;
        store.saveSecret(secrets_[written_], accounts_[written_].secretRef);
        ++written_;
    }
}

// Other work may have changed the list since the import was checked, so the check is made
// again against the list that is saved. The listed accounts move in front of the additions for
// the save and out again after it, whether it failed or not.
std::vector<OtpAccount> PendingImport::commit(TokenRepository& repository, SecretStore& store, SecretJournal& journal) {
    std::vector<OtpSecretRef> skipped;
    std::ptrdiff_t listedCount = 0;
    try {
        std::vector<OtpAccount> listed = repository.loadAccounts();
        skipped = setAsideTaken(listed);
        replaceTakenIds(listed);
        accounts_.insert(accounts_.begin(), std::make_move_iterator(listed.begin()),
                         std::make_move_iterator(listed.end()));
        listedCount = static_cast<std::ptrdiff_t>(listed.size());
        repository.saveAccounts(accounts_);
    } catch (...) {
        accounts_.erase(accounts_.begin(), accounts_.begin() + listedCount);
        deleteAndSettle(skipped, store, journal, {});
        discard(store, journal);
        throw;
    }
    accounts_.erase(accounts_.begin(), accounts_.begin() + listedCount);
    std::vector<OtpSecretRef> settled;
    settled.reserve(accounts_.size() + skipped.size());
    for (const OtpAccount& account : accounts_) settled.push_back(account.secretRef);
    deleteAndSettle(skipped, store, journal, std::move(settled));
    std::vector<OtpAccount> added = std::move(accounts_);
    accounts_.clear();
    secrets_.clear();
    identityKeys_.clear();
    recorded_ = false;
    written_ = attempted_ = 0;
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
    attempted_ = std::min(attempted_, kept);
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

// The secrets not yet written leave the journal with those deleted; one whose write failed may
// have been stored all the same, so its record stays.
void PendingImport::discard(SecretStore& store, SecretJournal& journal) noexcept {
    try {
        std::vector<OtpSecretRef> written;
        for (std::size_t n = written_; n > 0; --n) written.push_back(accounts_[n - 1].secretRef);
        std::vector<OtpSecretRef> neverWritten;
        for (std::size_t n = attempted_; n < accounts_.size(); ++n) neverWritten.push_back(accounts_[n].secretRef);
        deleteAndSettle(written, store, journal, std::move(neverWritten));
    } catch (...) {
        // out of memory: the records stay, and the next start deletes these secrets
    }
    written_ = attempted_ = 0;
}

void PendingImport::deleteAndSettle(const std::vector<OtpSecretRef>& refs, SecretStore& store, SecretJournal& journal,
                                    std::vector<OtpSecretRef> settled) {
    for (const OtpSecretRef& ref : refs) {
        if (deleteQuietly(store, ref)) settled.push_back(ref);
    }
    journal.settle(settled);
}

std::vector<OtpAccount> PendingImport::storeAll(TokenRepository& repository, SecretStore& store,
                                                SecretJournal& journal) {
    try {
        writeSecrets(store, journal, {});
    } catch (...) {
        discard(store, journal);
        throw;
    }
    return commit(repository, store, journal);
}

}  // namespace quorbit
