/*
 * Builds the texts of each audit finding as a Texts of title, message and optional recommended
 * action, in English or Russian according to the language given at construction. Labels pass
 * through quoted, which wraps them in the language's quotation marks. Counts, periods and days are
 * written by std::to_string, so they appear as plain digits with no grouping, and the words around
 * them keep one form.
 */
#include "application/text/SecurityAuditTexts.h"

namespace quorbit {

// Chooses between the two literals by language_ through localized and returns the chosen one as an
// owned string.
std::string SecurityAuditTexts::pick(std::string_view english, std::string_view russian) const {
    return std::string(localized(language_, english, russian));
}

// English gets curly double quotes and Russian guillemets, so a label Mail becomes “Mail” or
// «Mail»; the label itself is inserted unchanged, neither trimmed nor escaped.
std::string SecurityAuditTexts::quoted(std::string_view label) const {
    return pick("\u201C", "«") + std::string(label) + pick("\u201D", "»");
}

// Takes no label, so the message speaks of the account only in general terms.
SecurityAuditTexts::Texts SecurityAuditTexts::emptyIssuer() const {
    return {pick("Service not specified", "Не указан сервис"),
            pick("The account has no service. It will be harder to find and to tell apart from other entries.",
                 "У аккаунта не указан сервис. Его будет сложнее найти и отличить от других записей."),
            pick("Add the service name", "Добавьте название сервиса")};
}

SecurityAuditTexts::Texts SecurityAuditTexts::emptyAccountName() const {
    return {pick("Account name not specified", "Не указано имя аккаунта"),
            pick("The account has no name. This may make it harder to identify.",
                 "У аккаунта не указано имя. Это может затруднить идентификацию."),
            pick("Add the account name", "Добавьте имя аккаунта")};
}

// The count goes in as digits, and firstLabel follows the colon unquoted and closes the sentence:
// with count 3 and label GitHub the English message reads "Found 3 accounts with the same service
// and name: GitHub."
SecurityAuditTexts::Texts SecurityAuditTexts::duplicateAccountIdentity(std::size_t count,
                                                                       std::string_view firstLabel) const {
    const std::string n = std::to_string(count);
    return {pick("Duplicate by name", "Дубликат по названию"),
            pick("Found " + n + " accounts with the same service and name: ",
                 "Найдено " + n + " аккаунтов с одинаковым сервисом и именем: ") +
                std::string(firstLabel) + ".",
            pick("Check whether you need the duplicates. Extra ones can be moved to the trash.",
                 "Проверьте, нужны ли дубликаты. Лишние можно переместить в корзину.")};
}

// Names no account, only how many share the secret, e.g. "Found 2 accounts with the same secret."
SecurityAuditTexts::Texts SecurityAuditTexts::duplicateSecretFingerprint(std::size_t count) const {
    const std::string n = std::to_string(count);
    return {pick("Same secret", "Одинаковый секрет"),
            pick("Found " + n + " accounts with the same secret. This may be a duplicate.",
                 "Найдено " + n + " аккаунтов с одинаковым секретом. Это может быть дублирование."),
            pick("Delete the extra copies, keeping only one account for each service.",
                 "Удалите лишние копии, оставив только один аккаунт для каждого сервиса.")};
}

// The 10-byte figure is fixed text in both messages; the label is the only value inserted.
SecurityAuditTexts::Texts SecurityAuditTexts::weakSecret(std::string_view label) const {
    return {pick("Short secret", "Короткий секрет"),
            pick("The secret of the account " + quoted(label) + " is shorter than 10 bytes. This may weaken security.",
                 "Секрет аккаунта " + quoted(label) + " содержит менее 10 байт. Это может снижать безопасность."),
            pick("If the service allows it, set up 2FA again with a longer secret.",
                 "Если сервис позволяет, пересоздайте 2FA с более длинным секретом.")};
}

// The only finding here without a recommended action: the third member is std::nullopt, so a
// caller must handle an absent action. A period of 60 reads "... is 60 seconds instead of the
// standard 30."
SecurityAuditTexts::Texts SecurityAuditTexts::nonStandardTotpPeriod(std::string_view label, std::int64_t period) const {
    const std::string seconds = std::to_string(period);
    return {pick("Non-standard TOTP period", "Нестандартный период TOTP"),
            pick("The period of the account " + quoted(label) + " is " + seconds +
                     " seconds instead of the standard 30. This may be fine if the service requires it.",
                 "Период аккаунта " + quoted(label) + " составляет " + seconds +
                     " секунд вместо стандартных 30. Это может быть нормально, если так требует сервис."),
            std::nullopt};
}

// The counter appears in parentheses as digits, e.g. "(counter: 42)", and the recommendation names
// the next-code command in the same quotation marks that quoted uses for that language.
SecurityAuditTexts::Texts SecurityAuditTexts::hotpMayBeOutOfSync(std::string_view label, std::int64_t counter) const {
    const std::string count = std::to_string(counter);
    return {pick("HOTP depends on a counter", "HOTP зависит от счётчика"),
            pick("The account " + quoted(label) + " uses HOTP (counter: " + count +
                     "). If the service does not accept the code, it may need to be synchronised.",
                 "Аккаунт " + quoted(label) + " использует HOTP (счётчик: " + count +
                     "). Если код не принимается сервисом, может потребоваться синхронизация."),
            pick("If the code is not accepted, try \u201CNext HOTP code\u201D a few times.",
                 "Если код не принимается, попробуйте нажать «Следующий HOTP код» несколько раз.")};
}

// Only the label varies; the title and the recommendation are fixed.
SecurityAuditTexts::Texts SecurityAuditTexts::untaggedAccount(std::string_view label) const {
    return {pick("Account without tags", "Аккаунт без тегов"),
            pick("The account " + quoted(label) + " has no tags. Tags help to group and find accounts.",
                 "Аккаунт " + quoted(label) + " не имеет тегов. Теги помогают группировать и находить аккаунты."),
            pick("Add tags for easier navigation.", "Добавьте теги для удобной навигации.")};
}

// Days are inserted as given, so 400 reads "for 400 days", with no conversion to months or years.
SecurityAuditTexts::Texts SecurityAuditTexts::longUnusedAccount(std::string_view label, std::int64_t days) const {
    const std::string n = std::to_string(days);
    return {
        pick("Not used for a long time", "Давно не использовался"),
        pick("The account " + quoted(label) + " has not been used for " + n + " days. Perhaps it is no longer needed.",
             "Аккаунт " + quoted(label) + " не использовался " + n + " дней. Возможно, он больше не нужен."),
        pick("Check whether this 2FA account is still in use.", "Проверьте, используется ли ещё этот 2FA-аккаунт.")};
}

// Takes only a count, no labels; in English the count follows a colon ("Accounts in the trash:
// 3."), while in Russian it sits inside the sentence.
SecurityAuditTexts::Texts SecurityAuditTexts::deletedAccountStillRestorable(std::size_t count) const {
    const std::string n = std::to_string(count);
    return {pick("Accounts in the trash", "Аккаунты в корзине"),
            pick("Accounts in the trash: " + n + ". Their secrets are still stored.",
                 "В корзине находится " + n + " аккаунтов. Их секреты всё ещё хранятся."),
            pick("Permanently delete the accounts you no longer need from the trash.",
                 "Окончательно удалите ненужные аккаунты из корзины.")};
}

}  // namespace quorbit
