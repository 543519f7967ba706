/*
 * Produces an otpauth URI for every account outside the trash. Secrets are loaded in one batch in
 * list order, and each URI is built from its account and base32 secret. fileText joins the URIs
 * into the text of one file.
 */
#include "application/usecases/ExportOtpAuthURIs.h"

namespace quorbit {

ExportOtpAuthURIs::ExportOtpAuthURIs(TokenRepository& repository, SecretStore& secretStore,
                                     const Base32Encoding& encoder, const OtpAuthParsing& parser)
    : repository_(repository), secretStore_(secretStore), encoder_(encoder), parser_(parser) {}

std::vector<SecretBytes> ExportOtpAuthURIs::execute() const {
    std::vector<OtpAccount> accounts = repository_.loadAccounts();
    std::erase_if(accounts, [](const OtpAccount& account) { return account.isTrashed(); });
    std::vector<OtpSecretRef> refs;
    refs.reserve(accounts.size());
    for (const OtpAccount& account : accounts) refs.push_back(account.secretRef);
    const std::vector<SecretBytes> secrets = secretStore_.loadSecretsInOrder(refs);
    std::vector<SecretBytes> uris;
    uris.reserve(accounts.size());
    for (std::size_t index = 0; index < accounts.size(); ++index) {
        // The base32 text and the URI stay in SecretBytes, since both contain the secret.
        uris.push_back(parser_.makeURI(accounts[index], encoder_.encode(secrets[index].view()).asText()));
    }
    return uris;
}

SecretBytes ExportOtpAuthURIs::fileText(const std::vector<SecretBytes>& uris) {
    SecretBytes text;
    for (std::size_t index = 0; index < uris.size(); ++index) {
        // A newline goes only between entries: three URIs give two newlines and no trailing one,
        // and an empty list gives empty text.
        if (index > 0) text.push_back('\n');
        text.append(uris[index].view());
    }
    return text;
}

}  // namespace quorbit
