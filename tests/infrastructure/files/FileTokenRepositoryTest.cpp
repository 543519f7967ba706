/*
 * Covers the account list file: where it lives by default, a save and load round trip with
 * owner-only modes, the exact text it writes, large lists written in pieces, heap use after a
 * load, and loads that fail on undecodable text. LegacyTakeoverTest then checks merging accounts
 * from the legacy folder's list. That merge skips any entry that repeats an account already kept,
 * then removes the legacy file and, if it is left empty, the legacy folder. The fixture builds one
 * repository over both paths inside a TemporaryHome.
 */
#include "infrastructure/files/FileTokenRepository.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TemporaryHome.h"
#include "domain/QuorbitError.h"
#include "format/OtpAccountJson.h"
#include "format/OtpAccountListWriter.h"
#include "infrastructure/files/LegacyAppMigration.h"
#include "infrastructure/files/XdgDataDirectory.h"
#include "support/memory/HeapInUse.h"

namespace quorbit {
namespace {

using test::modeOf;
using test::readFile;
using test::writeFile;

// Converts seconds since the epoch into a TimePoint.
TimePoint at(std::int64_t seconds) { return TimePoint(std::chrono::seconds(seconds)); }

// Each call draws a fresh random id, so two accounts built from equal arguments still differ by
// id.
OtpAccount account(std::string issuer, std::string name, std::string secretRef) {
    OtpAccount result;
    result.id = Uuid::random();
    result.issuer = std::move(issuer);
    result.accountName = std::move(name);
    result.secretRef = OtpSecretRef{std::move(secretRef)};
    result.createdAt = at(1'700'000'000);
    result.updatedAt = at(1'700'000'100);
    return result;
}

// Some 100 KB of file: more than the reading buffers kept between loads and than one written piece.
std::vector<OtpAccount> largeList() {
    std::vector<OtpAccount> accounts;
    // With 400 accounts the file comes to about 100 KB; two of the tests below check that it
    // really passes their size bound.
    for (int index = 0; index < 400; ++index) {
        accounts.push_back(account("Issuer " + std::to_string(index), "user" + std::to_string(index) + "@example.com",
                                   "ref-" + std::to_string(index)));
    }
    return accounts;
}

// A failure must also carry a non-empty detail, not just the right error case.
void expectPersistenceFailure(const std::function<void()>& action) {
    try {
        action();
        ADD_FAILURE() << "expected persistenceFailure";
    } catch (const QuorbitError& error) {
        EXPECT_EQ(error.errorCase(), QuorbitError::Case::persistenceFailure);
        EXPECT_FALSE(error.detail().empty());
    }
}

class FileTokenRepositoryTest : public testing::Test {
protected:
    std::filesystem::path file() const { return home.dataHome() / "Quorbit" / "accounts.json"; }
    std::filesystem::path legacyFile() const { return home.dataHome() / "Tallyo" / "accounts.json"; }
    void writeLegacy(const std::vector<OtpAccount>& accounts) const {
        // The legacy list is written through nlohmann::json, using the account JSON conversion,
        // with no indentation.
        writeFile(legacyFile(), nlohmann::json(accounts).dump());
    }

    test::TemporaryHome home;
    FileTokenRepository repository{file(), legacyFile()};
};

TEST_F(FileTokenRepositoryTest, DefaultLocationsLieInTheUsersDataFolder) {
    // TemporaryHome redirects the user data folder, so every default path falls inside it.
    EXPECT_EQ(XdgDataDirectory::userDirectory(), home.dataHome());
    EXPECT_EQ(FileTokenRepository::defaultFileURL(), file());
    EXPECT_EQ(FileTokenRepository::legacyFileURL(), legacyFile());
}

TEST_F(FileTokenRepositoryTest, AMissingFileLoadsAsAnEmptyList) { EXPECT_TRUE(repository.loadAccounts().empty()); }

TEST_F(FileTokenRepositoryTest, SavedAccountsLoadBackInOrderIntoNewFoldersOwnerOnly) {
    OtpAccount full = account("GitHub", "octo", "ref-1");
    full.type = OtpType::hotp;
    full.hotpCounter = 7;
    full.lastUsedAt = at(1'700'000'200);
    full.trashedAt = at(1'700'000'300);
    full.isFavorite = true;
    full.tags = {"work"};
    const std::vector<OtpAccount> accounts{full, account("Mail", "me", "ref-2")};

    repository.saveAccounts(accounts);

    EXPECT_EQ(repository.loadAccounts(), accounts);
    EXPECT_EQ(modeOf(file()), 0600u);
    // The repository creates the missing folders, down to the data folder itself, with mode 0700.
    EXPECT_EQ(modeOf(file().parent_path()), 0700u);
    EXPECT_EQ(modeOf(home.dataHome()), 0700u);
}

// Names are bounded where accounts come in; a list saved before that loads and saves as it is.
TEST_F(FileTokenRepositoryTest, NamesAndTagsLongerThanImportsAllowStillLoadAndSave) {
    OtpAccount stored = account(std::string(4096, 'i'), std::string(4096, 'n'), "ref-1");
    stored.tags = {std::string(4096, 't')};
    repository.saveAccounts({stored});
    EXPECT_EQ(repository.loadAccounts(), std::vector<OtpAccount>{stored});
}

// A list too large for the reading buffers to be kept between loads reads again, and so does a
// small one after it.
TEST_F(FileTokenRepositoryTest, ALargeListLoadsAgainAfterItsBuffersAreGivenBack) {
    std::vector<OtpAccount> accounts = largeList();
    repository.saveAccounts(accounts);
    // This guard makes sure the list really exceeds 64 KiB, so the test cannot pass on a small
    // file.
    ASSERT_GT(std::filesystem::file_size(file()), 64u * 1024u);
    EXPECT_EQ(repository.loadAccounts(), accounts);
    // The second load must read the file again after the first one has given its buffers back.
    EXPECT_EQ(repository.loadAccounts(), accounts);
    accounts.resize(1);
    repository.saveAccounts(accounts);
    EXPECT_EQ(repository.loadAccounts(), accounts);
}

// A list saved in pieces keeps the stored bytes of the list's one text.
TEST_F(FileTokenRepositoryTest, ALargeListIsSavedWithTheBytesOfItsWholeText) {
    const std::vector<OtpAccount> accounts = largeList();
    repository.saveAccounts(accounts);
    // More than two pieces are written, so the joins between pieces are covered. The file must
    // equal the whole list written as one text with JsonStoreFile::indent.
    ASSERT_GT(std::filesystem::file_size(file()), OtpAccountListWriter::pieceBytes * 2);
    EXPECT_EQ(readFile(file()), OtpAccountListWriter::text(accounts, JsonStoreFile::indent));
}

// Once loaded, a large list leaves nothing of its reading behind: what a save and a load keep is
// far less than the file's text, kept until the program ends, would take.
TEST_F(FileTokenRepositoryTest, ALargeListKeepsNoReadingBuffersAfterALoad) {
    const std::vector<OtpAccount> accounts = largeList();
    const std::size_t before = test::heapBytesInUse();
    repository.saveAccounts(accounts);
    EXPECT_EQ(repository.loadAccounts(), accounts);
    const std::size_t fileSize = std::filesystem::file_size(file());
    // For a file of about 100 KB, the heap may grow by less than about 25 KB over the save and the
    // load.
    EXPECT_LT(test::heapBytesInUse(), before + fileSize / 4);
}

TEST_F(FileTokenRepositoryTest, TheFileIsPrettyPrintedWithSortedKeysAndOmitsAbsentDates) {
    repository.saveAccounts({account("GitHub", "octo", "ref-1")});
    const std::string text = readFile(file());

    // Keys are sorted, so "accountName" comes before "algorithm"; the list and its objects are
    // indented by two spaces.
    EXPECT_NE(text.find("[\n  {\n    \"accountName\": \"octo\",\n    \"algorithm\": \"SHA1\""), std::string::npos)
        << text;
    // An account with no lastUsedAt writes no key for it at all.
    EXPECT_EQ(text.find("lastUsedAt"), std::string::npos);
    EXPECT_NE(text.find("\"createdAt\": \"2023-11-14T22:13:20Z\""), std::string::npos);
}

TEST_F(FileTokenRepositoryTest, AnUndecodableFileFailsTheLoadWithoutQuotingIt) {
    // The first text is not JSON, the second is an object where a list belongs, and the third is a
    // list whose account lacks most fields. The word after "not json" must not appear in the
    // error's detail.
    for (const std::string text : {"not json JBSWY3DP", "{\"id\": 1}", "[{\"issuer\": \"x\"}]"}) {
        SCOPED_TRACE(text);
        writeFile(file(), text);
        try {
            repository.loadAccounts();
            ADD_FAILURE() << "expected persistenceFailure";
        } catch (const QuorbitError& error) {
            EXPECT_EQ(error.errorCase(), QuorbitError::Case::persistenceFailure);
            EXPECT_EQ(error.detail().find("JBSWY3DP"), std::string::npos) << error.detail();
        }
        // A failed load leaves the file's bytes as they were.
        EXPECT_EQ(readFile(file()), text);
    }
}

TEST_F(FileTokenRepositoryTest, AFailedSaveReportsPersistenceFailureAndLeavesThePreviousFile) {
    const std::vector<OtpAccount> saved{account("GitHub", "octo", "ref-1")};
    repository.saveAccounts(saved);
    FileTokenRepository blocked(home.root() / "occupied" / "accounts.json", legacyFile());
    // The parent path of this second repository is a regular file, so its save cannot create the
    // folder.
    writeFile(home.root() / "occupied", "a file where its folder belongs");

    expectPersistenceFailure([&] { blocked.saveAccounts(saved); });
    // "\xff" is not valid UTF-8, and the save must fail rather than write it.
    OtpAccount invalidText = account("\xff", "octo", "ref-2");
    expectPersistenceFailure([&] { repository.saveAccounts({invalidText}); });

    // Neither failed save touched the list that was saved first.
    EXPECT_EQ(repository.loadAccounts(), saved);
}

class LegacyTakeoverTest : public FileTokenRepositoryTest {};

TEST_F(LegacyTakeoverTest, WithoutALegacyFileItWritesNothingAndReturnsTheCurrentList) {
    // With no legacy file, the current list is returned (here, empty) and no file is created.
    EXPECT_TRUE(repository.migrateLegacyMetadataIfNeeded().empty());
    EXPECT_FALSE(std::filesystem::exists(file()));

    const std::vector<OtpAccount> current{account("GitHub", "octo", "ref-1")};
    repository.saveAccounts(current);
    LegacyAppMigration migration(repository);
    EXPECT_EQ(migration.migrateIfNeeded(), current);
}

// Legacy entries are dropped if they repeat the id or secretRef of a kept account, or its issuer
// and name when case is ignored. This also applies between legacy entries, so repeatsFresh falls
// to fresh. A trashed account is still appended.
TEST_F(LegacyTakeoverTest, AppendsOnlyAccountsThatRepeatNothingAndRemovesTheLegacyFolder) {
    const OtpAccount current = account("GitHub", "Octo", "ref-1");
    repository.saveAccounts({current});
    OtpAccount sameId = account("Other", "x", "ref-9");
    sameId.id = current.id;
    const OtpAccount sameSecretRef = account("Other", "y", "ref-1");
    const OtpAccount sameNamesInOtherCase = account("GITHUB", "octo", "ref-8");
    const OtpAccount fresh = account("Mail", "me", "ref-2");
    const OtpAccount repeatsFresh = account("mail", "ME", "ref-3");
    OtpAccount trashedFresh = account("Bank", "me", "ref-4");
    trashedFresh.trashedAt = at(1'700'000'500);
    writeLegacy({sameId, sameSecretRef, sameNamesInOtherCase, fresh, repeatsFresh, trashedFresh});

    const std::vector<OtpAccount> expected{current, fresh, trashedFresh};
    EXPECT_EQ(repository.migrateLegacyMetadataIfNeeded(), expected);

    EXPECT_EQ(repository.loadAccounts(), expected);
    // The legacy folder held only the list, so it is removed along with the list.
    EXPECT_FALSE(std::filesystem::exists(legacyFile().parent_path()));
}

TEST_F(LegacyTakeoverTest, ALegacyFolderThatHoldsOtherFilesStays) {
    writeLegacy({account("Mail", "me", "ref-2")});
    writeFile(legacyFile().parent_path() / "settings.plist", "x");

    EXPECT_EQ(repository.migrateLegacyMetadataIfNeeded().size(), 1u);

    EXPECT_FALSE(std::filesystem::exists(legacyFile()));
    EXPECT_TRUE(std::filesystem::exists(legacyFile().parent_path() / "settings.plist"));
}

TEST_F(LegacyTakeoverTest, RunningTwiceDoesNotDoubleAccounts) {
    const std::vector<OtpAccount> legacy{account("Mail", "me", "ref-2")};
    writeLegacy(legacy);
    repository.migrateLegacyMetadataIfNeeded();
    // The legacy account keeps its id, so the second merge finds it already present and adds
    // nothing.
    writeLegacy(legacy);  // as after a run whose removal of the legacy file failed

    EXPECT_EQ(repository.migrateLegacyMetadataIfNeeded(), legacy);
}

TEST_F(LegacyTakeoverTest, AnUndecodableFileOnEitherSideFailsAndChangesNothing) {
    const std::vector<OtpAccount> current{account("GitHub", "octo", "ref-1")};
    repository.saveAccounts(current);
    // "[{]" does not decode; the merge must fail before it writes to either file.
    writeFile(legacyFile(), "[{]");
    expectPersistenceFailure([&] { repository.migrateLegacyMetadataIfNeeded(); });
    EXPECT_EQ(repository.loadAccounts(), current);
    EXPECT_TRUE(std::filesystem::exists(legacyFile()));

    writeLegacy({account("Mail", "me", "ref-2")});
    // "{}" is an object where a list belongs; this time the current list is the side that fails.
    writeFile(file(), "{}");
    expectPersistenceFailure([&] { repository.migrateLegacyMetadataIfNeeded(); });
    EXPECT_EQ(readFile(file()), "{}");
    EXPECT_TRUE(std::filesystem::exists(legacyFile()));
}

}  // namespace
}  // namespace quorbit
