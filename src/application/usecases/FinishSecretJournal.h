#pragma once

#include <cstddef>

#include "application/ports/SecretJournal.h"
#include "application/ports/SecretStore.h"
#include "application/ports/TokenRepository.h"

namespace quorbit {

// At start: finishes what earlier runs recorded in the secret journal and never settled. The
// account list decides, whichever way a secret was going: one whose account is listed stays,
// any other is deleted (an add killed before its list save is rolled back, a deletion cut off
// after its list save is completed). Nothing the journal does not name is touched. A list with
// an unreadable copy set aside beside it may not be the whole truth: then only what it lists is
// settled.
class FinishSecretJournal {
public:
    FinishSecretJournal(TokenRepository& repository, SecretStore& secretStore, SecretJournal& journal);

    // The number of recorded secrets whose account is not listed, none of which the store holds
    // any more (a deletion does not tell whether it still held one). Throws what the journal or
    // the list threw, with nothing deleted, or what the store threw: the secret it refused and
    // those after it stay recorded for the next start.
    std::size_t execute() const;

private:
    TokenRepository& repository_;
    SecretStore& secretStore_;
    SecretJournal& journal_;
};

}  // namespace quorbit
