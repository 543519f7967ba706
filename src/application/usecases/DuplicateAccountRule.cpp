#include "application/usecases/DuplicateAccountRule.h"

#include <algorithm>

#include "domain/UnicodeText.h"

namespace quorbit {

// One buffer, of the folded size of ASCII names: an import makes a key for every line.
std::string DuplicateAccountRule::identityKey(std::string_view issuer, std::string_view accountName) {
    std::string key;
    key.reserve(issuer.size() + 1 + accountName.size());
    UnicodeText::appendCaseFolded(issuer, key);
    key += '\x1F';
    UnicodeText::appendCaseFolded(accountName, key);
    return key;
}

bool DuplicateAccountRule::matchesAccountOutsideTrash(const std::vector<OtpAccount>& accounts, std::string_view issuer,
                                                      std::string_view accountName) {
    return std::ranges::any_of(accounts, [&](const OtpAccount& account) {
        return !account.isTrashed() && UnicodeText::caseInsensitiveEquals(issuer, account.issuer) &&
               UnicodeText::caseInsensitiveEquals(accountName, account.accountName);
    });
}

}  // namespace quorbit
