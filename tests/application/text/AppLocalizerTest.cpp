/*
 * Pins down AppLocalizer's English and Russian texts. These cover error descriptions for
 * QuorbitError cases, platform exceptions and key words found in exception messages. They also
 * cover global shortcut failures, status and progress lines, security events, filter titles and
 * screen-reader rows for accounts. Most tests compare exact strings through parameterized tables,
 * with PrintTo overloads and name functions labelling each case. Errors are thrown directly or by
 * calling the domain code that throws them, then passed to errorDescription as a std::exception.
 * The last test gathers every enumerable text from both localizers and rejects names of another
 * platform's facilities.
 */
#include "application/text/AppLocalizer.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "application/ports/GlobalHotKeyRegistrationError.h"
#include "application/usecases/OtpSettingsRule.h"
#include "domain/AccountFieldLength.h"
#include "domain/QuorbitError.h"
#include "lib/GoogleAuthMigrationParser.h"

namespace quorbit {
namespace {

// The two localizers shared by every test.
const AppLocalizer english{AppLanguage::english};
const AppLocalizer russian{AppLanguage::russian};

// Expected texts that several tests and tables reuse.
const std::string fileSaveEn = "Failed to save file. Check destination path and write permissions.";
const std::string fileSaveRu = "Не удалось сохранить файл. Проверьте путь и права доступа.";
const std::string checksumEn = "The checksum does not match. Verify file integrity and try again.";
const std::string checksumRu = "Контрольная сумма не совпадает. Проверьте целостность файла и повторите попытку.";
const std::string corruptEn = "The backup file is corrupted or has an unsupported format.";
const std::string corruptRu = "Файл резервной копии поврежден или имеет неподдерживаемый формат.";
const std::string unreadableEn = "Quorbit could not read or save its data. The file may be damaged or unavailable.";
const std::string unreadableRu =
    "Quorbit не удалось прочитать или сохранить данные. Файл может быть повреждён или недоступен.";
const std::string keyringEn =
    "The system denied access to the system keyring. Check the system keyring prompt and try again.";
const std::string keyringRu =
    "Система не разрешила доступ к системной связке ключей. Проверьте системное окно доступа и повторите действие.";

// Builds one error for each case, all with the same detail. It reaches every case only while the
// enum counts up from zero without gaps and secretDeletionIncomplete is its last case.
std::vector<QuorbitError> everyQuorbitError(const std::string& detail) {
    std::vector<QuorbitError> errors;
    for (int i = 0; i <= static_cast<int>(QuorbitError::Case::secretDeletionIncomplete); ++i) {
        errors.emplace_back(static_cast<QuorbitError::Case>(i), detail);
    }
    return errors;
}

// A category other than the errno ones, so its codes must not be read as file errors.
class ForeignCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "foreign"; }
    // A fixed message, so a system_error's what() in this category is predictable.
    std::string message(int) const override { return "foreign failure"; }
};

const ForeignCategory foreignCategory;

TEST(AppLocalizerErrors, EveryCaseHasItsOwnTextInBothLanguagesAndHidesTheDetail) {
    // A path-like detail that no catalogue text may show.
    const std::string detail = "/home/someone/private-path";
    for (const QuorbitError& error : everyQuorbitError(detail)) {
        // The error's own description labels any failure inside the loop.
        SCOPED_TRACE(error.errorDescription());
        const std::string en = english.errorDescription(error);
        const std::string ru = russian.errorDescription(error);
        EXPECT_FALSE(en.empty());
        EXPECT_FALSE(ru.empty());
        // Different texts in the two languages show that the Russian side does not fall back to
        // English.
        EXPECT_NE(en, ru);
        EXPECT_EQ(en.find(detail), std::string::npos);
        EXPECT_EQ(ru.find(detail), std::string::npos);
    }
}

TEST(AppLocalizerErrors, CatalogueTextsDifferFromTheErrorsOwnDescription) {
    const QuorbitError duplicate(QuorbitError::Case::duplicateAccount);
    EXPECT_EQ(english.errorDescription(duplicate), "This token already exists in Quorbit.");
    EXPECT_EQ(russian.errorDescription(duplicate), "Токен уже существует.");

    const QuorbitError checksum(QuorbitError::Case::checksumMismatch);
    EXPECT_EQ(english.errorDescription(checksum), checksumEn);
    // The catalogue text replaces the error's own description rather than repeating it.
    EXPECT_NE(english.errorDescription(checksum), checksum.errorDescription());
}

TEST(AppLocalizerErrors, TheDetailIsNeverShownInAFileWriteText) {
    // A "checksum" detail would choose the checksum text for a persistence failure, but the
    // file-write text ignores every detail.
    for (const std::string detail : {"", "Keychain error -25300", "checksum"}) {
        EXPECT_EQ(english.errorDescription(QuorbitError::fileWriteFailed(detail)), fileSaveEn);
        EXPECT_EQ(russian.errorDescription(QuorbitError::fileWriteFailed(detail)), fileSaveRu);
    }
}

// A full disk, a read-only folder, an unreadable store, a missing keyring item, a refused
// keyring and no keyring at all each say what happened, not that a backup is corrupted.
TEST(AppLocalizerErrors, EachCauseOfAFailedSaveOrReadHasItsOwnText) {
    // errno values wrapped as generic error codes.
    const std::error_code noSpace(ENOSPC, std::generic_category());
    const std::error_code readOnly(EROFS, std::generic_category());
    // ENOSPC gives the disk-space text through both persistenceFailure and fileWriteFailed. EROFS
    // in a persistence failure names the data folder. Detail words pick the unreadable, corrupt
    // and missing-item texts, and an unknown keyring detail falls back to a general one.
    const struct {
        const char* name;
        QuorbitError error;
        std::string english;
        std::string russian;
    } cases[] = {
        {"disk full", QuorbitError::persistenceFailure("write", noSpace),
         "There is not enough disk space to save. Free some space and try again.",
         "Недостаточно места на диске для сохранения. Освободите место и повторите попытку."},
        {"export to a full disk", QuorbitError::fileWriteFailed("write", noSpace),
         "There is not enough disk space to save. Free some space and try again.",
         "Недостаточно места на диске для сохранения. Освободите место и повторите попытку."},
        {"read-only folder", QuorbitError::persistenceFailure("write", readOnly),
         "Quorbit cannot write to its data folder. Check that the folder is writable and try again.",
         "Quorbit не может записать в папку с данными. Проверьте права на запись и повторите попытку."},
        {"unreadable accounts file", QuorbitError::persistenceFailure("The data in \"accounts.json\" couldn't be read"),
         unreadableEn, unreadableRu},
        {"backup of an unknown format", QuorbitError::persistenceFailure("Invalid backup format"), corruptEn,
         corruptRu},
        {"missing keyring item", QuorbitError::keychainFailure("Item not found"),
         "A secret is missing from the system keyring. Restore the account from a backup or add it again.",
         "Секрет отсутствует в системной связке ключей. Восстановите аккаунт из резервной копии или добавьте его "
         "заново."},
        {"other keyring failure", QuorbitError::keychainFailure("Timeout was reached"),
         "The system keyring reported an error. Try again.",
         "Системная связка ключей сообщила об ошибке. Повторите попытку."},
        {"dismissed prompt", QuorbitError(QuorbitError::Case::keychainAccessDenied, "the prompt was dismissed"),
         keyringEn, keyringRu},
        {"no keyring at all", QuorbitError::keychainUnavailable(),
         "No system keyring is available. Start a keyring service such as GNOME Keyring, KWallet or KeePassXC, then "
         "try again.",
         "Системная связка ключей недоступна. Запустите службу связки ключей (GNOME Keyring, KWallet или KeePassXC) "
         "и повторите попытку."},
    };
    // The name is printed with each failure, since the table has no SCOPED_TRACE.
    for (const auto& c : cases) {
        EXPECT_EQ(english.errorDescription(c.error), c.english) << c.name;
        EXPECT_EQ(russian.errorDescription(c.error), c.russian) << c.name;
    }
}

// Each of these once told a cause it did not have: a wrong period or an empty secret read as bad
// Base32, no name as a bad link, an image that was never decoded as holding no code, the
// migration parser's Russian text in English; a name too long says which field it is.
TEST(AppLocalizerErrors, EachMessageTellsItsTrueCause) {
    // Where possible, each case is raised by the domain code itself, so the test covers which
    // error is thrown as well as its text.
    const struct {
        const char* name;
        std::function<void()> raise;
        std::string english;
        std::string russian;
    } cases[] = {
        {"TOTP period 0", [] { OtpSettingsRule::require(OtpType::totp, 6, 0); },
         "The TOTP period must be at least 1 second.", "Период TOTP должен быть не меньше 1 секунды."},
        {"TOTP period -1", [] { OtpSettingsRule::require(OtpType::totp, 6, -1); },
         "The TOTP period must be at least 1 second.", "Период TOTP должен быть не меньше 1 секунды."},
        {"nine digits", [] { OtpSettingsRule::require(OtpType::hotp, 9, 0); }, "A code must have 6 to 8 digits.",
         "Код должен состоять из 6–8 цифр."},
        {"secret not Base32", [] { throw QuorbitError(QuorbitError::Case::invalidSecret); },
         "The token secret is not valid Base32.", "Секрет некорректен."},
        {"no secret", [] { throw QuorbitError::emptySecret(); },
         "The secret is missing. Enter the Base32 secret the service gave you.",
         "Секрет не указан. Введите Base32 секрет, который выдал сервис."},
        {"no name", [] { throw QuorbitError::missingName(); }, "The token needs an issuer or an account name.",
         "У токена должен быть издатель или аккаунт."},
        {"issuer too long", [] { AccountFieldLength::require(std::string(257, 'i'), "bob"); },
         "The issuer is longer than 256 characters.", "Издатель длиннее 256 символов."},
        {"account name too long", [] { AccountFieldLength::require("Bank", std::string(257, 'n')); },
         "The account name is longer than 256 characters.", "Имя аккаунта длиннее 256 символов."},
        {"tag too long",
         [] {
             // The second tag is 257 characters, one over the 256 limit. The text says "a tag"
             // without saying which one.
             const std::vector<std::string> tags{"work", std::string(257, 't')};
             AccountFieldLength::require("Bank", "bob", tags);
         },
         "A tag is longer than 256 characters.", "Тег длиннее 256 символов."},
        {"image too large", [] { throw QuorbitError::unreadableImage(QuorbitError::imageTooLargeDetail); },
         "The image is too large to read. Crop it to the QR code and try again.",
         "Изображение слишком большое. Обрежьте его до QR-кода и попробуйте снова."},
        {"image format", [] { throw QuorbitError::unreadableImage(QuorbitError::imageFormatDetail); },
         "The image format cannot be read. Save the picture as PNG or JPEG and try again.",
         "Формат изображения не читается. Сохраните картинку как PNG или JPEG и попробуйте снова."},
        {"image unreadable", [] { throw QuorbitError::unreadableImage(QuorbitError::imageDamagedDetail); },
         "The image file cannot be read: it may be damaged, incomplete or gone.",
         "Файл изображения не читается: возможно, он повреждён, неполон или удалён."},
        {"picture without a code", [] { throw QuorbitError(QuorbitError::Case::unsupportedQRCode); },
         "No compatible authenticator QR code was found.",
         "QR-код найден, но это не код двухфакторной аутентификации."},
        {"truncated migration data",
         [] { (void)GoogleAuthMigrationParser::parse("otpauth-migration://offline?data=CgY%3D"); },
         "The migration data ends unexpectedly.", "Неожиданный конец данных"},
        {"migration data not Base64",
         [] { (void)GoogleAuthMigrationParser::parse("otpauth-migration://offline?data=%21"); },
         "The migration data is not valid Base64.", "Некорректные данные Base64"},
        {"damaged account list",
         [] {
             // Only the file name appears in the text, never the folder path. Every damaged-file
             // text says nothing was written over it.
             throw QuorbitError::persistenceFailure("unreadable").inDamagedFile({"/home/a/Quorbit/accounts.json", 12});
         },
         "\"accounts.json\" is damaged and cannot be read. Nothing was written over it.",
         "Файл «accounts.json» повреждён и не читается. Поверх него ничего не записано."},
        {"folder in place of the account list",
         [] {
             // notAFile changes the wording to "is not a file".
             throw QuorbitError::persistenceFailure("Is a directory")
                 .inDamagedFile({"/home/a/Quorbit/accounts.json", std::nullopt, DamagedFile::Problem::notAFile});
         },
         "\"accounts.json\" is not a file and cannot be read. Nothing was written over it.",
         "«accounts.json» — не файл, и его нельзя прочитать. Поверх него ничего не записано."},
        {"account list the system refuses to read",
         [] {
             // unreadable with an I/O error code gives the plain "cannot be read" wording.
             throw QuorbitError::persistenceFailure("Input/output error")
                 .inDamagedFile({"/home/a/Quorbit/accounts.json", std::nullopt, DamagedFile::Problem::unreadable,
                                 std::make_error_code(std::errc::io_error)});
         },
         "\"accounts.json\" cannot be read. Nothing was written over it.",
         "Файл «accounts.json» не читается. Поверх него ничего не записано."},
    };
    // Each raise must throw. Catching std::exception sends every kind of error through the same
    // errorDescription overload.
    for (const auto& c : cases) {
        try {
            c.raise();
            ADD_FAILURE() << c.name << " raised nothing";
        } catch (const std::exception& error) {
            EXPECT_EQ(english.errorDescription(error), c.english) << c.name;
            EXPECT_EQ(russian.errorDescription(error), c.russian) << c.name;
        }
    }
}

// A persistence detail and whether it should choose the checksum text.
struct PersistenceCase {
    std::string detail;
    bool mentionsChecksum;
};

// Lets gtest print the detail in failure messages instead of raw bytes.
void PrintTo(const PersistenceCase& c, std::ostream* out) { *out << '"' << c.detail << '"'; }

class AppLocalizerPersistenceFailure : public testing::TestWithParam<PersistenceCase> {};

TEST_P(AppLocalizerPersistenceFailure, DetailChoosesTheChecksumText) {
    const QuorbitError error = QuorbitError::persistenceFailure(GetParam().detail);
    EXPECT_EQ(english.errorDescription(error), GetParam().mentionsChecksum ? checksumEn : unreadableEn);
    EXPECT_EQ(russian.errorDescription(error), GetParam().mentionsChecksum ? checksumRu : unreadableRu);
}

// The match ignores case ("CHECKSUM", "ChecKsum") but needs the word unbroken. "check sum" and an
// empty detail fall back to the unreadable text.
INSTANTIATE_TEST_SUITE_P(Details, AppLocalizerPersistenceFailure,
                         testing::Values(PersistenceCase{"checksum mismatch", true},
                                         PersistenceCase{"Bad CHECKSUM in header", true},
                                         PersistenceCase{"ChecKsum", true}, PersistenceCase{"check sum", false},
                                         PersistenceCase{"", false}, PersistenceCase{"unexpected end of JSON", false}));

struct PlatformCase {
    std::string name;
    std::function<void()> raise;
    std::string english;
    std::string russian;
};

// Prints only the name, since the std::function member cannot be printed.
void PrintTo(const PlatformCase& c, std::ostream* out) { *out << c.name; }

class AppLocalizerPlatformErrors : public testing::TestWithParam<PlatformCase> {};

TEST_P(AppLocalizerPlatformErrors, MapsFileCodesAndDescriptionWords) {
    try {
        GetParam().raise();
        FAIL() << "nothing thrown";
    } catch (const std::exception& error) {
        EXPECT_EQ(english.errorDescription(error), GetParam().english);
        EXPECT_EQ(russian.errorDescription(error), GetParam().russian);
    }
}

// The what argument "op" is why the fall-through texts below start with "op".
void throwErrno(int value, const std::error_category& category) { throw std::system_error(value, category, "op"); }

// errno codes from the generic and system categories map alike: ENOENT, EACCES and EROFS give the
// save text, ENOSPC the disk-space text and EILSEQ the corrupt text. filesystem_error derives from
// system_error. EINTR has no text, so what() is shown. ENOENT in a foreign category is not a file
// error, though a checksum word still wins. Words match regardless of case.
INSTANTIATE_TEST_SUITE_P(
    Errors, AppLocalizerPlatformErrors,
    testing::Values(
        PlatformCase{"noSuchFile", [] { throwErrno(ENOENT, std::generic_category()); }, fileSaveEn, fileSaveRu},
        PlatformCase{"noPermission", [] { throwErrno(EACCES, std::system_category()); }, fileSaveEn, fileSaveRu},
        PlatformCase{"readOnly", [] { throwErrno(EROFS, std::system_category()); }, fileSaveEn, fileSaveRu},
        PlatformCase{"outOfSpace", [] { throwErrno(ENOSPC, std::generic_category()); },
                     "There is not enough disk space to save. Free some space and try again.",
                     "Недостаточно места на диске для сохранения. Освободите место и повторите попытку."},
        PlatformCase{"corruptFile", [] { throwErrno(EILSEQ, std::generic_category()); }, corruptEn, corruptRu},
        PlatformCase{"filesystemError",
                     [] {
                         throw std::filesystem::filesystem_error(
                             "rename", std::make_error_code(std::errc::no_such_file_or_directory));
                     },
                     fileSaveEn, fileSaveRu},
        PlatformCase{"otherErrnoFallsThrough", [] { throwErrno(EINTR, std::generic_category()); },
                     std::system_error(EINTR, std::generic_category(), "op").what(),
                     std::system_error(EINTR, std::generic_category(), "op").what()},
        PlatformCase{"foreignCategoryFallsThrough", [] { throwErrno(ENOENT, foreignCategory); }, "op: foreign failure",
                     "op: foreign failure"},
        PlatformCase{"foreignCategoryChecksum",
                     [] { throw std::system_error(ENOENT, foreignCategory, "Checksum of part"); }, checksumEn,
                     checksumRu},
        PlatformCase{"checksumWord", [] { throw std::runtime_error("CHECKSUM failed"); }, checksumEn, checksumRu},
        PlatformCase{"keychainWord", [] { throw std::runtime_error("The KeyChain is locked"); }, keyringEn, keyringRu},
        PlatformCase{"ownDescription", [] { throw std::runtime_error("Disk went away"); }, "Disk went away",
                     "Disk went away"}),
    [](const testing::TestParamInfo<PlatformCase>& param) { return param.param.name; });

// The Russian duplicate text is shorter and does not repeat the reason.
TEST(AppLocalizerHotKeys, DuplicateShortcut) {
    const auto error = GlobalHotKeyRegistrationError::duplicateShortcut();
    EXPECT_EQ(english.hotKeyRegistrationError(error),
              "Shortcut conflict: both actions use the same combination. Choose different shortcuts.");
    EXPECT_EQ(russian.hotKeyRegistrationError(error), "Конфликт горячих клавиш: выберите другие.");
}

TEST(AppLocalizerHotKeys, RefusedShortcutShowsTheSignedStatus) {
    // The status is printed as a signed decimal, including negatives and the largest 32-bit value.
    for (const std::int32_t status : {-9878, 0, 2147483647}) {
        const auto error = GlobalHotKeyRegistrationError::registrationFailed(KeyboardShortcutAction::copyCode, status);
        const std::string shown = std::to_string(status);
        EXPECT_EQ(english.hotKeyRegistrationError(error),
                  "Shortcut conflict: the system rejected one of the selected shortcuts (status " + shown +
                      "). Choose another combination.");
        EXPECT_EQ(russian.hotKeyRegistrationError(error),
                  "Конфликт горячих клавиш: система отклонила одно из выбранных сочетаний (status " + shown +
                      "). Выберите другую комбинацию.");
    }
}

TEST(AppLocalizerHotKeys, ShortcutsUnavailableOnTheDesktopInBothLanguages) {
    const auto error = GlobalHotKeyRegistrationError::unavailable();
    EXPECT_EQ(english.hotKeyRegistrationError(error),
              "Global shortcuts are not available: this desktop does not let programs have global shortcuts.");
    EXPECT_EQ(russian.hotKeyRegistrationError(error),
              "Глобальные горячие клавиши недоступны: этот рабочий стол не позволяет программам назначать "
              "глобальные горячие клавиши.");
}

// What the desktop made of a binding says the shortcuts are not available, and why.
TEST(AppLocalizerHotKeys, TheDesktopsAnswersInEnglish) {
    using Error = GlobalHotKeyRegistrationError;
    // refused(1) reads as cancelled, while other refusal statuses are printed. noKeys names the
    // action's title.
    const std::vector<std::pair<Error, std::string>> cases{
        {Error::refused(1), "Global shortcuts are not available: binding them was cancelled on the desktop."},
        {Error::refused(2), "Global shortcuts are not available: the desktop refused to bind them (status 2)."},
        {Error::unanswered(),
         "Global shortcuts are not available: the desktop did not answer the request to bind them."},
        {Error::noKeys(KeyboardShortcutAction::openPanel),
         "The global shortcut \"Open main panel\" is not available: the desktop gave it no keys (another shortcut "
         "holds them, or they were removed in system settings)."},
    };
    // Only the English side is checked for all cases; Russian is checked for refused(1) alone.
    for (const auto& [error, text] : cases) EXPECT_EQ(english.hotKeyRegistrationError(error), text);
    EXPECT_EQ(english.hotKeysAwaitingDesktop(), "Global shortcuts are waiting for the desktop to confirm them.");
    EXPECT_EQ(russian.hotKeyRegistrationError(Error::refused(1)),
              "Глобальные горячие клавиши недоступны: их назначение отменено на рабочем столе.");
}

// Other errors get a prefix, and their own description stays as it is, in English, in both
// languages.
TEST(AppLocalizerHotKeys, OtherErrorsShowTheirDescription) {
    const std::runtime_error error("Global shortcuts are not available in this session");
    EXPECT_EQ(english.hotKeyRegistrationError(error),
              "Shortcut error: Global shortcuts are not available in this session");
    EXPECT_EQ(russian.hotKeyRegistrationError(error),
              "Ошибка горячих клавиш: Global shortcuts are not available in this session");
}

struct StatusCase {
    std::string name;
    std::function<std::string(const AppLocalizer&)> text;
    std::string english;
    std::string russian;
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

// Shared by both instantiations below; names must be unique within each.
std::string statusCaseName(const testing::TestParamInfo<StatusCase>& param) { return param.param.name; }

class AppLocalizerStatusLines : public testing::TestWithParam<StatusCase> {};

TEST_P(AppLocalizerStatusLines, ExactTextInBothLanguages) {
    // The Counts table also pins digit grouping in progress lines: English uses commas, Russian
    // uses U+00A0 no-break spaces, and numbers under 1000 such as 999 stay ungrouped.
    EXPECT_EQ(GetParam().text(english), GetParam().english);
    EXPECT_EQ(GetParam().text(russian), GetParam().russian);
}

// Numbers never inflect: one is said like many, and negatives keep their minus sign.
INSTANTIATE_TEST_SUITE_P(
    Counts, AppLocalizerStatusLines,
    testing::Values(
        StatusCase{"importedTokensOne", [](const AppLocalizer& l) { return l.importedTokens(1); }, "Imported 1 tokens",
                   "Импортировано токенов: 1"},
        StatusCase{"importedTokensMany", [](const AppLocalizer& l) { return l.importedTokens(21); },
                   "Imported 21 tokens", "Импортировано токенов: 21"},
        StatusCase{"importedOtpAuthTokensLarge", [](const AppLocalizer& l) { return l.importedOtpAuthTokens(1000000); },
                   "Imported 1000000 otpauth tokens", "Импортировано токенов otpauth: 1000000"},
        StatusCase{"importedOtpAuthTokensNegative", [](const AppLocalizer& l) { return l.importedOtpAuthTokens(-2); },
                   "Imported -2 otpauth tokens", "Импортировано токенов otpauth: -2"},
        StatusCase{"pbkdf2TooLowWarning", [](const AppLocalizer& l) { return l.pbkdf2TooLowWarning(100000); },
                   "Warning: Less than 100000 iterations significantly reduces security.",
                   "Предупреждение: менее 100000 итераций значительно снижает безопасность."},
        StatusCase{"securityAuditSummary", [](const AppLocalizer& l) { return l.securityAuditSummary(2, 0, 1); },
                   "Critical: 2, Warnings: 0, Recommendations: 1", "Критичных: 2, Предупреждений: 0, Рекомендаций: 1"},
        // The one progress line counts in thousands, as people read a long run.
        StatusCase{"importProgress", [](const AppLocalizer& l) { return l.importProgress(2500, 1000000); },
                   "Importing 2,500 of 1,000,000\u2026", "Импорт: 2\u00A0500 из 1\u00A0000\u00A0000\u2026"},
        StatusCase{"importProgressSmall", [](const AppLocalizer& l) { return l.importProgress(0, 999); },
                   "Importing 0 of 999\u2026", "Импорт: 0 из 999\u2026"},
        StatusCase{"deletionProgress", [](const AppLocalizer& l) { return l.deletionProgress(256, 1200); },
                   "Deleting 256 of 1,200\u2026", "Удаление: 256 из 1\u00A0200\u2026"},
        StatusCase{"errorOfALine",
                   [](const AppLocalizer& l) {
                       return l.errorDescription(QuorbitError(QuorbitError::Case::duplicateAccount).atLine(12));
                   },
                   "Line 12: This token already exists in Quorbit.", "Строка 12: Токен уже существует."}),
    statusCaseName);

// Free-text details are inserted verbatim, even when empty, which leaves the trailing space. A tag
// filter's title is the tag itself in both languages.
INSTANTIATE_TEST_SUITE_P(
    Texts, AppLocalizerStatusLines,
    testing::Values(
        StatusCase{"copied", [](const AppLocalizer& l) { return l.copied("GitHub 123 456"); }, "Copied GitHub 123 456",
                   "Скопировано GitHub 123 456"},
        StatusCase{"launchAtLoginError",
                   [](const AppLocalizer& l) { return l.launchAtLoginError("no autostart folder"); },
                   "Launch at login error: no autostart folder", "Ошибка запуска при входе: no autostart folder"},
        StatusCase{"diagnosticsErrorEmptyDetail", [](const AppLocalizer& l) { return l.diagnosticsError(""); },
                   "Diagnostics error: ", "Ошибка диагностики: "},
        StatusCase{"eventCodeCopied",
                   [](const AppLocalizer& l) { return l.securityEventDescription(SecurityEventKind::codeCopied); },
                   "Code copied", "Код скопирован"},
        StatusCase{
            "eventRecoveryKitFailed",
            [](const AppLocalizer& l) { return l.securityEventDescription(SecurityEventKind::recoveryKitFailed); },
            "Recovery kit failed", "Ошибка создания набора для восстановления"},
        StatusCase{"filterFavorites",
                   [](const AppLocalizer& l) { return l.filterTitle(AccountFilterSelection::favorites()); },
                   "Favorites", "Избранное"},
        StatusCase{"filterTagInEitherLanguage",
                   [](const AppLocalizer& l) { return l.filterTitle(AccountFilterSelection::tag("Работа")); }, "Работа",
                   "Работа"}),
    statusCaseName);

TEST(AppLocalizerSecurityEvents, EveryKindHasADistinctTextInEachLanguage) {
    for (const AppLocalizer& localizer : {english, russian}) {
        std::set<std::string> seen;
        for (const SecurityEventKind kind : allSecurityEventKinds) {
            const std::string text = localizer.securityEventDescription(kind);
            EXPECT_FALSE(text.empty()) << rawValue(kind);
            // insert returns false in second when a text repeats, which flags two kinds sharing
            // one text.
            EXPECT_TRUE(seen.insert(text).second) << text;
        }
    }
}

// Sets only the fields that the accessibility row reads; everything else keeps its default.
OtpAccount accountOf(OtpType type, std::string issuer, std::string accountName, std::int64_t counter) {
    OtpAccount account;
    account.type = type;
    account.issuer = std::move(issuer);
    account.accountName = std::move(accountName);
    account.hotpCounter = counter;
    return account;
}

struct AccessibilityCase {
    std::string name;
    OtpAccount account;
    std::optional<std::string> code;
    bool codeVisible;
    CodeFormat codeFormat;
    std::string english;
    std::string russian;
};

void PrintTo(const AccessibilityCase& c, std::ostream* out) { *out << c.name; }

class AppLocalizerAccountAccessibility : public testing::TestWithParam<AccessibilityCase> {};

// The HOTP counter is always 7, so a row that speaks the wrong number shows.
TEST_P(AppLocalizerAccountAccessibility, SpeaksNameCodeAndCounter) {
    const AccessibilityCase& c = GetParam();
    // The code, its visibility and its format go in unchanged for both languages.
    EXPECT_EQ(english.accountAccessibility(c.account, c.code, c.codeVisible, c.codeFormat), c.english);
    EXPECT_EQ(russian.accountAccessibility(c.account, c.code, c.codeVisible, c.codeFormat), c.russian);
}

TEST(AppLocalizerAccountAccessibilityCountdown, SaysTheSecondsRemaining) {
    EXPECT_EQ(english.secondsRemaining(12), "12 seconds remaining");
    EXPECT_EQ(russian.secondsRemaining(12), "осталось секунд: 12");
}

// An empty issuer repeats the account name in the first slot. grouped splits six digits 3+3 and
// eight digits 4+4, while plain leaves them whole. A missing code shows as "--- ---", and a hidden
// one as "code hidden" in either format. HOTP rows add the counter before the code.
INSTANTIATE_TEST_SUITE_P(
    Rows, AppLocalizerAccountAccessibility,
    testing::Values(
        AccessibilityCase{"totpWithoutIssuerHidden", accountOf(OtpType::totp, "", "me@example.org", 7), "123456", false,
                          CodeFormat::grouped, "me@example.org, me@example.org, code hidden",
                          "me@example.org, me@example.org, код скрыт"},
        AccessibilityCase{"totpShownGrouped", accountOf(OtpType::totp, "GitHub", "octo", 7), "123456", true,
                          CodeFormat::grouped, "GitHub, octo, code 123 456", "GitHub, octo, код 123 456"},
        AccessibilityCase{"totpShownPlainEightDigits", accountOf(OtpType::totp, "GitHub", "octo", 7), "12345678", true,
                          CodeFormat::plain, "GitHub, octo, code 12345678", "GitHub, octo, код 12345678"},
        AccessibilityCase{"totpShownWithoutCode", accountOf(OtpType::totp, "GitHub", "octo", 7), std::nullopt, true,
                          CodeFormat::grouped, "GitHub, octo, code --- ---", "GitHub, octo, код --- ---"},
        AccessibilityCase{"hotpShown", accountOf(OtpType::hotp, "Bank", "Иван", 7), "87654321", true,
                          CodeFormat::grouped, "Bank, Иван, HOTP counter 7, code 8765 4321",
                          "Bank, Иван, HOTP счетчик 7, код 8765 4321"},
        AccessibilityCase{"hotpHidden", accountOf(OtpType::hotp, "Bank", "Иван", 7), "876543", false, CodeFormat::plain,
                          "Bank, Иван, HOTP counter 7, code hidden", "Bank, Иван, HOTP счетчик 7, код скрыт"}),
    [](const testing::TestParamInfo<AccessibilityCase>& param) { return param.param.name; });

// Every text the catalogue can produce for enumerable inputs, in one language.
std::vector<std::string> everyCatalogueText(const AppLocalizer& localizer) {
    std::vector<std::string> texts;
    for (const QuorbitError& error : everyQuorbitError("detail")) {
        texts.push_back(localizer.errorDescription(error));
    }
    // Added separately, because a checksum detail picks a different text from the generic detail
    // above.
    texts.push_back(localizer.errorDescription(QuorbitError::persistenceFailure("checksum")));
    // Built without a what argument, unlike the platform table.
    for (const int value : {EACCES, ENOSPC, ENOENT, EILSEQ}) {
        texts.push_back(localizer.errorDescription(std::system_error(value, std::generic_category())));
    }
    texts.push_back(localizer.errorDescription(std::runtime_error("keychain")));
    texts.push_back(localizer.hotKeyRegistrationError(GlobalHotKeyRegistrationError::duplicateShortcut()));
    texts.push_back(localizer.hotKeyRegistrationError(
        GlobalHotKeyRegistrationError::registrationFailed(KeyboardShortcutAction::openPanel, -1)));
    texts.push_back(localizer.hotKeyRegistrationError(std::runtime_error("x")));
    for (const SecurityEventKind kind : allSecurityEventKinds) {
        texts.push_back(localizer.securityEventDescription(kind));
    }
    // The four fixed filters. A tag filter is left out because its title is the tag itself.
    for (const auto& filter : {AccountFilterSelection::all(), AccountFilterSelection::favorites(),
                               AccountFilterSelection::recent(), AccountFilterSelection::trash()}) {
        texts.push_back(localizer.filterTitle(filter));
    }
    texts.push_back(localizer.importedOtpAuthTokens(1));
    texts.push_back(localizer.importedTokens(1));
    texts.push_back(localizer.pbkdf2TooLowWarning(1));
    texts.push_back(localizer.copied("x"));
    texts.push_back(localizer.launchAtLoginError("x"));
    texts.push_back(localizer.diagnosticsError("x"));
    texts.push_back(localizer.securityAuditSummary(1, 1, 1));
    texts.push_back(localizer.secondsRemaining(1));
    // Both OTP types, each shown and hidden.
    for (const OtpType type : allOtpTypes) {
        for (const bool visible : {true, false}) {
            texts.push_back(
                localizer.accountAccessibility(accountOf(type, "x", "y", 1), "123456", visible, CodeFormat::grouped));
        }
    }
    return texts;
}

TEST(AppLocalizerWording, NoTextNamesAnotherSystemsFacilities) {
    // Names and modifier-key symbols of another platform, in both languages.
    const std::vector<std::string> foreignNames{
        "Keychain", "Mac", "macOS", "Touch ID", "System Settings", "Системных настройках", "⌘", "⌥", "⌃"};
    for (const AppLocalizer& localizer : {english, russian}) {
        for (const std::string& text : everyCatalogueText(localizer)) {
            for (const std::string& name : foreignNames) {
                // A substring check, so a name is caught anywhere inside a longer text.
                EXPECT_EQ(text.find(name), std::string::npos) << text;
            }
        }
    }
}

}  // namespace
}  // namespace quorbit
