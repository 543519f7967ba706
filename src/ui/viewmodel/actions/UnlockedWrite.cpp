#include "ui/viewmodel/actions/UnlockedWrite.h"

namespace quorbit {

// Out of line: a coroutine defined in a header gets a frame type in each file that uses it.
QCoro::Task<bool> unlockBeforeAsking(ActionContext& context) {
    const QPointer<QuorbitViewModel> alive(&context.viewModel());
    try {
        co_await context.ensureUnlocked(UnlockPurpose::exportAccounts);
    } catch (const std::exception& error) {
        if (alive) context.reportError(error);
        co_return false;
    }
    co_return !alive.isNull();
}

}  // namespace quorbit
