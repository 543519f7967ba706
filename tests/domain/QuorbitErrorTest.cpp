/*
 * Checks QuorbitError: the English text each case gives, how two errors compare, which cases keep
 * a detail, and that an error can be thrown and caught as a std::exception. The description test
 * runs once for each listed error, comparing both errorDescription() and what() with the
 * catalogued text.
 */
#include "domain/QuorbitError.h"

#include <gtest/gtest.h>

#include <string>

namespace quorbit {
namespace {

using Case = QuorbitError::Case;

// One error and the exact text it must describe itself with.
struct DescriptionCase {
    QuorbitError error;
    std::string description;
};

class QuorbitErrorDescription : public testing::TestWithParam<DescriptionCase> {};

TEST_P(QuorbitErrorDescription, IsTheCataloguedEnglishText) {
    EXPECT_EQ(GetParam().error.errorDescription(), GetParam().description);
    // what() must hold the same text, since code that catches a std::exception sees only what().
    EXPECT_STREQ(GetParam().error.what(), GetParam().description.c_str());
}

// An error with a detail appends it after a colon and a blank exactly as given, quotes and full
// stop included, so an empty detail leaves "Storage error: " with its trailing blank. Detail
// constants such as invalidPeriodDetail are joined the same way after their own lead text, and
// secretDeletionIncomplete ends with the full text of the error it wraps.
INSTANTIATE_TEST_SUITE_P(
    AllCases, QuorbitErrorDescription,
    testing::Values(
        DescriptionCase{QuorbitError::fileWriteFailed("disk \"full\"."), "Failed to write file: disk \"full\"."},
        DescriptionCase{QuorbitError::keychainFailure("no service"), "System keyring error: no service"},
        DescriptionCase{QuorbitError::persistenceFailure("bad JSON"), "Storage error: bad JSON"},
        DescriptionCase{QuorbitError::persistenceFailure(""), "Storage error: "},
        DescriptionCase{QuorbitError(Case::invalidSecret), "The token secret is not valid Base32."},
        DescriptionCase{QuorbitError::invalidOtpSetting(QuorbitError::invalidPeriodDetail),
                        "The token settings are not valid: a TOTP period must be at least 1 second"},
        DescriptionCase{QuorbitError::unreadableImage(QuorbitError::imageTooLargeDetail),
                        "The image was not read: the image is too large"},
        DescriptionCase{QuorbitError(Case::invalidTokenURI), "The token link is not a valid otpauth:// URI."},
        DescriptionCase{QuorbitError::missingName(),
                        "The token is not valid: the issuer and the account name are both empty"},
        DescriptionCase{QuorbitError(Case::duplicateAccount), "This token already exists in Quorbit."},
        DescriptionCase{QuorbitError(Case::accountNotFound), "The account could not be found."},
        DescriptionCase{QuorbitError(Case::locked), "Quorbit is locked."},
        DescriptionCase{QuorbitError(Case::wrongBackupPassword), "The backup password is incorrect."},
        DescriptionCase{QuorbitError(Case::corruptedBackup),
                        "The backup file is corrupted or has an unsupported format."},
        DescriptionCase{QuorbitError(Case::checksumMismatch), "The checksum does not match."},
        DescriptionCase{QuorbitError(Case::keychainAccessDenied), "The system keyring denied access."},
        DescriptionCase{QuorbitError(Case::noAccountsSelected), "No accounts selected."},
        DescriptionCase{QuorbitError(Case::unsupportedQRCode), "No compatible authenticator QR code was found."},
        DescriptionCase{QuorbitError(Case::screenRecordingPermissionDenied),
                        "Screen recording access is not granted. Allow Quorbit to capture the screen in system "
                        "settings, then fully quit and reopen the application."},
        DescriptionCase{QuorbitError(Case::screenCaptureEmpty),
                        "Failed to capture screen image. Try again or restart the application."},
        DescriptionCase{QuorbitError(Case::screenCaptureCancelled), "The screenshot was cancelled."},
        DescriptionCase{
            QuorbitError(Case::noQRCodeFound),
            "No QR code found on screen. Make sure the QR code is fully visible, enlarge it, and try again."},
        DescriptionCase{QuorbitError(Case::invalidMigrationData), "The Google Authenticator export data is invalid."},
        DescriptionCase{QuorbitError(Case::migrationDecodeFailed), "Failed to decode the migration data."},
        DescriptionCase{QuorbitError::secretDeletionIncomplete(QuorbitError(Case::keychainAccessDenied)),
                        "The accounts were deleted, but the system keyring kept some of their secrets until the next "
                        "start: The system keyring denied access."}));

// Equality needs both the case and the detail to match: the same detail under keychainFailure and
// persistenceFailure still differs, and the factory equals the constructor given the same case and
// detail.
TEST(QuorbitErrorEquality, ComparesCaseAndDetail) {
    EXPECT_EQ(QuorbitError(Case::locked), QuorbitError(Case::locked));
    EXPECT_NE(QuorbitError::keychainFailure("a"), QuorbitError::keychainFailure("b"));
    EXPECT_EQ(QuorbitError::keychainFailure("a"), QuorbitError(Case::keychainFailure, "a"));
    EXPECT_NE(QuorbitError::keychainFailure("a"), QuorbitError::persistenceFailure("a"));
    EXPECT_NE(QuorbitError(Case::locked), QuorbitError(Case::invalidSecret));
}

TEST(QuorbitErrorDetail, IsKeptOnlyByTheThreeCasesThatCarryOne) {
    // A case that carries no detail drops the one passed in, so this error equals one built
    // without it.
    const QuorbitError locked(Case::locked, "ignored");
    EXPECT_EQ(locked.detail(), "");
    EXPECT_EQ(locked, QuorbitError(Case::locked));
    // fileWriteFailed keeps its text and reports its own case.
    EXPECT_EQ(QuorbitError::fileWriteFailed("path").detail(), "path");
    EXPECT_EQ(QuorbitError::fileWriteFailed("path").errorCase(), Case::fileWriteFailed);
}

TEST(QuorbitErrorThrowing, IsCaughtAsAStandardException) {
    try {
        throw QuorbitError::persistenceFailure("x");
    } catch (const std::exception& error) {
        // what() gives the full description, lead text and detail together.
        EXPECT_STREQ(error.what(), "Storage error: x");
    }
}

}  // namespace
}  // namespace quorbit
