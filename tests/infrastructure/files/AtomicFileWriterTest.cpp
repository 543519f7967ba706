/*
 * Checks AtomicFileWriter against a temporary home. The target is replaced only once all content
 * is written, with owner-only mode, and no temporary file stays after success or failure. Counting
 * a folder's entries is how the tests prove no temporary file is left. Writes are cut short by a
 * file size limit or a throwing source, and links to the target are followed rather than replaced.
 */
#include "infrastructure/files/AtomicFileWriter.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "TemporaryHome.h"

namespace quorbit {
namespace {

using test::modeOf;
using test::readFile;

class AtomicFileWriterTest : public testing::Test {
protected:
    // Counts every entry in folder; a result of 1 after a write means only the target is there.
    std::size_t entriesIn(const std::filesystem::path& folder) const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    test::TemporaryHome home;
};

// Restores the file size limit that makes a write fail half way, also for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // SIGXFSZ is ignored so that passing the limit makes the write fail with an error instead
        // of ending the test process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        // Only the soft limit is lowered; the hard limit is kept so the destructor can raise the
        // soft limit again.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST_F(AtomicFileWriterTest, CreatesMissingFoldersOwnerOnlyAndKeepsExistingOnes) {
    std::filesystem::create_directory(home.root() / "kept");
    ::chmod((home.root() / "kept").c_str(), 0755);
    const auto folder = home.root() / "kept" / "a" / "b";
    // With umask 022 a plain folder would get 0755, so 0700 shows the mode is set explicitly. The
    // second call checks that an existing folder is accepted.
    const mode_t previousMask = ::umask(022);
    AtomicFileWriter::createFolder(folder);
    AtomicFileWriter::createFolder(folder);
    ::umask(previousMask);

    EXPECT_EQ(modeOf(home.root() / "kept" / "a"), 0700u);
    EXPECT_EQ(modeOf(folder), 0700u);
    // A folder that already existed keeps its mode.
    EXPECT_EQ(modeOf(home.root() / "kept"), 0755u);
}

TEST_F(AtomicFileWriterTest, FolderOverAFileFails) {
    test::writeFile(home.root() / "plain", "x");
    EXPECT_THROW(AtomicFileWriter::createFolder(home.root() / "plain" / "sub"), std::system_error);
}

TEST_F(AtomicFileWriterTest, ReplacesTheFileWithOwnerOnlyModeAndLeavesNoTemporaryFile) {
    const auto target = home.root() / "store.json";
    // Old content longer than the new text checks that the file is replaced, not overwritten in
    // place.
    test::writeFile(target, "old content that is longer");
    ::chmod(target.c_str(), 0644);

    AtomicFileWriter::write(target, std::string_view("new"));

    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(modeOf(target), 0600u);
    EXPECT_EQ(entriesIn(home.root()), 1u);
}

// A writer killed mid-save leaves its temporary file; the next save of that file removes it, but
// not one that may still be in use, nor files of other names.
TEST_F(AtomicFileWriterTest, RemovesStaleTemporaryFilesOfTheTargetWhenWriting) {
    const auto target = home.root() / "accounts.json";
    const auto stale = home.root() / ".accounts.json.tmp-Ab12Cd";
    const auto recent = home.root() / ".accounts.json.tmp-Xy34Zw";
    // The kept files are: the same pattern but fresh, another file's name, a different suffix, and
    // a name without the leading dot. All but the fresh one are aged an hour, like the stale file.
    const std::vector<std::filesystem::path> kept{recent, home.root() / ".events.json.tmp-Ab12Cd",
                                                  home.root() / ".accounts.json.tmp-notours",
                                                  home.root() / "accounts.json.tmp-Ab12Cd"};
    for (const auto& path : kept) test::writeFile(path, "partial");
    test::writeFile(stale, "partial");
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& path : kept) {
        if (path != recent) std::filesystem::last_write_time(path, hourAgo);
    }
    std::filesystem::last_write_time(stale, hourAgo);

    AtomicFileWriter::write(target, std::string_view("new"));

    EXPECT_FALSE(std::filesystem::exists(stale));
    for (const auto& path : kept) EXPECT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(readFile(target), "new");
}

TEST_F(AtomicFileWriterTest, AWriteCutShortLeavesTheOldFileCompleteAndNoTemporaryFile) {
    const auto target = home.root() / "store.json";
    test::writeFile(target, "old");
    // 64 KiB against a 1024-byte limit, so the write fails part way.
    const std::string large(64 * 1024, 'n');
    {
        const FileSizeLimit limit(1024);
        EXPECT_THROW(AtomicFileWriter::write(target, large), std::system_error);
    }
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(entriesIn(home.root()), 1u);
}

TEST_F(AtomicFileWriterTest, ATextInPiecesIsWrittenInOrder) {
    const auto target = home.root() / "store.json";
    test::writeFile(target, "old");
    AtomicFileWriter::write(target, [](const auto& put) {
        put("[");
        // An empty piece adds nothing.
        put("");
        put("1, 2]");
    });
    EXPECT_EQ(readFile(target), "[1, 2]");
    EXPECT_EQ(modeOf(target), 0600u);
    EXPECT_EQ(entriesIn(home.root()), 1u);
}

// A writer that fails half way, after pieces were written, must not leave its part as the file.
TEST_F(AtomicFileWriterTest, ASourceThatFailsLeavesTheOldFileAndNoTemporaryFile) {
    const auto target = home.root() / "store.json";
    test::writeFile(target, "old");
    const auto failing = [](const auto& put) {
        // 128 KiB is written before the throw, so the temporary file holds a real part when the
        // source fails. The source's own exception comes out, not a system_error.
        put(std::string(128 * 1024, 'n'));
        throw std::invalid_argument("malformed UTF-8");
    };
    EXPECT_THROW(AtomicFileWriter::write(target, failing), std::invalid_argument);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(entriesIn(home.root()), 1u);
}

TEST_F(AtomicFileWriterTest, FailuresNameTheFileButNotItsContent) {
    // The folder is missing, so the write must fail. The message must name the file and must not
    // contain the first eight characters of the content.
    const auto target = home.root() / "missing-folder" / "kit.json";
    try {
        AtomicFileWriter::write(target, std::string_view("JBSWY3DPEHPK3PXP"));
        FAIL() << "expected a failure";
    } catch (const std::system_error& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("kit.json"), std::string::npos) << text;
        EXPECT_EQ(text.find("JBSWY3DP"), std::string::npos) << text;
    }
}

TEST_F(AtomicFileWriterTest, RenamingOntoAFolderFailsAndRemovesTheTemporaryFile) {
    // A folder at the target's name makes the rename fail; the one entry left is that folder.
    std::filesystem::create_directory(home.root() / "store.json");
    EXPECT_THROW(AtomicFileWriter::write(home.root() / "store.json", std::string_view("x")), std::system_error);
    EXPECT_EQ(entriesIn(home.root()), 1u);
}

// A store file kept as a link into another folder (a synced or dotfiles folder) stays a link:
// the file it points to is replaced, with its temporary file beside it.
TEST_F(AtomicFileWriterTest, WritesThroughALinkAndKeepsIt) {
    struct Case {
        const char* name;
        std::filesystem::path linkText;  // relative to the store folder when relative
        bool targetExists;
    };
    const std::vector<Case> cases{
        {"absolute", home.root() / "synced" / "accounts.json", true},
        {"relative", std::filesystem::path("..") / "synced" / "accounts.json", true},
        {"dangling", home.root() / "synced" / "accounts.json", false},
        {"chain", std::filesystem::path("middle.json"), true},
    };
    const auto store = home.root() / "store";
    const auto synced = home.root() / "synced";
    // Each case starts from empty store and synced folders. The link's text must be unchanged, and
    // the target in synced must hold the new content with mode 0600 and be the only entry there.
    for (const Case& test : cases) {
        std::filesystem::remove_all(store);
        std::filesystem::remove_all(synced);
        std::filesystem::create_directories(store);
        std::filesystem::create_directories(synced);
        const auto target = synced / "accounts.json";
        if (test.targetExists) test::writeFile(target, "old");
        // In the chain case, store/accounts.json points to middle.json, which points on to the
        // target.
        if (std::string_view(test.name) == "chain") {
            std::filesystem::create_symlink(std::filesystem::path("..") / "synced" / "accounts.json",
                                            store / "middle.json");
        }
        const auto link = store / "accounts.json";
        std::filesystem::create_symlink(test.linkText, link);

        AtomicFileWriter::write(link, std::string_view("new"));

        EXPECT_TRUE(std::filesystem::is_symlink(link)) << test.name;
        EXPECT_EQ(std::filesystem::read_symlink(link), test.linkText) << test.name;
        EXPECT_EQ(readFile(target), "new") << test.name;
        EXPECT_EQ(modeOf(target), 0600u) << test.name;
        EXPECT_EQ(entriesIn(synced), 1u) << test.name;
    }
}

TEST_F(AtomicFileWriterTest, ALinkThatLoopsFails) {
    std::filesystem::create_symlink("b.json", home.root() / "a.json");
    std::filesystem::create_symlink("a.json", home.root() / "b.json");

    // a.json and b.json point at each other, so resolving never reaches a file. The write throws,
    // both links stay and no third entry appears.
    EXPECT_THROW(AtomicFileWriter::write(home.root() / "a.json", std::string_view("x")), std::system_error);
    EXPECT_TRUE(std::filesystem::is_symlink(home.root() / "a.json"));
    EXPECT_EQ(entriesIn(home.root()), 2u);
}

}  // namespace
}  // namespace quorbit
