/*
 * Exercises `CreateRecoveryKit`, which writes an encrypted backup, a one-line JSON manifest, a
 * read-me in the interface language and a checksum list into a chosen folder. The fixture seeds a
 * fake repository and secret store with three accounts, one of them in the trash, and uses real
 * crypto and `AtomicDocumentFiles`. Results are read back through `ImportBackup`, nlohmann::json
 * and the external `sha256sum` tool. `TickingClock` and `FailingDocumentFiles` replace the clock
 * and the file writer to show the order in which the steps read the time and write files, and what
 * survives a failure.
 */
#include "application/usecases/CreateRecoveryKit.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TemporaryHome.h"
#include "application/usecases/ImportBackup.h"
#include "domain/BackupPayload.h"
#include "domain/QuorbitError.h"
#include "infrastructure/crypto/EncryptedBackupCryptoService.h"
#include "infrastructure/files/AtomicDocumentFiles.h"
#include "lib/Base32Codec.h"
#include "support/FakeClock.h"
#include "support/FakeSecretJournal.h"
#include "support/FakeSecretStore.h"
#include "support/FakeTokenRepository.h"
#include "support/ThrownError.h"

namespace quorbit {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// The names come from `CreateRecoveryKit` itself, so the tests follow any change to them.
const std::string backupName(CreateRecoveryKit::backupFileName);
const std::string manifestName(CreateRecoveryKit::manifestFileName);
const std::string readmeName(CreateRecoveryKit::readmeFileName);
const std::string checksumName(CreateRecoveryKit::checksumFileName);

// 2023-11-14T22:13:20Z, which is 721,692,800 s after 2001-01-01T00:00:00Z.
const TimePoint kitTime{std::chrono::seconds(1'700'000'000)};

// Moves on one second at every reading, so each step's reading of the time can be told apart.
class TickingClock final : public Clock {
public:
    explicit TickingClock(TimePoint start) : start_(start) {}
    // `readings_` is mutable because `now()` is const. The first reading gives `start`, the second
    // `start` plus 1 s, and so on.
    TimePoint now() const override { return start_ + std::chrono::seconds(readings_++); }

private:
    TimePoint start_;
    mutable int readings_ = 0;
};

// Real files, except that the write of one named file fails as a full disk would.
class FailingDocumentFiles final : public DocumentFiles {
public:
    explicit FailingDocumentFiles(std::string failingName) : failingName_(std::move(failingName)) {}

    void writeAtomically(const fs::path& target, std::span<const std::uint8_t> bytes) override {
        // Only the file name is compared, so the write fails in any folder. It throws before
        // delegating, so nothing under that name is written.
        if (target.filename() == failingName_) throw QuorbitError::fileWriteFailed("No space left on device");
        real_.writeAtomically(target, bytes);
    }
    bool exists(const fs::path& path) override { return real_.exists(path); }
    std::optional<std::vector<std::uint8_t>> readWhole(const fs::path& source, std::size_t byteLimit) override {
        return real_.readWhole(source, byteLimit);
    }

private:
    std::string failingName_;
    AtomicDocumentFiles real_;
};

struct ChecksumRun {
    // Stays -1 when the checker could not be run; the failure itself is recorded with
    // `ADD_FAILURE`.
    int exitCode = -1;
    std::string output;
};

// The standard checker, run inside the kit folder as a user would.
ChecksumRun verifyWithSha256sum(const fs::path& folder) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.setProcessChannelMode(QProcess::MergedChannels);
    // `-c` opens each listed name relative to the working directory, so the list passes only if it
    // uses bare file names.
    process.start(QStringLiteral("sha256sum"), {QStringLiteral("-c"), QString::fromStdString(checksumName)});
    // Allows 30 s. A timeout or a crash counts as the tool not running, not as a failed check.
    if (!process.waitForFinished(30'000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "sha256sum did not run: " << process.errorString().toStdString();
        return {};
    }
    return {process.exitCode(), process.readAll().toStdString()};
}

std::set<std::string> fileNamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.insert(item.path().filename().string());
    return names;
}

// Keeps the piece after the last break, so "a\nb\n" gives {"a", "b", ""}. A final empty element
// therefore shows that the text ends with a line break.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

struct RecoveryKitTest : ::testing::Test {
    test::TemporaryHome home;
    fs::path kitFolder = home.root() / "kit";
    test::FakeTokenRepository repository;
    test::FakeSecretStore secretStore;
    test::FakeSecretJournal journal;
    Base32Codec codec;
    test::FakeClock clock{kitTime};
    EncryptedBackupCryptoService crypto{1000, 16};
    AtomicDocumentFiles files;
    SecretBytes password = SecretBytes::fromText("kit password");

    // Accounts are added in the order GitHub, Old (trashed), Mail. The backup tests rely on this
    // order, since the backup keeps GitHub then Mail.
    RecoveryKitTest() {
        fs::create_directories(kitFolder);
        addAccount("GitHub", "octo", false);
        addAccount("Old", "gone", true);
        addAccount("Mail", "me", false);
    }

    void addAccount(std::string issuer, std::string name, bool trashed) {
        OtpAccount account;
        account.id = Uuid::random();
        account.issuer = std::move(issuer);
        account.accountName = std::move(name);
        account.secretRef = OtpSecretRef{Uuid::random().toString()};
        account.createdAt = kitTime - std::chrono::hours(1);
        account.updatedAt = account.createdAt;
        if (trashed) account.trashedAt = kitTime;
        // Every account gets the same secret bytes 1 to 10, each under its own random reference.
        secretStore.saveSecret(SecretBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, account.secretRef);
        repository.appendAccount(account);
    }

    // Defaults to Russian, version "3.1.4" and build "77", which are the values the "given"
    // manifest case also checks.
    fs::path createKit(const fs::path& folder, const Clock& kitClock, DocumentFiles& kitFiles,
                       AppLanguage language = AppLanguage::russian, std::optional<std::string> version = "3.1.4",
                       std::optional<std::string> build = "77") {
        return CreateRecoveryKit(repository, secretStore, codec, crypto, kitClock, kitFiles, language,
                                 std::move(version), std::move(build))
            .execute(password, folder);
    }
    fs::path createKit() { return createKit(kitFolder, clock, files); }

    std::vector<std::uint8_t> backupBytes(const fs::path& folder) {
        // Reads through the real file layer with `ImportBackup`'s own reader, as an import would.
        return ImportBackup::readBackupFile(files, folder / backupName);
    }
    BackupInfo backupInfo(const SecretBytes& withPassword) {
        return ImportBackup(repository, secretStore, journal, codec, crypto, clock)
            .getBackupInfo(backupBytes(kitFolder), withPassword);
    }
    nlohmann::json manifest() { return nlohmann::json::parse(readFile(kitFolder / manifestName)); }
};

TEST_F(RecoveryKitTest, WritesExactlyTheFourFilesOwnerOnlyIntoTheChosenFolder) {
    EXPECT_EQ(createKit(), kitFolder);

    EXPECT_EQ(fileNamesIn(kitFolder), (std::set<std::string>{backupName, manifestName, readmeName, checksumName}));
    // 0600 is read and write for the owner only, and it is checked for every file, the read-me
    // included.
    for (const auto& name : fileNamesIn(kitFolder)) EXPECT_EQ(test::modeOf(kitFolder / name), 0600u) << name;
}

TEST_F(RecoveryKitTest, BackupHoldsTheAccountsOutsideTheTrashAndOpensWithThePassword) {
    createKit();

    // Two, because Old is in the trash. The remaining accounts keep their repository order.
    EXPECT_EQ(backupInfo(password).accountCount, 2);
    const BackupPayload payload = crypto.decrypt(backupBytes(kitFolder), password);
    ASSERT_EQ(payload.accounts.size(), 2u);
    EXPECT_EQ(payload.accounts[0].issuer, "GitHub");
    EXPECT_EQ(payload.accounts[1].issuer, "Mail");
    // The stored bytes 1 to 10 must come back base32-encoded in the decrypted payload.
    EXPECT_EQ(payload.accounts[0].secretBase32.asText(), "AEBAGBAFAYDQQCIK");
}

TEST_F(RecoveryKitTest, AVaultWithEveryAccountInTheTrashGivesACompleteKitWithoutAccounts) {
    std::vector<OtpAccount> accounts = repository.accounts();
    // With every account trashed, the kit must still hold all four files, an empty backup and a
    // valid checksum list.
    for (OtpAccount& account : accounts) account.trashedAt = kitTime;
    repository.setAccounts(accounts);

    createKit();

    EXPECT_EQ(fileNamesIn(kitFolder).size(), 4u);
    EXPECT_EQ(backupInfo(password).accountCount, 0);
    EXPECT_EQ(verifyWithSha256sum(kitFolder).exitCode, 0);
}

TEST_F(RecoveryKitTest, ChecksumListVerifiesWithTheStandardChecker) {
    createKit();

    const ChecksumRun run = verifyWithSha256sum(kitFolder);
    EXPECT_EQ(run.exitCode, 0) << run.output;

    const std::vector<std::string> lines = linesOf(readFile(kitFolder / checksumName));
    // Four pieces from `linesOf` mean three lines, the last one closed by a line break.
    ASSERT_EQ(lines.size(), 4u) << "three lines, each ending with a line break";
    EXPECT_EQ(lines[3], "");
    const std::string names[] = {backupName, manifestName, readmeName};
    for (std::size_t index = 0; index < 3; ++index) {
        // Each line must be 64 hex digits, two spaces and the file name, the text-mode layout that
        // `sha256sum -c` reads. The backup line, for example, has 66 characters plus the length of
        // `backupName`.
        EXPECT_EQ(lines[index].size(), 64 + 2 + names[index].size()) << lines[index];
        EXPECT_EQ(lines[index].substr(64), "  " + names[index]);
        // The first character outside lowercase hex must be at index 64, so the digest is all
        // lowercase.
        EXPECT_EQ(lines[index].find_first_not_of("0123456789abcdef"), 64u) << lines[index];
    }
}

TEST_F(RecoveryKitTest, ChangingOneByteOfAListedFileFailsItsLine) {
    const std::string listed[] = {backupName, manifestName, readmeName};
    for (std::size_t index = 0; index < std::size(listed); ++index) {
        const std::string& tampered = listed[index];
        SCOPED_TRACE(tampered);
        // Each tampered file gets a kit of its own, so the three checks stay independent.
        const fs::path folder = home.root() / ("tampered-" + std::to_string(index));
        fs::create_directories(folder);
        createKit(folder, clock, files);
        std::string content = readFile(folder / tampered);
        // Flips the lowest bit of the middle byte, the smallest change a file can take.
        content[content.size() / 2] ^= 0x01;
        writeFile(folder / tampered, content);

        const ChecksumRun run = verifyWithSha256sum(folder);

        // `sha256sum` exits with 1 when any listed file fails, and names that file followed by ":
        // FAILED".
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(tampered + ": FAILED"), std::string::npos) << run.output;
    }
}

// Cyrillic letters (U+0400 to U+04FF) begin with the UTF-8 lead bytes D0 to D3.
bool hasCyrillic(const std::string& text) {
    // Any byte in this range counts, so a non-Cyrillic character that uses one of these lead bytes
    // would also match.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xD0 && byte <= 0xD3;
    });
}

// The read-me speaks the interface language under one file name, which the checksum list names,
// and sends the user to the import button the settings really have.
TEST_F(RecoveryKitTest, ReadmeSpeaksTheInterfaceLanguageAndEndsWithTheCreationDate) {
    const struct {
        AppLanguage language;
        std::string firstLine;
        std::string importStep;
        std::string lastLine;
    } cases[] = {
        {AppLanguage::russian, "НАБОР ДЛЯ ВОССТАНОВЛЕНИЯ Quorbit",
         "3. Выберите \"Импорт зашифрованной копии\" и укажите файл Quorbit.quorbitbackup.",
         "Дата создания: 2023-11-14T22:13:20Z"},
        {AppLanguage::english, "Quorbit RECOVERY KIT",
         "3. Choose \"Import Encrypted Backup\" and select the file Quorbit.quorbitbackup.",
         "Created: 2023-11-14T22:13:20Z"},
    };
    for (const auto& c : cases) {
        // The same folder is reused for both languages, so the second kit also replaces the first
        // kit's files.
        SCOPED_TRACE(std::string(rawValue(c.language)));
        createKit(kitFolder, clock, files, c.language);
        EXPECT_EQ(fileNamesIn(kitFolder), (std::set<std::string>{backupName, manifestName, readmeName, checksumName}));
        const std::string readme = readFile(kitFolder / readmeName);

        const std::vector<std::string> lines = linesOf(readme);
        // 22 elements with no empty last one: the read-me has 22 lines and does not end with a
        // line break.
        ASSERT_EQ(lines.size(), 22u);
        EXPECT_EQ(lines.front(), c.firstLine);
        // The second line underlines the title with 40 '=' characters.
        EXPECT_EQ(lines[1], std::string(40, '='));
        EXPECT_EQ(lines[18], c.importStep);
        EXPECT_EQ(lines.back(), c.lastLine) << "no line break after the date";
        for (const std::string& line : lines) {
            const bool namesTheReadme = line.find(readmeName) != std::string::npos;
            // Lines naming the read-me are exempt, since one file name serves every language and
            // may itself hold Cyrillic.
            if (c.language == AppLanguage::english && !namesTheReadme) {
                EXPECT_FALSE(hasCyrillic(line)) << line;
            }
        }
    }
}

TEST_F(RecoveryKitTest, ManifestIsOneLineWithTheDateInSecondsSince2001) {
    // The extra 500 ms must survive in `createdAt` as a fraction: 721,692,800 s plus 0.5.
    clock.set(kitTime + std::chrono::milliseconds(500));
    createKit();

    const std::string text = readFile(kitFolder / manifestName);
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    const nlohmann::json json = nlohmann::json::parse(text);
    ASSERT_TRUE(json.is_object());
    // Three members: `createdAt`, plus the `appVersion` and `appBuild` checked by the versions
    // test.
    EXPECT_EQ(json.size(), 3u) << text;
    ASSERT_TRUE(json.contains("createdAt"));
    EXPECT_TRUE(json["createdAt"].is_number_float()) << text;
    EXPECT_DOUBLE_EQ(json["createdAt"].get<double>(), 721'692'800.5);
}

TEST_F(RecoveryKitTest, BackupManifestAndReadmeEachReadTheTimeInThatOrder) {
    // The backup reads first and gets `kitTime`. The manifest reads second and gets 1 s more,
    // giving 721,692,801. The read-me reads third and gets 2 s more, which is the date checked
    // below.
    const TickingClock ticking(kitTime);
    createKit(kitFolder, ticking, files);

    EXPECT_EQ(backupInfo(password).exportedAt, kitTime);
    EXPECT_DOUBLE_EQ(manifest()["createdAt"].get<double>(), 721'692'801.0);
    EXPECT_EQ(linesOf(readFile(kitFolder / readmeName)).back(), "Дата создания: 2023-11-14T22:13:22Z");
}

struct ManifestVersionCase {
    const char* name;
    std::optional<std::string> version;
    std::optional<std::string> build;
    std::string expectedVersion;
    std::string expectedBuild;
};

// Makes gtest print the case's name instead of its bytes when a case fails.
void PrintTo(const ManifestVersionCase& testCase, std::ostream* out) { *out << testCase.name; }

struct RecoveryKitManifestVersionTest : RecoveryKitTest, ::testing::WithParamInterface<ManifestVersionCase> {};

TEST_P(RecoveryKitManifestVersionTest, NamesTheProgramVersionWithFallbacks) {
    createKit(kitFolder, clock, files, AppLanguage::russian, GetParam().version, GetParam().build);

    EXPECT_EQ(manifest()["appVersion"], GetParam().expectedVersion);
    EXPECT_EQ(manifest()["appBuild"], GetParam().expectedBuild);
}

// The expected values show each missing part falling back on its own. With no version and no build
// the manifest holds "2.0.0" and "12". With a version but no build it keeps "3.1.4" and still gets
// "12".
INSTANTIATE_TEST_SUITE_P(Versions, RecoveryKitManifestVersionTest,
                         ::testing::Values(ManifestVersionCase{"given", "3.1.4", "77", "3.1.4", "77"},
                                           ManifestVersionCase{"both_missing", std::nullopt, std::nullopt, "2.0.0",
                                                               "12"},
                                           ManifestVersionCase{"build_missing", "3.1.4", std::nullopt, "3.1.4", "12"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Each part of the second kit differs from the first: a read-me replaced by hand with mode 0644, a
// third live account, a new password and a clock one hour later. Every file must reflect the
// second kit: `createdAt` rises by 3,600 s to 721,696,400, and the read-me returns to 0600.
TEST_F(RecoveryKitTest, ASecondKitInTheSameFolderReplacesEveryFile) {
    createKit();
    writeFile(kitFolder / readmeName, "an older read-me");
    ::chmod((kitFolder / readmeName).c_str(), 0644);
    addAccount("New", "one", false);
    password = SecretBytes::fromText("second password");
    clock.set(kitTime + std::chrono::hours(1));

    createKit();

    EXPECT_EQ(fileNamesIn(kitFolder).size(), 4u);
    EXPECT_EQ(backupInfo(password).accountCount, 3);
    EXPECT_EQ(backupInfo(password).exportedAt, kitTime + std::chrono::hours(1));
    EXPECT_DOUBLE_EQ(manifest()["createdAt"].get<double>(), 721'696'400.0);
    EXPECT_EQ(linesOf(readFile(kitFolder / readmeName)).back(), "Дата создания: 2023-11-14T23:13:20Z");
    EXPECT_EQ(test::modeOf(kitFolder / readmeName), 0600u);
    const ChecksumRun run = verifyWithSha256sum(kitFolder);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// What a kit would replace, asked before it is created: anything under one of its names, a link
// that leads nowhere too, since the write would follow it; other files are none of its business.
TEST_F(RecoveryKitTest, NamesTheFilesOfItsOwnThatTheFolderAlreadyHolds) {
    // An empty folder holds none of the kit's names.
    EXPECT_TRUE(CreateRecoveryKit::filesIn(files, kitFolder).empty());

    writeFile(kitFolder / "notes.txt", "mine");
    writeFile(kitFolder / checksumName, "older list");
    fs::create_directory(kitFolder / manifestName);
    // A directory under the manifest name and a link that leads nowhere under the backup name both
    // count; `notes.txt` does not. The expected order is backup, manifest, checksum.
    fs::create_symlink(kitFolder / "missing", kitFolder / backupName);

    EXPECT_EQ(CreateRecoveryKit::filesIn(files, kitFolder),
              (std::vector<std::string>{backupName, manifestName, checksumName}));
}

TEST_F(RecoveryKitTest, AFolderThatCannotExistFailsAsAFileWrite) {
    // A regular file sits where the parent folder should be, so the kit folder cannot be created.
    // This must surface as `fileWriteFailed`, not as a raw filesystem error.
    writeFile(home.root() / "a-file", "not a folder");

    const QuorbitError error = test::thrownError([&] { createKit(home.root() / "a-file" / "kit", clock, files); });

    EXPECT_EQ(error.errorCase(), QuorbitError::Case::fileWriteFailed);
}

TEST_F(RecoveryKitTest, AFailedWriteLeavesTheFilesWrittenBeforeIt) {
    // The read-me write fails. The backup and manifest written before it remain, and the checksum
    // list is never written, which shows it comes after the read-me.
    FailingDocumentFiles fullDisk(readmeName);

    const QuorbitError error = test::thrownError([&] { createKit(kitFolder, clock, fullDisk); });

    EXPECT_EQ(error, QuorbitError::fileWriteFailed("No space left on device"));
    EXPECT_EQ(fileNamesIn(kitFolder), (std::set<std::string>{backupName, manifestName}));
}

TEST_F(RecoveryKitTest, AnExportFailureWritesNothing) {
    // The secret export fails before any write, so the keychain error comes through unchanged and
    // the folder stays empty.
    const QuorbitError denied = QuorbitError::keychainFailure("denied");
    secretStore.failLoadsWith(denied);

    EXPECT_EQ(test::thrownError([&] { createKit(); }), denied);
    EXPECT_TRUE(fileNamesIn(kitFolder).empty());
}

}  // namespace
}  // namespace quorbit
