#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "application/settings/AppSettings.h"
#include "application/usecases/SearchAccounts.h"
#include "domain/OtpAccount.h"

namespace quorbit {

// The rows of the panel's list: the accounts of the selected filter that match the search
// text, in the selected order. Computed anew for every read, with the sort keys `search` keeps.
// Favourites-first and show-trashed do not apply here (the latter only offers the trash filter).
std::vector<OtpAccount> visibleAccounts(const SearchAccounts& search, const std::vector<OtpAccount>& accounts,
                                        std::string_view query, const AppSettings& settings);
// Those rows as positions in `accounts`.
std::vector<std::size_t> visibleAccountPositions(const SearchAccounts& search, const std::vector<OtpAccount>& accounts,
                                                 std::string_view query, const AppSettings& settings);
// The first `count` of those rows, without ordering the others.
std::vector<OtpAccount> firstVisibleAccounts(const SearchAccounts& search, const std::vector<OtpAccount>& accounts,
                                             std::string_view query, const AppSettings& settings, std::size_t count);

}  // namespace quorbit
