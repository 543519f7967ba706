/*
 * Exercises the backup use cases end to end. ExportBackup reads accounts and secrets from fake
 * stores and seals them with EncryptedBackupCryptoService; ImportBackup opens, checks and merges
 * them into another fake vault. BackupTest holds a source and a target Vault, one shared codec,
 * clock and cipher. Its helpers export, seal a hand-made payload, or import with the clock moved
 * two hours on, so each step's timestamps can be told apart. Table-driven suites cover damaged
 * envelopes, merge rules and per-account validation. The remaining tests check summaries, rollback
 * of partial writes, and that freed memory only ever holds the secret's Base32 text wiped.
 */
#include "application/text/AppLocalizer.h"
#include "application/usecases/ExportBackup.h"
#include "application/usecases/ImportBackup.h"
#include "infrastructure/crypto/EncryptedBackupCryptoService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/BackupPayload.h"
#include "domain/QuorbitError.h"
#include "lib/Base32Codec.h"
#include "lib/Base64Codec.h"
#include "support/FakeClock.h"
#include "support/FakeSecretJournal.h"
#include "support/FakeSecretStore.h"
#include "support/FakeTokenRepository.h"
#include "support/ThrownError.h"
#include "support/memory/FreedMemoryWatch.h"
#include "support/memory/WatchedSecret.h"

namespace quorbit::test {
namespace {

using namespace std::chrono;
using Bytes = std::vector<std::uint8_t>;

// A fixed export instant; importTime lies two hours later, so a test can tell which step set a
// timestamp.
const TimePoint exportTime{seconds(1'700'000'000)};
const TimePoint importTime = exportTime + hours(2);
// The file format does not depend on the count; a small one keeps the tests quick.
constexpr int fastIterations = 1000;
// Base32 text used as the secret of every backup entry that needs no particular one; the fixture
// decodes it once into `secret`.
constexpr const char* secretText = "JBFHX9CSUMMI2IFV";

// Expected errors, compared by value against what the summary and the import throw.
const QuorbitError corrupted{QuorbitError::Case::corruptedBackup};
const QuorbitError invalidFormat = QuorbitError::persistenceFailure("Invalid backup format");

// A stored account with random id and secret reference, created 30 days and updated one day before
// the export; type, digits and other fields keep their defaults.
OtpAccount accountNamed(std::string issuer, std::string accountName) {
    OtpAccount account;
    account.id = Uuid::random();
    account.issuer = std::move(issuer);
    account.accountName = std::move(accountName);
    account.secretRef = OtpSecretRef{Uuid::random().toString()};
    account.createdAt = exportTime - days(30);
    account.updatedAt = exportTime - days(1);
    return account;
}

// The backup-entry counterpart of accountNamed, carrying the Base32 text itself rather than a
// reference to a stored secret.
BackupAccount backupAccountNamed(std::string issuer, std::string accountName) {
    BackupAccount account;
    account.id = Uuid::random();
    account.issuer = std::move(issuer);
    account.accountName = std::move(accountName);
    account.secretBase32 = SecretBytes::fromText(secretText);
    account.createdAt = exportTime - days(30);
    account.updatedAt = exportTime - days(1);
    return account;
}

// Ids in payload order, so ordering assertions compare plain vectors.
std::vector<Uuid> idsOf(const std::vector<BackupAccount>& accounts) {
    std::vector<Uuid> ids;
    for (const BackupAccount& account : accounts) ids.push_back(account.id);
    return ids;
}

// One vault: the account list and the secrets it refers to.
struct Vault {
    FakeTokenRepository repository;
    FakeSecretStore secretStore;
    FakeSecretJournal journal;

    // Saves the secret under the account's reference before listing the account, and returns the
    // account so the test can keep it for later comparison.
    OtpAccount store(const OtpAccount& account, const SecretBytes& secret) {
        secretStore.saveSecret(secret, account.secretRef);
        repository.appendAccount(account);
        return account;
    }
};

// Each test gets fresh source and target vaults; the cipher and clock are shared by export and
// import.
struct BackupTest : ::testing::Test {
    Vault source;
    Vault target;
    Base32Codec codec;
    FakeClock clock{exportTime};
    // The 16 is passed alongside the iteration count, and BackupInfoTest expects it back as the
    // summary's salt length.
    EncryptedBackupCryptoService crypto{fastIterations, 16};
    const SecretBytes password = SecretBytes::fromText("correct horse battery staple");
    // Raw bytes decoded from secretText, stored behind each account whose secret does not matter
    // to the test.
    const SecretBytes secret = codec.decode(secretText);

    // With nullopt every account is offered to the export; with a set only those ids are. The
    // payload is stamped with the clock's current time.
    Bytes exportFrom(Vault& vault, const std::optional<std::set<Uuid>>& ids = std::nullopt) {
        return ExportBackup(vault.repository, vault.secretStore, codec, crypto, clock).execute(password, ids);
    }
    // Decrypts with the same password, for tests that inspect what the export wrote.
    BackupPayload opened(const Bytes& bytes) { return crypto.decrypt(bytes, password); }
    // Encrypts a hand-built payload directly, bypassing ExportBackup, so tests can include entries
    // the exporter would never write.
    Bytes sealed(std::vector<BackupAccount> accounts) {
        return crypto.encrypt(BackupPayload{exportTime, std::move(accounts)}, password);
    }
    // Builds a fresh importer each time, reading the target vault's current stores and the shared
    // clock.
    ImportBackup importerFor(Vault& vault) {
        return ImportBackup(vault.repository, vault.secretStore, vault.journal, codec, crypto, clock);
    }
    // Moves the clock to importTime and leaves it there, so accounts written by the import carry
    // that time.
    std::vector<OtpAccount> importInto(Vault& vault, const Bytes& bytes) {
        clock.set(importTime);
        return importerFor(vault).execute(bytes, password);
    }
    // No list save may have happened, and the list and the secret count must match what was
    // recorded before the attempt.
    void expectNothingWritten(const Vault& vault, const std::vector<OtpAccount>& accountsBefore,
                              std::size_t secretsBefore) {
        EXPECT_EQ(vault.repository.saveCount(), 0);
        EXPECT_EQ(vault.repository.accounts(), accountsBefore);
        EXPECT_EQ(vault.secretStore.size(), secretsBefore);
    }
};

// ---- Export selection ----

using BackupExportTest = BackupTest;

// The trashed account sits between the other two, so the test shows it is dropped without
// disturbing the order of the rest.
TEST_F(BackupExportTest, FullExportTakesEveryAccountOutsideTheTrashInRepositoryOrder) {
    const OtpAccount zeta = source.store(accountNamed("Zeta", "z"), secret);
    OtpAccount trashed = accountNamed("Trashed", "t");
    trashed.trashedAt = exportTime - hours(1);
    source.store(trashed, secret);
    const OtpAccount alpha = source.store(accountNamed("Alpha", "a"), secret);

    const BackupPayload payload = opened(exportFrom(source));

    EXPECT_EQ(payload.exportedAt, exportTime);
    EXPECT_EQ(idsOf(payload.accounts), (std::vector<Uuid>{zeta.id, alpha.id}));
}

TEST_F(BackupExportTest, SelectionTakesExactlyTheGivenIdsTrashedOnesIncluded) {
    OtpAccount trashed = accountNamed("Trashed", "t");
    trashed.trashedAt = exportTime - hours(1);
    source.store(trashed, secret);
    source.store(accountNamed("Skipped", "s"), secret);
    const OtpAccount chosen = source.store(accountNamed("Chosen", "c"), secret);

    // The random third id matches nothing and is ignored; the result follows repository order, not
    // the set's order.
    const BackupPayload selected = opened(exportFrom(source, std::set{chosen.id, trashed.id, Uuid::random()}));
    ASSERT_EQ(idsOf(selected.accounts), (std::vector<Uuid>{trashed.id, chosen.id}));
    EXPECT_EQ(selected.accounts[0].trashedAt, trashed.trashedAt);

    // An empty set yields an empty payload, unlike nullopt, which exports everything outside the
    // trash.
    EXPECT_TRUE(opened(exportFrom(source, std::set<Uuid>{})).accounts.empty());
}

TEST_F(BackupExportTest, WritesTheSecretAsBase32TheCounterNeverBelowZeroAndNormalisedTags) {
    OtpAccount account = accountNamed("Acme", "a");
    account.type = OtpType::hotp;
    account.hotpCounter = -3;
    // Expected to come out as the single tag "work": the leading blank, the case-only repeat and
    // the empty tag do not survive.
    account.tags = {" work", "Work", ""};
    source.store(account, SecretBytes{0xde, 0xad, 0xbe, 0xef});

    const BackupAccount exported = opened(exportFrom(source)).accounts.at(0);

    EXPECT_EQ(exported.secretBase32.asText(), "32W353Y");
    EXPECT_EQ(exported.hotpCounter, 0);
    EXPECT_EQ(exported.tags, (std::vector<std::string>{"work"}));
}

TEST_F(BackupExportTest, FailingSecretLoadEndsTheExport) {
    source.store(accountNamed("Acme", "a"), secret);
    // Every load now throws, and the export must pass that exact error on.
    source.secretStore.failLoadsWith(QuorbitError(QuorbitError::Case::keychainAccessDenied));

    EXPECT_EQ(thrownError([&] { exportFrom(source); }), QuorbitError(QuorbitError::Case::keychainAccessDenied));
}

// One batch for every secret; one it leaves out is read alone, which says why.
TEST_F(BackupExportTest, ReadsTheSecretsTogetherAndAMissingOneAlone) {
    source.store(accountNamed("Acme", "a"), secret);
    source.store(accountNamed("Beta", "b"), secret);
    EXPECT_EQ(opened(exportFrom(source)).accounts.size(), 2u);
    // Two accounts cost one batch read and no single reads.
    EXPECT_EQ(source.secretStore.batchReads(), 1);
    EXPECT_EQ(source.secretStore.singleReads(), 0);

    // Listed without a secret in the store, so the batch leaves it out and a single read for it
    // supplies the "Item not found" error.
    source.repository.appendAccount(accountNamed("Gone", "g"));
    EXPECT_EQ(thrownError([&] { exportFrom(source); }), QuorbitError::keychainFailure("Item not found"));
    EXPECT_EQ(source.secretStore.singleReads(), 1);
}

// ---- Round trips through the real cipher ----

using BackupRoundTripTest = BackupTest;

// The accounts differ in type, algorithm, digits, period, counter, favourite, tags and trash
// state, so a field lost on either side shows up.
TEST_F(BackupRoundTripTest, EveryFieldSurvivesIntoAnEmptyVault) {
    OtpAccount hotp = accountNamed("Bank", "alice@example.com");
    hotp.type = OtpType::hotp;
    hotp.algorithm = OtpAlgorithm::sha256;
    hotp.digits = 8;
    hotp.hotpCounter = 42;
    hotp.isFavorite = true;
    hotp.lastUsedAt = exportTime - minutes(5);
    hotp.tags = {"Banking", "Work"};
    OtpAccount trashed = accountNamed("Mail", "bob");
    trashed.algorithm = OtpAlgorithm::sha512;
    trashed.digits = 7;
    trashed.period = 60;
    trashed.trashedAt = exportTime - days(2);
    const std::vector<OtpAccount> originals{hotp, trashed, accountNamed("Plain", "")};
    const std::vector<SecretBytes> secrets{codec.decode("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ"), SecretBytes{0x01}, secret};
    for (std::size_t i = 0; i < originals.size(); ++i) source.store(originals[i], secrets[i]);

    // Selecting all three by id also exports the trashed one, which a full export would leave out.
    const auto added = importInto(target, exportFrom(source, std::set{hotp.id, trashed.id, originals[2].id}));

    ASSERT_EQ(added.size(), originals.size());
    EXPECT_EQ(target.repository.accounts(), added);
    for (std::size_t i = 0; i < added.size(); ++i) {
        // Everything except the secret reference and updatedAt must come back equal; the reference
        // is new and the update time is the import's.
        OtpAccount expected = originals[i];
        expected.secretRef = added[i].secretRef;
        expected.updatedAt = importTime;
        EXPECT_EQ(added[i], expected) << originals[i].issuer;
        EXPECT_NE(added[i].secretRef, originals[i].secretRef);
        // The new reference must be a UUID in canonical text: parsing it and printing it again
        // gives the same string.
        EXPECT_EQ(added[i].secretRef.rawValue, Uuid::parse(added[i].secretRef.rawValue).value().toString());
        EXPECT_EQ(target.secretStore.secret(added[i].secretRef), secrets[i]) << originals[i].issuer;
    }
}

TEST_F(BackupRoundTripTest, NewAccountsFollowTheStoredOnesWhichStayAsTheyWere) {
    const OtpAccount first = target.store(accountNamed("Stored", "one"), SecretBytes{0x11});
    const OtpAccount second = target.store(accountNamed("Stored", "two"), SecretBytes{0x22});
    source.store(accountNamed("New", "three"), secret);
    source.store(accountNamed("New", "four"), secret);

    const auto added = importInto(target, exportFrom(source));

    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(target.repository.accounts(), (std::vector<OtpAccount>{first, second, added[0], added[1]}));
    // All new accounts reach the repository in a single list save, after the stored ones, which
    // are left unchanged.
    EXPECT_EQ(target.repository.saveCount(), 1);
    EXPECT_EQ(target.secretStore.secret(first.secretRef), SecretBytes{0x11});
    EXPECT_EQ(target.secretStore.secret(second.secretRef), SecretBytes{0x22});
}

TEST_F(BackupRoundTripTest, ReimportingAVaultsOwnBackupAddsNothingButStillSaves) {
    source.store(accountNamed("GitHub", "alice"), secret);
    source.store(accountNamed("GitLab", "alice"), secret);
    const auto before = source.repository.accounts();

    // Each backed-up account matches its own stored copy by issuer and name, so nothing is added,
    // yet the list is still saved once.
    EXPECT_TRUE(importInto(source, exportFrom(source)).empty());

    EXPECT_EQ(source.repository.saveCount(), 1);
    EXPECT_EQ(source.repository.accounts(), before);
    EXPECT_EQ(source.secretStore.size(), 2u);
}

// The backup predates the trashing: the account is no duplicate, but its id is taken.
TEST_F(BackupRoundTripTest, AccountTrashedSinceTheBackupComesBackBesideItUnderAFreshId) {
    OtpAccount account = source.store(accountNamed("GitHub", "alice"), secret);
    const Bytes backup = exportFrom(source);
    account.trashedAt = exportTime + hours(1);
    source.repository.setAccounts({account});

    const auto added = importInto(source, backup);

    ASSERT_EQ(added.size(), 1u);
    EXPECT_NE(added[0].id, account.id);
    EXPECT_EQ(added[0].issuer, "GitHub");
    // The backup's copy predates the trashing, so it arrives untrashed.
    EXPECT_FALSE(added[0].trashedAt);
    EXPECT_EQ(source.repository.accounts(), (std::vector<OtpAccount>{account, added[0]}));
}

// ---- Backup summary ----

using BackupInfoTest = BackupTest;

// The trashed account is left out of the full export, so the summary counts two accounts.
TEST_F(BackupInfoTest, ReportsThePayloadsCountAndExportTimeWithTheEnvelopesFields) {
    source.store(accountNamed("One", "a"), secret);
    source.store(accountNamed("Two", "b"), secret);
    OtpAccount trashed = accountNamed("Trashed", "t");
    trashed.trashedAt = exportTime;
    source.store(trashed, secret);

    EXPECT_EQ(importerFor(target).getBackupInfo(exportFrom(source), password),
              (BackupInfo{exportTime, 2, "PBKDF2-HMAC-SHA256", fastIterations, 16, 1}));

    // The envelope's count and salt length, not the opening service's; one iteration is allowed.
    EncryptedBackupCryptoService otherSettings(1, 32);
    // Sealed with one iteration and a 32-byte salt, then read by the importer, whose own service
    // is set to 1000 and 16.
    const Bytes bytes =
        ExportBackup(source.repository, source.secretStore, codec, otherSettings, clock).execute(password);
    EXPECT_EQ(importerFor(target).getBackupInfo(bytes, password),
              (BackupInfo{exportTime, 2, "PBKDF2-HMAC-SHA256", 1, 32, 1}));
}

TEST_F(BackupInfoTest, ReportsTheDeclaredSaltLengthEvenWhenItIsWrong) {
    auto envelope = nlohmann::json::parse(sealed({backupAccountNamed("One", "a")}));
    // Only the declared field is changed; the summary reports it as written, without comparing it
    // with the actual salt.
    envelope["saltBytes"] = 99;
    const std::string text = envelope.dump();

    EXPECT_EQ(importerFor(target).getBackupInfo(Bytes(text.begin(), text.end()), password).saltBytes, 99);
}

TEST_F(BackupInfoTest, WrongPasswordIsTheCiphersErrorAndTheImportWritesNothing) {
    target.store(accountNamed("Stored", "a"), secret);
    const auto before = target.repository.accounts();
    const Bytes bytes = sealed({backupAccountNamed("New", "b")});
    const auto wrong = SecretBytes::fromText("battery staple");
    const QuorbitError wrongPassword(QuorbitError::Case::wrongBackupPassword);

    // The wrong password must surface as the cipher's own error from both the summary and the
    // import.
    EXPECT_EQ(thrownError([&] { importerFor(target).getBackupInfo(bytes, wrong); }), wrongPassword);
    EXPECT_EQ(thrownError([&] { importerFor(target).execute(bytes, wrong); }), wrongPassword);
    // One is the stored account's secret.
    expectNothingWritten(target, before, 1);
}

// ---- Untrusted file checks, for the summary and the import alike ----

struct FileCase {
    std::string name;
    // Turns a valid sealed backup into the damaged file.
    std::function<Bytes(Bytes)> damage;
    // The two expected errors differ only for the kdf and salt cases, where the summary reports an
    // invalid format and the import reports corruption.
    QuorbitError infoError;
    QuorbitError importError;
};

// Names each instantiated test after its case, for any parameter type with a `name` member.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& testCase) {
    return testCase.param.name;
}

void PrintTo(const FileCase& fileCase, std::ostream* out) { *out << fileCase.name; }

// Parses the bytes as JSON, lets `change` edit the object and serialises it again, so the result
// stays valid JSON unless the edit itself breaks the format.
Bytes withEnvelope(const Bytes& bytes, const std::function<void(nlohmann::json&)>& change) {
    auto envelope = nlohmann::json::parse(bytes);
    change(envelope);
    const std::string text = envelope.dump();
    return {text.begin(), text.end()};
}

std::function<Bytes(Bytes)> setting(const std::string& key, nlohmann::json value) {
    // The outer lambda copies key and value, so the returned function stays valid after `setting`
    // returns; the inner one only runs during withEnvelope.
    return [=](Bytes bytes) { return withEnvelope(bytes, [&](nlohmann::json& envelope) { envelope[key] = value; }); };
}

// Each case damages one part of a valid envelope; every case must be refused by both calls.
const std::vector<FileCase> fileCases{
    {"NotJson", [](Bytes) { return Bytes{'n', 'o', 't', ' ', 'j', 's', 'o', 'n'}; }, corrupted, corrupted},
    {"MissingSealedBox",
     [](Bytes bytes) { return withEnvelope(bytes, [](nlohmann::json& envelope) { envelope.erase("sealedBox"); }); },
     corrupted, corrupted},
    {"IterationsAsText", setting("iterations", "1000"), corrupted, corrupted},
    // Trailing blanks keep the JSON valid: only the size makes it corrupted.
    {"AboveTheSizeBound",
     [](Bytes bytes) {
         bytes.resize(ImportBackup::maxFileBytes + 1, ' ');
         return bytes;
     },
     corrupted, corrupted},
    {"ZeroIterations", setting("iterations", 0), corrupted, corrupted},
    // Deriving a key at this count would take minutes; the bound stops it first.
    {"IterationsAboveTheBound", setting("iterations", 10'000'001), corrupted, corrupted},
    {"HugeIterations", setting("iterations", std::int64_t{1} << 40), corrupted, corrupted},
    {"VersionZero", setting("version", 0), corrupted, corrupted},
    {"VersionMinusOne", setting("version", -1), corrupted, corrupted},
    {"VersionTwo", setting("version", 2), corrupted, corrupted},
    {"KdfInLowerCase", setting("kdf", "pbkdf2-hmac-sha256"), invalidFormat, corrupted},
    {"SaltNotBase64", setting("salt", "not*base64"), invalidFormat, corrupted},
    // Too short to hold its tag: refused before a key is derived, not taken for a wrong password.
    {"SealedBoxShorterThanNonceAndTag", setting("sealedBox", Base64Codec::encode(Bytes(27, 0))), corrupted, corrupted},
    {"SaltWithLineBreak", setting("salt", "AAAAAAAA\nAAAAAAAAAAAAAA=="), invalidFormat, corrupted},
};

// Each instantiation also starts with one stored account, so a refusal can be shown to leave it
// alone.
struct BackupFileCheckTest : BackupTest, ::testing::WithParamInterface<FileCase> {};

TEST_P(BackupFileCheckTest, RefusesTheFileAndTheImportWritesNothing) {
    target.store(accountNamed("Stored", "a"), secret);
    const auto before = target.repository.accounts();
    // The damage is done once; both calls read the same bytes.
    const Bytes bytes = GetParam().damage(sealed({backupAccountNamed("New", "b")}));

    const QuorbitError infoError = thrownError([&] { importerFor(target).getBackupInfo(bytes, password); });
    EXPECT_EQ(infoError, GetParam().infoError) << infoError.what();
    const QuorbitError importError = thrownError([&] { importerFor(target).execute(bytes, password); });
    EXPECT_EQ(importError, GetParam().importError) << importError.what();
    expectNothingWritten(target, before, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, BackupFileCheckTest, ::testing::ValuesIn(fileCases), caseName<FileCase>);

// ---- Merge rules ----

// An account by issuer and name; `id` is a small number standing for a fixed UUID so cases
// can make ids collide.
struct Entry {
    // Issuer and name are used exactly as written, including case and blanks.
    std::string issuer;
    std::string accountName;
    int id;
    bool trashed = false;
};

// One expected addition: backupIndex names the backup entry it came from, and keepsId says whether
// that entry's id survived.
struct Added {
    std::size_t backupIndex;
    std::string issuer;
    std::string accountName;
    bool keepsId;
};

// Stored accounts, backup entries, and the additions expected in their order.
struct MergeCase {
    std::string name;
    std::vector<Entry> stored;
    std::vector<Entry> backup;
    std::vector<Added> added;
};

// The number fills the last hex digit, e.g. 2 gives "00000000-0000-4000-8000-000000000002"; only
// one-digit numbers keep that group twelve digits long, and the cases use 1 to 4.
Uuid fixedId(int number) { return Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(number)).value(); }

// Matching ignores letter case, non-ASCII letters included, but not diacritics or surrounding
// blanks; trashed accounts on either side never block an addition, and a colliding id is replaced
// rather than the entry dropped.
const std::vector<MergeCase> mergeCases{
    {"SameIssuerAndNameIgnoringCaseIsSkipped", {{"GitHub", "alice", 1}}, {{"github", "ALICE", 2}}, {}},
    {"DuplicateOfATrashedAccountIsAdded",
     {{"GitHub", "alice", 1, true}},
     {{"github", "ALICE", 2}},
     {{0, "github", "ALICE", true}}},
    {"SameIssuerOtherNameIsAdded", {{"GitHub", "alice", 1}}, {{"GitHub", "bob", 2}}, {{0, "GitHub", "bob", true}}},
    {"NonAsciiLettersIgnoreCase", {{"ÄRZTE", "anna", 1}}, {{"ärzte", "ANNA", 2}}, {}},
    {"DiacriticsCount", {{"Café", "anna", 1}}, {{"Cafe", "anna", 2}}, {{0, "Cafe", "anna", true}}},
    {"RepeatsInsideTheBackupAddOnlyTheFirst",
     {},
     {{"Acme", "a", 2}, {"ACME", "A", 3}, {"acme", "a", 4}},
     {{0, "Acme", "a", true}}},
    {"ARepeatOfATrashedBackupAccountIsAdded",
     {},
     {{"Acme", "a", 2, true}, {"Acme", "a", 3}},
     {{0, "Acme", "a", true}, {1, "Acme", "a", true}}},
    {"UntrimmedValuesAreNotMatchedAndAreAddedTrimmed",
     {{"GitHub", "alice", 1}},
     {{"  GitHub ", "alice\n", 2}},
     {{0, "GitHub", "alice", true}}},
    {"IdOfAStoredAccountGivesAFreshId", {{"Old", "x", 1}}, {{"New", "y", 1}}, {{0, "New", "y", false}}},
    {"IdRepeatedInsideTheBackupGivesTheSecondAFreshId",
     {},
     {{"One", "a", 2}, {"Two", "b", 2}},
     {{0, "One", "a", true}, {1, "Two", "b", false}}},
    {"EveryAccountADuplicateAddsNothing", {{"One", "a", 1}, {"Two", "b", 2}}, {{"two", "B", 3}, {"ONE", "A", 4}}, {}},
};

void PrintTo(const MergeCase& mergeCase, std::ostream* out) { *out << mergeCase.name; }

struct ImportMergeTest : BackupTest, ::testing::WithParamInterface<MergeCase> {
    // Distinct per backup position, so each added account can be traced to its source.
    SecretBytes secretAt(std::size_t index) const { return SecretBytes{static_cast<std::uint8_t>(index + 1), 0x5a}; }
};

TEST_P(ImportMergeTest, AddsWhatTheRulesAllowAfterTheUntouchedStoredAccounts) {
    const MergeCase& mergeCase = GetParam();
    std::vector<OtpAccount> expected;
    for (const Entry& entry : mergeCase.stored) {
        OtpAccount account = accountNamed(entry.issuer, entry.accountName);
        // Fixed ids let a stored account and a backup entry share an id wherever a case repeats a
        // number.
        account.id = fixedId(entry.id);
        if (entry.trashed) account.trashedAt = exportTime - days(3);
        expected.push_back(target.store(account, secret));
    }
    std::vector<BackupAccount> backup;
    for (std::size_t index = 0; index < mergeCase.backup.size(); ++index) {
        const Entry& entry = mergeCase.backup[index];
        BackupAccount account = backupAccountNamed(entry.issuer, entry.accountName);
        account.id = fixedId(entry.id);
        // Each entry's secret comes from its position, e.g. index 1 gives bytes {0x02, 0x5a}, so
        // the check below traces each addition's secret back to its source.
        account.secretBase32 = codec.encode(secretAt(index).view());
        if (entry.trashed) account.trashedAt = exportTime - days(2);
        backup.push_back(account);
    }

    const auto added = importInto(target, sealed(backup));

    ASSERT_EQ(added.size(), mergeCase.added.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
        const Added& want = mergeCase.added[i];
        EXPECT_EQ(added[i].issuer, want.issuer);
        EXPECT_EQ(added[i].accountName, want.accountName);
        // keepsId false means the importer gave the entry a new id because its own was taken.
        EXPECT_EQ(added[i].id == backup[want.backupIndex].id, want.keepsId);
        // The trash state comes over unchanged from the backup entry.
        EXPECT_EQ(added[i].trashedAt, backup[want.backupIndex].trashedAt);
        EXPECT_EQ(target.secretStore.secret(added[i].secretRef), secretAt(want.backupIndex));
    }
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(target.repository.accounts(), expected);
    EXPECT_EQ(target.repository.saveCount(), 1);
    std::set<Uuid> ids;
    for (const OtpAccount& account : expected) ids.insert(account.id);
    // The set drops repeated ids, so equal sizes prove every id in the final list is distinct.
    EXPECT_EQ(ids.size(), expected.size()) << "ids stay unique";
}

INSTANTIATE_TEST_SUITE_P(Rules, ImportMergeTest, ::testing::ValuesIn(mergeCases), caseName<MergeCase>);

// ---- Validation before anything is written ----

struct AccountCase {
    std::string name;
    // Edits the second of two backup entries; usable says whether the import must accept both.
    std::function<void(BackupAccount&)> change;
    bool usable;
};

// Bounds shown: 6 and 8 digits pass, 5 and 9 fail; a TOTP period of 0 fails and 1 passes, while
// HOTP ignores the period; an empty or non-Base32 secret fails, and lower case and blanks are
// accepted.
const std::vector<AccountCase> accountCases{
    {"BadBase32", [](BackupAccount& account) { account.secretBase32 = SecretBytes::fromText("JBSWY3DP!"); }, false},
    {"EmptySecret", [](BackupAccount& account) { account.secretBase32 = SecretBytes::fromText(""); }, false},
    {"FiveDigits", [](BackupAccount& account) { account.digits = 5; }, false},
    {"NineDigits", [](BackupAccount& account) { account.digits = 9; }, false},
    {"TotpPeriodZero", [](BackupAccount& account) { account.period = 0; }, false},
    {"SixDigits", [](BackupAccount& account) { account.digits = 6; }, true},
    {"EightDigits", [](BackupAccount& account) { account.digits = 8; }, true},
    {"TotpPeriodOne", [](BackupAccount& account) { account.period = 1; }, true},
    {"OneByteSecret", [](BackupAccount& account) { account.secretBase32 = SecretBytes::fromText("AE"); }, true},
    {"LowerCaseBase32WithBlanks",
     [](BackupAccount& account) { account.secretBase32 = SecretBytes::fromText("jbsw y3dp ehpk 3pxp"); }, true},
    {"HotpIgnoresThePeriod",
     [](BackupAccount& account) {
         account.type = OtpType::hotp;
         account.period = 0;
     },
     true},
};

void PrintTo(const AccountCase& accountCase, std::ostream* out) { *out << accountCase.name; }

struct ImportValidationTest : BackupTest, ::testing::WithParamInterface<AccountCase> {};

TEST_P(ImportValidationTest, OnlyUsableAccountsAreAddedAndARefusalWritesNothing) {
    target.store(accountNamed("Stored", "a"), secret);
    const auto before = target.repository.accounts();
    BackupAccount checked = backupAccountNamed("Checked", "c");
    GetParam().change(checked);
    // The valid entry comes first, so a refusal also shows that the earlier usable account was not
    // written.
    const Bytes bytes = sealed({backupAccountNamed("Valid", "v"), checked});

    if (GetParam().usable) {
        EXPECT_EQ(importInto(target, bytes).size(), 2u);
        // Three secrets: the stored one plus the two imported.
        EXPECT_EQ(target.secretStore.size(), 3u);
        return;
    }
    EXPECT_EQ(thrownError([&] { importInto(target, bytes); }).errorCase(), QuorbitError::Case::invalidSecret);
    expectNothingWritten(target, before, 1);
    // Nothing was saved, so no deletion was needed either.
    EXPECT_TRUE(target.secretStore.deleteRequests().empty());
}

INSTANTIATE_TEST_SUITE_P(Accounts, ImportValidationTest, ::testing::ValuesIn(accountCases), caseName<AccountCase>);

using ImportBackupTest = BackupTest;

// The duplicate is expected to be skipped, so its five digits never refuse the import, unlike an
// overlong name or tag, which refuses the backup even on a duplicate.
TEST_F(ImportBackupTest, AnUnusableDuplicateIsSkippedRatherThanRefused) {
    target.store(accountNamed("GitHub", "alice"), secret);
    BackupAccount duplicate = backupAccountNamed("GitHub", "alice");
    duplicate.digits = 5;

    const auto added = importInto(target, sealed({duplicate, backupAccountNamed("New", "b")}));

    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].issuer, "New");
}

// One account with a name or tag beyond the bound refuses the whole backup, as an unusable secret
// does, before its summary is shown; also when the account would have been skipped as a duplicate.
TEST_F(ImportBackupTest, ANameOrTagTooLongRefusesTheBackupNamingTheField) {
    // 257 characters, one past the limit named in the messages.
    const std::string tooLong(257, 'x');
    const struct {
        const char* name;
        std::function<void(BackupAccount&)> change;
        std::string message;
    } cases[] = {
        {"issuer", [&](BackupAccount& a) { a.issuer = tooLong; }, "The issuer is longer than 256 characters."},
        {"account name", [&](BackupAccount& a) { a.accountName = tooLong; },
         "The account name is longer than 256 characters."},
        {"tag",
         [&](BackupAccount& a) {
             a.tags = {"work", tooLong};
         },
         "A tag is longer than 256 characters."},
        {"duplicate's tag",
         [&](BackupAccount& a) {
             a.issuer = "Stored";
             a.accountName = "a";
             a.tags = {tooLong};
         },
         "A tag is longer than 256 characters."},
    };
    target.store(accountNamed("Stored", "a"), secret);
    const auto before = target.repository.accounts();
    const AppLocalizer english(AppLanguage::english);
    for (const auto& c : cases) {
        BackupAccount checked = backupAccountNamed("Checked", "c");
        c.change(checked);
        const Bytes bytes = sealed({backupAccountNamed("Valid", "v"), checked});

        // The English description is compared, so the message must name the field that broke the
        // bound.
        EXPECT_EQ(english.errorDescription(thrownError([&] { importerFor(target).open(bytes, password); })), c.message)
            << c.name;
        EXPECT_EQ(english.errorDescription(thrownError([&] { importInto(target, bytes); })), c.message) << c.name;
        expectNothingWritten(target, before, 1);
    }
    // Exactly 256 characters in every field must be accepted.
    BackupAccount longest = backupAccountNamed(std::string(256, 'i'), std::string(256, 'n'));
    longest.tags = {std::string(256, 't')};
    EXPECT_EQ(importInto(target, sealed({longest})).size(), 1u) << "256 characters fit";
}

// ---- Rollback of a failed import ----

// A secret store whose save fails once `successfulSaves` saves have gone through.
class SecretStoreFailingLater final : public SecretStore {
public:
    // Counts down the saves allowed to succeed; loads and deletes pass straight to the inner
    // store.
    SecretStoreFailingLater(FakeSecretStore& inner, int successfulSaves) : inner_(inner), remaining_(successfulSaves) {}

    void saveSecret(const SecretBytes& secret, const OtpSecretRef& ref) override {
        // Post-decrement: with 1, the first save sees 1 and goes through, and the second sees 0
        // and throws before reaching the inner store.
        if (remaining_-- == 0) throw QuorbitError::keychainFailure("Keyring full");
        inner_.saveSecret(secret, ref);
    }
    SecretBytes loadSecret(const OtpSecretRef& ref) override { return inner_.loadSecret(ref); }
    void deleteSecret(const OtpSecretRef& ref) override { inner_.deleteSecret(ref); }

private:
    FakeSecretStore& inner_;
    int remaining_;
};

TEST_F(ImportBackupTest, AFailedListSaveDeletesTheSecretsOfThisRunAndNoOther) {
    const OtpAccount stored = target.store(accountNamed("Stored", "a"), secret);
    const auto before = target.repository.accounts();
    // Secret saves succeed; only the later list save fails, after both new secrets have been
    // written.
    target.repository.failSavesWith(QuorbitError::persistenceFailure("Disk full"));

    const Bytes bytes = sealed({backupAccountNamed("New", "b"), backupAccountNamed("New", "c")});
    EXPECT_EQ(thrownError([&] { importInto(target, bytes); }), QuorbitError::persistenceFailure("Disk full"));

    EXPECT_EQ(target.repository.accounts(), before);
    EXPECT_EQ(target.secretStore.size(), 1u);
    EXPECT_TRUE(target.secretStore.contains(stored.secretRef));
    const auto deleted = target.secretStore.deleteRequests();
    // One deletion per secret written in this run, and none for the stored account's secret.
    EXPECT_EQ(deleted.size(), 2u);
    EXPECT_EQ(std::ranges::count(deleted, stored.secretRef), 0);
}

TEST_F(ImportBackupTest, ARefusedDeletionDoesNotHideTheOriginalFailure) {
    target.repository.failSavesWith(QuorbitError::persistenceFailure("Disk full"));
    // Deletions fail too; the import must still try each one and rethrow the save error, not the
    // deletion error.
    target.secretStore.failDeletesWith(QuorbitError::keychainFailure("Locked"));

    const Bytes bytes = sealed({backupAccountNamed("New", "b"), backupAccountNamed("New", "c")});
    EXPECT_EQ(thrownError([&] { importInto(target, bytes); }), QuorbitError::persistenceFailure("Disk full"));
    EXPECT_EQ(target.secretStore.deleteRequests().size(), 2u) << "every secret is still tried";
}

TEST_F(ImportBackupTest, AFailedSecretSaveDeletesTheSecretsStoredBeforeIt) {
    // The first secret is saved and the second throws.
    SecretStoreFailingLater secretStore(target.secretStore, 1);
    clock.set(importTime);
    ImportBackup importer(target.repository, secretStore, target.journal, codec, crypto, clock);

    const Bytes bytes = sealed({backupAccountNamed("New", "b"), backupAccountNamed("New", "c")});
    EXPECT_EQ(thrownError([&] { importer.execute(bytes, password); }), QuorbitError::keychainFailure("Keyring full"));

    EXPECT_EQ(target.repository.saveCount(), 0);
    EXPECT_EQ(target.secretStore.size(), 0u);
    // Only the secret saved before the failure is deleted, and the list is never saved.
    EXPECT_EQ(target.secretStore.deleteRequests().size(), 1u);
}

// The Base32 texts, the payload's JSON text and the reader's document of it hold the secret.
TEST_F(BackupTest, TheSecretReachesFreedMemoryOnlyWipedOnTheWayOutAndBackIn) {
    source.store(accountNamed("Acme", "bob"), watchedSecret);
    // The watch is given the Base32 text of watchedSecret to look for in freed blocks.
    FreedMemoryWatch watch({watchedSecretBase32});

    const std::vector<OtpAccount> added = importInto(target, exportFrom(source));

    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(target.secretStore.secret(added[0].secretRef), watchedSecret);
    // After export and import, no freed block may still hold that text.
    EXPECT_EQ(watch.blocksHoldingText(), 0u);
}

}  // namespace
}  // namespace quorbit::test
