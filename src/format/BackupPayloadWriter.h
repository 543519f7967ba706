#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "domain/BackupPayload.h"
#include "domain/SecretText.h"

namespace quorbit {

// The payload's JSON text, the same as its document form prints, written in one pass into the
// buffer that is sealed and then wiped, so no copy of a secret is left in freed document nodes.
class BackupPayloadWriter {
public:
    static void write(const BackupPayload& payload, std::string& output);
    // The same text in pieces of about pieceBytes, each handed to `take` in `buffer` (which it
    // may change in place, to seal it) and then cleared, so that the whole text is never held and
    // none of it leaves secret memory before it is sealed.
    static void write(const BackupPayload& payload, SecretText& buffer,
                      const std::function<void(SecretText& piece)>& take);
    // The bytes of the text, unless some of its texts need escapes.
    static std::size_t expectedSize(const BackupPayload& payload);

    static constexpr std::size_t pieceBytes = 16 * 1024;
};

}  // namespace quorbit
