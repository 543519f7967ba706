/*
 * Checks that the group list file trims names, drops empty names and names that repeat another
 * name when case is ignored, and sorts what is left, both when saving and when reading a file
 * written by hand. It also checks that a file that does not decode is moved away.
 */
#include "infrastructure/files/FileAccountGroupRepository.h"

#include <gtest/gtest.h>

#include "TemporaryHome.h"
#include "domain/QuorbitError.h"

namespace quorbit {
namespace {

class FileAccountGroupRepositoryTest : public testing::Test {
protected:
    std::filesystem::path file() const { return home.dataHome() / "Quorbit" / "groups.json"; }

    test::TemporaryHome home;
    FileAccountGroupRepository repository{file()};
};

TEST_F(FileAccountGroupRepositoryTest, NamesAreNormalisedOnSaveAndOnLoad) {
    EXPECT_EQ(FileAccountGroupRepository::defaultFileURL(), file());
    EXPECT_TRUE(repository.loadGroups().empty());

    // " work " is trimmed to "work", and "WORK" is then dropped as a repeat of it while "" is
    // dropped as empty. Sorting gives {"Home", "work"}.
    repository.saveGroups({" work ", "Home", "WORK", ""});
    EXPECT_EQ(repository.loadGroups(), (std::vector<std::string>{"Home", "work"}));
    EXPECT_EQ(test::modeOf(file()), 0600u);

    // A file written by hand is normalised on load as well: " a" becomes "a", and "B" repeats "b".
    test::writeFile(file(), R"(["b", " a", "B"])");
    EXPECT_EQ(repository.loadGroups(), (std::vector<std::string>{"a", "b"}));
}

// Tags live on the accounts too: an undecodable list of groups is moved aside, not a failure of
// every reload.
TEST_F(FileAccountGroupRepositoryTest, AnUndecodableFileIsSetAsideAndReadsAsNoGroups) {
    // The three texts are cut off, a list of a number, and an object. Each one must leave no file
    // behind.
    for (const std::string text : {"[", "[1]", "{\"a\": \"b\"}"}) {
        SCOPED_TRACE(text);
        test::writeFile(file(), text);
        EXPECT_TRUE(repository.loadGroups().empty());
        EXPECT_FALSE(std::filesystem::exists(file()));
    }
}

}  // namespace
}  // namespace quorbit
