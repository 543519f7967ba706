#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "application/SystemClock.h"
#include "application/usecases/ImportOtpAuthText.h"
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

// An empty vault on disk and in memory, made again before each import.
struct Vault {
    ScratchFolder folder;
    FileTokenRepository repository{folder.file("accounts.json"), folder.file("legacy.json")};
    std::unique_ptr<test::FakeSecretStore> secrets = std::make_unique<test::FakeSecretStore>();
    SystemClock clock;
    OtpAuthURIParser parser;
    Base32Codec base32;

    void empty() {
        repository.saveAccounts({});
        secrets = std::make_unique<test::FakeSecretStore>();
    }

    std::vector<OtpAccount> import(const std::string& text) {
        return ImportOtpAuthText(repository, *secrets, parser, base32, clock).execute(text);
    }

    double secondsToImport(const std::string& text) {
        empty();
        const auto begin = Clock::now();
        benchmark::DoNotOptimize(import(text).size());
        return std::chrono::duration<double>(Clock::now() - begin).count();
    }
};

void importLines(benchmark::State& state) {
    Vault vault;
    const std::string text = uriLines(lineCount);
    for (auto _ : state) state.SetIterationTime(vault.secondsToImport(text));
    state.SetItemsProcessed(state.iterations() * lineCount);
}
BENCHMARK(importLines)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference: one save of the list the import makes. The file holds an empty list before
// each save, as it does before the import's save: replacing a full list costs the file system
// more (its old blocks are freed), which the import's save never pays.
void saveImportedList(benchmark::State& state) {
    Vault vault;
    vault.empty();
    const std::vector<OtpAccount> accounts = vault.import(uriLines(lineCount));
    for (auto _ : state) {
        vault.repository.saveAccounts({});
        const auto begin = Clock::now();
        vault.repository.saveAccounts(accounts);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
}
BENCHMARK(saveImportedList)->UseManualTime()->Unit(benchmark::kMillisecond);

// What a thousand lines add to an import of `before` lines. Every import pays once for the
// list's write and sync, whatever its length: taken out of both slices, so that they compare
// what a line costs at the start and at the end.
double secondsToAddThousand(Vault& vault, const std::string& before, const std::string& withThousandMore) {
    const double base = vault.secondsToImport(before);
    return std::max(vault.secondsToImport(withThousandMore) - base, 0.0);
}

void importFirstThousand(benchmark::State& state) {
    Vault vault;
    const std::string one = uriLines(1);
    const std::string oneAndThousand = uriLines(1 + sliceLines);
    for (auto _ : state) state.SetIterationTime(secondsToAddThousand(vault, one, oneAndThousand));
}
BENCHMARK(importFirstThousand)->UseManualTime()->Unit(benchmark::kMillisecond);

void importLastThousand(benchmark::State& state) {
    Vault vault;
    const std::string allButLast = uriLines(lineCount - sliceLines);
    const std::string all = uriLines(lineCount);
    for (auto _ : state) state.SetIterationTime(secondsToAddThousand(vault, allButLast, all));
}
BENCHMARK(importLastThousand)->UseManualTime()->Unit(benchmark::kMillisecond);

const std::array comparisons{
    Comparison{"import-10000-lines / one save of the list", "importLines/manual_time", "saveImportedList/manual_time",
               Comparison::Measure::time, 3.0},
    Comparison{"import-last-1000-lines / first-1000-lines", "importLastThousand/manual_time",
               "importFirstThousand/manual_time", Comparison::Measure::time, 1.2},
};

}  // namespace

// The app's allocator settings: with glibc's own, the list's large buffers stay in the heap
// after the first save, which the app does not see and which would flatter both sides.
int main(int argc, char** argv) {
    GlibcMallocTuning::returnLargeBlocksWhenFreed();
    return bench::RatioReporter::run(argc, argv, comparisons);
}
