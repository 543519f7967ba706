#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "application/usecases/ImportBackup.h"
#include "domain/BackupPayload.h"
#include "infrastructure/crypto/EncryptedBackupCryptoService.h"
#include "infrastructure/files/AtomicDocumentFiles.h"
#include "lib/Base32Codec.h"
#include "support/FakeClock.h"
#include "support/FakeSecretJournal.h"
#include "support/FakeSecretStore.h"
#include "support/FakeTokenRepository.h"
#include "support/ManyBackupAccounts.h"
#include "support/memory/ProcessStatus.h"

namespace quorbit {
namespace {

constexpr const char* passwordText = "correct horse";
constexpr const char* childFileVariable = "QUORBIT_LARGE_BACKUP_FILE";
// Just below the 64 MiB bound with accounts as people have them.
constexpr int accountCount = 130'000;

// The import's first step, as the view model takes it: the file read once and opened for its
// summary, the payload kept for the merge.
void openForSummary(const std::filesystem::path& file) {
    AtomicDocumentFiles files;
    test::FakeTokenRepository repository;
    test::FakeSecretStore secrets;
    const Base32Codec base32;
    EncryptedBackupCryptoService crypto(1000, 16);
    const test::FakeClock clock;
    test::FakeSecretJournal journal;
    const ImportBackup::Opened opened =
        ImportBackup(repository, secrets, journal, base32, crypto, clock)
            .open(ImportBackup::readBackupFile(files, file), SecretBytes::fromText(passwordText));
    if (opened.info.accountCount != accountCount ||
        opened.payload.accounts.size() != static_cast<std::size_t>(accountCount))
        std::abort();
}

// The child measures only the opening: the backup was made by its parent, so no memory freed
// while making it is reused and hidden.
TEST(LargeBackupMemory, Child) {
    const char* file = std::getenv(childFileVariable);
    if (file == nullptr) GTEST_SKIP() << "run by OpeningAValidBackupNearTheBoundTakesAtMostThreeTimesItsSize";
    std::ofstream("/proc/self/clear_refs") << "5" << std::flush;  // the high-water mark starts here
    const auto before = test::processStatusBytes("VmRSS:");
    openForSummary(file);
    const auto peak = test::processStatusBytes("VmHWM:");
    ASSERT_TRUE(before && peak);
    std::printf("growth=%zu\n", *peak - *before);
}

std::optional<std::size_t> childGrowth(const std::filesystem::path& file) {
    // The sanitizer must give large freed blocks back at once, as glibc does, and not mark them.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=0:poison_heap=0 " +
                                std::string(childFileVariable) + "='" + file.string() + "' /proc/" +
                                std::to_string(::getpid()) + "/exe --gtest_filter=LargeBackupMemory.Child";
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) return std::nullopt;
    std::optional<std::size_t> growth;
    char line[512];
    while (std::fgets(line, sizeof line, child) != nullptr) {
        std::size_t bytes = 0;
        if (std::sscanf(line, "growth=%zu", &bytes) == 1) growth = bytes;
    }
    ::pclose(child);
    return growth;
}

// A valid backup just under the size bound is opened in memory within three times its size.
TEST(LargeBackupMemory, OpeningAValidBackupNearTheBoundTakesAtMostThreeTimesItsSize) {
    const auto file = std::filesystem::temp_directory_path() / ("quorbit-large-backup-" + std::to_string(::getpid()));
    AtomicDocumentFiles().writeAtomically(
        file, EncryptedBackupCryptoService(1000, 16).encrypt(test::manyBackupAccounts(accountCount),
                                                             SecretBytes::fromText(passwordText)));
    const auto size = std::filesystem::file_size(file);

    const auto growth = childGrowth(file);
    std::filesystem::remove(file);

    ASSERT_GT(size, 50u * 1000 * 1000);
    ASSERT_LE(size, EncryptedBackupCryptoService::maxFileBytes);
    ASSERT_TRUE(growth.has_value());
    EXPECT_LE(*growth, 3 * size) << "peak growth " << *growth / 1'000'000 << " MB for " << size / 1'000'000 << " MB";
}

}  // namespace
}  // namespace quorbit
