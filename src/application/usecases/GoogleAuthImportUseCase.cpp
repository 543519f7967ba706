/*
 * Imports selected migration entries. It picks the indices, drops unfit entries and those already
 * stored by issuer and name, and turns each remaining entry into a draft. Each draft is added
 * through AddToken, one at a time.
 */
#include "application/usecases/GoogleAuthImportUseCase.h"

#include <algorithm>

#include "application/usecases/AddToken.h"
#include "domain/UnicodeText.h"

namespace quorbit {

GoogleAuthImportUseCase::GoogleAuthImportUseCase(TokenRepository& repository, SecretStore& secretStore,
                                                 SecretJournal& journal, const Base32Decoding& decoder,
                                                 const Base32Encoding& encoder, const Clock& clock,
                                                 const OtpAuthParsing& parser)
    : repository_(repository), secretStore_(secretStore), journal_(journal), decoder_(decoder), encoder_(encoder),
      clock_(clock), parser_(parser) {}

std::vector<OtpAccount> GoogleAuthImportUseCase::execute(const std::vector<GoogleAuthAccount>& accounts,
                                                         const std::optional<std::set<int>>& selectedIndices) const {
    // Loaded once, so entries are compared with what was stored before the run, not with accounts
    // this run adds.
    const std::vector<OtpAccount> stored = repository_.loadAccounts();
    const AddToken addToken(repository_, secretStore_, journal_, decoder_, clock_);
    std::vector<OtpAccount> added;
    for (const std::size_t index : indicesToImport(accounts.size(), selectedIndices)) {
        const GoogleAuthAccount& entry = accounts[index];
        if (!entry.isValidForImport() || isStored(stored, entry)) continue;
        // An exception from the add ends the loop. Accounts already added stay stored, but they
        // are not returned.
        added.push_back(addToken.execute(draftFor(entry)));
    }
    return added;
}

std::vector<std::size_t> GoogleAuthImportUseCase::indicesToImport(std::size_t count,
                                                                  const std::optional<std::set<int>>& selected) {
    std::vector<std::size_t> indices;
    if (!selected) {
        for (std::size_t index = 0; index < count; ++index) indices.push_back(index);
        return indices;
    }
    // Out-of-range values are dropped: with a count of 3, {-1, 1, 5} gives just {1}.
    for (const int index : *selected) {  // a set is already in ascending order
        if (index >= 0 && static_cast<std::size_t>(index) < count) indices.push_back(static_cast<std::size_t>(index));
    }
    return indices;
}

bool GoogleAuthImportUseCase::isStored(const std::vector<OtpAccount>& stored, const GoogleAuthAccount& entry) {
    return std::ranges::any_of(stored, [&](const OtpAccount& account) {
        // Both the issuer and the name must match the same stored account for the entry to count
        // as stored.
        return UnicodeText::canonicallyEquals(account.issuer, entry.issuer) &&
               UnicodeText::canonicallyEquals(account.accountName, entry.name);
    });
}

TokenDraft GoogleAuthImportUseCase::draftFor(const GoogleAuthAccount& entry) const {
    TokenDraft draft;
    draft.issuer = entry.issuer;
    draft.accountName = entry.name;
    // The raw secret is re-encoded as base32 because the draft carries text, which AddToken
    // decodes again.
    draft.secretBase32 = encoder_.encode(entry.secret.view());
    draft.type = entry.type;
    draft.algorithm = entry.algorithm;
    draft.digits = entry.digits;
    // The period is set to 30 for every entry, whatever its type.
    draft.period = 30;
    // A missing counter becomes 0, and so does a negative one, for example -4.
    draft.hotpCounter = std::max<std::int64_t>(entry.counter.value_or(0), 0);
    return draft;
}

}  // namespace quorbit
