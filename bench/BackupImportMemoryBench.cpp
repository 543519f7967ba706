/*
 * Runs in one of two roles chosen by its arguments. As parent, it writes each backup to a
 * temporary file, starts its own executable again with `childFlag` and that file's path, reads the
 * child's `growth=` line from its output, deletes the file and prints the growth against the
 * file's size. As child, it runs one import under `PeakMemory::growthDuring` and prints the growth
 * it saw. The parent reports two backups in turn: many ordinary accounts, then one account with a
 * huge issuer.
 */
#include "application/SystemClock.h"
#include "application/usecases/ImportBackup.h"
#include "domain/BackupPayload.h"
#include "domain/QuorbitError.h"
#include "infrastructure/crypto/EncryptedBackupCryptoService.h"
#include "infrastructure/files/AtomicDocumentFiles.h"
#include "infrastructure/files/FileTokenRepository.h"
#include "infrastructure/system/GlibcMallocTuning.h"
#include "lib/Base32Codec.h"
#include "support/FakeSecretJournal.h"
#include "support/FakeSecretStore.h"
#include "support/ManyBackupAccounts.h"
#include "support/PeakMemory.h"
#include "support/ScratchFolder.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

// The peak resident memory of a whole backup import (the file read, opened for its summary,
// checked and merged into an account list on disk) against the reference of the file's size.
// Each import runs in a fresh process, so that no memory freed while the backup was made is
// reused unseen.
namespace {

using namespace quorbit;

constexpr const char* childFlag = "--import-child";
constexpr const char* passwordText = "correct horse battery staple";

// About 60 MB each, as large as backups get below the 64 MiB bound.
constexpr int manyAccounts = 130'000;
// 45 × 1024 × 1024 = 47,185,920 bytes of 'x' in a single string, so one field, not a count of
// accounts, brings the file near the bound.
constexpr std::size_t giantIssuerBytes = 45u * 1024 * 1024;

BackupPayload giantIssuer() {
    BackupPayload payload = test::manyBackupAccounts(1);
    payload.accounts[0].issuer.assign(giantIssuerBytes, 'x');
    return payload;
}

// The process id in the name keeps runs started at the same time from writing over each other's
// file. It is sealed with the same 1000 iterations and 16-byte salt the importer below is built
// with.
std::filesystem::path writeBackup(const char* name, const BackupPayload& payload) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("quorbit-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
    AtomicDocumentFiles().writeAtomically(
        path, EncryptedBackupCryptoService(1000, 16).encrypt(payload, SecretBytes::fromText(passwordText)));
    return path;
}

// The import as the program runs it; a refusal is an outcome like any other.
void importBackup(const std::filesystem::path& file) {
    bench::ScratchFolder folder;
    FileTokenRepository repository{folder.file("accounts.json"), folder.file("legacy.json")};
    test::FakeSecretStore secrets;
    test::FakeSecretJournal journal;
    const Base32Codec base32;
    EncryptedBackupCryptoService crypto(1000, 16);
    const SystemClock clock;
    const ImportBackup importer(repository, secrets, journal, base32, crypto, clock);
    AtomicDocumentFiles files;
    try {
        // The payload is moved into `plan`, so the opened copy is not held alongside the planned
        // one while `storeAll` writes to the scratch folder's account file.
        ImportBackup::Opened opened =
            importer.open(ImportBackup::readBackupFile(files, file), SecretBytes::fromText(passwordText));
        const std::size_t count =
            importer.plan(std::move(opened.payload)).storeAll(repository, secrets, journal).size();
        std::cerr << "imported " << count << " accounts\n";
    } catch (const QuorbitError& error) {
        std::cerr << "refused: " << error.what() << "\n";
    }
}

int runChild(const char* file) {
    const auto growth = bench::PeakMemory::growthDuring([file] { importBackup(file); });
    // With no figure the child exits with 1; the parent's `pclose` then sees a non-zero status and
    // reports no growth.
    if (!growth) return 1;
    std::printf("growth=%zu\n", *growth);
    return 0;
}

std::optional<std::size_t> childGrowth(const std::filesystem::path& file) {
    // `/proc/<pid>/exe` names this same executable. The path is wrapped in single quotes because
    // `popen` hands the command to the shell.
    const std::string command =
        "/proc/" + std::to_string(::getpid()) + "/exe " + childFlag + " '" + file.string() + "'";
    // Only the child's standard output comes through the pipe; its "imported"/"refused" lines go
    // to standard error and never reach the parse below.
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) return std::nullopt;
    std::optional<std::size_t> growth;
    char line[256];
    while (std::fgets(line, sizeof line, child) != nullptr) {
        std::size_t bytes = 0;
        // Any line not starting with `growth=` is skipped; if several do, the last one wins.
        if (std::sscanf(line, "growth=%zu", &bytes) == 1) growth = bytes;
    }
    // A figure counts only when the child exited with status 0.
    return ::pclose(child) == 0 ? growth : std::nullopt;
}

void report(const char* name, const char* description, const BackupPayload& payload) {
    const auto file = writeBackup(name, payload);
    const auto size = std::filesystem::file_size(file);
    const auto growth = childGrowth(file);
    std::filesystem::remove(file);
    bench::PeakMemory::printRatio(
        "importing " + std::string(description) + " (" + std::to_string(size / 1'000'000) + " MB)", growth, size);
}

}  // namespace

int main(int argc, char** argv) {
    GlibcMallocTuning::returnLargeBlocksWhenFreed();
    // Exactly two arguments after the program name, the first being `childFlag`, select the child
    // role.
    if (argc == 3 && std::strcmp(argv[1], childFlag) == 0) return runChild(argv[2]);
    report("many", "a backup of 130,000 accounts", test::manyBackupAccounts(manyAccounts));
    report("giant-issuer", "a backup whose one account has a 45 MiB issuer", giantIssuer());
    return 0;
}
