/*
 * Builds a backup payload of `count` generated accounts. Each has a fresh random id, a numbered
 * issuer and name, the same secret text, and the payload's export time as its created and updated
 * time.
 */
#pragma once

#include <chrono>
#include <string>
#include <utility>

#include "domain/BackupPayload.h"

namespace quorbit::test {

// A payload of `count` accounts as people have them: names, a 20-byte secret, two tags.
inline BackupPayload manyBackupAccounts(int count) {
    BackupPayload payload{TimePoint(std::chrono::seconds(1'700'000'000)), {}};
    payload.accounts.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        BackupAccount account;
        account.id = Uuid::random();
        account.issuer = "Issuer " + std::to_string(i);
        account.accountName = "user" + std::to_string(i) + "@example.com";
        account.secretBase32 = SecretBytes::fromText("JBMRJ6EKCWZR0FQOGWITP2VPTILP1DCI");
        account.createdAt = account.updatedAt = payload.exportedAt;
        // With i % 10, account 23 gets "Tag 3", so second tags repeat across accounts.
        account.tags = {"Work", "Tag " + std::to_string(i % 10)};
        payload.accounts.push_back(std::move(account));
    }
    return payload;
}

}  // namespace quorbit::test
