#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "application/ports/DialogPresenter.h"
#include "domain/AppLanguage.h"
#include "domain/BackupInfo.h"
#include "domain/BackupPayload.h"
#include "domain/SecretBytes.h"
#include "ui/viewmodel/actions/BackupCipherSettings.h"

namespace quorbit {

class ActionContext;
class BulkImport;
class DamagedListRecovery;

// Encrypted backup export and import. An import over a damaged account list sets that list
// aside first, so that the import writes a fresh one and never writes over it.
class BackupTransfer {
public:
    BackupTransfer(ActionContext& context, BulkImport& bulkImport, DamagedListRecovery& damagedList);

    void exportEncryptedBackup();
    void importEncryptedBackup();

    // The password prompt of a backup's import; none when cancelled or empty.
    static std::optional<SecretBytes> requestPassword(ActionContext& context, std::string_view title,
                                                      std::string_view prompt);
    // The prompt that chooses the password of a new backup: typed twice and never empty, asked
    // again with the reason until it is, or none when cancelled.
    static std::optional<SecretBytes> requestNewPassword(ActionContext& context, std::string_view title,
                                                         std::string_view prompt);
    // The backup summary shown before an import, one line per fact.
    static std::string summaryText(const BackupInfo& info, AppLanguage language);

private:
    static DialogPresenter::PasswordPrompt passwordPrompt(ActionContext& context, std::string_view title,
                                                          std::string_view prompt);
    QCoro::Task<> askAndExportBackup();
    QCoro::Task<> writeBackup(SecretBytes password, std::filesystem::path target, BackupCipherSettings cipher);
    QCoro::Task<> importBackupFile(std::filesystem::path source, SecretBytes password);
    QCoro::Task<> mergeConfirmedBackup(BackupPayload payload);
    bool confirmBackupImport(const BackupInfo& info);

    ActionContext& context_;
    BulkImport& bulkImport_;
    DamagedListRecovery& damagedList_;
};

}  // namespace quorbit
