#pragma once

#include <vector>

#include "domain/OtpSecretRef.h"

namespace quorbit {

// The references of secrets we are about to write or delete, kept until the account list
// settles them, so that the next start can finish what a crash or a failure cut off. The
// keyring is shared with other profiles and programs: only what is recorded here may ever be
// deleted for want of an account.
class SecretJournal {
public:
    virtual ~SecretJournal() = default;
    // Before any of these secrets is written or deleted. Throws QuorbitError::persistenceFailure,
    // and then nothing may be written or deleted.
    virtual void record(const std::vector<OtpSecretRef>& refs) = 0;
    // Once the list save that settles them is done (for a deletion, once the secret is gone too).
    // A record that cannot be dropped stays and is finished at the next start.
    virtual void settle(const std::vector<OtpSecretRef>& refs) noexcept = 0;
    // What earlier runs recorded and never settled, less what this run has recorded since.
    // Throws QuorbitError::persistenceFailure when the journal cannot be read.
    virtual std::vector<OtpSecretRef> leftByEarlierRuns() = 0;
};

}  // namespace quorbit
