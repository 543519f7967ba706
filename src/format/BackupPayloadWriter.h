#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "domain/BackupPayload.h"

namespace quorbit {

// The payload's JSON text, the same as its document form prints, written in one pass into the
// buffer that is sealed and then wiped, so no copy of a secret is left in freed document nodes.
class BackupPayloadWriter {
public:
    static void write(const BackupPayload& payload, std::string& output);
    // The same text in pieces of about pieceBytes, each handed to `take` in `buffer` (which it
    // may change in place, to seal it) and then cleared, so that the whole text is never held.
    static void write(const BackupPayload& payload, std::string& buffer,
                      const std::function<void(std::string& piece)>& take);
    // The bytes of the text, unless some of its texts need escapes.
    static std::size_t expectedSize(const BackupPayload& payload);

    static constexpr std::size_t pieceBytes = 16 * 1024;
};

}  // namespace quorbit
