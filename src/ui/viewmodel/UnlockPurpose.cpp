/*
 * Maps each unlock purpose to the localized reason shown in the owner's unlock prompt, picking the
 * English or Russian text through `localized` by the given language.
 */
#include "ui/viewmodel/UnlockPurpose.h"

namespace quorbit {

std::string unlockReason(UnlockPurpose purpose, AppLanguage language) {
    switch (purpose) {
    case UnlockPurpose::exportAccounts:
        return std::string(
            localized(language, "Unlock locally to export your accounts.", "Разблокируйте для экспорта аккаунтов."));
    case UnlockPurpose::deleteAccounts:
        return std::string(
            localized(language, "Unlock locally to delete accounts.", "Разблокируйте для удаления аккаунтов."));
    case UnlockPurpose::replaceAccountList:
        return std::string(localized(language, "Unlock locally to replace the damaged account list.",
                                     "Разблокируйте, чтобы заменить повреждённый список аккаунтов."));
    // showCodes breaks out of the switch and gets the text after it, which is also what any value
    // outside the four enumerators returns.
    case UnlockPurpose::showCodes: break;
    }
    return std::string(localized(language, "Unlock locally to view and copy authentication codes.",
                                 "Разблокируйте для просмотра и копирования кодов."));
}

}  // namespace quorbit
