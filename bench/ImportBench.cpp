#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#include "application/SystemClock.h"
#include "application/usecases/ImportOtpAuthText.h"
#include "infrastructure/files/FileSecretJournal.h"
#include "infrastructure/files/FileTokenRepository.h"
#include "infrastructure/system/GlibcMallocTuning.h"
#include "lib/Base32Codec.h"
#include "lib/OtpAuthURIParser.h"
#include "support/FakeSecretStore.h"
#include "support/RatioReporter.h"
#include "support/ScratchFolder.h"

// A URI list imported into an empty vault with the tests' in-memory secret store, so what is
// measured is the import itself: raced against one save of the list it makes, over an empty
// list as the import's own save is, and its last thousand lines against its first thousand
// (an import that grows with the list it checks against would cost more per line at the end).
namespace {

using namespace quorbit;
using bench::Comparison;
using bench::ScratchFolder;
using Clock = std::chrono::steady_clock;

constexpr int lineCount = 10'000;
constexpr int sliceLines = 1'000;

std::string uriLines(int count) {
    const Base32Codec base32;
    std::string text;
    for (int n = 0; n < count; ++n) {
        SecretBytes secret(20);
        for (std::size_t byte = 0; byte < secret.size(); ++byte) {
            secret.data()[byte] = static_cast<std::uint8_t>((n >> (8 * (byte % 3))) + static_cast<int>(byte));
        }
        text += "otpauth://totp/Issuer%20" + std::to_string(n) + ":user" + std::to_string(n) +
                "%40example.com?secret=" + std::string(base32.encode(secret.view()).asText()) + "&issuer=Issuer%20" +
                std::to_string(n) + "\n";
    }
    return text;
}

double wallSeconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// The time this thread ran, in user and kernel mode: page faults and the copy into the page
// cache count, waits for the disk or for a processor other programs hold do not.
double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// An empty vault on disk and in memory, made again before each import.
struct Vault {
    ScratchFolder folder;
    FileTokenRepository repository{folder.file("accounts.json"), folder.file("legacy.json")};
    std::unique_ptr<test::FakeSecretStore> secrets = std::make_unique<test::FakeSecretStore>();
    FileSecretJournal journal{folder.file("secret-journal.json")};
    SystemClock clock;
    OtpAuthURIParser parser;
    Base32Codec base32;

    void empty() {
        repository.saveAccounts({});
        secrets = std::make_unique<test::FakeSecretStore>();
        malloc_trim(0);  // see `saveImportedList`
    }

    std::vector<OtpAccount> import(const std::string& text) {
        return ImportOtpAuthText(repository, *secrets, journal, parser, base32, clock).execute(text);
    }

    double secondsToImport(const std::string& text, double (*seconds)() = wallSeconds) {
        empty();
        const double begin = seconds();
        benchmark::DoNotOptimize(import(text).size());
        return seconds() - begin;
    }
};

// Each race first runs its road once untimed, so that neither side pays for first use (the
// random source's set-up, cold code) in its figures.
void importLines(benchmark::State& state) {
    Vault vault;
    const std::string text = uriLines(lineCount);
    vault.secondsToImport(text);
    for (auto _ : state) state.SetIterationTime(vault.secondsToImport(text));
    state.SetItemsProcessed(state.iterations() * lineCount);
}
BENCHMARK(importLines)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference: one save of the list the import makes. The file holds an empty list before
// each save, as it does before the import's save: replacing a full list costs the file system
// more (its old blocks are freed), which the import's save never pays.
// Every timed run, import or save, starts from a trimmed heap. The fake secret store lives in
// this process, unlike the keyring, and the one an import filled is freed just before the next
// import: without the trim, that import would start among its scattered chunks, more of them
// the longer the one before was, and a slice would measure the previous import's store.
void saveImportedList(benchmark::State& state) {
    Vault vault;
    vault.empty();
    const std::vector<OtpAccount> accounts = vault.import(uriLines(lineCount));
    vault.repository.saveAccounts(accounts);
    for (auto _ : state) {
        vault.repository.saveAccounts({});
        malloc_trim(0);
        const auto begin = Clock::now();
        vault.repository.saveAccounts(accounts);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
}
BENCHMARK(saveImportedList)->UseManualTime()->Unit(benchmark::kMillisecond);

// What a thousand lines add to an import of `before` lines, in processor time. Every import
// pays once for the list's write and sync, whatever its length: taken out of both slices, so
// that they compare what a line costs at the start and at the end. On a shared machine the
// wait for the disk's sync and for a processor swings by more than a thousand lines cost,
// and says nothing of how a line's cost grows; so a slice is processor time, the median of a
// few paired differences, each pair run in the other order than the one before it.
constexpr int pairsPerSlice = 5;
constexpr int slicesPerRace = 10;  // a set count: the time Google Benchmark sees is a fifth of what a slice takes

double secondsToAddThousand(Vault& vault, const std::string& before, const std::string& withThousandMore) {
    std::array<double, pairsPerSlice> added{};
    for (int pair = 0; pair < pairsPerSlice; ++pair) {
        const bool shorterFirst = pair % 2 == 0;
        const double first = vault.secondsToImport(shorterFirst ? before : withThousandMore, processorSeconds);
        const double second = vault.secondsToImport(shorterFirst ? withThousandMore : before, processorSeconds);
        added[static_cast<std::size_t>(pair)] = shorterFirst ? second - first : first - second;
    }
    const auto median = added.begin() + pairsPerSlice / 2;
    std::ranges::nth_element(added, median);
    return std::max(*median, 0.0);
}

void importFirstThousand(benchmark::State& state) {
    Vault vault;
    const std::string one = uriLines(1);
    const std::string oneAndThousand = uriLines(1 + sliceLines);
    vault.secondsToImport(oneAndThousand);
    for (auto _ : state) state.SetIterationTime(secondsToAddThousand(vault, one, oneAndThousand));
}
BENCHMARK(importFirstThousand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(slicesPerRace);

void importLastThousand(benchmark::State& state) {
    Vault vault;
    const std::string allButLast = uriLines(lineCount - sliceLines);
    const std::string all = uriLines(lineCount);
    vault.secondsToImport(all);
    for (auto _ : state) state.SetIterationTime(secondsToAddThousand(vault, allButLast, all));
}
BENCHMARK(importLastThousand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(slicesPerRace);

const std::array comparisons{
    Comparison{"import-10000-lines / one save of the list", "importLines/manual_time", "saveImportedList/manual_time",
               Comparison::Measure::time, 3.0},
    Comparison{"import-last-1000-lines / first-1000-lines", "importLastThousand/iterations:10/manual_time",
               "importFirstThousand/iterations:10/manual_time", Comparison::Measure::time, 1.2},
};

}  // namespace

// The app's allocator settings: with glibc's own, the list's large buffers stay in the heap
// after the first save, which the app does not see and which would flatter both sides.
int main(int argc, char** argv) {
    GlibcMallocTuning::returnLargeBlocksWhenFreed();
    return bench::RatioReporter::runInterleaved(argc, argv, comparisons, 5);
}
