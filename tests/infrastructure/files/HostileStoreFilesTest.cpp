/*
 * Checks that each of the five file-backed stores answers a damaged or hostile file in its own
 * fixed way, keeps the last value when a key repeats, and names the file in an error without
 * quoting its content. The fixture builds the stores over a temporary home. `stores()` saves one
 * known record through each store and then reads back the text the store wrote. Each
 * `StoreUnderTest` pairs a writer that puts altered text where its store reads with a load that
 * turns the result into a comparable string. `stores()` must run before any file is altered,
 * because it is what creates the valid files.
 */
#include <QByteArray>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TemporaryHome.h"
#include "application/settings/AppSettings.h"
#include "config/StorageNames.h"
#include "domain/QuorbitError.h"
#include "infrastructure/files/FileAccountGroupRepository.h"
#include "infrastructure/files/FileIgnoredIssuesStore.h"
#include "infrastructure/files/FileSecurityEventStore.h"
#include "infrastructure/files/FileTokenRepository.h"
#include "infrastructure/files/IniSettingsStore.h"
#include "support/FakeClock.h"
#include "support/HostileJsonTexts.h"

namespace quorbit {
namespace {

using test::readFile;
using test::writeFile;

// What a store's load gives, as text: a summary of the value or the error's case.
template <typename Load>
std::string outcome(Load load) {
    // Only `QuorbitError` is caught, so any other exception escapes and fails the test.
    // `persistenceFailure` is kept apart because the accounts store answers an unreadable file
    // with it; every other case turns into the same "other error" text.
    try {
        return load();
    } catch (const QuorbitError& error) {
        return error.errorCase() == QuorbitError::Case::persistenceFailure ? "persistenceFailure" : "other error";
    }
}

// One store, its file as the store writes it, and its answer to a file it cannot read.
struct StoreUnderTest {
    std::string name;
    std::string validText;
    // Written exactly as it appears in the store's saved text, spacing included. The accounts file
    // has a space after the colon, while the settings value is compact JSON.
    std::string integerMember;  // empty when the records hold no integer
    std::function<void(const std::string&)> putText;
    std::function<std::string()> load;
    // The expected outcome once the file is hostile. Accounts throws `persistenceFailure`. The
    // other stores load as if empty, or, for settings, fall back from the saved salt of 32 to 16.
    std::string unreadable;
};

class HostileStoreFilesTest : public testing::Test {
protected:
    std::filesystem::path data(const char* name) const { return home.dataHome() / "Quorbit" / name; }
    std::filesystem::path settingsFile() const { return home.configHome() / "Quorbit" / "Quorbit.conf"; }

    // The load lambdas capture the fixture's stores by reference, so the returned vector must not
    // outlive the fixture. `validText` is the real output of each store's own save, not
    // hand-written text.
    std::vector<StoreUnderTest> stores() {
        OtpAccount account;
        account.id = Uuid::random();
        account.issuer = "GitHub";
        account.secretRef = OtpSecretRef{"ref-1"};
        accounts.saveAccounts({account});
        groups.saveGroups({"Work"});
        events.log(SecurityEventKind::appLocked, std::nullopt, std::nullopt, "Vault locked", {{"via", "menu"}});
        ignored.saveIgnoredKeys({"weak:1"});
        AppSettings custom;
        custom.backupSaltBytes = 32;
        settings.saveSettings(custom);

        const auto fileText = [](std::filesystem::path path) {
            return [path](const std::string& text) { writeFile(path, text); };
        };
        // Settings live under one key of an INI file, not in a file of their own. Their text is
        // therefore read and replaced through `QSettings` with the same path and key that
        // `IniSettingsStore` is expected to use.
        const QString settingsKey = QString::fromUtf8(StorageNames::settingsKey.data());
        const QString settingsPath = QString::fromStdString(settingsFile().string());
        return {
            {"accounts", readFile(data("accounts.json")), "\"digits\": 6", fileText(data("accounts.json")),
             [&] { return std::to_string(accounts.loadAccounts().at(0).digits); }, "persistenceFailure"},
            {"groups", readFile(data("groups.json")), "", fileText(data("groups.json")),
             [&] { return std::to_string(groups.loadGroups().size()) + " groups"; }, "0 groups"},
            {"security events", readFile(data("security-events.json")), "", fileText(data("security-events.json")),
             [&] { return std::to_string(events.loadEvents().size()) + " events"; }, "0 events"},
            {"ignored findings", readFile(data("ignored-security-issues.json")), "",
             fileText(data("ignored-security-issues.json")),
             [&] { return std::to_string(ignored.loadIgnoredKeys().size()) + " keys"; }, "0 keys"},
            {"settings", QSettings(settingsPath, QSettings::IniFormat).value(settingsKey).toString().toStdString(),
             "\"backupSaltBytes\":32",
             [=](const std::string& text) {
                 // The text is stored as a byte array of its exact size, so hostile bytes reach
                 // the store unchanged.
                 QSettings(settingsPath, QSettings::IniFormat)
                     .setValue(settingsKey, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
             },
             [&] { return "salt " + std::to_string(settings.loadSettings().backupSaltBytes); }, "salt 16"},
        };
    }

    test::TemporaryHome home;
    test::FakeClock clock;
    FileTokenRepository accounts{data("accounts.json"), data("legacy-accounts.json")};
    FileAccountGroupRepository groups{data("groups.json")};
    FileSecurityEventStore events{data("security-events.json"), FileSecurityEventStore::defaultMaxEvents, clock};
    FileIgnoredIssuesStore ignored{data("ignored-security-issues.json"), clock};
    IniSettingsStore settings{settingsFile()};
};

// The `ASSERT_NE` guards the test itself: if the valid file already gave the refusal answer, every
// hostile variant would pass trivially. Each variant overwrites the whole file, so the variants do
// not build on one another.
TEST_F(HostileStoreFilesTest, EveryStoreRefusesHostileTextsWithItsOwnAnswer) {
    for (const StoreUnderTest& store : stores()) {
        SCOPED_TRACE(store.name);
        const std::string valid = outcome(store.load);
        ASSERT_NE(valid, store.unreadable);
        for (const test::HostileText& hostile : test::hostileVariants(store.validText, store.integerMember)) {
            store.putText(hostile.text);
            EXPECT_EQ(outcome(store.load), store.unreadable) << hostile.name;
        }
    }
}

TEST_F(HostileStoreFilesTest, ARepeatedKeyKeepsItsLastValueInEveryStore) {
    for (const StoreUnderTest& store : stores()) {
        // The groups file is a plain list of names with no keys, so there is nothing to repeat.
        if (store.name == "groups") continue;  // a list of names has no keys
        SCOPED_TRACE(store.name);
        const std::string valid = outcome(store.load);
        // With the first key duplicated, the load must match the valid outcome; for accounts that
        // is still "6", which is what the intact file gives.
        store.putText(test::withRepeatedFirstKey(store.validText));
        EXPECT_EQ(outcome(store.load), valid);
    }
}

TEST_F(HostileStoreFilesTest, AFailureNamesTheFileButQuotesNoneOfIt) {
    // The array is followed by extra text, so the file cannot be read. The same string sits in a
    // value and in the trailing text, so the check below catches the detail quoting either one.
    writeFile(data("accounts.json"), "[{\"issuer\": \"JBSWY3DPEHPK3PXP\"}] JBSWY3DPEHPK3PXP");
    try {
        accounts.loadAccounts();
        FAIL() << "loaded";
    } catch (const QuorbitError& error) {
        EXPECT_NE(error.detail().find("accounts.json"), std::string::npos) << error.detail();
        EXPECT_EQ(error.detail().find("JBSWY3DP"), std::string::npos) << error.detail();
    }
}

}  // namespace
}  // namespace quorbit
