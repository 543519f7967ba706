/*
 * Turns errors, counts, events and account details into text for the user in English or Russian.
 * Fixed texts are TextPair values that hold both languages. The free helpers pick a pair from an
 * error's case and its exact detail string, and `textIn` or `pick` then keeps one side according
 * to `language_`. `errorDescription` tries four kinds of error in turn: the app's own error type,
 * the migration parser's error, system errors with errno codes, and finally substring checks on
 * `what()`. If none of them match, it returns the raw message.
 */
#include "application/text/AppLocalizer.h"

#include <cerrno>
#include <system_error>

#include "application/ports/GlobalHotKeyRegistrationError.h"
#include "application/ports/KeyringClientError.h"
#include "domain/QuorbitError.h"
#include "domain/UnicodeText.h"
#include "lib/GoogleAuthMigrationParser.h"

namespace quorbit {

namespace {

// Both members are views, not owned strings: a pair borrows the text it was built from, and textIn
// copies the chosen side into a std::string.
struct TextPair {
    std::string_view english;
    std::string_view russian;
};

// Pairs kept as constants are the ones reached from more than one lookup. For example, the
// disk-full text comes from file causes, from write failures and from system errors.
constexpr TextPair fileWriteFailedText{"Failed to save file. Check destination path and write permissions.",
                                       "Не удалось сохранить файл. Проверьте путь и права доступа."};
constexpr TextPair keyringAccessDeniedText{
    "The system denied access to the system keyring. Check the system keyring prompt and try again.",
    "Система не разрешила доступ к системной связке ключей. Проверьте системное окно доступа и повторите "
    "действие."};
constexpr TextPair checksumMismatchText{
    "The checksum does not match. Verify file integrity and try again.",
    "Контрольная сумма не совпадает. Проверьте целостность файла и повторите попытку."};
constexpr TextPair corruptedBackupText{"The backup file is corrupted or has an unsupported format.",
                                       "Файл резервной копии поврежден или имеет неподдерживаемый формат."};

constexpr TextPair diskFullText{"There is not enough disk space to save. Free some space and try again.",
                                "Недостаточно места на диске для сохранения. Освободите место и повторите попытку."};
constexpr TextPair folderNotWritableText{
    "Quorbit cannot write to its data folder. Check that the folder is writable and try again.",
    "Quorbit не может записать в папку с данными. Проверьте права на запись и повторите попытку."};
constexpr TextPair dataUnreadableText{
    "Quorbit could not read or save its data. The file may be damaged or unavailable.",
    "Quorbit не удалось прочитать или сохранить данные. Файл может быть повреждён или недоступен."};
constexpr TextPair keyringUnavailableText{
    "No system keyring is available. Start a keyring service such as GNOME Keyring, KWallet or KeePassXC, then try "
    "again.",
    "Системная связка ключей недоступна. Запустите службу связки ключей (GNOME Keyring, KWallet или KeePassXC) и "
    "повторите попытку."};
constexpr TextPair missingSecretText{
    "A secret is missing from the system keyring. Restore the account from a backup or add it again.",
    "Секрет отсутствует в системной связке ключей. Восстановите аккаунт из резервной копии или добавьте его заново."};
constexpr TextPair secretDeletionIncompleteText{
    "The accounts were deleted, but the system keyring did not let Quorbit delete all of their secrets. Quorbit "
    "deletes them at its next start.",
    "Аккаунты удалены, но системная связка ключей не дала удалить все их секреты. Quorbit удалит их при следующем "
    "запуске."};
constexpr TextPair keyringFailureText{"The system keyring reported an error. Try again.",
                                      "Системная связка ключей сообщила об ошибке. Повторите попытку."};

constexpr TextPair invalidPeriodText{"The TOTP period must be at least 1 second.",
                                     "Период TOTP должен быть не меньше 1 секунды."};
constexpr TextPair invalidDigitsText{"A code must have 6 to 8 digits.", "Код должен состоять из 6–8 цифр."};
constexpr TextPair invalidCounterText{"The HOTP counter is out of range.", "Счётчик HOTP вне допустимого диапазона."};
constexpr TextPair emptySecretText{"The secret is missing. Enter the Base32 secret the service gave you.",
                                   "Секрет не указан. Введите Base32 секрет, который выдал сервис."};
constexpr TextPair missingNameText{"The token needs an issuer or an account name.",
                                   "У токена должен быть издатель или аккаунт."};
constexpr TextPair issuerTooLongText{"The issuer is longer than 256 characters.", "Издатель длиннее 256 символов."};
constexpr TextPair accountNameTooLongText{"The account name is longer than 256 characters.",
                                          "Имя аккаунта длиннее 256 символов."};
constexpr TextPair tagTooLongText{"A tag is longer than 256 characters.", "Тег длиннее 256 символов."};
constexpr TextPair imageTooLargeText{"The image is too large to read. Crop it to the QR code and try again.",
                                     "Изображение слишком большое. Обрежьте его до QR-кода и попробуйте снова."};
constexpr TextPair imageDamagedText{"The image file cannot be read: it may be damaged, incomplete or gone.",
                                    "Файл изображения не читается: возможно, он повреждён, неполон или удалён."};
constexpr TextPair imageFormatText{
    "The image format cannot be read. Save the picture as PNG or JPEG and try again.",
    "Формат изображения не читается. Сохраните картинку как PNG или JPEG и попробуйте снова."};

// A full disk and a folder that refuses writes say what to do; nothing else is known to the
// user from the code.
std::optional<TextPair> fileCauseTexts(const std::error_code& cause) {
    // An empty code, or one from any category other than generic or system, carries no errno
    // meaning here. Returning nullopt lets the caller fall back to its own text.
    if (!cause || (cause.category() != std::generic_category() && cause.category() != std::system_category())) {
        return std::nullopt;
    }
    // Example: ENOSPC or EDQUOT in the generic category gives the disk-full text, and EACCES gives
    // the not-writable text.
    switch (cause.value()) {
    case ENOSPC:
    case EDQUOT: return diskFullText;
    case EROFS:
    case EACCES:
    case EPERM: return folderNotWritableText;
    default: return std::nullopt;
    }
}

// Only a backup's own format check names the backup; a stored file that cannot be read or
// written is not a corrupted backup.
TextPair persistenceFailureTexts(const QuorbitError& error) {
    // The checksum test comes first and ignores case, so any detail that mentions "Checksum" wins.
    // Only the exact format string names a corrupted backup.
    if (UnicodeText::containsCaseInsensitive(error.detail(), "checksum")) return checksumMismatchText;
    if (error.detail() == "Invalid backup format") return corruptedBackupText;
    // Anything else is judged by its cause: disk full or not writable. A cause that is missing or
    // unknown gives the general unreadable-data text.
    return fileCauseTexts(error.cause()).value_or(dataUnreadableText);
}

TextPair keychainFailureTexts(const QuorbitError& error) {
    // Only an exact match with the keyring client's item-not-found message means a missing secret;
    // every other detail gives the general keyring error.
    return error.detail() == KeyringClientError::itemNotFound().message() ? missingSecretText : keyringFailureText;
}

TextPair keychainAccessDeniedTexts(const QuorbitError& error) {
    // The shared unavailable detail, matched exactly, means no keyring service is running; any
    // other detail is treated as a refusal of access.
    return error.detail() == QuorbitError::keychainUnavailableDetail ? keyringUnavailableText : keyringAccessDeniedText;
}

// Unusable settings say which one, as does an empty secret; without a detail the secret itself
// is at fault.
TextPair invalidSecretTexts(const QuorbitError& error) {
    // Each detail is compared exactly with its shared constant. Any other detail, including an
    // empty one, falls through to the Base32 text.
    if (error.detail() == QuorbitError::invalidPeriodDetail) return invalidPeriodText;
    if (error.detail() == QuorbitError::invalidDigitsDetail) return invalidDigitsText;
    if (error.detail() == QuorbitError::invalidCounterDetail) return invalidCounterText;
    if (error.detail() == QuorbitError::emptySecretDetail) return emptySecretText;
    return {"The token secret is not valid Base32.", "Секрет некорректен."};
}

TextPair invalidTokenURITexts(const QuorbitError& error) {
    // Same scheme as the secret texts: a known detail names the broken field, and anything else
    // blames the link as a whole.
    if (error.detail() == QuorbitError::missingNameDetail) return missingNameText;
    if (error.detail() == QuorbitError::issuerTooLongDetail) return issuerTooLongText;
    if (error.detail() == QuorbitError::accountNameTooLongDetail) return accountNameTooLongText;
    if (error.detail() == QuorbitError::tagTooLongDetail) return tagTooLongText;
    return {"The token link is not a valid otpauth:// URI.", "Ссылка некорректна."};
}

TextPair unsupportedQRCodeTexts(const QuorbitError& error) {
    // Only these three image details are singled out; any other detail means the QR code was read
    // but is not an authenticator code.
    if (error.detail() == QuorbitError::imageTooLargeDetail) return imageTooLargeText;
    if (error.detail() == QuorbitError::imageFormatDetail) return imageFormatText;
    if (error.detail() == QuorbitError::imageDamagedDetail) return imageDamagedText;
    return {"No compatible authenticator QR code was found.",
            "QR-код найден, но это не код двухфакторной аутентификации."};
}

// The parser's own descriptions are Russian only; these follow the interface language.
TextPair migrationParseTexts(const GoogleAuthMigrationParser::ParseError& error) {
    using Case = GoogleAuthMigrationParser::ParseError::Case;
    // Each known parser case gets its own sentence in both languages, so the parser's own wording
    // is never shown.
    switch (error.errorCase()) {
    case Case::invalidBase64: return {"The migration data is not valid Base64.", "Некорректные данные Base64"};
    case Case::invalidProtobuf: return {"The migration data has an invalid format.", "Некорректный формат Protobuf"};
    case Case::unknownWireType:
        return {"The migration data holds a field of an unknown type.", "Неизвестный тип поля Protobuf"};
    case Case::unexpectedEndOfData: return {"The migration data ends unexpectedly.", "Неожиданный конец данных"};
    }
    // Reached only for a case value outside the enumerators, since every listed case returns
    // inside the switch.
    return {"The migration data has an invalid format.", "Некорректный формат Protobuf"};
}

// The details are not shown; they only choose between texts.
TextPair quorbitErrorTexts(const QuorbitError& error) {
    using Case = QuorbitError::Case;
    switch (error.errorCase()) {
    // Only ENOSPC turns a write failure into the disk-full text; every other cause value, EDQUOT
    // included, gives the general save-failed text.
    case Case::fileWriteFailed: return error.cause().value() == ENOSPC ? diskFullText : fileWriteFailedText;
    case Case::keychainFailure: return keychainFailureTexts(error);
    case Case::persistenceFailure: return persistenceFailureTexts(error);
    case Case::invalidSecret: return invalidSecretTexts(error);
    case Case::invalidTokenURI: return invalidTokenURITexts(error);
    case Case::duplicateAccount: return {"This token already exists in Quorbit.", "Токен уже существует."};
    case Case::accountNotFound: return {"The account could not be found.", "Аккаунт не найден."};
    case Case::locked: return {"Quorbit is locked.", "Quorbit заблокирован."};
    case Case::wrongBackupPassword: return {"The backup password is incorrect.", "Неверный пароль резервной копии."};
    case Case::corruptedBackup: return corruptedBackupText;
    case Case::checksumMismatch: return checksumMismatchText;
    case Case::keychainAccessDenied: return keychainAccessDeniedTexts(error);
    case Case::noAccountsSelected: return {"No accounts selected.", "Не выбрано ни одного аккаунта."};
    case Case::unsupportedQRCode: return unsupportedQRCodeTexts(error);
    case Case::screenRecordingPermissionDenied:
        // Only the desktop's screenshot portal refuses; it remembers a "no" and does not ask again.
        return {"The desktop did not allow Quorbit to take a screenshot. Allow it in the desktop's privacy "
                "settings, then try again.",
                "Система не разрешила Quorbit сделать снимок экрана. Разрешите это в настройках "
                "конфиденциальности, затем попробуйте снова."};
    case Case::screenCaptureEmpty:
        return {"Failed to capture screen image. Try again or restart the application.",
                "Не удалось получить изображение экрана. Попробуйте снова или перезапустите приложение."};
    case Case::screenCaptureCancelled: return {"The screenshot was cancelled.", "Снимок экрана отменен."};
    case Case::noQRCodeFound:
        return {"No QR code found on screen. Make sure the QR code is fully visible, enlarge it, and try again.",
                "QR-код на экране не найден. Убедитесь, что QR-код полностью виден, увеличьте его и "
                "попробуйте снова."};
    case Case::invalidMigrationData:
        return {"The Google Authenticator export data is invalid.",
                "Некорректные данные экспорта Google Authenticator."};
    case Case::secretDeletionIncomplete: return secretDeletionIncompleteText;
    case Case::migrationDecodeFailed:
        return {"Failed to decode the migration data.", "Не удалось декодировать данные миграции."};
    }
    // Reached only for a case value outside the enumerators; such an error is described as a
    // corrupted backup.
    return corruptedBackupText;
}

// errno values stand in for the platform's file error codes: no write permission, an
// unspecified write error, no space, no such file, and a file in an unreadable format.
std::optional<TextPair> fileErrorTexts(const std::exception& error) {
    // Only std::system_error and types derived from it qualify, such as
    // std::filesystem::filesystem_error; any other exception yields nullopt.
    const auto* systemError = dynamic_cast<const std::system_error*>(&error);
    if (systemError == nullptr) {
        return std::nullopt;
    }
    const std::error_code code = systemError->code();
    if (code.category() != std::generic_category() && code.category() != std::system_category()) {
        return std::nullopt;
    }
    switch (code.value()) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EIO:
    // Unlike fileCauseTexts, permission errors here give the general save-failed text rather than
    // the folder-not-writable one.
    case ENOENT: return fileWriteFailedText;
    case ENOSPC:
    case EDQUOT: return diskFullText;
    case EILSEQ:
    // Byte-sequence and bad-message errors from reading a file are shown as a corrupted backup.
    case EBADMSG: return corruptedBackupText;
    default: return std::nullopt;
    }
}

TextPair securityEventTexts(SecurityEventKind kind) {
    using Kind = SecurityEventKind;
    switch (kind) {
    case Kind::accountCreated: return {"Account created", "Аккаунт создан"};
    case Kind::accountUpdated: return {"Account updated", "Аккаунт обновлён"};
    case Kind::accountMovedToTrash: return {"Account moved to trash", "Аккаунт перемещён в корзину"};
    case Kind::accountRestored: return {"Account restored", "Аккаунт восстановлен"};
    case Kind::accountDeletedPermanently: return {"Account permanently deleted", "Аккаунт окончательно удалён"};
    case Kind::codeCopied: return {"Code copied", "Код скопирован"};
    case Kind::importPreviewCreated: return {"Import preview created", "Предпросмотр импорта создан"};
    case Kind::importCompleted: return {"Import completed", "Импорт завершён"};
    case Kind::backupCreated: return {"Backup created", "Резервная копия создана"};
    case Kind::backupImported: return {"Backup imported", "Резервная копия импортирована"};
    case Kind::settingsChanged: return {"Settings changed", "Настройки изменены"};
    case Kind::appLocked: return {"App locked", "Приложение заблокировано"};
    case Kind::appUnlocked: return {"App unlocked", "Приложение разблокировано"};
    case Kind::securityAuditRun: return {"Security check completed", "Проверка безопасности выполнена"};
    case Kind::securityIssueIgnored: return {"Security issue ignored", "Предупреждение проигнорировано"};
    case Kind::recoveryKitCreated: return {"Recovery kit created", "Набор для восстановления создан"};
    case Kind::recoveryKitFailed: return {"Recovery kit failed", "Ошибка создания набора для восстановления"};
    case Kind::dataLifecycleReviewOpened: return {"Data lifecycle review opened", "Жизненный цикл данных открыт"};
    case Kind::trashEmptied: return {"Trash emptied", "Корзина очищена"};
    case Kind::bulkActionCompleted: return {"Bulk action completed", "Массовое действие выполнено"};
    case Kind::selectedAccountsExported: return {"Selected accounts exported", "Выбранные аккаунты экспортированы"};
    }
    // A kind outside the enumerators gives an empty pair, so the description comes out as an empty
    // string.
    return {};
}

TextPair filterTexts(const AccountFilterSelection& filter) {
    using Case = AccountFilterSelection::Case;
    switch (filter.filterCase()) {
    // A tag filter shows the tag's own text, the same in both languages.
    case Case::tag: return {filter.tagText(), filter.tagText()};
    case Case::all: return {"All", "Все"};
    case Case::favorites: return {"Favorites", "Избранное"};
    case Case::recent: return {"Recent", "Недавние"};
    case Case::trash: return {"Trash", "Корзина"};
    }
    return {};
}

std::string textIn(AppLanguage language, TextPair texts) {
    // The chosen view is copied, so the result does not depend on the pair's lifetime.
    return std::string(localized(language, texts.english, texts.russian));
}

std::string number(std::int64_t value) { return std::to_string(value); }

// Thousands apart as each language writes them: "10,000", "10 000" (a no-break space).
std::string groupedNumber(std::int64_t value, std::string_view separator) {
    // Works on the absolute value and puts the sign in front. Example: 1234567 with "," gives the
    // digits "1234567" (7 long). A separator goes before index 1, where 6 digits remain, and
    // before index 4, where 3 remain. The result is "1,234,567".
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string grouped = value < 0 ? "-" : "";
    for (std::size_t index = 0; index < digits.size(); ++index) {
        // The count of digits left is a multiple of three exactly where a group starts; index 0 is
        // skipped so the number never opens with a separator.
        if (index > 0 && (digits.size() - index) % 3 == 0) grouped += separator;
        grouped += digits[index];
    }
    return grouped;
}

}  // namespace

// Both strings are built by the caller before the choice, so the side that is not shown is still
// built.
std::string AppLocalizer::pick(std::string_view english, std::string_view russian) const {
    return textIn(language_, {english, russian});
}

std::string AppLocalizer::errorDescription(const std::exception& error) const {
    // A known damaged file takes precedence over the error's case and line, and gets its own
    // sentence naming the file.
    if (const auto* quorbitError = dynamic_cast<const QuorbitError*>(&error)) {
        if (const auto& damaged = quorbitError->damagedFile()) return damagedFileDescription(*damaged);
        const std::string description = textIn(language_, quorbitErrorTexts(*quorbitError));
        if (!quorbitError->line()) return description;
        const std::string line = number(static_cast<std::int64_t>(*quorbitError->line()));
        return pick("Line " + line + ": ", "Строка " + line + ": ") + description;
    }
    if (const auto* parseError = dynamic_cast<const GoogleAuthMigrationParser::ParseError*>(&error)) {
        return textIn(language_, migrationParseTexts(*parseError));
    }
    if (const auto texts = fileErrorTexts(error)) {
        return textIn(language_, *texts);
    }
    // Fallbacks for other exceptions are substring checks on `what()`, ignoring case. The checksum
    // check comes before the keychain check, so a message mentioning both shows the checksum text.
    std::string description = error.what();
    if (UnicodeText::containsCaseInsensitive(description, "checksum")) {
        return textIn(language_, checksumMismatchText);
    }
    if (UnicodeText::containsCaseInsensitive(description, "keychain")) {
        return textIn(language_, keyringAccessDeniedText);
    }
    // An exception matched by none of the checks above is shown as its own untranslated message.
    return description;
}

std::string AppLocalizer::damagedFileDescription(const DamagedFile& file) const {
    // Only the last part of the path is shown, never the directory.
    const std::string name = file.path.filename().string();
    switch (file.problem) {
    case DamagedFile::Problem::notAFile:
        return pick("\"" + name + "\" is not a file and cannot be read. Nothing was written over it.",
                    "«" + name + "» — не файл, и его нельзя прочитать. Поверх него ничего не записано.");
    case DamagedFile::Problem::unreadable:
        return pick("\"" + name + "\" cannot be read. Nothing was written over it.",
                    "Файл «" + name + "» не читается. Поверх него ничего не записано.");
    // Damaged content leaves the switch to share the final text, which also covers a problem value
    // outside the enumerators.
    case DamagedFile::Problem::content: break;
    }
    return pick("\"" + name + "\" is damaged and cannot be read. Nothing was written over it.",
                "Файл «" + name + "» повреждён и не читается. Поверх него ничего не записано.");
}

std::string AppLocalizer::hotKeyRegistrationError(const std::exception& error) const {
    const auto* hotKeyError = dynamic_cast<const GlobalHotKeyRegistrationError*>(&error);
    if (hotKeyError == nullptr) {
        // An exception of any other type is shown untranslated after a localized prefix.
        return pick("Shortcut error: ", "Ошибка горячих клавиш: ") + error.what();
    }
    if (hotKeyError->errorCase() == GlobalHotKeyRegistrationError::Case::duplicateShortcut) {
        return pick("Shortcut conflict: both actions use the same combination. Choose different shortcuts.",
                    "Конфликт горячих клавиш: выберите другие.");
    }
    if (hotKeyError->errorCase() == GlobalHotKeyRegistrationError::Case::unavailable) {
        return pick("Global shortcuts are not available: this desktop does not let programs have global shortcuts.",
                    "Глобальные горячие клавиши недоступны: этот рабочий стол не позволяет программам "
                    "назначать глобальные горячие клавиши.");
    }
    // The desktop binding cases are tried next; any case they do not cover ends with the generic
    // rejection text, which shows the numeric status.
    if (const std::optional<std::string> text = desktopBindingError(*hotKeyError)) return *text;
    const std::string status = number(hotKeyError->status());
    return pick("Shortcut conflict: the system rejected one of the selected shortcuts (status " + status +
                    "). Choose another combination.",
                "Конфликт горячих клавиш: система отклонила одно из выбранных сочетаний (status " + status +
                    "). Выберите другую комбинацию.");
}

// The desktop's answer to a binding, for as long as it holds.
std::optional<std::string> AppLocalizer::desktopBindingError(const GlobalHotKeyRegistrationError& error) const {
    using Case = GlobalHotKeyRegistrationError::Case;
    // A refusal with status 1 is worded as a cancellation; any other status is shown as a number
    // in the refusal text.
    constexpr std::int32_t cancelled = 1;
    switch (error.errorCase()) {
    case Case::refused:
        if (error.status() == cancelled) {
            return pick("Global shortcuts are not available: binding them was cancelled on the desktop.",
                        "Глобальные горячие клавиши недоступны: их назначение отменено на рабочем столе.");
        }
        return pick("Global shortcuts are not available: the desktop refused to bind them (status " +
                        number(error.status()) + ").",
                    "Глобальные горячие клавиши недоступны: рабочий стол отказался их назначить (status " +
                        number(error.status()) + ").");
    case Case::unanswered:
        return pick("Global shortcuts are not available: the desktop did not answer the request to bind them.",
                    "Глобальные горячие клавиши недоступны: рабочий стол не ответил на запрос об их назначении.");
    // A missing key is reported per shortcut, so the message names the action through
    // shortcutActionTitle.
    case Case::noKeys: {
        const std::string title = shortcutActionTitle(error.action());
        return pick("The global shortcut \"" + title +
                        "\" is not available: the desktop gave it no keys (another shortcut holds them, or they "
                        "were removed in system settings).",
                    "Глобальная горячая клавиша «" + title +
                        "» недоступна: рабочий стол не назначил ей клавиш (их занимает другое сочетание, или они "
                        "удалены в системных настройках).");
    }
    // nullopt hands the error back to hotKeyRegistrationError, which falls back to the generic
    // status text.
    default: return std::nullopt;
    }
}

std::string AppLocalizer::hotKeysAwaitingDesktop() const {
    return pick("Global shortcuts are waiting for the desktop to confirm them.",
                "Глобальные горячие клавиши ждут подтверждения рабочего стола.");
}

std::string AppLocalizer::shortcutActionTitle(KeyboardShortcutAction action) const {
    // Every action other than openPanel gets the copy title.
    if (action == KeyboardShortcutAction::openPanel) return pick("Open main panel", "Открыть главную панель");
    return pick("Copy quick-access code", "Скопировать код для быстрого доступа");
}

std::string AppLocalizer::importedOtpAuthTokens(std::int64_t count) const {
    return pick("Imported " + number(count) + " otpauth tokens", "Импортировано токенов otpauth: " + number(count));
}

std::string AppLocalizer::importedTokens(std::int64_t count) const {
    return pick("Imported " + number(count) + " tokens", "Импортировано токенов: " + number(count));
}

std::string AppLocalizer::countOf(std::int64_t done, std::int64_t total) const {
    // English groups with a comma and Russian with a no-break space. Example: countOf(1500, 10000)
    // in English gives "1,500 of 10,000".
    const std::string separator = pick(",", "\u00A0");
    return groupedNumber(done, separator) + pick(" of ", " из ") + groupedNumber(total, separator);
}

std::string AppLocalizer::importProgress(std::int64_t done, std::int64_t total) const {
    const std::string of = countOf(done, total);
    return pick("Importing " + of + "\u2026", "Импорт: " + of + "\u2026");
}

std::string AppLocalizer::deletionProgress(std::int64_t done, std::int64_t total) const {
    const std::string of = countOf(done, total);
    return pick("Deleting " + of + "\u2026", "Удаление: " + of + "\u2026");
}

std::string AppLocalizer::importCancelled() const { return pick("Import cancelled", "Импорт отменён"); }

std::optional<std::string> AppLocalizer::unlockFailure(const UnlockResult& result) const {
    // Joins the non-empty stack messages with single spaces. Example: {"", "a", "b"} gives "a b".
    std::string said;
    for (const std::string& message : result.stackMessages) {
        if (message.empty()) continue;
        said += (said.empty() ? "" : " ") + message;
    }
    switch (result.outcome) {
    case UnlockResult::Outcome::unlocked:
    // Success and a cancelled prompt need no message, so the caller shows nothing.
    case UnlockResult::Outcome::cancelled: return std::nullopt;
    case UnlockResult::Outcome::wrongAnswers: {
        const std::string refused =
            pick("Incorrect password: too many tries.", "Неверный пароль: слишком много попыток.");
        // The fixed refusal sentence comes first, and the joined messages follow only if any were
        // non-empty.
        return said.empty() ? refused : refused + " " + said;
    }
    case UnlockResult::Outcome::failed:
        return said.empty() ? pick("Authentication failed.", "Аутентификация не пройдена.")
                            : pick("Authentication failed: ", "Аутентификация не пройдена: ") + said;
    }
    // Reached only for an outcome outside the enumerators.
    return std::nullopt;
}

std::string AppLocalizer::pbkdf2TooLowWarning(std::int64_t minimumIterations) const {
    const std::string minimum = number(minimumIterations);
    return pick("Warning: Less than " + minimum + " iterations significantly reduces security.",
                "Предупреждение: менее " + minimum + " итераций значительно снижает безопасность.");
}

std::string AppLocalizer::copied(std::string_view name) const {
    return pick("Copied ", "Скопировано ") + std::string(name);
}

std::string AppLocalizer::launchAtLoginError(std::string_view detail) const {
    return pick("Launch at login error: ", "Ошибка запуска при входе: ") + std::string(detail);
}

std::string AppLocalizer::diagnosticsError(std::string_view detail) const {
    return pick("Diagnostics error: ", "Ошибка диагностики: ") + std::string(detail);
}

std::string AppLocalizer::securityAuditSummary(std::int64_t critical, std::int64_t warnings, std::int64_t info) const {
    // The counts are shown ungrouped, unlike the progress counts.
    const std::string a = number(critical);
    const std::string b = number(warnings);
    const std::string c = number(info);
    return pick("Critical: " + a + ", Warnings: " + b + ", Recommendations: " + c,
                "Критичных: " + a + ", Предупреждений: " + b + ", Рекомендаций: " + c);
}

std::string AppLocalizer::securityEventDescription(SecurityEventKind kind) const {
    return textIn(language_, securityEventTexts(kind));
}

std::string AppLocalizer::accountAccessibility(const OtpAccount& account, const std::optional<std::string>& code,
                                               bool codeVisible, CodeFormat codeFormat) const {
    // The parts run in a fixed order: label, account name, then (for HOTP) the counter, then the
    // code or a note that it is hidden. The code is formatted for the chosen format before it is
    // added, even when it stays hidden.
    return UnicodeText::isolatedForDisplay(account.label()) + ", " +
           UnicodeText::isolatedForDisplay(account.accountName) +
           codeContinuation(account, format(codeFormat, code), codeVisible);
}

std::string AppLocalizer::secondsRemaining(std::int64_t seconds) const {
    return pick(number(seconds) + " seconds remaining", "осталось секунд: " + number(seconds));
}

std::string AppLocalizer::codeContinuation(const OtpAccount& account, const std::string& shownCode,
                                           bool codeVisible) const {
    const std::string codePart = codeVisible ? pick(", code " + shownCode, ", код " + shownCode)
                                             : pick(", code hidden", ", код скрыт");
    // Only HOTP accounts announce their counter, placed before the code part; TOTP accounts get
    // the code part alone.
    if (account.type == OtpType::hotp) {
        return pick(", HOTP counter ", ", HOTP счетчик ") + number(account.hotpCounter) + codePart;
    }
    return codePart;
}

std::string AppLocalizer::filterTitle(const AccountFilterSelection& filter) const {
    return textIn(language_, filterTexts(filter));
}

}  // namespace quorbit
