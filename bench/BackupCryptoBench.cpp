#include "application/SystemClock.h"
#include "application/usecases/ImportBackup.h"
#include "domain/BackupPayload.h"
#include "domain/QuorbitError.h"
#include "infrastructure/crypto/EncryptedBackupCryptoService.h"
#include "infrastructure/files/AtomicDocumentFiles.h"
#include "infrastructure/system/GlibcMallocTuning.h"
#include "lib/Base32Codec.h"
#include "support/FakeSecretJournal.h"
#include "support/FakeSecretStore.h"
#include "support/ManyBackupAccounts.h"
#include "support/PBKDF2Derivation.h"
#include "support/PeakMemory.h"
#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

using namespace quorbit;
using quorbit::bench::Comparison;

constexpr int iterations = 120000;

BackupPayload thousandAccounts() { return test::manyBackupAccounts(1000); }

// Sealing and opening each derive one key; everything else they do must stay small next to it.
void seal(benchmark::State& state) {
    const auto payload = thousandAccounts();
    const auto password = SecretBytes::fromText("correct horse battery staple");
    EncryptedBackupCryptoService service(iterations, 16);
    for (auto _ : state) {
        const auto sealed = service.encrypt(payload, password);
        benchmark::DoNotOptimize(sealed.data());
    }
}
BENCHMARK(seal)->Unit(benchmark::kMillisecond);

void open(benchmark::State& state) {
    const auto password = SecretBytes::fromText("correct horse battery staple");
    EncryptedBackupCryptoService service(iterations, 16);
    const auto sealed = service.encrypt(thousandAccounts(), password);
    for (auto _ : state) {
        const auto opened = service.decrypt(sealed, password);
        benchmark::DoNotOptimize(opened.accounts.data());
    }
}
BENCHMARK(open)->Unit(benchmark::kMillisecond);

void oneDerivation(benchmark::State& state) { quorbit::bench::PBKDF2Derivation::measure(state, iterations); }
BENCHMARK(oneDerivation)->Unit(benchmark::kMillisecond);

const std::array comparisons{
    Comparison{"backup seal of 1000 accounts / one PBKDF2", "seal", "oneDerivation", Comparison::Measure::time, 1.1},
    Comparison{"backup open of 1000 accounts / one PBKDF2", "open", "oneDerivation", Comparison::Measure::time, 1.1},
};

constexpr std::size_t nestingFileBytes = EncryptedBackupCryptoService::maxFileBytes;

// A backup file that is nothing but opening brackets, as large as a backup may be.
std::filesystem::path writeNestingFile() {
    const auto path = std::filesystem::temp_directory_path() / ("quorbit-bench-nesting-" + std::to_string(::getpid()));
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) throw std::runtime_error("cannot write the nesting file");
    const std::string block(1024 * 1024, '[');
    for (std::size_t written = 0; written < nestingFileBytes; written += block.size()) {
        std::fwrite(block.data(), 1, block.size(), out);
    }
    std::fclose(out);
    return path;
}

// Reading and refusing the file, as the import does; what matters is the memory it takes.
void rejectNestingFile(const std::filesystem::path& path) {
    AtomicDocumentFiles files;
    const auto bytes = files.readWhole(path, nestingFileBytes);
    EncryptedBackupCryptoService service(iterations, 16);
    try {
        service.decrypt(*bytes, SecretBytes::fromText("correct horse battery staple"));
    } catch (const QuorbitError&) {
        return;
    }
    throw std::runtime_error("the nesting file was accepted");
}

// Measured before the timed benchmarks, while the process is still small.
void reportNestingFileMemory() {
    const auto path = writeNestingFile();
    const auto started = std::chrono::steady_clock::now();
    const auto growth = quorbit::bench::PeakMemory::growthDuring([&] { rejectNestingFile(path); });
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    std::filesystem::remove(path);
    std::cout << "64 MiB nesting file refused in " << std::fixed << std::setprecision(1) << elapsed.count() << " ms\n";
    quorbit::bench::PeakMemory::printRatio("refusing a 64 MiB nesting file", growth, nestingFileBytes);
}

// About 60 MB: as large as a backup of many accounts gets below the 64 MiB bound.
constexpr int largeBackupAccounts = 130'000;

std::filesystem::path writeLargeBackup(const SecretBytes& password) {
    const auto path = std::filesystem::temp_directory_path() / ("quorbit-bench-large-" + std::to_string(::getpid()));
    EncryptedBackupCryptoService service(1000, 16);
    AtomicDocumentFiles().writeAtomically(path,
                                          service.encrypt(test::manyBackupAccounts(largeBackupAccounts), password));
    return path;
}

// The summary reads no stored account.
class NoAccounts final : public TokenRepository {
public:
    std::vector<OtpAccount> loadAccounts() override { return {}; }
    void saveAccounts(const std::vector<OtpAccount>&) override {}
};

// The import's first step: the file read once and opened for its summary, the payload kept.
void openLargeBackup(const std::filesystem::path& path, const SecretBytes& password) {
    AtomicDocumentFiles files;
    NoAccounts repository;
    test::FakeSecretStore secrets;
    const Base32Codec base32;
    EncryptedBackupCryptoService service(1000, 16);
    const SystemClock clock;
    test::FakeSecretJournal journal;
    const ImportBackup::Opened opened = ImportBackup(repository, secrets, journal, base32, service, clock)
                                            .open(ImportBackup::readBackupFile(files, path), password);
    if (opened.info.accountCount != largeBackupAccounts) throw std::runtime_error("the large backup lost accounts");
}

void reportLargeBackupMemory() {
    const auto password = SecretBytes::fromText("correct horse battery staple");
    const auto path = writeLargeBackup(password);
    const auto size = std::filesystem::file_size(path);
    const auto growth = quorbit::bench::PeakMemory::growthDuring([&] { openLargeBackup(path, password); });
    std::filesystem::remove(path);
    quorbit::bench::PeakMemory::printRatio("opening a valid " + std::to_string(size / 1'000'000) + " MB backup", growth,
                                           size);
}

}  // namespace

int main(int argc, char** argv) {
    GlibcMallocTuning::returnLargeBlocksWhenFreed();
    reportLargeBackupMemory();
    reportNestingFileMemory();
    // Each side in short repetitions that take turns with the other's, so that a slower
    // stretch of the machine falls on both alike.
    return quorbit::bench::RatioReporter::runInterleaved(argc, argv, comparisons, 9, 0.2);
}
