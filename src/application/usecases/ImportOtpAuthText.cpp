#include "application/usecases/ImportOtpAuthText.h"

#include <algorithm>
#include <array>
#include <memory_resource>
#include <optional>
#include <string>
#include <unordered_set>

#include "application/usecases/AccountIdentityIndex.h"
#include "application/usecases/AddToken.h"
#include "application/usecases/DuplicateAccountRule.h"
#include "domain/QuorbitError.h"
#include "domain/UnicodeText.h"

namespace quorbit {
namespace {

// U+0085, U+2028 and U+2029 in UTF-8; each line break ends a piece on its own.
constexpr std::array<std::string_view, 3> multiByteLineBreaks{"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"};

bool mayStartLineBreak(char c) { return (c >= '\n' && c <= '\r') || c == '\xC2' || c == '\xE2'; }

// A carriage return and line feed pair is one break, so that lines are numbered as editors show them.
std::size_t lineBreakLength(std::string_view text, std::size_t at) {
    const char first = text[at];
    if (first >= '\n' && first <= '\r') return text.substr(at).starts_with("\r\n") ? 2 : 1;
    for (std::string_view lineBreak : multiByteLineBreaks) {
        if (text.substr(at).starts_with(lineBreak)) return lineBreak.size();
    }
    return 0;
}

struct NumberedLine {
    std::string_view text;  // a view into the text: the lines hold secrets, not to be copied
    std::size_t number;     // the first line is 1
};

std::vector<NumberedLine> nonBlankLines(std::string_view text) {
    std::vector<NumberedLine> lines;
    std::size_t start = 0;
    std::size_t number = 1;
    // Only the few bytes a break can start with are looked at closely.
    const auto nextCandidate = [text](std::size_t from) {
        return static_cast<std::size_t>(
            std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), mayStartLineBreak) -
            text.begin());
    };
    for (std::size_t at = nextCandidate(0); at <= text.size();) {
        const std::size_t length = at < text.size() ? lineBreakLength(text, at) : 1;
        if (length == 0) {
            at = nextCandidate(at + 1);
            continue;
        }
        const std::string_view line = UnicodeText::trimmedView(text.substr(start, at - start));
        if (!line.empty()) lines.push_back({line, number});
        at += length;
        start = at;
        ++number;
    }
    return lines;
}

// Only the scheme is lower-cased: the rest of the line holds the secret.
bool isURILine(std::string_view line) {
    constexpr std::string_view scheme = "otpauth://";
    return UnicodeText::lowercasesTo(line.substr(0, scheme.size()), scheme);
}

template <typename Check>
auto atLine(std::size_t line, Check check) -> decltype(check()) {
    try {
        return check();
    } catch (const QuorbitError& error) {
        throw error.atLine(line);
    }
}

// Throws invalidTokenURI for a text without URI lines, or naming its first other non-blank line.
std::vector<NumberedLine> uriLines(std::string_view text) {
    std::vector<NumberedLine> lines = nonBlankLines(text);
    if (lines.empty()) throw QuorbitError(QuorbitError::Case::invalidTokenURI);
    for (const NumberedLine& line : lines) {
        if (!isURILine(line.text)) throw QuorbitError(QuorbitError::Case::invalidTokenURI).atLine(line.number);
    }
    return lines;
}

// The accounts of the lines, made in one pass so that each draft is still in the cache when
// its account is made. The faults are reported as separate passes over all lines would find
// them: a line that does not parse (thrown by the caller at once) before any duplicate, a
// duplicate before any line that makes no account, and of each kind the first line.
class CheckedLines {
public:
    explicit CheckedLines(const std::vector<NumberedLine>& lines)
        : lines_(lines), seenNodes_(lines.size() * seenNodeBytes) {
        accounts_.reserve(lines.size());
        secrets_.reserve(lines.size());
        keys_.reserve(lines.size());
        seen_.reserve(lines.size());
    }

    void add(std::size_t index, TokenDraft draft, const AddToken& addToken) {
        if (repeat_) return;  // only a line that does not parse can come before it
        const std::string& key = keys_.emplace_back(DuplicateAccountRule::identityKey(
            UnicodeText::trimmedView(draft.issuer), UnicodeText::trimmedView(draft.accountName)));
        if (!seen_.insert(key).second) {
            repeat_ = index;
            return;
        }
        if (unusable_) return;
        try {
            PendingImport::Entry entry = addToken.prepare(std::move(draft), {});
            accounts_.push_back(std::move(entry.account));
            secrets_.push_back(std::move(entry.secret));
        } catch (const QuorbitError& error) {
            unusable_ = error.atLine(lines_[index].number);
        }
    }

    // The accounts with their secrets and same-account keys, after the faults: a key of a
    // stored account is a duplicate too, at its own line.
    PendingImport pending(const AccountIdentityIndex& stored) {
        const std::size_t beforeRepeat = repeat_.value_or(keys_.size());
        for (std::size_t n = 0; n < beforeRepeat; ++n) {
            if (stored.holdsIdentityKey(keys_[n])) throw duplicateAt(n);
        }
        if (repeat_) throw duplicateAt(*repeat_);
        if (unusable_) throw *unusable_;
        return PendingImport(std::move(accounts_), std::move(secrets_), std::move(keys_),
                             PendingImport::WhenTaken::fail);
    }

private:
    QuorbitError duplicateAt(std::size_t index) const {
        return QuorbitError(QuorbitError::Case::duplicateAccount).atLine(lines_[index].number);
    }

    // A node of `seen_`: the link to the next, its key's view and the key's hash, which the set
    // keeps for texts.
    static constexpr std::size_t seenNodeBytes = sizeof(void*) + sizeof(std::string_view) + sizeof(std::size_t);

    const std::vector<NumberedLine>& lines_;
    std::vector<OtpAccount> accounts_;
    std::vector<SecretBytes> secrets_;
    std::vector<std::string> keys_;
    // Its nodes side by side in one buffer, freed at once: taken from the heap one by one,
    // they were scattered among the lines' strings and each lookup missed the cache.
    std::pmr::monotonic_buffer_resource seenNodes_;
    // Views of `keys_`, which never grows past its reserve.
    std::pmr::unordered_set<std::string_view> seen_{&seenNodes_};
    // The first line whose account an earlier line names.
    std::optional<std::size_t> repeat_;
    // The fault of the first line that makes no account.
    std::optional<QuorbitError> unusable_;
};

}  // namespace

ImportOtpAuthText::ImportOtpAuthText(TokenRepository& repository, SecretStore& secretStore, SecretJournal& journal,
                                     const OtpAuthParsing& parser, const Base32Decoding& decoder, const Clock& clock)
    : repository_(repository), secretStore_(secretStore), journal_(journal), parser_(parser), decoder_(decoder),
      clock_(clock) {}

std::vector<OtpAccount> ImportOtpAuthText::execute(std::string_view text) const {
    return plan(text).storeAll(repository_, secretStore_, journal_);
}

PendingImport ImportOtpAuthText::plan(std::string_view text) const {
    const std::vector<NumberedLine> lines = uriLines(text);
    const AddToken addToken(repository_, secretStore_, journal_, decoder_, clock_);
    CheckedLines checked(lines);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        checked.add(n, atLine(lines[n].number, [&] { return parser_.parse(lines[n].text); }), addToken);
    }
    const AccountIdentityIndex stored(repository_.loadAccounts());
    return checked.pending(stored);
}

}  // namespace quorbit
