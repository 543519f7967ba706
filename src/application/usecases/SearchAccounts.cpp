/*
 * Filters accounts by the selected view and a case-insensitive query, then orders the matches by
 * the chosen sort. Every public method goes through firstPositions. It refreshes the key cache for
 * the locale and for the accounts given, gathers candidates that point at each passing account and
 * its cached sort key, and sorts them. It then returns the candidates' positions in the input
 * vector, and first copies the accounts at those positions.
 */
#include "application/usecases/SearchAccounts.h"

#include <algorithm>
#include <string>

#include "domain/AccountTags.h"
#include "domain/UnicodeText.h"

namespace quorbit {
namespace {

// Two pointers, one into the caller's vector and one into the key cache, so sorting moves pointers
// instead of whole accounts, and the account pointer also yields the position.
struct Candidate {
    const OtpAccount* account;
    const std::string* key;
};

bool passesFilter(const OtpAccount& account, const AccountFilterSelection& filter) {
    using Case = AccountFilterSelection::Case;
    // The trash view shows only trashed accounts, and every other view excludes them before the
    // switch is reached.
    if (filter.filterCase() == Case::trash) return account.isTrashed();
    if (account.isTrashed()) return false;
    switch (filter.filterCase()) {
    case Case::favorites: return account.isFavorite;
    case Case::recent: return account.lastUsedAt.has_value();
    case Case::tag:
        return std::ranges::any_of(account.tags,
                                   [&](const std::string& tag) { return AccountTags::sameTag(tag, filter.tagText()); });
    case Case::all:
    case Case::trash: return true;
    }
    return true;
}

// The query arrives already lowered, and each field is lowered on every call: an issuer of "ABC"
// matches the query "bc".
bool contains(std::string_view text, const std::string& loweredQuery) {
    return UnicodeText::lowercased(text).find(loweredQuery) != std::string::npos;
}

bool matchesQuery(const OtpAccount& account, const std::string& loweredQuery) {
    // A query that trims to nothing matches every account that passes the filter.
    if (loweredQuery.empty()) return true;
    return contains(account.issuer, loweredQuery) || contains(account.accountName, loweredQuery) ||
           std::ranges::any_of(account.tags, [&](const std::string& tag) { return contains(tag, loweredQuery); });
}

// Ids compare byte by byte from the first, as their upper-case text does.
bool alphabeticalCompare(const Candidate& a, const Candidate& b) {
    // Equal keys fall back to the id, so accounts with alike names keep the same order from one
    // search to the next.
    const int order = a.key->compare(*b.key);
    if (order != 0) return order < 0;
    return a.account->id < b.account->id;
}

bool compare(const Candidate& a, const Candidate& b, AccountSortOption sort) {
    const OtpAccount& left = *a.account;
    const OtpAccount& right = *b.account;
    switch (sort) {
    case AccountSortOption::alphabetical: break;
    case AccountSortOption::createdAt:
        // Newest first: a larger createdAt sorts earlier.
        if (left.createdAt != right.createdAt) return left.createdAt > right.createdAt;
        break;
    case AccountSortOption::lastUsedAt:
        if (left.lastUsedAt != right.lastUsedAt) {
            // A never-used account counts as the earliest time, so it sorts after every used one.
            // Two never-used accounts are equal above and fall through to the alphabetical order.
            return left.lastUsedAt.value_or(TimePoint::min()) > right.lastUsedAt.value_or(TimePoint::min());
        }
        break;
    case AccountSortOption::favoritesFirst:
        // True only when the left account is the favorite, so favorites come first.
        if (left.isFavorite != right.isFavorite) return left.isFavorite;
        break;
    }
    return alphabeticalCompare(a, b);
}

}  // namespace

std::vector<OtpAccount> SearchAccounts::execute(const std::vector<OtpAccount>& accounts, std::string_view query,
                                                const AccountFilterSelection& filter, AccountSortOption sort) const {
    // A count equal to the list size never cuts the result, so this returns every match in sorted
    // order.
    return first(accounts.size(), accounts, query, filter, sort);
}

std::vector<OtpAccount> SearchAccounts::first(std::size_t count, const std::vector<OtpAccount>& accounts,
                                              std::string_view query, const AccountFilterSelection& filter,
                                              AccountSortOption sort) const {
    const std::vector<std::size_t> found = firstPositions(count, accounts, query, filter, sort);
    std::vector<OtpAccount> result;
    result.reserve(found.size());
    for (const std::size_t position : found) result.push_back(accounts[position]);
    return result;
}

std::vector<std::size_t> SearchAccounts::positions(const std::vector<OtpAccount>& accounts, std::string_view query,
                                                   const AccountFilterSelection& filter, AccountSortOption sort) const {
    return firstPositions(accounts.size(), accounts, query, filter, sort);
}

// Ties fall back to the id, so the order is total: sorting only the first `count` gives the
// same accounts as sorting them all.
std::vector<std::size_t> SearchAccounts::firstPositions(std::size_t count, const std::vector<OtpAccount>& accounts,
                                                        std::string_view query, const AccountFilterSelection& filter,
                                                        AccountSortOption sort) const {
    // Trimmed and lowered once here, so each field comparison lowers only the field.
    const std::string loweredQuery = UnicodeText::lowercased(UnicodeText::trimmed(query));
    keys_.followLocale();
    keys_.forgetAbsent(accounts);
    std::vector<Candidate> candidates;
    for (const OtpAccount& account : accounts) {
        if (passesFilter(account, filter) && matchesQuery(account, loweredQuery)) {
            candidates.push_back({&account, &keys_.keyFor(account)});
        }
    }
    const auto inOrder = [sort](const Candidate& a, const Candidate& b) { return compare(a, b, sort); };
    // With a count of 3 and 10 candidates, end is the fourth candidate and partial_sort orders
    // only the first three. A count at or above the number of candidates sorts them all.
    const auto end = candidates.begin() + static_cast<std::ptrdiff_t>(std::min(count, candidates.size()));
    if (end == candidates.end()) {
        std::ranges::stable_sort(candidates, inOrder);
    } else {
        std::partial_sort(candidates.begin(), end, candidates.end(), inOrder);
    }
    std::vector<std::size_t> result;
    result.reserve(static_cast<std::size_t>(end - candidates.begin()));
    for (auto candidate = candidates.begin(); candidate != end; ++candidate) {
        // The account pointer minus accounts.data() is the account's index in the input.
        result.push_back(static_cast<std::size_t>(candidate->account - accounts.data()));
    }
    return result;
}

}  // namespace quorbit
