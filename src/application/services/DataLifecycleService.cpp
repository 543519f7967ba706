/*
 * Answers the lifecycle review's queries and bulk actions over the stored account list. Queries
 * load the list and classify each account against one clock reading. Emptying the trash and
 * permanent deletion split the list into kept accounts and the secret references to drop, and hand
 * both to AccountRemoval. Restore, trash and tagging edit the matching accounts in place and save
 * the whole list. Long-unused counts completed days on the user's local calendar, so a daylight
 * saving change does not move the boundary.
 */
#include "application/services/DataLifecycleService.h"

#include <chrono>
#include <ctime>
#include <optional>

#include "application/usecases/AccountRemoval.h"
#include "domain/AccountTags.h"

namespace quorbit {
namespace {

std::optional<std::tm> localTime(TimePoint time) {
    // Floored to whole seconds for time_t; a time that localtime_r cannot convert gives no value.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) return std::nullopt;
    return local;
}

std::chrono::sys_days localDate(const std::tm& local) {
    using namespace std::chrono;
    // tm_year counts years since 1900 and tm_mon runs 0 to 11, so both are shifted before the
    // civil date is built.
    return sys_days{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                    day{static_cast<unsigned>(local.tm_mday)}};
}

// `from` moved by whole local days, at the same wall-clock time (daylight saving changes
// make such a day 23 or 25 hours long).
std::optional<TimePoint> addLocalDays(TimePoint from, const std::tm& localFrom, int days) {
    std::tm moved = localFrom;
    // mktime normalises an overflowing day of month, so adding 40 days to the 25th rolls on into
    // later months.
    moved.tm_mday += days;
    // -1 lets mktime decide whether daylight saving applies on the target day instead of copying
    // the flag of the start day.
    moved.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&moved);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime works in whole seconds; the sub-second part of `from` is added back so the comparison
    // with `to` stays exact.
    return std::chrono::system_clock::from_time_t(seconds) + (from - std::chrono::floor<std::chrono::seconds>(from));
}

// Completed days on the user's calendar, negative when `to` comes first; 0 when the calendar
// cannot answer.
int wholeCalendarDays(TimePoint from, TimePoint to) {
    // Swapping the arguments keeps the counting below to the case from <= to.
    if (to < from) return -wholeCalendarDays(to, from);
    const auto localFrom = localTime(from);
    const auto localTo = localTime(to);
    if (!localFrom || !localTo) return 0;
    // The date difference can be one too high when `to` falls earlier in its day than `from` did.
    int days = static_cast<int>((localDate(*localTo) - localDate(*localFrom)).count());
    const auto reached = addLocalDays(from, *localFrom, days);
    if (!reached) return 0;
    // Example: from at 22:00 and to at 08:00 two dates later; the dates differ by 2, but two days
    // on from `from` lands at 22:00, after `to`, so 1 day has been completed.
    if (*reached > to) --days;
    return days;
}

}  // namespace

DataLifecycleService::DataLifecycleService(TokenRepository& repository, SecretStore& secretStore,
                                           SecretJournal& journal, const Clock& clock, int unusedThresholdDays)
    : repository_(repository), secretStore_(secretStore), journal_(journal), clock_(clock),
      unusedThresholdDays_(unusedThresholdDays) {}

// A trashed account counts only as trash; the other three counts cover the rest and may overlap.
DataLifecycleStats DataLifecycleService::getLifecycleStats() const {
    const auto accounts = repository_.loadAccounts();
    const TimePoint now = clock_.now();
    DataLifecycleStats stats;
    for (const OtpAccount& account : accounts) {
        if (account.isTrashed()) {
            ++stats.trashCount;
            continue;
        }
        if (account.tags.empty()) ++stats.untaggedCount;
        if (account.type == OtpType::hotp) ++stats.hotpCount;
        if (isLongUnused(account, now)) ++stats.longUnusedCount;
    }
    return stats;
}

std::vector<OtpAccount> DataLifecycleService::getAccounts(DataLifecycleCategory category) const {
    auto accounts = repository_.loadAccounts();
    const TimePoint now = clock_.now();
    // Removes the non-members in place, keeping repository order.
    std::erase_if(accounts, [&](const OtpAccount& account) { return !isMember(account, category, now); });
    return accounts;
}

void DataLifecycleService::emptyTrash() const {
    deleteWhere([](const OtpAccount& account) { return account.isTrashed(); });
}

void DataLifecycleService::deletePermanently(const std::set<Uuid>& accountIds) const {
    deleteWhere([&](const OtpAccount& account) { return accountIds.contains(account.id); });
}

void DataLifecycleService::restore(const std::set<Uuid>& accountIds) const {
    changeEach(accountIds, [&](OtpAccount& account) {
        account.trashedAt.reset();
        account.updatedAt = clock_.now();
    });
}

void DataLifecycleService::moveToTrash(const std::set<Uuid>& accountIds) const {
    changeEach(accountIds, [&](OtpAccount& account) {
        // The two fields read the clock separately, so they can differ by the time between the
        // calls.
        account.trashedAt = clock_.now();
        account.updatedAt = clock_.now();
    });
}

void DataLifecycleService::addTag(const std::string& tag, const std::set<Uuid>& accountIds) const {
    const auto normalized = AccountTags::normalize({tag});
    // Normalising the lone tag first rejects a blank one before the list is loaded; front() is
    // then the form that gets added.
    if (normalized.empty()) return;
    changeEach(accountIds, [&](OtpAccount& account) {
        auto tags = account.tags;
        tags.push_back(normalized.front());
        // The extended list is normalised again, so a tag the account already has goes through the
        // same rules as any other.
        account.tags = AccountTags::normalize(tags);
        account.updatedAt = clock_.now();
    });
}

bool DataLifecycleService::isLongUnused(const OtpAccount& account, TimePoint now) const {
    // An account never used is measured from its creation.
    const TimePoint reference = account.lastUsedAt.value_or(account.createdAt);
    // Example: with a threshold of 90, an account last used 89 completed local days ago is not
    // long unused.
    return wholeCalendarDays(reference, now) >= unusedThresholdDays_;
}

bool DataLifecycleService::isMember(const OtpAccount& account, DataLifecycleCategory category, TimePoint now) const {
    // Trash is decided first; every other category leaves trashed accounts out.
    if (category == DataLifecycleCategory::trash) return account.isTrashed();
    if (account.isTrashed()) return false;
    switch (category) {
    case DataLifecycleCategory::untagged: return account.tags.empty();
    case DataLifecycleCategory::longUnused: return isLongUnused(account, now);
    case DataLifecycleCategory::hotp: return account.type == OtpType::hotp;
    // Listed only so the switch names every enumerator; trash has already returned above.
    case DataLifecycleCategory::trash: break;
    }
    return false;
}

void DataLifecycleService::deleteWhere(const std::function<bool(const OtpAccount&)>& doomed) const {
    std::vector<OtpAccount> kept;
    std::vector<OtpSecretRef> removed;
    // The loaded list is a temporary that lives for the whole loop, so accounts can be moved out
    // of it; a doomed one gives only its secret reference.
    for (OtpAccount& account : repository_.loadAccounts()) {
        if (doomed(account)) {
            removed.push_back(std::move(account.secretRef));
        } else {
            kept.push_back(std::move(account));
        }
    }
    // Runs even when nothing matched, with an empty removal list.
    AccountRemoval(repository_, secretStore_, journal_).execute(kept, removed);
}

void DataLifecycleService::changeEach(const std::set<Uuid>& accountIds,
                                      const std::function<void(OtpAccount&)>& change) const {
    auto accounts = repository_.loadAccounts();
    for (OtpAccount& account : accounts) {
        if (accountIds.contains(account.id)) change(account);
    }
    // Saved even when no id matched, as the class promises.
    repository_.saveAccounts(accounts);
}

}  // namespace quorbit
