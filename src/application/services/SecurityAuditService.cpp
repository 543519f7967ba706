/*
 * Builds the security audit's findings from an account list. audit splits the accounts into active
 * and trashed, primes the fingerprint provider with one batch read of the active ones, then runs
 * the checks in a fixed order, each appending findings with a fresh id, texts in the chosen
 * language and the same timestamp. Findings whose key is ignored are dropped, and a stable sort by
 * severity keeps the check order within each severity. The secret checks skip any account whose
 * secret cannot be read.
 */
#include "application/services/SecurityAuditService.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <unordered_map>

#include "application/text/SecurityAuditTexts.h"
#include "application/usecases/DuplicateAccountRule.h"
#include "domain/UnicodeText.h"

namespace quorbit {
namespace {

using Kind = SecurityAuditIssueKind;

// Fixed 86,400-second days: findLongUnused counts elapsed time, not calendar days.
constexpr std::int64_t secondsPerDay = 86'400;
// A secret shorter than this many bytes is reported as weak; 10 bytes are 80 bits.
constexpr std::size_t shortSecretBytes = 10;
// A TOTP account whose period differs from this value is reported.
constexpr std::int64_t standardPeriod = 30;

SecurityAuditSeverity severityOf(Kind kind) {
    switch (kind) {
    case Kind::duplicateSecretFingerprint: return SecurityAuditSeverity::critical;
    case Kind::duplicateAccountIdentity:
    case Kind::emptyIssuer:
    case Kind::emptyAccountName:
    case Kind::weakSecret: return SecurityAuditSeverity::warning;
    case Kind::nonStandardTotpPeriod:
    case Kind::hotpMayBeOutOfSync:
    case Kind::untaggedAccount:
    case Kind::longUnusedAccount:
    case Kind::deletedAccountStillRestorable: return SecurityAuditSeverity::info;
    }
    // Reached only for a value outside the enumerators.
    return SecurityAuditSeverity::info;
}

// Every label shown in a finding's text passes through isolatedForDisplay first.
std::string shownLabel(const OtpAccount& account) { return UnicodeText::isolatedForDisplay(account.label()); }

// Each call draws a fresh random id, so the same problem gets a different id on every run.
SecurityAuditIssue issue(Kind kind, std::vector<Uuid> accountIds, SecurityAuditTexts::Texts texts, TimePoint now) {
    return {Uuid::random(),
            kind,
            severityOf(kind),
            std::move(accountIds),
            std::move(texts.title),
            std::move(texts.message),
            std::move(texts.recommendedAction),
            now};
}

// The part of a second past the whole second below, never negative.
TimePoint::duration subSecond(TimePoint time) {
    // % keeps the sign of the dividend, so a time before the epoch gives a negative remainder;
    // adding a second turns -0.3 s into 0.7 s.
    const auto rest = time.time_since_epoch() % std::chrono::seconds(1);
    return rest < TimePoint::duration::zero() ? rest + std::chrono::seconds(1) : rest;
}

// The span from the oldest date we read to today does not fit in the clock's nanoseconds, so whole
// seconds are subtracted first and the sub-second parts only borrow one.
std::chrono::seconds wholeSecondsBetween(TimePoint earlier, TimePoint later) {
    using std::chrono::floor;
    using std::chrono::seconds;
    // Example: earlier at 10.8 s and later at 15.2 s; the floors differ by 5, 0.2 is below 0.8, so
    // one is borrowed, giving 4 whole seconds.
    auto whole = floor<seconds>(later).time_since_epoch() - floor<seconds>(earlier).time_since_epoch();
    if (subSecond(later) < subSecond(earlier)) whole -= seconds(1);
    return whole;
}

std::vector<Uuid> idsOf(const std::vector<const OtpAccount*>& accounts) {
    std::vector<Uuid> ids;
    ids.reserve(accounts.size());
    for (const OtpAccount* account : accounts) ids.push_back(account->id);
    return ids;
}

// Groups in the order of their first member, members in the order given; an account without
// a key (its secret could not be read) is in none.
template <typename Key, typename KeyOf>
std::vector<std::vector<const OtpAccount*>> groupsOfTwoOrMore(const std::vector<const OtpAccount*>& accounts,
                                                              KeyOf keyOf) {
    // The map alone would order groups by key; storing each key's index keeps them in order of
    // first appearance.
    std::map<Key, std::size_t> groupIndex;
    std::vector<std::vector<const OtpAccount*>> groups;
    for (const OtpAccount* account : accounts) {
        const std::optional<Key> key = keyOf(*account);
        if (!key) continue;
        // try_emplace inserts only a new key, with the index the next group will take.
        const auto [entry, isNew] = groupIndex.try_emplace(*key, groups.size());
        if (isNew) groups.emplace_back();
        groups[entry->second].push_back(account);
    }
    // Singletons are dropped only after grouping, so only keys shared by two or more accounts
    // become findings.
    std::erase_if(groups, [](const auto& group) { return group.size() < 2; });
    return groups;
}

// A name that trimming leaves empty counts as blank.
bool isBlank(const std::string& text) { return UnicodeText::trimmed(text).empty(); }

std::string identityKey(const OtpAccount& account) {
    // Both parts are trimmed first, so surrounding whitespace cannot keep two identities apart;
    // how the key compares is DuplicateAccountRule's.
    return DuplicateAccountRule::identityKey(UnicodeText::trimmed(account.issuer),
                                             UnicodeText::trimmed(account.accountName));
}

}  // namespace

SecurityAuditService::SecurityAuditService(const Clock& clock, std::int64_t longUnusedThresholdDays,
                                           AppLanguage language)
    : clock_(clock), longUnusedThresholdDays_(longUnusedThresholdDays), language_(language) {}

std::vector<SecurityAuditIssue> SecurityAuditService::audit(const std::vector<OtpAccount>& accounts,
                                                            const SecretFingerprintProvider& fingerprintProvider,
                                                            const std::set<std::string>& ignoredIssueKeys) const {
    // One clock reading stamps every finding of this run and is the reference for long-unused.
    const TimePoint now = clock_.now();
    Accounts active;
    Accounts trashed;
    // The pointers into `accounts` are used only during this call; findings carry account ids, not
    // pointers.
    for (const OtpAccount& account : accounts) (account.isTrashed() ? trashed : active).push_back(&account);

    // Comes before the secret checks so their lookups hit the batch; trashed accounts are never
    // read.
    fingerprintProvider.readTogether(active);
    Findings findings;
    findEmptyNames(active, now, findings);
    findDuplicateIdentities(active, now, findings);
    findDuplicateSecrets(active, fingerprintProvider, now, findings);
    findShortSecrets(active, fingerprintProvider, now, findings);
    findUnusualSettings(active, now, findings);
    findLongUnused(active, now, findings);
    findTrash(trashed, now, findings);

    // Ignored findings are dropped after all checks have run, before sorting.
    std::erase_if(findings,
                  [&](const SecurityAuditIssue& finding) { return ignoredIssueKeys.contains(finding.issueKey()); });
    // Ascending in the enumerator order of SecurityAuditSeverity; stability keeps each check's
    // order within one severity.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const auto& a, const auto& b) { return a.severity < b.severity; });
    return findings;
}

void SecurityAuditService::findEmptyNames(const Accounts& active, TimePoint now, Findings& findings) const {
    const SecurityAuditTexts texts(language_);
    // Two passes: every empty-issuer finding comes before every empty-name finding, and an account
    // blank in both gets two.
    for (const OtpAccount* account : active) {
        if (!isBlank(account->issuer)) continue;
        findings.push_back(issue(Kind::emptyIssuer, {account->id}, texts.emptyIssuer(), now));
    }
    for (const OtpAccount* account : active) {
        if (!isBlank(account->accountName)) continue;
        findings.push_back(issue(Kind::emptyAccountName, {account->id}, texts.emptyAccountName(), now));
    }
}

void SecurityAuditService::findDuplicateIdentities(const Accounts& active, TimePoint now, Findings& findings) const {
    const SecurityAuditTexts texts(language_);
    for (const auto& group : groupsOfTwoOrMore<std::string>(active, identityKey)) {
        // The text names the group's size and its first member's label.
        findings.push_back(issue(Kind::duplicateAccountIdentity, idsOf(group),
                                 texts.duplicateAccountIdentity(group.size(), shownLabel(*group.front())), now));
    }
}

void SecurityAuditService::findDuplicateSecrets(const Accounts& active, const SecretFingerprintProvider& provider,
                                                TimePoint now, Findings& findings) const {
    const SecurityAuditTexts texts(language_);
    const auto fingerprintOf = [&](const OtpAccount& account) { return provider.fingerprint(account); };
    // An account whose secret cannot be read has no fingerprint and joins no group.
    for (const auto& group : groupsOfTwoOrMore<SecretFingerprintProvider::Fingerprint>(active, fingerprintOf)) {
        findings.push_back(
            issue(Kind::duplicateSecretFingerprint, idsOf(group), texts.duplicateSecretFingerprint(group.size()), now));
    }
}

void SecurityAuditService::findShortSecrets(const Accounts& active, const SecretFingerprintProvider& provider,
                                            TimePoint now, Findings& findings) const {
    const SecurityAuditTexts texts(language_);
    for (const OtpAccount* account : active) {
        const std::optional<std::size_t> length = provider.secretLength(*account);
        // An unreadable secret is skipped; an 8-byte secret is reported, a 10-byte one is not.
        if (!length || *length >= shortSecretBytes) continue;
        findings.push_back(issue(Kind::weakSecret, {account->id}, texts.weakSecret(shownLabel(*account)), now));
    }
}

void SecurityAuditService::findUnusualSettings(const Accounts& active, TimePoint now, Findings& findings) const {
    const SecurityAuditTexts texts(language_);
    for (const OtpAccount* account : active) {
        // Only TOTP periods are checked; other types are skipped here.
        if (account->type != OtpType::totp || account->period == standardPeriod) continue;
        findings.push_back(issue(Kind::nonStandardTotpPeriod, {account->id},
                                 texts.nonStandardTotpPeriod(shownLabel(*account), account->period), now));
    }
    for (const OtpAccount* account : active) {
        // Every active HOTP account is reported whatever its counter; the counter only appears in
        // the text.
        if (account->type != OtpType::hotp) continue;
        findings.push_back(issue(Kind::hotpMayBeOutOfSync, {account->id},
                                 texts.hotpMayBeOutOfSync(shownLabel(*account), account->hotpCounter), now));
    }
    for (const OtpAccount* account : active) {
        // An account with no tags at all gets its own info finding.
        if (!account->tags.empty()) continue;
        findings.push_back(
            issue(Kind::untaggedAccount, {account->id}, texts.untaggedAccount(shownLabel(*account)), now));
    }
}

void SecurityAuditService::findLongUnused(const Accounts& active, TimePoint now, Findings& findings) const {
    const SecurityAuditTexts texts(language_);
    // Example: a threshold of 180 days is 15,552,000 seconds.
    const std::int64_t thresholdSeconds = longUnusedThresholdDays_ * secondsPerDay;
    for (const OtpAccount* account : active) {
        // A never-used account is skipped here, where DataLifecycleService measures it from its
        // creation instead.
        if (!account->lastUsedAt) continue;
        // Strictly longer, fractions count.
        if (*account->lastUsedAt >= now - std::chrono::seconds(thresholdSeconds)) continue;
        // Whole elapsed seconds divided by 86,400 and rounded down: 90 days and 23 hours shows as
        // 90.
        const auto days = wholeSecondsBetween(*account->lastUsedAt, now).count() / secondsPerDay;
        findings.push_back(
            issue(Kind::longUnusedAccount, {account->id}, texts.longUnusedAccount(shownLabel(*account), days), now));
    }
}

void SecurityAuditService::findTrash(const Accounts& trashed, TimePoint now, Findings& findings) const {
    // An empty trash adds nothing; otherwise one finding lists every trashed account.
    if (trashed.empty()) return;
    findings.push_back(issue(Kind::deletedAccountStillRestorable, idsOf(trashed),
                             SecurityAuditTexts(language_).deletedAccountStillRestorable(trashed.size()), now));
}

}  // namespace quorbit
