/*
 * Tests SecretStore::loadSecretsInOrder against a store whose batch read can fail or skip entries.
 * The secrets must come back in the order of the given references. Only the references the batch
 * returned empty are read one by one. When the batch throws, every reference is read alone, and
 * the first single read that throws ends the call with that error.
 */
#include "application/ports/SecretStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/QuorbitError.h"
#include "support/ThrownError.h"

namespace quorbit {
namespace {

// A store whose batch read can fail as a whole or leave given secrets out, as a keyring's does
// for a locked collection or a secret still under its legacy name; single reads find them all.
class PartlyBatchingStore final : public SecretStore {
public:
    std::map<OtpSecretRef, SecretBytes> secrets;
    std::vector<OtpSecretRef> leftOutOfBatch;
    bool batchFails = false;
    // Records every single read in call order, so a test can see which references bypassed the
    // batch.
    std::vector<OtpSecretRef> singleReads;

    void saveSecret(const SecretBytes& secret, const OtpSecretRef& ref) override { secrets[ref] = secret; }
    SecretBytes loadSecret(const OtpSecretRef& ref) override {
        singleReads.push_back(ref);
        const auto found = secrets.find(ref);
        if (found == secrets.end()) throw QuorbitError::keychainFailure("Item not found");
        return found->second;
    }
    void deleteSecret(const OtpSecretRef& ref) override { secrets.erase(ref); }
    std::vector<std::optional<SecretBytes>> loadSecrets(const std::vector<OtpSecretRef>& refs) override {
        if (batchFails) throw QuorbitError(QuorbitError::Case::keychainAccessDenied);
        std::vector<std::optional<SecretBytes>> read;
        for (const OtpSecretRef& ref : refs) {
            const bool leftOut = std::ranges::find(leftOutOfBatch, ref) != leftOutOfBatch.end();
            // An empty slot for a left-out or unknown reference keeps the result aligned index for
            // index with refs.
            read.push_back(leftOut || !secrets.contains(ref) ? std::nullopt : std::optional(secrets.at(ref)));
        }
        return read;
    }
};

const OtpSecretRef a{"A"}, b{"B"}, c{"C"};

struct SecretStoreInOrder : ::testing::Test {
    PartlyBatchingStore store;
    SecretStoreInOrder() {
        // A distinct byte per reference makes any reordering visible.
        store.saveSecret(SecretBytes{0x0a}, a);
        store.saveSecret(SecretBytes{0x0b}, b);
        store.saveSecret(SecretBytes{0x0c}, c);
    }
};

TEST_F(SecretStoreInOrder, GivesTheSecretsInTheReferencesOrderReadingAloneOnlyThoseTheBatchLeftOut) {
    store.leftOutOfBatch = {b};
    EXPECT_EQ(store.loadSecretsInOrder({c, b, a}),
              (std::vector{SecretBytes{0x0c}, SecretBytes{0x0b}, SecretBytes{0x0a}}));
    // The batch served a and c, so only b was read alone.
    EXPECT_EQ(store.singleReads, std::vector{b});
}

TEST_F(SecretStoreInOrder, AFailedBatchFallsBackToSingleReadsAndTheFirstMissingOneThrows) {
    store.batchFails = true;
    EXPECT_EQ(store.loadSecretsInOrder({a, b}), (std::vector{SecretBytes{0x0a}, SecretBytes{0x0b}}));

    const OtpSecretRef missing{"GONE"};
    EXPECT_EQ(test::thrownError([&] {
                  // The missing reference sits between two present ones. The error from its single
                  // read ends the call before c is returned.
                  store.loadSecretsInOrder({a, missing, c});
              }),
              QuorbitError::keychainFailure("Item not found"));
}

}  // namespace
}  // namespace quorbit
