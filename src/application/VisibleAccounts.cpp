/*
 * Thin adapters that take the selected filter and sort option from the settings and pass them,
 * with the query, to the matching SearchAccounts call.
 */
#include "application/VisibleAccounts.h"

namespace quorbit {

std::vector<OtpAccount> visibleAccounts(const SearchAccounts& search, const std::vector<OtpAccount>& accounts,
                                        std::string_view query, const AppSettings& settings) {
    return search.execute(accounts, query, settings.selectedAccountFilter, settings.accountSortOption);
}

std::vector<std::size_t> visibleAccountPositions(const SearchAccounts& search, const std::vector<OtpAccount>& accounts,
                                                 std::string_view query, const AppSettings& settings) {
    // The positions index `accounts` as passed, so they hold only while that vector is unchanged.
    return search.positions(accounts, query, settings.selectedAccountFilter, settings.accountSortOption);
}

std::vector<OtpAccount> firstVisibleAccounts(const SearchAccounts& search, const std::vector<OtpAccount>& accounts,
                                             std::string_view query, const AppSettings& settings, std::size_t count) {
    // SearchAccounts::first takes `count` ahead of the accounts, unlike the two calls above.
    return search.first(count, accounts, query, settings.selectedAccountFilter, settings.accountSortOption);
}

}  // namespace quorbit
