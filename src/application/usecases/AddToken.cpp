/*
 * Validates a token draft and builds the new account; for a single add it also stores the secret
 * and appends the account to the saved list, keeping the secret journal in step with what was
 * written. execute and prepare share the length check, decodeCheckedSecret and namedAccount. Only
 * execute loads the list, rejects a duplicate outside the trash and writes through the ports. When
 * the list save fails, the freshly written secret is deleted again and its journal record settled;
 * if that cleanup fails, the record is left for the next start.
 */
#include "application/usecases/AddToken.h"

#include <utility>

#include "application/usecases/DuplicateAccountRule.h"
#include "application/usecases/OtpSettingsRule.h"
#include "domain/AccountFieldLength.h"
#include "domain/AccountTags.h"
#include "domain/QuorbitError.h"
#include "domain/UnicodeText.h"

namespace quorbit {
namespace {

// Names are nearly always trimmed already; those keep their buffer.
std::string trimmed(std::string text) {
    // Equal sizes mean trimmedView dropped nothing, so the original string is moved back out
    // instead of being copied.
    const std::string_view kept = UnicodeText::trimmedView(text);
    if (kept.size() != text.size()) return std::string(kept);
    return text;
}

}  // namespace

AddToken::AddToken(TokenRepository& repository, SecretStore& secretStore, SecretJournal& journal,
                   const Base32Decoding& decoder, const Clock& clock)
    : repository_(repository), secretStore_(secretStore), journal_(journal), decoder_(decoder), clock_(clock) {}

OtpAccount AddToken::execute(const TokenDraft& draft) const {
    AccountFieldLength::require(draft.issuer, draft.accountName, draft.tags);
    // The secret is decoded and checked before the list is loaded, so a bad draft costs no
    // repository read.
    const SecretBytes secret = decodeCheckedSecret(draft);
    std::vector<OtpAccount> accounts = repository_.loadAccounts();
    OtpAccount account = namedAccount(draft.issuer, draft.accountName, draft);
    // The check sees the trimmed names of the built account, not the draft's raw ones.
    if (DuplicateAccountRule::matchesAccountOutsideTrash(accounts, account.issuer, account.accountName)) {
        throw QuorbitError(QuorbitError::Case::duplicateAccount);
    }
    // A write that fails may still have stored the secret: its record stays for the next start.
    journal_.record({account.secretRef});
    secretStore_.saveSecret(secret, account.secretRef);
    // The account is appended only to the local copy; it reaches storage through the save below.
    accounts.push_back(account);
    saveListOrTakeBackSecret(accounts, account.secretRef);
    // Reached only after both the secret and the list are stored, so the record is no longer
    // needed.
    journal_.settle({account.secretRef});
    return account;
}

PendingImport::Entry AddToken::prepare(TokenDraft draft, std::string identityKey) const {
    AccountFieldLength::require(draft.issuer, draft.accountName, draft.tags);
    SecretBytes secret = decodeCheckedSecret(draft);
    // The names are moved out of the draft; after that, namedAccount and makeAccount read only the
    // draft's numbers and tags.
    OtpAccount account = namedAccount(std::move(draft.issuer), std::move(draft.accountName), draft);
    return {std::move(account), std::move(secret), std::move(identityKey)};
}

OtpAccount AddToken::namedAccount(std::string issuer, std::string accountName, const TokenDraft& draft) const {
    issuer = trimmed(std::move(issuer));
    accountName = trimmed(std::move(accountName));
    // Only two empty names are refused: an issuer of spaces with the name alice passes as an
    // account with an empty issuer.
    if (issuer.empty() && accountName.empty()) throw QuorbitError::missingName();
    return makeAccount(draft, std::move(issuer), std::move(accountName));
}

// A secret that no saved account refers to would stay in the keyring for good.
void AddToken::saveListOrTakeBackSecret(const std::vector<OtpAccount>& accounts, const OtpSecretRef& written) const {
    try {
        repository_.saveAccounts(accounts);
    } catch (...) {
        try {
            secretStore_.deleteSecret(written);
            journal_.settle({written});
        } catch (...) {
            // the save's failure is the one to report; the next start deletes the recorded secret
        }
        // Rethrows the exception caught from saveAccounts, which is still the one being handled
        // once the inner block is done.
        throw;
    }
}

SecretBytes AddToken::decodeCheckedSecret(const TokenDraft& draft) const {
    // A secret of only whitespace is reported as emptySecret, while text that decodes to zero
    // bytes is reported as invalidSecret.
    if (UnicodeText::trimmedView(draft.secretBase32.asText()).empty()) {
        throw QuorbitError::emptySecret();
    }
    SecretBytes secret = decoder_.decode(draft.secretBase32.asText());
    if (secret.empty()) throw QuorbitError(QuorbitError::Case::invalidSecret);
    OtpSettingsRule::require(draft.type, draft.digits, draft.period);
    if (draft.hotpCounter < 0) throw QuorbitError::invalidOtpSetting(QuorbitError::invalidCounterDetail);
    return secret;
}

OtpAccount AddToken::makeAccount(const TokenDraft& draft, std::string issuer, std::string accountName) const {
    OtpAccount account;
    account.id = Uuid::random();
    account.issuer = std::move(issuer);
    account.accountName = std::move(accountName);
    // id and secretRef come from two separate random UUIDs, so they are distinct values.
    account.secretRef = OtpSecretRef{Uuid::random().toString()};
    account.type = draft.type;
    account.algorithm = draft.algorithm;
    account.digits = draft.digits;
    account.period = draft.period;
    account.hotpCounter = draft.hotpCounter;
    account.createdAt = account.updatedAt = clock_.now();  // one read: an import makes thousands
    account.tags = AccountTags::normalize(draft.tags);
    return account;
}

}  // namespace quorbit
