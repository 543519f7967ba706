#include <gtest/gtest.h>

#include <QTest>

#include "ui/viewmodel/DataActionsFixture.h"

// An account list that is there but cannot be read: the view model says so from the start, and
// its two ways on set the file aside (never write over it) only once the owner has agreed.
namespace quorbit::test {
namespace {

class DamagedAccountListTest : public DataActionsFixture {
protected:
    const DamagedFile damaged{dataFolder / "accounts.json", 1234};
    const std::filesystem::path backupPath = "/backups/Quorbit.quorbitbackup";
};

TEST_F(DamagedAccountListTest, IsShownFromTheStartAndRefusesWritesOverIt) {
    repository.damage(damaged);
    QuorbitViewModel& vm = model();
    run(vm.start());

    EXPECT_EQ(vm.damagedAccountList(), damaged);
    vm.setManualIssuer("Example");
    vm.setManualSecret("JBSWY3DPEHPK3PXP");
    run(vm.addManual());
    EXPECT_EQ(vm.statusMessage(), "\"accounts.json\" is damaged and cannot be read. Nothing was written over it.");
    EXPECT_EQ(repository.saveCount(), 0);
    EXPECT_EQ(repository.setAsideCount(), 0);
}

TEST_F(DamagedAccountListTest, StartingFreshSetsItAsideOnlyWhenConfirmedAndUnlocked) {
    repository.damage(damaged);
    QuorbitViewModel& vm = model();
    run(vm.start());

    dialogs.answerAlertWithFirstButton(false);
    vm.startFreshAccountList();
    EXPECT_EQ(repository.setAsideCount(), 0) << "declined";

    unlocker.setAccepts(false);
    vm.startFreshAccountList();
    ASSERT_TRUE(waitForStatus(describe(QuorbitError::Case::locked)));
    EXPECT_EQ(repository.setAsideCount(), 0) << "unlock refused";
    EXPECT_TRUE(vm.damagedAccountList().has_value());

    unlocker.setAccepts(true);
    vm.startFreshAccountList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm.damagedAccountList(); }));
    EXPECT_EQ(repository.setAsideCount(), 1);
    EXPECT_EQ(repository.saveCount(), 0) << "nothing needs writing until the first account";
    EXPECT_TRUE(vm.isUnlocked());
    ASSERT_EQ(dialogs.alerts().size(), 3u);
    EXPECT_NE(dialogs.alerts().back().informativeText.find("accounts.json.corrupt-"), std::string::npos);
}

// The backup is checked and confirmed first; only then is the damaged list set aside, and the
// import writes a fresh one.
TEST_F(DamagedAccountListTest, ARestoredBackupReplacesItAfterSettingItAside) {
    store("Example", "alice");
    files.putFile(backupPath, backupOf("pw"));
    repository.setAccounts({});
    repository.damage(damaged);
    int setAsideBeforeTheSave = -1;
    repository.observeSaves(
        [&](const std::vector<OtpAccount>&) { setAsideBeforeTheSave = repository.setAsideCount(); });
    QuorbitViewModel& vm = model();
    run(vm.start());

    dialogs.answerOpenPanel(backupPath);
    dialogs.answerPassword(SecretBytes::fromText("wrong"));
    vm.importEncryptedBackup();
    ASSERT_TRUE(waitForStatus(describe(QuorbitError::Case::wrongBackupPassword)));
    EXPECT_EQ(repository.setAsideCount(), 0) << "set aside for a backup that does not open";

    dialogs.answerOpenPanel(backupPath);
    dialogs.answerPassword(SecretBytes::fromText("pw"));
    vm.importEncryptedBackup();
    ASSERT_TRUE(waitForStatus("Imported 1 tokens"));
    EXPECT_EQ(setAsideBeforeTheSave, 1);
    ASSERT_EQ(repository.accounts().size(), 1u);
    EXPECT_EQ(repository.accounts().front().issuer, "Example");
    EXPECT_FALSE(vm.damagedAccountList().has_value());
}

}  // namespace
}  // namespace quorbit::test
