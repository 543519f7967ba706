/*
 * Tests of how the view model starts. Each test builds a model, drives start() to its end with
 * run(), and checks what the model shows and what the fixture's repository, group store, settings
 * store, migration, session events and dialogs recorded.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <chrono>
#include <thread>

#include "ui/viewmodel/ViewModelFixture.h"

namespace quorbit::test {
namespace {

using StartUpTest = ViewModelFixture;

TEST_F(StartUpTest, FirstLaunchWithNoFilesIsEmptyLockedAndSavesNothing) {
    QuorbitViewModel& model = makeViewModel();
    run(model.start());
    EXPECT_TRUE(model.isStarted());
    EXPECT_TRUE(model.accounts().empty());
    EXPECT_TRUE(model.accountGroups().empty());
    EXPECT_TRUE(model.codes().empty());
    EXPECT_FALSE(model.isUnlocked());
    EXPECT_FALSE(model.statusMessage().has_value());
    // A first launch writes no settings, accounts or groups, so the empty state comes only from
    // there being no files.
    EXPECT_TRUE(settingsStore.saves().empty());
    EXPECT_EQ(repository.saveCount(), 0);
    EXPECT_EQ(groups.saveCount(), 0);
    EXPECT_EQ(model.onboardingMode(), OnboardingMode::full);
    // Starting asks for no unlock; the owner is asked only later.
    EXPECT_TRUE(unlocker.reasons().empty());
}

TEST_F(StartUpTest, OverlappingAndLaterStartsShareTheOneStart) {
    QuorbitViewModel& model = makeViewModel();
    QSignalSpy started(&model, &QuorbitViewModel::started);
    QCoro::Task<> first = model.start();
    // Both tasks exist before either is run, so the second start begins while the first is still
    // under way, and running the second alone must already leave the model started.
    QCoro::Task<> second = model.start();  // begins while the first waits for the migration
    run(std::move(second));
    EXPECT_TRUE(model.isStarted());
    run(std::move(first));
    run(model.start());
    // A third start after both finished must not run the migration again, watch session events
    // twice or send started a second time.
    EXPECT_EQ(migration.runCount(), 1);
    EXPECT_EQ(sessionEvents.watchCount(), 1);
    EXPECT_EQ(started.count(), 1);
}

// The program builds its panel on the GUI thread while the start runs: the start's reads must
// not each wait for the one before to come back to that thread.
TEST_F(StartUpTest, TheStartsReadsGoOnWhileTheGuiThreadIsBusy) {
    QuorbitViewModel& model = makeViewModel();
    const int loadsBefore = repository.loadCount();
    QCoro::Task<> starting = model.start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop polls from the test thread without processing events, so the load count can only
    // grow if the start's reads do not need the GUI thread between them; the ten-second deadline
    // keeps a failing run from hanging.
    while (repository.loadCount() == loadsBefore && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // no events processed, as while busy
    }
    EXPECT_EQ(repository.loadCount(), loadsBefore + 1);
    run(std::move(starting));
    EXPECT_TRUE(model.isStarted());
    EXPECT_EQ(migration.runCount(), 1);
}

TEST_F(StartUpTest, OnlyStoredAccountsOutsideTheTrashAskForTheShortIntroduction) {
    OtpAccount trashed = storedAccount("Trashed", "t");
    trashed.trashedAt = startTime;
    repository.setAccounts({trashed});
    run(makeViewModel().start());
    // A list holding only a trashed account still counts as empty and gets the full onboarding.
    EXPECT_EQ(viewModel->onboardingMode(), OnboardingMode::full);

    store("Kept", "k");
    // Each makeViewModel call builds a new model, reached afterwards through viewModel, so this
    // start sees the kept account.
    run(makeViewModel().start());
    EXPECT_EQ(viewModel->onboardingMode(), OnboardingMode::shortIntro);
}

TEST_F(StartUpTest, AFailedMigrationBecomesTheStatusAndStartGoesOn) {
    migration.failWith(QuorbitError::persistenceFailure("disk gone"));
    QuorbitViewModel& model = makeEnglishViewModel();
    run(model.start());
    EXPECT_TRUE(model.isStarted());
    // The migration's error becomes the status line, yet isStarted still turns true.
    EXPECT_EQ(model.statusMessage(), describe(QuorbitError::persistenceFailure("disk gone")));
}

// A store that set its unreadable file aside tells which file went where, once.
TEST_F(StartUpTest, AFileSetAsideIsNamedWithItsCopyAndFolder) {
    QuorbitViewModel& model = makeViewModel();
    model.reportFileSetAside("/home/owner/.local/share/Quorbit/groups.json",
                             "/home/owner/.local/share/Quorbit/groups.json.corrupt-20261210T101500Z");
    // The text takes the file names and the copy's folder from the two paths, and the same text
    // must also reach exactly one warning dialog.
    const QString told = QStringLiteral(
        "\"groups.json\" could not be read. It was set aside as \"groups.json.corrupt-20261210T101500Z\" in "
        "/home/owner/.local/share/Quorbit, and a new one was started.");
    EXPECT_EQ(model.statusMessage(), told);
    ASSERT_EQ(dialogs.warnings().size(), 1u);
    EXPECT_EQ(QString::fromStdString(dialogs.warnings()[0].first), told);
}

}  // namespace
}  // namespace quorbit::test
