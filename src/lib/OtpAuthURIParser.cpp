#include "lib/OtpAuthURIParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "domain/QuorbitError.h"
#include "domain/UnicodeText.h"
#include "lib/PercentEncoding.h"
#include "lib/UriComponents.h"

namespace quorbit {
namespace {

using QueryItems = std::vector<UriComponents::QueryItem>;

// Characters a URL path carries unescaped, less "/": the reader strips slashes around the label.
constexpr std::string_view labelPunctuation = "!$&'()*+,-.:=@_~";
// Query characters minus the separators "&", "=" and "#", and "+", which many readers take
// for a blank.
constexpr std::string_view queryPunctuation = "!$'()*,-./:;?@_~";

[[noreturn]] void failInvalidURI() { throw QuorbitError(QuorbitError::Case::invalidTokenURI); }

// The parameters the parser reads, each the first query item that bears its name in any
// letter case. Each item's name is lower-cased once, not once for every parameter looked up.
class Parameters {
public:
    enum Name : std::size_t { secret, issuer, algorithm, digits, period, counter, count };

    explicit Parameters(QueryItems& items) {
        static constexpr std::array<std::string_view, count> names{"secret", "issuer", "algorithm",
                                                                   "digits", "period", "counter"};
        for (UriComponents::QueryItem& item : items) {
            const std::string name = UnicodeText::lowercased(item.name);
            for (std::size_t n = 0; n < names.size(); ++n) {
                if (items_[n] == nullptr && name == names[n]) items_[n] = &item;
            }
        }
    }

    UriComponents::QueryItem* item(Name name) const { return items_[name]; }
    std::optional<std::string_view> value(Name name) const {
        const UriComponents::QueryItem* found = items_[name];
        return found && found->value ? std::optional(found->value->asText()) : std::nullopt;
    }

private:
    std::array<UriComponents::QueryItem*, count> items_{};
};

std::optional<std::int64_t> signedDecimal(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.starts_with('+')) return std::nullopt;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::optional<std::int64_t> parseInt(const Parameters& parameters, Parameters::Name name) {
    const std::optional<std::string_view> value = parameters.value(name);
    if (!value || value->empty()) return std::nullopt;
    return signedDecimal(*value);
}

OtpAlgorithm parseAlgorithm(const Parameters& parameters) {
    const std::optional<std::string_view> value = parameters.value(Parameters::algorithm);
    if (!value) return OtpAlgorithm::sha1;
    const std::string name = UnicodeText::uppercased(*value);
    if (name == "SHA256") return OtpAlgorithm::sha256;
    if (name == "SHA512") return OtpAlgorithm::sha512;
    return OtpAlgorithm::sha1;
}

// The draft keeps the period as `int`; out-of-range values keep their sign.
int clampedToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The names a label holds: its pieces before and after its first ":", empty pieces dropped.
struct LabelPieces {
    std::array<std::string, 2> pieces;
    std::size_t count = 0;

    void keepNonEmpty(std::string piece) {
        if (!piece.empty()) pieces[count++] = std::move(piece);
    }
};

// The piece after the colon keeps the decoded label's buffer.
LabelPieces labelPieces(std::string_view percentEncodedPath) {
    LabelPieces label;
    const std::size_t first = percentEncodedPath.find_first_not_of('/');
    if (first == std::string_view::npos) return label;
    const std::size_t last = percentEncodedPath.find_last_not_of('/');
    std::string text = PercentEncoding::decode(percentEncodedPath.substr(first, last - first + 1)).value_or("");
    const std::size_t colon = text.find(':');
    label.keepNonEmpty(text.substr(0, colon));
    if (colon != std::string::npos) label.keepNonEmpty(std::move(text.erase(0, colon + 1)));
    return label;
}

void fillNames(TokenDraft& draft, LabelPieces label, const Parameters& parameters) {
    const std::optional<std::string_view> issuerValue = parameters.value(Parameters::issuer);
    std::optional<std::string> queryIssuer = issuerValue ? std::optional(UnicodeText::trimmed(*issuerValue))
                                                         : std::nullopt;
    if (label.count == 2) {
        draft.accountName = std::move(label.pieces[1]);
        draft.issuer = queryIssuer && !queryIssuer->empty() ? std::move(*queryIssuer) : std::move(label.pieces[0]);
        return;
    }
    draft.accountName = std::move(label.pieces[0]);
    draft.issuer = std::move(queryIssuer).value_or("");
}

void fillNumbers(TokenDraft& draft, const Parameters& parameters) {
    const std::int64_t digits = parseInt(parameters, Parameters::digits).value_or(6);
    if (digits < 6 || digits > 8) failInvalidURI();
    draft.digits = static_cast<int>(digits);
    draft.algorithm = parseAlgorithm(parameters);
    draft.period = clampedToInt(parseInt(parameters, Parameters::period).value_or(30));
    draft.hotpCounter = std::max<std::int64_t>(parseInt(parameters, Parameters::counter).value_or(0), 0);
}

// A label the reader splits back into the same names. It splits at the first ":" and prefers the
// issuer parameter, so a name with a ":" and no issuer, or an issuer with a ":", gets an empty
// prefix; an empty name gets no label, since a lone label piece is read as the name.
std::string labelOf(const OtpAccount& account) {
    const std::string& issuer = account.issuer;
    const std::string& name = account.accountName;
    if (name.empty()) return "";
    if (issuer.empty()) return name.find(':') == std::string::npos ? name : ":" + name;
    if (issuer.find(':') != std::string::npos) return ":" + name;
    return issuer + ":" + name;
}

void appendQueryItem(SecretBytes& uri, char separator, std::string_view name, std::string_view value) {
    uri.push_back(static_cast<std::uint8_t>(separator));
    PercentEncoding::appendEncoded(name, queryPunctuation, uri);
    uri.push_back('=');
    PercentEncoding::appendEncoded(value, queryPunctuation, uri);
}

}  // namespace

OtpAuthURIParser::OtpAuthURIParser(std::set<std::string> allowedTypes) : allowedTypes_(std::move(allowedTypes)) {}

TokenDraft OtpAuthURIParser::parse(std::string_view text) const {
    std::optional<UriComponents> uri = UriComponents::parse(UnicodeText::trimmedView(text));
    if (!uri || !UnicodeText::lowercasesTo(uri->scheme, "otpauth") || !uri->host) failInvalidURI();
    const std::string type = UnicodeText::lowercased(*uri->host);
    if (!allowedTypes_.contains(type) || !uri->queryItems || uri->queryItems->empty()) failInvalidURI();
    const Parameters parameters(*uri->queryItems);
    UriComponents::QueryItem* secret = parameters.item(Parameters::secret);
    if (!secret || !secret->value || secret->value->empty()) failInvalidURI();

    TokenDraft draft;
    draft.type = type == "hotp" ? OtpType::hotp : OtpType::totp;
    draft.secretBase32 = std::move(*secret->value);
    fillNames(draft, labelPieces(uri->percentEncodedPath), parameters);
    fillNumbers(draft, parameters);
    return draft;
}

SecretBytes OtpAuthURIParser::makeURI(const OtpAccount& account, std::string_view secretBase32) const {
    const bool hotp = account.type == OtpType::hotp;
    SecretBytes uri = SecretBytes::fromText(hotp ? "otpauth://hotp/" : "otpauth://totp/");
    PercentEncoding::appendEncoded(labelOf(account), labelPunctuation, uri);
    appendQueryItem(uri, '?', "secret", secretBase32);
    appendQueryItem(uri, '&', "issuer", account.issuer);
    appendQueryItem(uri, '&', "algorithm", rawValue(account.algorithm));
    appendQueryItem(uri, '&', "digits", std::to_string(account.digits));
    if (hotp) {
        appendQueryItem(uri, '&', "counter", std::to_string(account.hotpCounter));
    } else {
        appendQueryItem(uri, '&', "period", std::to_string(account.period));
    }
    return uri;
}

}  // namespace quorbit
