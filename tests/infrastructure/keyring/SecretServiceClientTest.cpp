/*
 * Tests SecretServiceClient against the session's real keyring daemon, mostly through a
 * KeyringSecretStore that uses the current service name and also a legacy one. Most tests check
 * results both through the store and directly in the keyring with KeyringItems, then delete what
 * they wrote. The cases cover byte-exact round trips, replacing an item in place, missing items,
 * removal under both names, and moving a legacy item on first read. They also cover batch reads
 * through loadMany, including concurrent deletion and remembered item paths, and the isolation of
 * one reference from another.
 */
#include "infrastructure/keyring/SecretServiceClient.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "KeyringItems.h"
#include "config/KeyringNames.h"
#include "domain/QuorbitError.h"
#include "domain/Uuid.h"
#include "infrastructure/keyring/KeyringSecretStore.h"

// These run against the real keyring daemon of the test session. Every test uses fresh
// references, so parallel runs never meet.
namespace quorbit {
namespace {

using test::KeyringItems;

const std::string current{KeyringNames::service};
const std::string legacy{KeyringNames::legacyService};

// Gives 256 bytes, 255 down to 0, so every value appears once and the secret ends in a zero byte.
SecretBytes everyByteValue() {
    SecretBytes bytes;
    for (int value = 255; value >= 0; --value) bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

class SecretServiceClientTest : public testing::Test {
protected:
    SecretServiceClient client;
    KeyringSecretStore store{current, legacy, client, false};
    // gtest builds a fresh fixture for each test, so each test gets a new random reference that
    // nothing else in the keyring matches.
    const OtpSecretRef ref{Uuid::random().toString()};
};

struct RoundTripCase {
    std::string name;
    SecretBytes secret;
};

class SecretServiceClientRoundTrip : public SecretServiceClientTest,
                                     public testing::WithParamInterface<RoundTripCase> {};

TEST_P(SecretServiceClientRoundTrip, KeepsTheBytesExactly) {
    const SecretBytes& secret = GetParam().secret;
    store.saveSecret(secret, ref);
    EXPECT_EQ(store.loadSecret(ref), secret);
    // Exactly one item must hold the reference under the current service name, with the same
    // bytes.
    EXPECT_EQ(KeyringItems::find(current, ref.rawValue), std::vector{secret});
    store.deleteSecret(ref);
    EXPECT_TRUE(KeyringItems::find(current, ref.rawValue).empty());
}

// The cases put zero bytes alone, alternating, around text and at the end; the last argument names
// each instance after its case, as in Secrets/SecretServiceClientRoundTrip/EveryByteValue.
INSTANTIATE_TEST_SUITE_P(Secrets, SecretServiceClientRoundTrip,
                         testing::Values(RoundTripCase{"OneZeroByte", SecretBytes{0x00}},
                                         RoundTripCase{"AlternatingFFAndZero", SecretBytes{0xFF, 0x00, 0xFF, 0x00}},
                                         RoundTripCase{"ZerosAroundText", SecretBytes{0x00, 0x00, 0x41, 0x00}},
                                         RoundTripCase{"EveryByteValue", everyByteValue()}),
                         [](const testing::TestParamInfo<RoundTripCase>& param) { return param.param.name; });

TEST_F(SecretServiceClientTest, SavingAgainReplacesTheItemInPlace) {
    store.saveSecret(SecretBytes{0x01, 0x02}, ref);
    store.saveSecret(SecretBytes{0xFE}, ref);
    EXPECT_EQ(store.loadSecret(ref), (SecretBytes{0xFE}));
    // A single item after two saves shows the second save replaced the first instead of adding a
    // duplicate.
    EXPECT_EQ(KeyringItems::find(current, ref.rawValue).size(), 1u);
    store.deleteSecret(ref);
}

TEST_F(SecretServiceClientTest, AMissingItemIsNotFoundAndDeletesQuietly) {
    try {
        store.loadSecret(ref);
        ADD_FAILURE() << "a missing item loaded";
    } catch (const QuorbitError& error) {
        // A missing item surfaces as a keychainFailure carrying exactly "Item not found", and
        // deleting it afterwards must not throw.
        EXPECT_EQ(error, QuorbitError::keychainFailure("Item not found"));
    }
    EXPECT_NO_THROW(store.deleteSecret(ref));
}

TEST_F(SecretServiceClientTest, DeleteRemovesTheItemUnderBothServiceNames) {
    store.saveSecret(SecretBytes{0x10}, ref);
    // The legacy item carries a different label; deleteSecret must remove it along with the
    // current one.
    KeyringItems::store("org.example.EarlierProduct", legacy, ref.rawValue, SecretBytes{0x20});
    store.deleteSecret(ref);
    EXPECT_TRUE(KeyringItems::find(current, ref.rawValue).empty());
    EXPECT_TRUE(KeyringItems::find(legacy, ref.rawValue).empty());
}

TEST_F(SecretServiceClientTest, ALegacyItemMovesOnFirstRead) {
    const SecretBytes secret{0x00, 0xFF, 0x80, 0x7F};
    KeyringItems::store("org.example.EarlierProduct", legacy, ref.rawValue, secret);
    EXPECT_EQ(store.loadSecret(ref), secret);
    // After the first load, the item sits under the current name only, and the second load reads
    // it from there.
    EXPECT_EQ(KeyringItems::find(current, ref.rawValue), std::vector{secret});
    EXPECT_TRUE(KeyringItems::find(legacy, ref.rawValue).empty());
    EXPECT_EQ(store.loadSecret(ref), secret);
    store.deleteSecret(ref);
}

TEST_F(SecretServiceClientTest, ReadsManySecretsTogetherLeavingOutLegacyAndMissingOnes) {
    const OtpSecretRef second{Uuid::random().toString()}, legacyOnly{Uuid::random().toString()},
        missing{Uuid::random().toString()};
    store.saveSecret(SecretBytes{0x00, 0x01}, ref);
    store.saveSecret(everyByteValue(), second);
    KeyringItems::store("org.example.EarlierProduct", legacy, legacyOnly.rawValue, SecretBytes{0x20});
    // The batch gives one optional per reference, in order; unlike loadSecret it reads a
    // legacy-only item as nullopt and leaves it under the legacy name.
    const auto secrets = store.loadSecrets({ref, second, legacyOnly, missing});
    EXPECT_EQ(secrets, (std::vector<std::optional<SecretBytes>>{SecretBytes{0x00, 0x01}, everyByteValue(), std::nullopt,
                                                                std::nullopt}));
    EXPECT_EQ(KeyringItems::find(legacy, legacyOnly.rawValue), std::vector{SecretBytes{0x20}});
    // Deleting through the store also clears legacyOnly, since deletion covers both service names.
    for (const OtpSecretRef& stored : {ref, second, legacyOnly}) store.deleteSecret(stored);
}

// Another program deleting items while the batch read runs must not fail the read.
TEST_F(SecretServiceClientTest, ItemsDeletedDuringABatchReadAreLeftOut) {
    std::vector<OtpSecretRef> doomed;
    for (int index = 0; index < 40; ++index) {
        doomed.push_back(OtpSecretRef{Uuid::random().toString()});
        store.saveSecret(SecretBytes{0x30}, doomed.back());
    }
    store.saveSecret(SecretBytes{0x42}, ref);
    std::thread deleter([&doomed] {
        SecretServiceClient otherProgram;
        for (const OtpSecretRef& item : doomed) otherProgram.remove(current, item.rawValue);
    });
    std::vector<std::string> accounts{ref.rawValue};
    for (const OtpSecretRef& item : doomed) accounts.push_back(item.rawValue);
    std::map<std::string, SecretBytes> last;
    // Forty batch reads race the deleter; on a throw the thread is joined before rethrowing,
    // because destroying a joinable std::thread calls std::terminate.
    for (int read = 0; read < 40; ++read) {
        try {
            last = client.loadMany(current, accounts);
        } catch (...) {
            deleter.join();
            throw;
        }
    }
    deleter.join();
    // Only ref is checked, since whether the doomed items appear depends on timing.
    EXPECT_EQ(last.at(ref.rawValue), (SecretBytes{0x42}));
    store.deleteSecret(ref);
}

// A read of many remembers where each item was; a path is used again only while its item still
// names the account, as after another program's edit or when the item was stored anew.
TEST_F(SecretServiceClientTest, ARememberedPathCountsOnlyWhileItsItemNamesTheAccount) {
    const OtpSecretRef renamed{Uuid::random().toString()};
    store.saveSecret(SecretBytes{0x51}, ref);
    // This first read makes the client remember the item's path.
    ASSERT_EQ(client.loadMany(current, {ref.rawValue}).size(), 1u);
    // The same item now names another account, so the remembered path must not give ref's secret:
    // the result holds only the renamed account.
    KeyringItems::renameAccount(current, ref.rawValue, renamed.rawValue);
    EXPECT_EQ(client.loadMany(current, {ref.rawValue, renamed.rawValue}),
              (std::map<std::string, SecretBytes>{{renamed.rawValue, SecretBytes{0x51}}}));

    store.saveSecret(SecretBytes{0x52}, ref);
    ASSERT_EQ(client.loadMany(current, {ref.rawValue}).size(), 1u);
    store.deleteSecret(ref);
    // Deleting and saving again stores a new item; the read must give 0x53, not miss it or return
    // 0x52.
    store.saveSecret(SecretBytes{0x53}, ref);
    EXPECT_EQ(client.loadMany(current, {ref.rawValue}),
              (std::map<std::string, SecretBytes>{{ref.rawValue, SecretBytes{0x53}}}));
    for (const OtpSecretRef& stored : {ref, renamed}) store.deleteSecret(stored);
}

// Many accounts read at once are found by one list of the service's items (under a service of
// the test's own, so that the list holds this test's items only), and again through the paths
// remembered from it; an account without an item is left out both times.
TEST(SecretServiceClientListingTest, ManyAccountsAreFoundByOneListOfTheItems) {
    // A service name unique to this run keeps other tests' items out of the list.
    const std::string service = "Quorbit listing test " + Uuid::random().toString();
    SecretServiceClient client;
    std::vector<std::string> accounts;
    std::map<std::string, SecretBytes> stored;
    for (int index = 0; index < 64; ++index) {
        accounts.push_back(Uuid::random().toString());
        // The 64 secrets are the single bytes 0 to 63, one per account.
        stored.emplace(accounts.back(), SecretBytes{static_cast<std::uint8_t>(index)});
        client.save(service, accounts.back(), stored.at(accounts.back()), false);
    }
    // One account has no item and no entry in stored, so the equality shows it is left out.
    accounts.push_back(Uuid::random().toString());
    EXPECT_EQ(client.loadMany(service, accounts), stored);
    // The second read goes through the paths remembered by the first and must give the same map.
    EXPECT_EQ(client.loadMany(service, accounts), stored);
    for (const auto& [account, secret] : stored) client.remove(service, account);
}

TEST_F(SecretServiceClientTest, ItemsOfOtherReferencesAreUntouched) {
    const OtpSecretRef other{Uuid::random().toString()};
    store.saveSecret(SecretBytes{0x01}, ref);
    store.saveSecret(SecretBytes{0x02}, other);
    store.deleteSecret(ref);
    // Deleting ref must leave the other reference's item readable.
    EXPECT_EQ(store.loadSecret(other), (SecretBytes{0x02}));
    store.deleteSecret(other);
}

}  // namespace
}  // namespace quorbit
