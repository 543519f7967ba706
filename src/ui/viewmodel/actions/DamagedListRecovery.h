#pragma once

#include <qcoro/qcorotask.h>

namespace quorbit {

class ActionContext;

// The way on from an account list that is there but cannot be read, besides restoring a
// backup: the damaged file is moved aside, never written over, and an empty list begins.
class DamagedListRecovery {
public:
    explicit DamagedListRecovery(ActionContext& context);

    // Confirms, unlocks, sets the damaged list aside and reloads; returns at once.
    void startFreshList();
    // Before an import writes a fresh list in place of the damaged one: unlocks and sets the
    // damaged list aside. Throws what stopped it (a refused unlock, a file that cannot be moved).
    QCoro::Task<> setAsideDamagedList();

private:
    QCoro::Task<> setAsideAndReload();

    ActionContext& context_;
};

}  // namespace quorbit
