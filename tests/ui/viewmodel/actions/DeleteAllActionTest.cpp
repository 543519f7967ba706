/*
 * Checks that deleting every token needs two confirmations, then empties the account list and the
 * secret store and logs one permanent-deletion event. Dialog answers are queued on the fake
 * presenter before the action runs and are used in order. The second test watches status changes
 * during a large deletion: it checks the reported progress, and that the list and codes are
 * already empty while progress shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/viewmodel/DataActionsFixture.h"

namespace quorbit::test {
namespace {

using DeleteAllActionTest = DataActionsFixture;
using Kind = SecurityEventKind;

TEST_F(DeleteAllActionTest, DeleteAllNeedsBothConfirmations) {
    const OtpAccount account = store("A", "a");
    QuorbitViewModel& vm = model();
    // The first alert is accepted and the second declined, so the first call stops at the second
    // confirmation with nothing deleted.
    dialogs.answerAlertWithFirstButton(true);
    dialogs.answerAlertWithFirstButton(false);

    vm.deleteAllTokensWithConfirmation();

    ASSERT_EQ(dialogs.alerts().size(), 2u);
    EXPECT_EQ(dialogs.alerts()[1].firstButton, "Delete All");
    EXPECT_EQ(repository.accounts().size(), 1u);
    EXPECT_TRUE(secrets.contains(account.secretRef));

    vm.deleteAllTokensWithConfirmation();

    ASSERT_TRUE(waitForStatus("All tokens deleted"));
    EXPECT_TRUE(repository.accounts().empty());
    EXPECT_EQ(secrets.size(), 0u);
    EXPECT_EQ(loggedEvents(),
              (std::vector<std::pair<Kind, std::string>>{{Kind::accountDeletedPermanently, "All tokens deleted"}}));
}

// The accounts leave the list, and their codes the panel, as soon as the list is saved empty;
// the deletion of their secrets then shows its progress as an import does.
TEST_F(DeleteAllActionTest, ManyAccountsLeaveTheListAtOnceAndTheirDeletionShowsItsProgress) {
    // 600 accounts make the deletion long enough to report progress several times, so at least
    // three "Deleting" statuses are expected, the first at 0 and the last at 600.
    for (int n = 0; n < 600; ++n) store("Bulk", "user" + std::to_string(n));
    QuorbitViewModel& vm = loadedModel();
    run(vm.refreshTick());
    ASSERT_FALSE(vm.codes().empty());
    dialogs.answerAlertWithFirstButton(true);
    dialogs.answerAlertWithFirstButton(true);
    std::vector<QString> progress;
    bool shownWhileDeleting = false;
    QObject::connect(&vm, &QuorbitViewModel::statusMessageChanged, [&] {
        const QString status = vm.statusMessage().value_or(QString());
        if (!status.startsWith(QStringLiteral("Deleting "))) return;
        progress.push_back(status);
        // Becomes true if any progress message arrives while accounts or codes are still visible,
        // since the list must already be saved empty by then.
        shownWhileDeleting = shownWhileDeleting || !vm.accounts().empty() || !vm.codes().empty();
    });

    vm.deleteAllTokensWithConfirmation();

    ASSERT_TRUE(waitForStatus("All tokens deleted"));
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front(), QStringLiteral("Deleting 0 of 600\u2026"));
    EXPECT_EQ(progress.back(), QStringLiteral("Deleting 600 of 600\u2026"));
    EXPECT_FALSE(shownWhileDeleting);
    EXPECT_EQ(secrets.size(), 0u);
    EXPECT_TRUE(journal.recorded().empty());
}

}  // namespace
}  // namespace quorbit::test
