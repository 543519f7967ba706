/*
 * Checks the security audit one rule at a time and as a whole. Each test builds accounts in a fake
 * secret store and runs SecurityAuditService at a fixed clock with a 180-day idle threshold. It
 * then compares the findings' kinds, account ids, messages and order. Vault makes accounts that
 * fire no rule and stores their secrets, and with() copies one and changes a field so a single
 * rule fires. The RuleCase table feeds one parameterized test that keeps only the findings of its
 * own kind. The plain tests cover sorting, ignored keys, both languages, batched secret reads and
 * unreadable secrets. Messages are compared in Russian unless a test picks another language.
 */
#include "application/services/SecurityAuditService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "domain/QuorbitError.h"
#include "support/FakeClock.h"
#include "support/FakeSecretStore.h"
#include "support/ThrownError.h"

namespace quorbit {
namespace {

using Kind = SecurityAuditIssueKind;
using Severity = SecurityAuditSeverity;
using namespace std::chrono_literals;

// A whole day as a duration, so that 180 * day spans exactly the idle threshold that runAudit
// gives the service.
constexpr auto day = std::chrono::hours(24);
// One fixed instant serves both the fake clock and every timestamp the fixtures set, so idle spans
// and each finding's createdAt can be compared exactly.
const TimePoint auditTime{std::chrono::seconds(1'700'000'000)};

// A clean account: no rule fires for it. Its secret is stored unless the test says otherwise.
struct Vault {
    // Holds each secret under its account's secretRef. The audit reads the secrets back through
    // SecretFingerprintProvider, and the batching test inspects this store's read counters.
    test::FakeSecretStore store;

    // The defaults, 20 bytes and fill 0, keep the secret above the 10-byte weak limit and unique
    // to the account, so only what a test changes can fire a rule.
    OtpAccount add(std::string issuer, std::string accountName, std::size_t secretBytes = 20, std::uint8_t fill = 0) {
        OtpAccount account;
        account.id = Uuid::random();
        account.issuer = std::move(issuer);
        account.accountName = std::move(accountName);
        // A fresh random reference for each account, so no two accounts share a stored item unless
        // a test points them at one.
        account.secretRef = OtpSecretRef{Uuid::random().toString()};
        // One tag, so the untagged rule stays quiet. lastUsedAt is left unset, which the NeverUsed
        // case shows gives no idle finding.
        account.tags = {"work"};
        // Created 1000 days before the audit and never updated since.
        account.createdAt = auditTime - 1000 * day;
        account.updatedAt = account.createdAt;
        SecretBytes secret(secretBytes);
        // Distinct secrets unless a fill is chosen, so duplicates appear only where wanted.
        for (std::size_t i = 0; i < secret.size(); ++i)
            secret.data()[i] = fill != 0 ? fill : account.id.bytes()[i % 16];
        // The secret is saved before the account is returned. A test that breaks a secret must
        // therefore do it afterwards, by changing secretRef or by making loads fail.
        store.saveSecret(secret, account.secretRef);
        return account;
    }
};

// The ignored keys and the language default to none and Russian, which is the language of every
// expected message in ruleCases.
std::vector<SecurityAuditIssue> runAudit(Vault& vault, const std::vector<OtpAccount>& accounts,
                                         const std::set<std::string>& ignored = {},
                                         AppLanguage language = AppLanguage::russian) {
    // The clock is frozen at auditTime. 180 is the idle threshold in days, as the
    // IdleStrictlyLongerThanThreshold case shows.
    const test::FakeClock clock(auditTime);
    // A new service is built for every call, so separate runs share nothing except the accounts,
    // the store and the ignored keys passed in.
    return SecurityAuditService(clock, 180, language).audit(accounts, SecretFingerprintProvider(vault.store), ignored);
}

// One expected finding: its index list, mapped to ids, must equal the finding's accountIds in the
// same order.
struct ExpectedFinding {
    std::vector<std::size_t> accounts;  // indexes into the fixture's list
    std::string message;
};

// One rule's kind and expected severity. It also holds a builder for the accounts and the findings
// of that kind in the order the audit emits them.
struct RuleCase {
    const char* name;
    Kind kind;
    Severity severity;
    // The builder gets the Vault so that the secrets it creates land in the store the audit reads.
    std::function<std::vector<OtpAccount>(Vault&)> accounts;
    std::vector<ExpectedFinding> expected;
};

// Takes the account by value, so the account passed in stays unchanged and can be reused, as the
// clean-account test does.
OtpAccount with(OtpAccount account, const std::function<void(OtpAccount&)>& change) {
    change(account);
    return account;
}

const RuleCase ruleCases[] = {
    {"IdentityIgnoresCaseAndSurroundingSpaces",
     Kind::duplicateAccountIdentity,
     Severity::warning,
     [](Vault& v) {
         // The first and third accounts match once surrounding spaces and the newline are trimmed
         // and case is ignored. The middle one shares only the name. The message names the issuer
         // of the group's first account.
         return std::vector{v.add("GitHub", "alice"), v.add("Other", "alice"), v.add(" github ", "ALICE\n")};
     },
     {{{0, 2}, "Найдено 2 аккаунтов с одинаковым сервисом и именем: GitHub."}}},
    {"IdentityUsesFullCaseFolding",
     Kind::duplicateAccountIdentity,
     Severity::warning,
     [](Vault& v) {
         // Straße and STRASSE match only if ß folds to "ss"; lowering each letter on its own would
         // leave them different.
         return std::vector{v.add("Straße", "bob"), v.add("STRASSE", "BOB")};
     },
     {{{0, 1}, "Найдено 2 аккаунтов с одинаковым сервисом и именем: Straße."}}},
    {"SameSecretBytes",
     Kind::duplicateSecretFingerprint,
     Severity::critical,
     [](Vault& v) {
         // Fill 7 gives A and C the same 20 bytes. B keeps bytes derived from its id, so only
         // indexes 0 and 2 are grouped.
         return std::vector{v.add("A", "a", 20, 7), v.add("B", "b"), v.add("C", "c", 20, 7)};
     },
     {{{0, 2}, "Найдено 2 аккаунтов с одинаковым секретом. Это может быть дублирование."}}},
    {"IssuerOfSpaces",
     Kind::emptyIssuer,
     Severity::warning,
     [](Vault& v) {
         // An issuer made only of a space and a tab counts as empty. The two "bob" accounts have
         // different issuers, so they form no identity duplicate.
         return std::vector{v.add("Bank", "bob"), v.add(" \t", "bob")};
     },
     {{{1}, "У аккаунта не указан сервис. Его будет сложнее найти и отличить от других записей."}}},
    {"EmptyAccountName",
     Kind::emptyAccountName,
     Severity::warning,
     [](Vault& v) { return std::vector{v.add("Bank", "")}; },
     {{{0}, "У аккаунта не указано имя. Это может затруднить идентификацию."}}},
    {"NineBytesAreShortTenAreNot",
     Kind::weakSecret,
     Severity::warning,
     [](Vault& v) {
         // Ten bytes pass and nine are flagged. The issuer is empty, so the message names the
         // account by its name, «nine».
         return std::vector{v.add("Ten", "a", 10), v.add("", "nine", 9)};
     },
     {{{1}, "Секрет аккаунта «nine» содержит менее 10 байт. Это может снижать безопасность."}}},
    {"OnlyTotpPeriodsCount",
     Kind::nonStandardTotpPeriod,
     Severity::info,
     [](Vault& v) {
         // The HOTP account also has period 60 but gives no period finding, so only TOTP periods
         // are checked.
         return std::vector{with(v.add("Slow", "a"), [](auto& a) { a.period = 60; }),
                            with(v.add("Counter", "b"), [](auto& a) {
                                a.type = OtpType::hotp;
                                a.period = 60;
                            })};
     },
     {{{0},
       "Период аккаунта «Slow» составляет 60 секунд вместо стандартных 30. Это может быть нормально, если "
       "так требует сервис."}}},
    {"EveryHotpAccount",
     Kind::hotpMayBeOutOfSync,
     Severity::info,
     [](Vault& v) {
         // The message quotes the stored counter, 41 here.
         return std::vector{with(v.add("Bank", "a"), [](auto& a) {
             a.type = OtpType::hotp;
             a.hotpCounter = 41;
         })};
     },
     {{{0},
       "Аккаунт «Bank» использует HOTP (счётчик: 41). Если код не принимается сервисом, может потребоваться "
       "синхронизация."}}},
    {"NoTags",
     Kind::untaggedAccount,
     Severity::info,
     [](Vault& v) { return std::vector{with(v.add("Mail", "a"), [](auto& a) { a.tags.clear(); })}; },
     {{{0}, "Аккаунт «Mail» не имеет тегов. Теги помогают группировать и находить аккаунты."}}},
    {"IdleStrictlyLongerThanThreshold",
     Kind::longUnusedAccount,
     Severity::info,
     [](Vault& v) {
         // Sets lastUsedAt to the given span before auditTime. A negative span puts it after the
         // audit.
         const auto usedAgo = [&](std::string issuer, std::chrono::system_clock::duration idle) {
             return with(v.add(std::move(issuer), "a"), [&](auto& a) { a.lastUsedAt = auditTime - idle; });
         };
         // Exactly 180 days is not flagged, but 180 days and one second is, and it still reports
         // 180. 400 days 21 h 36 min reports 400, so partial days are dropped. A future time and a
         // missing lastUsedAt give nothing. TimePoint::min still yields one finding with a finite
         // day count.
         return std::vector{usedAgo("Exactly180", 180 * day),
                            usedAgo("OneSecondMore", 180 * day + 1s),
                            usedAgo("Long", 400 * day + 21h + 36min),
                            usedAgo("Future", -1 * day),
                            v.add("NeverUsed", "a"),
                            with(v.add("Oldest", "a"), [](auto& a) { a.lastUsedAt = TimePoint::min(); })};
     },
     {{{1}, "Аккаунт «OneSecondMore» не использовался 180 дней. Возможно, он больше не нужен."},
      {{2}, "Аккаунт «Long» не использовался 400 дней. Возможно, он больше не нужен."},
      {{5}, "Аккаунт «Oldest» не использовался 126427 дней. Возможно, он больше не нужен."}}},
    {"AllTrashedAccountsInOneFinding",
     Kind::deletedAccountStillRestorable,
     Severity::info,
     [](Vault& v) {
         // Each trashed account gets trashedAt equal to the audit time.
         const auto trashed = [&](std::string issuer) {
             return with(v.add(std::move(issuer), "a"), [](auto& a) { a.trashedAt = auditTime; });
         };
         // The three trashed accounts, at indexes 0, 2 and 3, are gathered into a single finding
         // in account order, and Active is left out.
         return std::vector{trashed("T1"), v.add("Active", "a"), trashed("T2"), trashed("T3")};
     },
     {{{0, 2, 3}, "В корзине находится 3 аккаунтов. Их секреты всё ещё хранятся."}}},
};

class SecurityAuditRule : public ::testing::TestWithParam<RuleCase> {};

// Also checks the severity, the presence of a recommended action and createdAt for every finding
// of the rule's kind.
TEST_P(SecurityAuditRule, FindsExactlyTheAccountsConcerned) {
    const RuleCase& rule = GetParam();
    Vault vault;
    const auto accounts = rule.accounts(vault);

    std::vector<SecurityAuditIssue> found;
    // Other rules may fire on the same accounts (the «nine» account also has an empty issuer), so
    // only findings of rule.kind are compared.
    for (auto& finding : runAudit(vault, accounts)) {
        if (finding.kind == rule.kind) found.push_back(finding);
    }

    ASSERT_EQ(found.size(), rule.expected.size());
    for (std::size_t n = 0; n < found.size(); ++n) {
        std::vector<Uuid> ids;
        // Turns the expected indexes into the ids of the accounts the builder made.
        for (auto index : rule.expected[n].accounts) ids.push_back(accounts[index].id);
        EXPECT_EQ(found[n].accountIds, ids);
        EXPECT_EQ(found[n].message, rule.expected[n].message);
        EXPECT_EQ(found[n].severity, rule.severity);
        // Among these rules, nonStandardTotpPeriod is the only kind expected to come without a
        // recommended action.
        EXPECT_EQ(found[n].recommendedAction.has_value(), rule.kind != Kind::nonStandardTotpPeriod);
        // createdAt is the clock's time at the audit, not the account's timestamps.
        EXPECT_EQ(found[n].createdAt, auditTime);
    }
}

// The lambda uses each case's name as its test name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(TenRules, SecurityAuditRule, ::testing::ValuesIn(ruleCases),
                         [](const auto& rule) { return std::string(rule.param.name); });

TEST(SecurityAudit, CleanAccountsGiveNoFindingAndTrashedOnesAreNeverLoaded) {
    Vault vault;
    const auto clean = vault.add("GitHub", "alice");
    // A clean account and an empty account list both give no findings.
    EXPECT_TRUE(runAudit(vault, {clean}).empty());
    EXPECT_TRUE(runAudit(vault, {}).empty());

    // From here on every load fails. The trashed account is still reported, and no failure appears
    // among the findings, because a trashed account's secret is not loaded.
    vault.store.failLoadsWith(QuorbitError(QuorbitError::Case::keychainAccessDenied));
    const auto trashed = with(clean, [](auto& a) { a.trashedAt = auditTime; });
    const auto findings = runAudit(vault, {trashed});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, Kind::deletedAccountStillRestorable);
}

TEST(SecurityAudit, EmptyIssuerAndNameAccountsFormOneIdentityGroupAndFindingsSortMostSevereFirst) {
    Vault vault;
    // a has an empty issuer and name and its own 20-byte secret. b is also empty, has 4 bytes of 9
    // and no tags. c is named but shares b's 4 bytes.
    const std::vector accounts{
        vault.add("", ""),
        with(vault.add("", "", 4, 9), [](auto& a) { a.tags.clear(); }),
        vault.add("Short", "a", 4, 9),
    };
    // Kinds and account lists in the order the audit returns them.
    std::vector<std::pair<Kind, std::vector<Uuid>>> order;
    for (const auto& finding : runAudit(vault, accounts)) order.emplace_back(finding.kind, finding.accountIds);

    // Binding over std::tie gives references to the three ids, named as in the expected list.
    const auto& [a, b, c] = std::tie(accounts[0].id, accounts[1].id, accounts[2].id);
    // Critical findings come before warnings, and warnings before info. Within warnings, the kinds
    // come in this fixed sequence, and findings of one kind follow account order. a and b form one
    // identity group because both are empty.
    EXPECT_EQ(order, (std::vector<std::pair<Kind, std::vector<Uuid>>>{
                         {Kind::duplicateSecretFingerprint, {b, c}},
                         {Kind::emptyIssuer, {a}},
                         {Kind::emptyIssuer, {b}},
                         {Kind::emptyAccountName, {a}},
                         {Kind::emptyAccountName, {b}},
                         {Kind::duplicateAccountIdentity, {a, b}},
                         {Kind::weakSecret, {b}},
                         {Kind::weakSecret, {c}},
                         {Kind::untaggedAccount, {b}},
                     }));
}

TEST(SecurityAudit, IgnoredKeyRemovesOnlyItsFindingUntilTheAccountsChange) {
    Vault vault;
    const auto trashed = [&](std::string issuer) {
        return with(vault.add(std::move(issuer), "a"), [](auto& a) { a.trashedAt = auditTime; });
    };
    // Two untagged accounts and two trashed ones give three findings: two untagged and one trash
    // finding.
    std::vector accounts{with(vault.add("Mail", "a"), [](auto& a) { a.tags.clear(); }),
                         with(vault.add("Bank", "b"), [](auto& a) { a.tags.clear(); }), trashed("T1"), trashed("T2")};
    const auto before = runAudit(vault, accounts);
    ASSERT_EQ(before.size(), 3u);

    // Ignores the first and third findings of the earlier run, which leaves only the second.
    const auto afterIgnoring = runAudit(vault, accounts, {before[0].issueKey(), before[2].issueKey()});
    ASSERT_EQ(afterIgnoring.size(), 1u);
    EXPECT_EQ(afterIgnoring[0].issueKey(), before[1].issueKey());
    // Ignoring matches on issueKey, while each run gives a finding a new id. Ignored findings must
    // therefore be remembered by key, not by id.
    EXPECT_NE(afterIgnoring[0].id, before[1].id);

    // Trashing a third account changes the trash finding's set of accounts. Its key then differs
    // from the ignored one, so it comes back listing three accounts.
    accounts.push_back(trashed("T3"));
    const auto afterTrashing = runAudit(vault, accounts, {before[0].issueKey(), before[2].issueKey()});
    ASSERT_EQ(afterTrashing.size(), 2u);
    EXPECT_EQ(afterTrashing[1].kind, Kind::deletedAccountStillRestorable);
    EXPECT_EQ(afterTrashing[1].accountIds.size(), 3u);
}

// Cyrillic letters (U+0400 to U+04FF) begin with the UTF-8 lead bytes D0 to D3.
bool hasCyrillic(const std::string& text) {
    // Cast first: where char is signed, bytes above 0x7F would compare as negative and never fall
    // in the range.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xD0 && byte <= 0xD3;
    });
}

// Every kind speaks the interface language, and a finding ignored in one language stays ignored
// in the other: the key is made of the kind and the accounts only.
TEST(SecurityAudit, EveryFindingSpeaksTheInterfaceLanguageUnderTheSameKey) {
    Vault vault;
    // Together these four accounts fire every kind. The first is short, HOTP, untagged and empty,
    // and it shares its secret and empty identity with the second. Slow has a 60-second period and
    // 400 idle days. Gone is trashed.
    const std::vector accounts{
        with(vault.add("", "", 4, 9),
             [](auto& a) {
                 a.tags.clear();
                 a.type = OtpType::hotp;
             }),
        vault.add("", "", 4, 9),
        with(vault.add("Slow", "a"),
             [](auto& a) {
                 a.period = 60;
                 a.lastUsedAt = auditTime - 400 * day;
             }),
        with(vault.add("Gone", "b"), [](auto& a) { a.trashedAt = auditTime; }),
    };
    std::map<AppLanguage, std::map<Kind, SecurityAuditIssue>> byLanguage;
    // try_emplace keeps the first finding of each kind, since kinds such as emptyIssuer fire more
    // than once here.
    for (const AppLanguage language : allAppLanguages) {
        for (auto& finding : runAudit(vault, accounts, {}, language))
            byLanguage[language].try_emplace(finding.kind, finding);
    }
    // The ASSERTs fail at once if the fixture stops firing some kind in either language.
    for (const Kind kind : allSecurityAuditIssueKinds) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        ASSERT_TRUE(byLanguage[AppLanguage::english].contains(kind));
        ASSERT_TRUE(byLanguage[AppLanguage::russian].contains(kind));
        const SecurityAuditIssue& english = byLanguage[AppLanguage::english].at(kind);
        const SecurityAuditIssue& russian = byLanguage[AppLanguage::russian].at(kind);
        // The key does not depend on the language, so an ignore list made in one language still
        // applies after switching.
        EXPECT_EQ(english.issueKey(), russian.issueKey());
        EXPECT_EQ(english.recommendedAction.has_value(), russian.recommendedAction.has_value());
        // value_or("-") lets a missing action be compared as a placeholder that the Russian check
        // accepts.
        for (const auto& [text, translation] :
             {std::pair{english.title, russian.title}, std::pair{english.message, russian.message},
              std::pair{english.recommendedAction.value_or("-"), russian.recommendedAction.value_or("-")}}) {
            EXPECT_FALSE(text.empty());
            // English text must hold no Cyrillic, and the Russian counterpart must hold some.
            EXPECT_FALSE(hasCyrillic(text)) << text;
            EXPECT_TRUE(hasCyrillic(translation) || translation == "-") << translation;
        }
    }
}

// A keyring answers one read of many in the time of a few single ones.
TEST(SecurityAudit, ReadsTheActiveAccountsSecretsInOneBatch) {
    Vault vault;
    // A and B share a 7-byte secret, which gives one duplicate and two weak findings. C is clean,
    // and T is trashed.
    const std::vector accounts{vault.add("A", "a", 7, 7), vault.add("B", "b", 7, 7), vault.add("C", "c"),
                               with(vault.add("T", "t"), [](auto& a) { a.trashedAt = auditTime; })};
    std::vector<Kind> kinds;
    for (const auto& finding : runAudit(vault, accounts)) kinds.push_back(finding.kind);
    EXPECT_EQ(kinds, (std::vector{Kind::duplicateSecretFingerprint, Kind::weakSecret, Kind::weakSecret,
                                  Kind::deletedAccountStillRestorable}));
    // One batch read, no single reads and three secrets: the trashed account's secret is not read.
    EXPECT_EQ(vault.store.batchReads(), 1);
    EXPECT_EQ(vault.store.singleReads(), 0);
    EXPECT_EQ(vault.store.secretsRead(), 3);
}

// A secret that cannot be read leaves only its own account out of the secret checks.
TEST(SecurityAudit, ASecretThatCannotBeReadIsSkippedAndTheAuditGoesOn) {
    struct Case {
        const char* name;
        std::function<void(Vault&, OtpAccount&)> breakSecret;
        std::vector<Kind> expected;
    };
    const Case cases[] = {
        {"missing item",
         [](Vault&, OtpAccount& a) { a.secretRef = OtpSecretRef{"gone"}; },
         {Kind::weakSecret, Kind::untaggedAccount, Kind::untaggedAccount}},
        {"access refused",
         [](Vault& v, OtpAccount&) { v.store.failLoadsWith(QuorbitError(QuorbitError::Case::keychainAccessDenied)); },
         {Kind::untaggedAccount, Kind::untaggedAccount}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh vault for each case, so a refusal set in one case does not carry into the next.
        Vault vault;
        std::vector broken{with(vault.add("A", "a", 7, 7), [](auto& a) { a.tags.clear(); }),
                           with(vault.add("B", "b", 7, 7), [](auto& a) { a.tags.clear(); })};
        c.breakSecret(vault, broken[1]);
        std::vector<Kind> kinds;
        for (const auto& finding : runAudit(vault, broken)) kinds.push_back(finding.kind);
        EXPECT_EQ(kinds, c.expected);
    }
}

}  // namespace
}  // namespace quorbit
