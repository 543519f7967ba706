/*
 * Builds QuorbitError values. The constructor keeps a detail only for cases hasDetail admits and
 * fixes the English description from the case and the kept detail. Named factories pair a case
 * with a fixed detail or a system cause. The locating methods return altered copies.
 */
#include "domain/QuorbitError.h"

#include <utility>

namespace quorbit {
namespace {

// For a case with an optional detail, an empty one gives the generic sentence and a non-empty one
// replaces it: invalidSecret with "the secret is empty" reads "The token settings are not valid:
// the secret is empty".
std::string englishDescription(QuorbitError::Case errorCase, const std::string& detail) {
    using C = QuorbitError::Case;
    switch (errorCase) {
    case C::fileWriteFailed: return "Failed to write file: " + detail;
    case C::keychainFailure: return "System keyring error: " + detail;
    case C::persistenceFailure: return "Storage error: " + detail;
    case C::invalidSecret:
        return detail.empty() ? "The token secret is not valid Base32." : "The token settings are not valid: " + detail;
    case C::invalidTokenURI:
        return detail.empty() ? "The token link is not a valid otpauth:// URI." : "The token is not valid: " + detail;
    case C::duplicateAccount: return "This token already exists in Quorbit.";
    case C::accountNotFound: return "The account could not be found.";
    case C::locked: return "Quorbit is locked.";
    case C::wrongBackupPassword: return "The backup password is incorrect.";
    case C::corruptedBackup: return "The backup file is corrupted or has an unsupported format.";
    case C::checksumMismatch: return "The checksum does not match.";
    case C::keychainAccessDenied:
        return detail.empty() ? "The system keyring denied access." : "The system keyring denied access: " + detail;
    case C::noAccountsSelected: return "No accounts selected.";
    case C::unsupportedQRCode:
        return detail.empty() ? "No compatible authenticator QR code was found." : "The image was not read: " + detail;
    case C::screenRecordingPermissionDenied:
        return "Screen recording access is not granted. Allow Quorbit to capture the screen in system "
               "settings, then fully quit and reopen the application.";
    case C::screenCaptureEmpty: return "Failed to capture screen image. Try again or restart the application.";
    case C::screenCaptureCancelled: return "The screenshot was cancelled.";
    case C::noQRCodeFound:
        return "No QR code found on screen. Make sure the QR code is fully visible, enlarge it, and try again.";
    case C::invalidMigrationData: return "The Google Authenticator export data is invalid.";
    case C::migrationDecodeFailed: return "Failed to decode the migration data.";
    case C::secretDeletionIncomplete:
        return "The accounts were deleted, but the system keyring kept some of their secrets until the next start: " +
               detail;
    }
    // Reached only for a value outside the named cases, such as one cast from an integer, and
    // gives an empty description.
    return {};
}

}  // namespace

// description_ is declared after case_ and detail_, so it is built from the kept detail; a detail
// given for another case, such as duplicateAccount, is dropped.
QuorbitError::QuorbitError(Case errorCase, std::string detail)
    : case_(errorCase), detail_(hasDetail(errorCase) ? std::move(detail) : std::string{}),
      description_(englishDescription(case_, detail_)) {}

QuorbitError QuorbitError::fileWriteFailed(std::string detail, std::error_code cause) {
    QuorbitError error(Case::fileWriteFailed, std::move(detail));
    // The cause is set after construction, so it is in neither the description nor operator==.
    error.cause_ = cause;
    return error;
}
QuorbitError QuorbitError::keychainFailure(std::string detail) {
    return QuorbitError(Case::keychainFailure, std::move(detail));
}
QuorbitError QuorbitError::persistenceFailure(std::string detail, std::error_code cause) {
    QuorbitError error(Case::persistenceFailure, std::move(detail));
    error.cause_ = cause;
    return error;
}
// Takes the keyring error's full description, not its bare detail, so its generic sentence or line
// prefix carries over.
QuorbitError QuorbitError::secretDeletionIncomplete(const QuorbitError& cause) {
    return QuorbitError(Case::secretDeletionIncomplete, cause.errorDescription());
}
QuorbitError QuorbitError::keychainUnavailable() {
    return QuorbitError(Case::keychainAccessDenied, std::string(keychainUnavailableDetail));
}

QuorbitError QuorbitError::invalidOtpSetting(std::string_view detail) {
    return QuorbitError(Case::invalidSecret, std::string(detail));
}
QuorbitError QuorbitError::emptySecret() { return QuorbitError(Case::invalidSecret, std::string(emptySecretDetail)); }
QuorbitError QuorbitError::missingName() { return QuorbitError(Case::invalidTokenURI, std::string(missingNameDetail)); }
QuorbitError QuorbitError::fieldTooLong(std::string_view detail) {
    return QuorbitError(Case::invalidTokenURI, std::string(detail));
}
QuorbitError QuorbitError::unreadableImage(std::string_view detail) {
    return QuorbitError(Case::unsupportedQRCode, std::string(detail));
}

// The description and operator== are unchanged by the attached file.
QuorbitError QuorbitError::inDamagedFile(DamagedFile file) const {
    QuorbitError located(*this);
    located.damagedFile_ = std::move(file);
    return located;
}

QuorbitError QuorbitError::atLine(std::size_t line) const {
    QuorbitError located(*this);
    located.line_ = line;
    located.description_ = "Line " + std::to_string(line) + ": " + description_;
    return located;
}

// Eight cases keep a detail; for the rest the description is fixed and equality rests on the case
// alone.
bool QuorbitError::hasDetail(Case errorCase) noexcept {
    return errorCase == Case::fileWriteFailed || errorCase == Case::keychainFailure ||
           errorCase == Case::persistenceFailure || errorCase == Case::keychainAccessDenied ||
           errorCase == Case::invalidSecret || errorCase == Case::invalidTokenURI ||
           errorCase == Case::unsupportedQRCode || errorCase == Case::secretDeletionIncomplete;
}

}  // namespace quorbit
