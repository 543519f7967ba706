// The path-level calls are the keyring's batch read.
#define SECRET_API_SUBJECT_TO_CHANGE
#include <libsecret/secret.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "application/SystemClock.h"
#include "application/settings/AppSettings.h"
#include "application/usecases/ExportBackup.h"
#include "config/KeyringNames.h"
#include "infrastructure/crypto/EncryptedBackupCryptoService.h"
#include "infrastructure/files/FileTokenRepository.h"
#include "infrastructure/keyring/KeyringItemSchema.h"
#include "infrastructure/keyring/KeyringSecretStore.h"
#include "infrastructure/keyring/SecretServiceClient.h"
#include "lib/Base32Codec.h"
#include "lib/PBKDF2.h"
#include "support/PrivateKeyringSession.h"
#include "support/RatioReporter.h"
#include "support/SessionCollectionWriter.h"

// A full backup export of a thousand accounts whose secrets are in a real gnome-keyring, raced
// against its floor: one search of the service's items, one GetSecrets call for all their paths
// and one key derivation.
namespace {

using namespace quorbit;
using bench::Comparison;

// Both the vault writer and the reference's size check use this count, so the reference fails if
// the keyring holds more or fewer items than were stored.
constexpr int accountCount = 1000;
const AppSettings defaults;
// Iterations and salt size come from the app's default settings, so the export derives its key at
// the same cost the app would.
const int iterations = static_cast<int>(defaults.backupPBKDF2Iterations);
const int saltBytes = static_cast<int>(defaults.backupSaltBytes);

// The variable is read on every call; `main` enters the private keyring session before the first
// call.
std::filesystem::path dataFolder() { return std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Quorbit"; }

// The writer and the export both build their repository from these two paths, so the export reads
// the list `storeVault` saved.
FileTokenRepository accountFile() {
    return FileTokenRepository{dataFolder() / "accounts.json", dataFolder() / "legacy-accounts.json"};
}

// The accounts' list on disk and their secrets in the keyring, as the program keeps them.
void storeVault() {
    // Each secret goes into the keyring under its account's `secretRef` raw value, the same ref
    // the account list records.
    bench::SessionCollectionWriter keyringItems;
    const SystemClock clock;
    std::vector<OtpAccount> accounts;
    for (int n = 0; n < accountCount; ++n) {
        OtpAccount account;
        account.id = Uuid::random();
        account.issuer = "Issuer " + std::to_string(n);
        account.accountName = "user" + std::to_string(n) + "@example.com";
        account.secretRef = OtpSecretRef{Uuid::random().toString()};
        account.createdAt = account.updatedAt = clock.now();
        account.tags = {"Work", "Tag " + std::to_string(n % 10)};
        SecretBytes secret(20);
        for (std::size_t byte = 0; byte < secret.size(); ++byte) {
            // The byte is `n + byte` cut to 8 bits: account 300, byte 5 gives 305 − 256 = 49.
            secret.data()[byte] = static_cast<std::uint8_t>(n + static_cast<int>(byte));
        }
        keyringItems.store(account.secretRef.rawValue, secret);
        accounts.push_back(std::move(account));
    }
    // The list is written only after every secret has been handed to the keyring.
    accountFile().saveAccounts(accounts);
}

// The program has read every secret since it was unlocked, so it knows where the items are.
void exportFromKeyring(benchmark::State& state) {
    FileTokenRepository repository = accountFile();
    SecretServiceClient client;
    KeyringSecretStore secrets{std::string(KeyringNames::service), std::string(KeyringNames::legacyService), client,
                               false};
    const Base32Codec base32;
    const SystemClock clock;
    EncryptedBackupCryptoService crypto(iterations, saltBytes);
    const auto password = SecretBytes::fromText("correct horse battery staple");
    std::vector<OtpSecretRef> refs;
    for (const OtpAccount& account : repository.loadAccounts()) refs.push_back(account.secretRef);
    // Run once, before the timed loop, with every account's ref, so each timed export starts from
    // a store that has already read all of them.
    secrets.loadSecrets(refs);
    for (auto _ : state) {
        // A fresh `ExportBackup` is built each iteration, so its construction is part of the timed
        // work.
        const auto bytes = ExportBackup(repository, secrets, base32, crypto, clock).execute(password);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void searchFetchAndDerive(benchmark::State& state) {
    // One session is opened before the loop and reused for every iteration; it is released after
    // the loop.
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, nullptr);
    GHashTable* attributes =
        secret_attributes_build(keyringItemSchema(), "service", KeyringNames::service.data(), nullptr);
    const std::array<std::uint8_t, 16> salt{};
    for (auto _ : state) {
        gchar** paths = nullptr;
        secret_service_search_for_dbus_paths_sync(service, keyringItemSchema(), attributes, nullptr, &paths, nullptr,
                                                  nullptr);
        GHashTable* fetched =
            secret_service_get_secrets_for_dbus_paths_sync(service, const_cast<const gchar**>(paths), nullptr, nullptr);
        // A search that finds fewer items would make the reference cheaper, so a count other than
        // `accountCount` marks the run as failed instead.
        if (fetched == nullptr || g_hash_table_size(fetched) != accountCount) {
            state.SkipWithError("the keyring did not hand over every secret");
        }
        // The same iteration count as the export and a 32-byte key; `DoNotOptimize` on the result
        // keeps the derivation from being dropped.
        const auto key = PBKDF2::deriveKey("correct horse battery staple", salt, iterations, 32);
        benchmark::DoNotOptimize(key.data());
        // The fetched table and the path array are freed each iteration, so memory does not build
        // up over repetitions.
        if (fetched != nullptr) g_hash_table_unref(fetched);
        g_strfreev(paths);
    }
    g_hash_table_unref(attributes);
    g_object_unref(service);
}

// Wall time: most of either side is the keyring daemon's.
BENCHMARK(exportFromKeyring)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(searchFetchAndDerive)->Unit(benchmark::kMillisecond)->UseRealTime();

// The `/real_time` names match the `UseRealTime` registrations above.
const std::array comparisons{
    Comparison{"backup export of 1000 accounts from the keyring / one search, GetSecrets and PBKDF2",
               "exportFromKeyring/real_time", "searchFetchAndDerive/real_time", Comparison::Measure::time, 1.5},
};

}  // namespace

int main(int argc, char** argv) {
    // The session is entered before anything touches the keyring or the data folder. The vault is
    // stored once, before either benchmark runs, so both sides read the same thousand items.
    bench::PrivateKeyringSession::enter();
    storeVault();
    return bench::RatioReporter::runInterleaved(argc, argv, comparisons, 5, 0.3);
}
