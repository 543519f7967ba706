#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/AppLanguage.h"

namespace quorbit {

// The title, message and recommended action of each kind of audit finding, in the interface
// language. A label is inserted as given; numbers never inflect the words around them.
class SecurityAuditTexts {
public:
    struct Texts {
        std::string title;
        std::string message;
        std::optional<std::string> recommendedAction;
    };

    explicit SecurityAuditTexts(AppLanguage language) : language_(language) {}

    Texts emptyIssuer() const;
    Texts emptyAccountName() const;
    Texts duplicateAccountIdentity(std::size_t count, std::string_view firstLabel) const;
    Texts duplicateSecretFingerprint(std::size_t count) const;
    Texts weakSecret(std::string_view label) const;
    Texts nonStandardTotpPeriod(std::string_view label, std::int64_t period) const;
    Texts hotpMayBeOutOfSync(std::string_view label, std::int64_t counter) const;
    Texts untaggedAccount(std::string_view label) const;
    Texts longUnusedAccount(std::string_view label, std::int64_t days) const;
    Texts deletedAccountStillRestorable(std::size_t count) const;

private:
    std::string pick(std::string_view english, std::string_view russian) const;
    // The label in the language's quotation marks.
    std::string quoted(std::string_view label) const;

    AppLanguage language_;
};

}  // namespace quorbit
