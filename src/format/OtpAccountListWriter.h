#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/OtpAccount.h"

namespace quorbit {

// The account list's file text, the same as its document form prints with the stores' indent,
// written in one pass: every copy of a code saves the whole list.
class OtpAccountListWriter {
public:
    static std::string text(const std::vector<OtpAccount>& accounts, int indent);
    // The same text in pieces of about pieceBytes, each handed to `take` as it is written: a
    // list of many accounts is saved without its whole text in memory beside it.
    static void write(const std::vector<OtpAccount>& accounts, int indent,
                      const std::function<void(std::string_view piece)>& take);

    static constexpr std::size_t pieceBytes = 64 * 1024;
};

}  // namespace quorbit
