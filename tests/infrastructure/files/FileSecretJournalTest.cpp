#include "infrastructure/files/FileSecretJournal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "TemporaryHome.h"
#include "domain/QuorbitError.h"
#include "support/ThrownError.h"

namespace quorbit {
namespace {

const OtpSecretRef first{"0C7D3E5A-0000-4000-8000-000000000001"};
const OtpSecretRef second{"0C7D3E5A-0000-4000-8000-000000000002"};
const OtpSecretRef third{"0C7D3E5A-0000-4000-8000-000000000003"};

class FileSecretJournalTest : public testing::Test {
protected:
    std::filesystem::path file() const { return home.dataHome() / "Quorbit" / "secret-journal.json"; }
    FileSecretJournal journal() const { return FileSecretJournal(file()); }

    test::TemporaryHome home;
};

// A run that ends with records unsettled leaves them to the next; what that run records again is
// its own, not an earlier run's.
TEST_F(FileSecretJournalTest, GivesTheNextRunWhatThisOneLeftUnsettled) {
    FileSecretJournal run = journal();
    EXPECT_TRUE(run.leftByEarlierRuns().empty());
    run.record({first, second, third});
    run.settle({second});
    EXPECT_TRUE(run.leftByEarlierRuns().empty()) << "this run's records are not an earlier run's";
    EXPECT_EQ(test::modeOf(file()), 0600u);

    FileSecretJournal next = journal();
    EXPECT_EQ(next.leftByEarlierRuns(), (std::vector<OtpSecretRef>{first, third}));
    next.record({third});
    EXPECT_EQ(next.leftByEarlierRuns(), std::vector<OtpSecretRef>{first});
    next.settle({first, third});
    EXPECT_FALSE(std::filesystem::exists(file())) << "a settled journal is no file";
    EXPECT_TRUE(journal().leftByEarlierRuns().empty());
}

// Its records may be all that names a secret left behind: a journal that cannot be reached is
// never replaced. (One that is there but cannot be read is set aside, as a damaged one is.)
TEST_F(FileSecretJournalTest, NeverWritesOverAJournalItCannotRead) {
    test::writeFile(file().parent_path(), "a file where the data folder belongs");  // the read fails with ENOTDIR
    FileSecretJournal run = journal();
    EXPECT_EQ(test::thrownError([&] { run.record({first}); }).errorCase(), QuorbitError::Case::persistenceFailure);
    EXPECT_EQ(test::thrownError([&] { run.leftByEarlierRuns(); }).errorCase(), QuorbitError::Case::persistenceFailure);
    run.settle({first});
    EXPECT_EQ(test::readFile(file().parent_path()), "a file where the data folder belongs");
}

}  // namespace
}  // namespace quorbit
