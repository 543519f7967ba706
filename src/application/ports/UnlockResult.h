#pragma once

#include <string>
#include <vector>

namespace quorbit {

// How an owner authentication ended. A failure carries what the stack said in its last
// transaction (a locked account, the time left), so that the status line can tell why the
// prompt closed.
struct UnlockResult {
    enum class Outcome {
        unlocked,
        cancelled,     // by the owner, who knows why
        wrongAnswers,  // the answer of every try was refused
        failed,        // the stack ended it by itself, or could not run
    };

    Outcome outcome = Outcome::failed;
    std::vector<std::string> stackMessages;

    bool unlocked() const noexcept { return outcome == Outcome::unlocked; }
    bool operator==(const UnlockResult&) const = default;
};

}  // namespace quorbit
