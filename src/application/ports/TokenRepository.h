#pragma once

#include <vector>

#include "domain/OtpAccount.h"

namespace quorbit {

// The whole account list, loaded and saved as one. Failures throw QuorbitError::persistenceFailure.
class TokenRepository {
public:
    virtual ~TokenRepository() = default;
    virtual std::vector<OtpAccount> loadAccounts() = 0;
    virtual void saveAccounts(const std::vector<OtpAccount>& accounts) = 0;
    // Moves a list that is there but does not decode aside (`name.corrupt-<time>`), so that the
    // next save starts a fresh one; a sound or missing list is left alone. persistenceFailure
    // when the list cannot be read at all or not be moved. A list kept in memory is never damaged.
    virtual void setAsideIfUnreadable() {}
    // True when an unreadable list was moved aside: its accounts may still need their secrets.
    virtual bool keepsSetAsideCopies() const { return false; }
};

}  // namespace quorbit
