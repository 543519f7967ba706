#pragma once

#include "domain/BackupAccount.h"
#include "domain/OtpAccount.h"
#include "format/JsonTextWriter.h"

namespace quorbit {

// One account as a JSON object, for the account list and for the backup payload. Both forms
// share every member but the secret's (the list's "secretRef", the backup's "secretBase32"),
// and print their keys sorted, as the document form did, so files keep their bytes.
class AccountJsonWriter {
public:
    AccountJsonWriter() = delete;

    static void write(const OtpAccount& account, JsonTextWriter& json);
    // A backup's account holds its secret: in a SecretText, or in a plain text for tests and tools.
    static void write(const BackupAccount& account, SecretJsonTextWriter& json);
    static void write(const BackupAccount& account, JsonTextWriter& json);
};

}  // namespace quorbit
