#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "application/ports/SecretJournal.h"
#include "application/ports/SecretStore.h"
#include "application/ports/TokenRepository.h"
#include "domain/OtpAccount.h"
#include "domain/SecretBytes.h"

namespace quorbit {

// The checked accounts of one import with their secrets, stored in steps so that other work
// can run between them: the secrets a slice at a time, then the list once. Every reference goes
// to the journal before the first secret is written and leaves it once the list is saved; until
// then `discard` deletes every secret this import wrote, so a failure or a cancel leaves nothing
// behind, and the next start deletes what a crash left.
class PendingImport {
public:
    // What an account that became the same account as one in the list meanwhile does at commit.
    enum class WhenTaken { fail, skip };

    struct Entry {
        // The names are those the same-account rule compares, as the source gave them.
        Entry(OtpAccount added, SecretBytes itsSecret, std::string_view matchIssuer, std::string_view matchAccountName);
        Entry(OtpAccount added, SecretBytes itsSecret, std::string key);

        OtpAccount account;
        SecretBytes secret;
        std::string identityKey;  // of the same-account rule
    };

    PendingImport(std::vector<Entry> entries, WhenTaken whenTaken);
    // The same, side by side: index n of each is one account.
    PendingImport(std::vector<OtpAccount> accounts, std::vector<SecretBytes> secrets,
                  std::vector<std::string> identityKeys, WhenTaken whenTaken);

    std::size_t size() const noexcept { return accounts_.size(); }
    std::size_t secretsWritten() const noexcept { return written_; }
    bool allSecretsWritten() const noexcept { return written_ == accounts_.size(); }

    // Writes further secrets in order until all are written or `stop` (asked before each)
    // says so. The journal's or the store's error is thrown; what was written stays until `discard`.
    void writeSecrets(SecretStore& store, SecretJournal& journal, const std::function<bool()>& stop);
    // One load-change-save: the accounts join the list as it is now, checked again against it
    // (a taken id gets a new one; a taken name fails with duplicateAccount or is skipped, its
    // secret then deleted after the save). The entries are not checked against each other:
    // the plan that made them did that. Any failure deletes this import's secrets and is
    // thrown. The accounts added, in order.
    std::vector<OtpAccount> commit(TokenRepository& repository, SecretStore& store, SecretJournal& journal);
    // Deletes the secrets written so far; a refused deletion cannot be reported in place of
    // what made the import stop, and leaves its record to the next start.
    void discard(SecretStore& store, SecretJournal& journal) noexcept;
    // All of it in one go, as one job.
    std::vector<OtpAccount> storeAll(TokenRepository& repository, SecretStore& store, SecretJournal& journal);

private:
    std::vector<OtpSecretRef> setAsideTaken(const std::vector<OtpAccount>& listed);
    void replaceTakenIds(const std::vector<OtpAccount>& listed);
    // Deletes the secrets of `refs`, leaving out the journal those it could not delete.
    static void deleteAndSettle(const std::vector<OtpSecretRef>& refs, SecretStore& store, SecretJournal& journal,
                                std::vector<OtpSecretRef> settled);

    // The accounts are kept in one list of their own so that the commit saves them in place,
    // after the listed accounts it puts in front of them, instead of copying them into the list.
    std::vector<OtpAccount> accounts_;
    std::vector<SecretBytes> secrets_;
    std::vector<std::string> identityKeys_;  // of the same-account rule
    WhenTaken whenTaken_;
    bool recorded_ = false;  // in the journal
    std::size_t written_ = 0;
    std::size_t attempted_ = 0;  // one more than written_ after a write that failed: it may have stored its secret
};

}  // namespace quorbit
