#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "application/usecases/AccountCollationKeys.h"
#include "domain/AccountFilterSelection.h"
#include "domain/AccountSortOption.h"
#include "domain/OtpAccount.h"

namespace quorbit {

// The visible account list: the filter's accounts, narrowed by the search text, in the chosen order.
// An instance keeps the accounts' sort keys between calls: keep one for the list it sorts, and use
// it from one thread.
class SearchAccounts {
public:
    // The query is trimmed and lower-cased, then found as plain text in the lower-cased issuer,
    // account name or a tag. The order is stable and total: equal names fall back to the id text.
    std::vector<OtpAccount> execute(const std::vector<OtpAccount>& accounts, std::string_view query,
                                    const AccountFilterSelection& filter, AccountSortOption sort) const;
    // The first `count` accounts of that list, at the cost of ordering those only.
    std::vector<OtpAccount> first(std::size_t count, const std::vector<OtpAccount>& accounts, std::string_view query,
                                  const AccountFilterSelection& filter, AccountSortOption sort) const;
    // The list as the positions of its accounts in `accounts`, for a holder that keeps no copies.
    std::vector<std::size_t> positions(const std::vector<OtpAccount>& accounts, std::string_view query,
                                       const AccountFilterSelection& filter, AccountSortOption sort) const;

private:
    std::vector<std::size_t> firstPositions(std::size_t count, const std::vector<OtpAccount>& accounts,
                                            std::string_view query, const AccountFilterSelection& filter,
                                            AccountSortOption sort) const;

    mutable AccountCollationKeys keys_;
};

}  // namespace quorbit
