/*
 * Writes a recovery kit into a directory: the encrypted backup made by ExportBackup, a JSON
 * manifest of app version, build and creation time, a read-me in the interface language ending
 * with the creation date, and a SHA-256 checksum list of those three files. Every file goes
 * through DocumentFiles::writeAtomically. The checksum list is written last because it hashes the
 * other files as read back from disk. filesIn reports which of the kit's file names already exist
 * in a directory.
 */
#include "application/usecases/CreateRecoveryKit.h"

#include <array>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>
#include <openssl/sha.h>

#include "application/usecases/ExportBackup.h"
#include "domain/Iso8601Date.h"
#include "domain/QuorbitError.h"
#include "format/RecoveryKitManifestJson.h"

namespace quorbit {
namespace {

// The read-me lists its own file name, which is the same in either language.
constexpr std::string_view russianReadme =
    "НАБОР ДЛЯ ВОССТАНОВЛЕНИЯ Quorbit\n"
    "========================================\n"
    "\n"
    "Этот набор содержит зашифрованную резервную копию ваших токенов двухфакторной аутентификации.\n"
    "\n"
    "СОДЕРЖИМОЕ:\n"
    "1. Quorbit.quorbitbackup - Зашифрованная резервная копия.\n"
    "2. manifest.json - Служебная информация о версии приложения.\n"
    "3. checksum-sha256.txt - Контрольные суммы для проверки целостности файлов.\n"
    "4. README-Восстановление.txt - Эта инструкция.\n"
    "\n"
    "ВНИМАНИЕ:\n"
    "Для восстановления данных вам ОБЯЗАТЕЛЬНО потребуется пароль, который вы указали при создании этого набора.\n"
    "Если вы забудете пароль, восстановить данные будет НЕВОЗМОЖНО.\n"
    "\n"
    "КАК ВОССТАНОВИТЬ:\n"
    "1. Откройте приложение Quorbit.\n"
    "2. Перейдите в Настройки -> Импорт / Экспорт.\n"
    "3. Выберите \"Импорт зашифрованной копии\" и укажите файл Quorbit.quorbitbackup.\n"
    "4. Введите пароль для расшифровки.\n"
    "\n"
    "Дата создания: ";

// Both read-me texts end with the date label and no newline; generateReadme appends the formatted
// date right after it.
constexpr std::string_view englishReadme =
    "Quorbit RECOVERY KIT\n"
    "========================================\n"
    "\n"
    "This kit contains an encrypted backup of your two-factor authentication tokens.\n"
    "\n"
    "CONTENTS:\n"
    "1. Quorbit.quorbitbackup - The encrypted backup.\n"
    "2. manifest.json - Information about the app version.\n"
    "3. checksum-sha256.txt - Checksums to verify that the files are intact.\n"
    "4. README-Восстановление.txt - This guide.\n"
    "\n"
    "IMPORTANT:\n"
    "To restore your data you WILL NEED the password you chose when you created this kit.\n"
    "If you forget the password, your data CANNOT be restored.\n"
    "\n"
    "HOW TO RESTORE:\n"
    "1. Open Quorbit.\n"
    "2. Go to Settings -> Import / Export.\n"
    "3. Choose \"Import Encrypted Backup\" and select the file Quorbit.quorbitbackup.\n"
    "4. Enter the password to decrypt it.\n"
    "\n"
    "Created: ";

// Hashes with OpenSSL's one-shot SHA256 and writes each of the 32 digest bytes as two lowercase
// hex digits, high nibble first, so 0xA7 becomes "a7" and the result is always 64 characters.
std::string sha256Hex(std::span<const std::uint8_t> bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(bytes.data(), bytes.size(), digest.data());
    constexpr std::string_view hexDigits = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : digest) {
        hex += hexDigits[byte >> 4];
        hex += hexDigits[byte & 0x0F];
    }
    return hex;
}

}  // namespace

CreateRecoveryKit::CreateRecoveryKit(TokenRepository& repository, SecretStore& secretStore,
                                     const Base32Encoding& encoder, BackupCryptoService& crypto, const Clock& clock,
                                     DocumentFiles& files, AppLanguage language, std::optional<std::string> appVersion,
                                     std::optional<std::string> appBuild)
    : repository_(repository), secretStore_(secretStore), encoder_(encoder), crypto_(crypto), clock_(clock),
      files_(files), language_(language), appVersion_(std::move(appVersion)), appBuild_(std::move(appBuild)) {}

// Checks the names in the order of fileNames and returns only those present, so an empty vector
// means none of the kit's files is in the directory.
std::vector<std::string> CreateRecoveryKit::filesIn(DocumentFiles& files,
                                                    const std::filesystem::path& destinationDirectory) {
    std::vector<std::string> present;
    for (const std::string_view name : fileNames) {
        if (files.exists(destinationDirectory / name)) present.emplace_back(name);
    }
    return present;
}

std::filesystem::path CreateRecoveryKit::execute(const SecretBytes& password,
                                                 const std::filesystem::path& destinationDirectory) const {
    // The backup is built by a fresh ExportBackup over the same ports and the given password; if
    // that throws, nothing is written to the directory.
    const auto backup = ExportBackup(repository_, secretStore_, encoder_, crypto_, clock_).execute(password);
    const auto backupPath = destinationDirectory / backupFileName;
    write(backupPath, backup);
    const auto manifestPath = destinationDirectory / manifestFileName;
    write(manifestPath, nlohmann::json(generateManifest()).dump());
    const auto readmePath = destinationDirectory / readmeFileName;
    write(readmePath, generateReadme());
    // Must follow the other three writes, because generateChecksums reads those files back and
    // throws persistenceFailure when one cannot be read.
    write(destinationDirectory / checksumFileName, generateChecksums(backupPath, manifestPath, readmePath));
    return destinationDirectory;
}

RecoveryKitManifest CreateRecoveryKit::generateManifest() const {
    // A missing version or build falls back to the manifest type's own fallback values, and the
    // time comes from its own clock read.
    return RecoveryKitManifest{appVersion_.value_or(std::string(RecoveryKitManifest::fallbackAppVersion)),
                               appBuild_.value_or(std::string(RecoveryKitManifest::fallbackAppBuild)), clock_.now()};
}

std::string CreateRecoveryKit::generateReadme() const {
    // Picks the read-me text by language_ and appends the ISO 8601 form of the current time.
    return std::string(localized(language_, englishReadme, russianReadme)) + Iso8601Date::format(clock_.now());
}

// Hashes the files as they lie on disk, so the list vouches for what was really written.
std::string CreateRecoveryKit::generateChecksums(const std::filesystem::path& backup,
                                                 const std::filesystem::path& manifest,
                                                 const std::filesystem::path& readme) const {
    std::string list;
    for (const auto* path : {&backup, &manifest, &readme}) {
        // The size limit is the largest size_t, so any file is read whole; a missing result means
        // the read failed, and the error names the file.
        const auto bytes = files_.readWhole(*path, std::numeric_limits<std::size_t>::max());
        if (!bytes) throw QuorbitError::persistenceFailure("Could not read \"" + path->filename().string() + "\"");
        // Each line is the hex digest, two spaces and the bare file name, the layout that
        // sha256sum -c reads, so the kit can be checked without the app.
        list += sha256Hex(*bytes) + "  " + path->filename().string() + "\n";
    }
    return list;
}

void CreateRecoveryKit::write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) const {
    files_.writeAtomically(target, bytes);
}

void CreateRecoveryKit::write(const std::filesystem::path& target, std::string_view text) const {
    // Views the text's chars as bytes in place, without copying, and passes them to the byte
    // overload.
    write(target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace quorbit
