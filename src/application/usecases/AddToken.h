#pragma once

#include <string>
#include <vector>

#include "application/ports/Clock.h"
#include "application/ports/SecretJournal.h"
#include "application/ports/SecretStore.h"
#include "application/ports/TokenRepository.h"
#include "application/usecases/PendingImport.h"
#include "domain/OtpAccount.h"
#include "domain/TokenDraft.h"
#include "lib/Base32Decoding.h"

namespace quorbit {

// Adds one account: its secret's reference goes to the journal, the secret to the secret store,
// then the account to the end of the list.
class AddToken {
public:
    AddToken(TokenRepository& repository, SecretStore& secretStore, SecretJournal& journal,
             const Base32Decoding& decoder, const Clock& clock);

    // Throws invalidTokenURI (fieldTooLong: a name or tag beyond AccountFieldLength), invalidSecret
    // (unusable secret or numbers; emptySecret when none was given), invalidTokenURI (missingName:
    // no issuer and no account name), duplicateAccount, or what a
    // port threw. A failed list save takes the saved secret back out of the store; what cannot be
    // taken back is left to the next start.
    OtpAccount execute(const TokenDraft& draft) const;
    // The account and secret an import adds for the draft, after the same checks but the
    // duplicate one, with nothing loaded or written; `identityKey` is that of the draft's names.
    PendingImport::Entry prepare(TokenDraft draft, std::string identityKey) const;

private:
    // The account of the draft's numbers under these names, trimmed.
    OtpAccount namedAccount(std::string issuer, std::string accountName, const TokenDraft& draft) const;
    SecretBytes decodeCheckedSecret(const TokenDraft& draft) const;
    OtpAccount makeAccount(const TokenDraft& draft, std::string issuer, std::string accountName) const;
    void saveListOrTakeBackSecret(const std::vector<OtpAccount>& accounts, const OtpSecretRef& written) const;

    TokenRepository& repository_;
    SecretStore& secretStore_;
    SecretJournal& journal_;
    const Base32Decoding& decoder_;
    const Clock& clock_;
};

}  // namespace quorbit
