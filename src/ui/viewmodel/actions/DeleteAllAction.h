#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "domain/OtpSecretRef.h"
#include "domain/QuorbitError.h"

namespace quorbit {

class ActionContext;

// Deleting every account and its secret, after two confirmations. The accounts leave the list
// in one save; their secrets then go a slice of the worker at a time, the progress in the
// status line, as an import writes them.
class DeleteAllAction {
public:
    explicit DeleteAllAction(ActionContext& context);

    void deleteAllTokensWithConfirmation();

private:
    QCoro::Task<> deleteAllTokens();
    // secretDeletionIncomplete where the keyring kept some of them.
    QCoro::Task<std::optional<QuorbitError>> deleteSecretsInSlices(
        std::shared_ptr<const std::vector<OtpSecretRef>> refs);
    void showProgress(std::size_t deleted, std::size_t total);

    ActionContext& context_;
};

}  // namespace quorbit
