/*
 * Checks, store by store, what happens when the file a store keeps at its path cannot be read.
 * Each case gives the damaged text and a lambda that builds the store over that path with a
 * RecordedReports sink and makes one change. The fixtures put the path inside a TemporaryHome and
 * list the sibling copies named with ".corrupt-". The write-driven cases expect one kept copy and
 * one report, even after two writes. The read-driven cases expect the load itself to move the file
 * aside. The account list is tested on its own, because its load throws a QuorbitError that names
 * the file and leaves the file where it is.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TemporaryHome.h"
#include "application/ports/DamagedFileReporting.h"
#include "application/settings/AppSettings.h"
#include "domain/QuorbitError.h"
#include "infrastructure/files/FileAccountGroupRepository.h"
#include "infrastructure/files/FileIgnoredIssuesStore.h"
#include "infrastructure/files/FileSecretJournal.h"
#include "infrastructure/files/FileSecurityEventStore.h"
#include "infrastructure/files/FileTokenRepository.h"
#include "infrastructure/files/IniSettingsStore.h"
#include "support/FakeClock.h"
#include "support/StoredAccount.h"

namespace quorbit {
namespace {

// Keeps every fileSetAside call as a pair of the original path and the place it was moved to, so a
// test can count the reports and match each one with the copy it finds on disk.
struct RecordedReports final : DamagedFileReporting {
    void fileSetAside(const std::filesystem::path& file, const std::filesystem::path& aside) override {
        reports.emplace_back(file, aside);
    }
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> reports;
};

// What a damaged file looks like to the store, and the change that writes a fresh file over it.
struct DamagedStoreCase {
    // Also serves as the test's name through caseName, so it must be a valid gtest name.
    const char* name;
    std::string fileName;  // below the data folder, or the config folder for the settings
    // Chooses configHome() over dataHome() in file(); only the settings case sets it.
    bool inConfig;
    // Written at the store's path before the first write; the test also demands that the fresh
    // file differs from it.
    std::string damaged;
    // Builds the store over the given path with the given reporting and clock, then makes one
    // change; each test calls it once or twice.
    std::function<void(const std::filesystem::path&, DamagedFileReporting&, const Clock&)> write;
};

class DamagedStoreFileTest : public testing::TestWithParam<DamagedStoreCase> {
protected:
    // For example, "Accounts" gives dataHome()/Quorbit/accounts.json, and "SettingsValue" gives
    // configHome()/Quorbit/Quorbit.conf.
    std::filesystem::path file() const {
        return (GetParam().inConfig ? home.configHome() : home.dataHome()) / "Quorbit" / GetParam().fileName;
    }
    std::vector<std::filesystem::path> copiesSetAside() const {
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(file().parent_path())) {
            // Only the prefix is matched, so the tests do not depend on what follows ".corrupt-".
            // The fresh file, named exactly fileName, is never counted.
            if (entry.path().filename().string().starts_with(GetParam().fileName + ".corrupt-"))
                copies.push_back(entry.path());
        }
        return copies;
    }

    test::TemporaryHome home;
    // A fixed clock gives stores that take a Clock the same time on every run.
    test::FakeClock clock{TimePoint(std::chrono::seconds(1'796'897'700))};
    RecordedReports reporting;
};

TEST_P(DamagedStoreFileTest, IsSetAsideReportedOnceAndReplaced) {
    test::writeFile(file(), GetParam().damaged);
    GetParam().write(file(), reporting, clock);
    // The second write finds the sound file the first one wrote. It must neither set that file
    // aside nor report it, which the counts of one below prove.
    GetParam().write(file(), reporting, clock);

    const std::vector<std::filesystem::path> copies = copiesSetAside();
    ASSERT_EQ(copies.size(), 1u) << "the damaged file is kept once, and the fresh one never set aside";
    EXPECT_EQ(test::readFile(copies[0]), GetParam().damaged);
    ASSERT_EQ(reporting.reports.size(), 1u);
    // The report must pair the store's path with the copy that is actually on disk, not just any
    // path.
    EXPECT_EQ(reporting.reports[0], std::pair(file(), copies[0]));
    EXPECT_NE(test::readFile(file()), GetParam().damaged);
}

// A folder in place of a store's file is no more readable than a damaged file: it is set aside
// whole, under the same name a damaged file gets, and never removed or written into.
class FolderInPlaceOfStoreTest : public DamagedStoreFileTest {};

TEST_P(FolderInPlaceOfStoreTest, IsSetAsideWholeAndReplaced) {
    // Writing below file() makes file() a folder that holds one file.
    test::writeFile(file() / "inside.txt", "kept");
    GetParam().write(file(), reporting, clock);

    const std::vector<std::filesystem::path> copies = copiesSetAside();
    ASSERT_EQ(copies.size(), 1u);
    // The inner file survives with its text, so the folder was moved whole rather than emptied or
    // recreated.
    EXPECT_EQ(test::readFile(copies[0] / "inside.txt"), "kept");
    ASSERT_EQ(reporting.reports.size(), 1u);
    EXPECT_EQ(reporting.reports[0], std::pair(file(), copies[0]));
    EXPECT_TRUE(std::filesystem::is_regular_file(file()));
}

// Each damaged text is either cut off or of the wrong shape: "{not a list" is an object where a
// list belongs, and the ignored-issues text is a list whose item holds a number under issueKey.
std::vector<DamagedStoreCase> jsonStoreCases() {
    return {
        DamagedStoreCase{"Accounts", "accounts.json", false, "[{\"id\":",
                         [](const std::filesystem::path& path, DamagedFileReporting& reporting, const Clock&) {
                             FileTokenRepository(path, path.parent_path() / "legacy.json", &reporting)
                                 .saveAccounts({test::storedAccount("Example", "alice")});
                         }},
        DamagedStoreCase{"Groups", "groups.json", false, "[\"Work\", \"Ho",
                         [](const std::filesystem::path& path, DamagedFileReporting& reporting, const Clock&) {
                             FileAccountGroupRepository(path, &reporting).saveGroups({"Work"});
                         }},
        DamagedStoreCase{"Events", "security-events.json", false, "{not a list",
                         [](const std::filesystem::path& path, DamagedFileReporting& reporting, const Clock& clock) {
                             FileSecurityEventStore(path, 10, clock, &reporting)
                                 .log(SecurityEventKind::codeCopied, std::nullopt, std::nullopt, "copied", {});
                         }},
        DamagedStoreCase{"IgnoredIssues", "ignored-security-issues.json", false, "[{\"issueKey\": 5}]",
                         [](const std::filesystem::path& path, DamagedFileReporting& reporting, const Clock& clock) {
                             FileIgnoredIssuesStore(path, clock, &reporting).saveIgnoredKeys({"weak:1"});
                         }},
        DamagedStoreCase{"SecretJournal", "secret-journal.json", false, "[\"4F0C",
                         [](const std::filesystem::path& path, DamagedFileReporting& reporting, const Clock&) {
                             FileSecretJournal(path, &reporting).record({OtpSecretRef{"4F0C"}});
                         }},
    };
}

// The settings case joins only the write suite; the folder suite on the last instantiation line
// uses jsonStoreCases() alone.
std::vector<DamagedStoreCase> allStoreCases() {
    std::vector<DamagedStoreCase> cases = jsonStoreCases();
    cases.push_back(DamagedStoreCase{
        "SettingsValue", "Quorbit.conf", true, "[General]\nru.velmorin.quorbit.settings.v1=\"{\\\"theme\\\": 7\"\n",
        [](const std::filesystem::path& path, DamagedFileReporting& reporting, const Clock&) {
            IniSettingsStore store(path, &reporting);
            // The damaged value must load as default AppSettings before the save replaces the
            // file.
            EXPECT_EQ(store.loadSettings(), AppSettings{});
            store.saveSettings(AppSettings{});
        }});
    return cases;
}

std::string caseName(const testing::TestParamInfo<DamagedStoreCase>& param) { return param.param.name; }

// Both instantiations share the prefix "Stores", which works because their suite names differ.
INSTANTIATE_TEST_SUITE_P(Stores, DamagedStoreFileTest, testing::ValuesIn(allStoreCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Stores, FolderInPlaceOfStoreTest, testing::ValuesIn(jsonStoreCases()), caseName);

// Read at start, a damaged list of groups or of ignored findings is set aside and named then,
// not left to break every reload or to wait for the next save.
struct DamagedOnReadCase {
    const char* name;
    std::string fileName;
    std::function<void(const std::filesystem::path&, DamagedFileReporting&, const Clock&)> read;
};

// Only a read happens in these cases, so the set-aside can only come from the load itself.
class DamagedStoreFoundOnRead : public testing::TestWithParam<DamagedOnReadCase> {
protected:
    std::filesystem::path file() const { return home.dataHome() / "Quorbit" / GetParam().fileName; }

    test::TemporaryHome home;
    test::FakeClock clock{TimePoint(std::chrono::seconds(1'796'897'700))};
    RecordedReports reporting;
};

TEST_P(DamagedStoreFoundOnRead, IsSetAsideAndNamedAtOnce) {
    test::writeFile(file(), "[{\"broken\": ");
    GetParam().read(file(), reporting, clock);

    ASSERT_EQ(reporting.reports.size(), 1u);
    EXPECT_EQ(reporting.reports[0].first, file());
    EXPECT_EQ(test::readFile(reporting.reports[0].second), "[{\"broken\": ");
    // After the read nothing stands at the path: the read moves the file away but does not write a
    // fresh one.
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_P(DamagedStoreFoundOnRead, AFolderInItsPlaceIsSetAsideWholeAtOnce) {
    test::writeFile(file() / "inside.txt", "kept");
    GetParam().read(file(), reporting, clock);

    ASSERT_EQ(reporting.reports.size(), 1u);
    EXPECT_EQ(reporting.reports[0].first, file());
    EXPECT_EQ(test::readFile(reporting.reports[0].second / "inside.txt"), "kept");
    EXPECT_FALSE(std::filesystem::exists(file()));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DamagedStoreFoundOnRead,
    testing::Values(
        DamagedOnReadCase{"Groups", "groups.json",
                          [](const std::filesystem::path& path, DamagedFileReporting& reporting, const Clock&) {
                              // A damaged list reads as no groups rather than throwing.
                              EXPECT_TRUE(FileAccountGroupRepository(path, &reporting).loadGroups().empty());
                          }},
        DamagedOnReadCase{"IgnoredIssues", "ignored-security-issues.json",
                          [](const std::filesystem::path& path, DamagedFileReporting& reporting, const Clock& clock) {
                              EXPECT_TRUE(FileIgnoredIssuesStore(path, clock, &reporting).loadIgnoredKeys().empty());
                          }},
        DamagedOnReadCase{"SecretJournal", "secret-journal.json",
                          [](const std::filesystem::path& path, DamagedFileReporting& reporting, const Clock&) {
                              // A damaged journal names no secrets left behind.
                              EXPECT_TRUE(FileSecretJournal(path, &reporting).leftByEarlierRuns().empty());
                          }}),
    [](const testing::TestParamInfo<DamagedOnReadCase>& param) { return std::string(param.param.name); });

// The account list is never moved by a read: the owner decides. The read names the file and the
// byte where it stops parsing; moving it aside is asked for, and touches only a damaged list.
TEST(DamagedAccountList, IsNamedWithWhereItBreaksAndMovedOnlyWhenAsked) {
    const test::TemporaryHome home;
    const std::filesystem::path file = home.dataHome() / "Quorbit" / "accounts.json";
    test::writeFile(file, "[{\"id\": }]");
    RecordedReports reporting;
    FileTokenRepository repository(file, file.parent_path() / "legacy.json", &reporting);

    // Unlike the other stores, the account list must make the load throw.
    try {
        (void)repository.loadAccounts();
        FAIL() << "a damaged list loaded";
    } catch (const QuorbitError& error) {
        EXPECT_EQ(error.errorCase(), QuorbitError::Case::persistenceFailure);
        ASSERT_TRUE(error.damagedFile().has_value());
        EXPECT_EQ(error.damagedFile()->path, file);
        // Counting from 1 in [{"id": }], "[" is byte 1, "{" is byte 2, the quoted key with its
        // quotes takes bytes 3 to 6, ":" is byte 7, the space is byte 8 and "}" is byte 9.
        EXPECT_EQ(error.damagedFile()->byte, 9u);  // the brace where a value belongs, counted from 1
    }
    // The failed load alone has moved nothing and reported nothing.
    EXPECT_TRUE(reporting.reports.empty());

    // Moving the file aside is a separate, explicit call. Afterwards the path is empty, so the
    // next load reads a missing file as an empty list.
    repository.setAsideIfUnreadable();
    ASSERT_EQ(reporting.reports.size(), 1u);
    EXPECT_EQ(test::readFile(reporting.reports[0].second), "[{\"id\": }]");
    EXPECT_TRUE(repository.loadAccounts().empty());

    repository.saveAccounts({test::storedAccount("Example", "alice")});
    // The list now on disk was just saved and parses, so the call must leave it alone; the count
    // stays at one.
    repository.setAsideIfUnreadable();
    EXPECT_EQ(reporting.reports.size(), 1u) << "a sound list was set aside";
    EXPECT_EQ(repository.loadAccounts().size(), 1u);
}

// Something other than a file where the list belongs cannot be read either: it is named like a
// damaged list, and set aside whole when asked. A pipe must not hold the read until someone
// writes to it.
TEST(DamagedAccountList, SomethingElseInItsPlaceIsNamedAndSetAsideWholeWhenAsked) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::function<bool(const std::filesystem::path&)> isKept;
    } entries[] = {
        {"folder", [](const std::filesystem::path& path) { test::writeFile(path / "inside.txt", "kept"); },
         [](const std::filesystem::path& aside) { return test::readFile(aside / "inside.txt") == "kept"; }},
        {"pipe",
         [](const std::filesystem::path& path) {
             std::filesystem::create_directories(path.parent_path());
             // Makes a named pipe with mode 0600 at the list's path, after creating its parent
             // folder, because mkfifo does not create one.
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         },
         [](const std::filesystem::path& aside) { return std::filesystem::is_fifo(aside); }},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        // Each entry gets its own home, so the folder and the pipe never share a path.
        const test::TemporaryHome home;
        const std::filesystem::path file = home.dataHome() / "Quorbit" / "accounts.json";
        entry.make(file);
        RecordedReports reporting;
        FileTokenRepository repository(file, file.parent_path() / "legacy.json", &reporting);

        try {
            (void)repository.loadAccounts();
            // ADD_FAILURE rather than FAIL, so the loop still goes on to the next entry.
            ADD_FAILURE() << "loaded as an account list";
        } catch (const QuorbitError& error) {
            ASSERT_TRUE(error.damagedFile().has_value()) << error.what();
            EXPECT_EQ(error.damagedFile()->path, file);
            // The entry is named as notAFile rather than with a byte position, because it was
            // never parsed.
            EXPECT_EQ(error.damagedFile()->problem, DamagedFile::Problem::notAFile);
        }

        repository.setAsideIfUnreadable();
        ASSERT_EQ(reporting.reports.size(), 1u);
        // isKept checks either the folder's inner file or that the moved entry is still a pipe.
        EXPECT_TRUE(entry.isKept(reporting.reports[0].second));
        EXPECT_TRUE(repository.loadAccounts().empty());
    }
}

// The text is valid JSON of the wrong shape, so there is no byte where parsing stops, and byte
// must be empty.
TEST(DamagedAccountList, ThatParsesButHoldsNoAccountsIsNamedWithoutAByte) {
    const test::TemporaryHome home;
    const std::filesystem::path file = home.dataHome() / "Quorbit" / "accounts.json";
    test::writeFile(file, "{\"accounts\": []}");
    // Built without a reporting sink, since this test only reads.
    FileTokenRepository repository(file, file.parent_path() / "legacy.json");
    try {
        (void)repository.loadAccounts();
        FAIL() << "an object loaded as an account list";
    } catch (const QuorbitError& error) {
        ASSERT_TRUE(error.damagedFile().has_value());
        EXPECT_EQ(error.damagedFile()->byte, std::nullopt);
    }
}

}  // namespace
}  // namespace quorbit
