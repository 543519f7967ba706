/*
 * Caches one collation key per account id and rebuilds it only when the cached issuer or account
 * name no longer matches, resetting the whole cache when the collation locale changes.
 */
#include "application/usecases/AccountCollationKeys.h"

#include <unordered_set>

#include "domain/UnicodeText.h"

namespace quorbit {

void AccountCollationKeys::followLocale() {
    std::string locale = UnicodeText::collationLocale();
    if (locale == locale_) return;
    entries_.clear();
    locale_ = std::move(locale);
}

const std::string& AccountCollationKeys::keyFor(const OtpAccount& account) {
    // try_emplace inserts an empty Entry for a new id, so added forces a first build; an existing
    // entry is rebuilt only when either name differs from its cached copy.
    const auto [found, added] = entries_.try_emplace(account.id);
    Entry& entry = found->second;
    if (added || entry.issuer != account.issuer || entry.accountName != account.accountName) {
        entry = {account.issuer, account.accountName,
                 UnicodeText::collationKey(account.issuer + " " + account.accountName)};
    }
    return entry.key;
}

void AccountCollationKeys::forgetAbsent(const std::vector<OtpAccount>& accounts) {
    // Pruning runs only past twice the list plus 16: with 100 accounts it waits until more than
    // 216 keys are held, so small changes never cost a set build.
    if (entries_.size() <= 2 * accounts.size() + 16) return;
    std::unordered_set<Uuid> listed;
    for (const OtpAccount& account : accounts) listed.insert(account.id);
    std::erase_if(entries_, [&](const auto& entry) { return !listed.contains(entry.first); });
}

}  // namespace quorbit
