#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "domain/DamagedFile.h"

namespace quorbit {

// The one error type of the program. Adapters and parsers convert their own errors to it
// at their boundary. `what()` is the English description; the interface texts come from
// the text catalogue.
class QuorbitError : public std::exception {
public:
    enum class Case {
        fileWriteFailed,
        keychainFailure,
        persistenceFailure,
        invalidSecret,
        invalidTokenURI,
        duplicateAccount,
        accountNotFound,
        locked,
        wrongBackupPassword,
        corruptedBackup,
        checksumMismatch,
        keychainAccessDenied,
        noAccountsSelected,
        unsupportedQRCode,
        screenRecordingPermissionDenied,
        screenCaptureEmpty,
        screenCaptureCancelled,
        noQRCodeFound,
        invalidMigrationData,
        migrationDecodeFailed,
        secretDeletionIncomplete,
    };

    // The detail is kept only for the three cases that carry one, and for the cases where an
    // optional one names the true cause: keychainAccessDenied (a missing keyring service, say),
    // invalidSecret (settings that cannot make codes, or no secret at all), invalidTokenURI (no
    // name at all, or one too long) and unsupportedQRCode (an image that could not be read at all);
    // secretDeletionIncomplete carries the keyring's own error.
    explicit QuorbitError(Case errorCase, std::string detail = {});

    // `cause` is the system's code where a file operation failed with one (no space, a
    // read-only folder), so the message can say what to do.
    static QuorbitError fileWriteFailed(std::string detail, std::error_code cause = {});
    static QuorbitError keychainFailure(std::string detail);
    static QuorbitError persistenceFailure(std::string detail, std::error_code cause = {});
    // Accounts were removed from the list, and the keyring then kept some of their secrets: those
    // stay in the journal and go at the next start. `cause` is the keyring's error.
    static QuorbitError secretDeletionIncomplete(const QuorbitError& cause);
    // Access denied because no Secret Service runs at all: there is no prompt to look for.
    static QuorbitError keychainUnavailable();
    static constexpr std::string_view keychainUnavailableDetail =
        "no Secret Service is running on the session bus; start a keyring service such as GNOME Keyring, KWallet "
        "or KeePassXC and try again";

    // invalidSecret about a setting rather than the secret itself.
    static QuorbitError invalidOtpSetting(std::string_view detail);
    static constexpr std::string_view invalidPeriodDetail = "a TOTP period must be at least 1 second";
    static constexpr std::string_view invalidDigitsDetail = "a code must have 6 to 8 digits";
    static constexpr std::string_view invalidCounterDetail = "the HOTP counter is out of range";
    // invalidSecret for a secret that was not given at all.
    static QuorbitError emptySecret();
    static constexpr std::string_view emptySecretDetail = "the secret is empty";
    // invalidTokenURI for a token that has neither an issuer nor an account name.
    static QuorbitError missingName();
    static constexpr std::string_view missingNameDetail = "the issuer and the account name are both empty";
    // invalidTokenURI for an issuer, account name or tag longer than AccountFieldLength allows.
    static QuorbitError fieldTooLong(std::string_view detail);
    static constexpr std::string_view issuerTooLongDetail = "the issuer is longer than 256 characters";
    static constexpr std::string_view accountNameTooLongDetail = "the account name is longer than 256 characters";
    static constexpr std::string_view tagTooLongDetail = "a tag is longer than 256 characters";
    // unsupportedQRCode for an image file that was never decoded, so no code was looked for.
    static QuorbitError unreadableImage(std::string_view detail);
    static constexpr std::string_view imageTooLargeDetail = "the image is too large";
    static constexpr std::string_view imageFormatDetail = "the image format cannot be read";
    static constexpr std::string_view imageDamagedDetail = "the image file cannot be read";

    Case errorCase() const noexcept { return case_; }
    const std::string& detail() const noexcept { return detail_; }
    const std::error_code& cause() const noexcept { return cause_; }
    static bool hasDetail(Case errorCase) noexcept;

    // The line of an imported text the error is about (the first line is 1), when there is one.
    const std::optional<std::size_t>& line() const noexcept { return line_; }
    QuorbitError atLine(std::size_t line) const;

    // The stored file whose content could not be decoded, when that is what failed a load.
    const std::optional<DamagedFile>& damagedFile() const noexcept { return damagedFile_; }
    QuorbitError inDamagedFile(DamagedFile file) const;

    const std::string& errorDescription() const noexcept { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const QuorbitError& other) const noexcept {
        return case_ == other.case_ && detail_ == other.detail_;
    }

private:
    Case case_;
    std::string detail_;
    std::error_code cause_;
    std::optional<std::size_t> line_;
    std::optional<DamagedFile> damagedFile_;
    std::string description_;
};

}  // namespace quorbit
