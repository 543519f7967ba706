/*
 * Checks SearchAccounts, which keeps the accounts that pass an AccountFilterSelection and a query
 * and sorts them by one AccountSortOption. execute returns the sorted accounts, first returns the
 * head of that same order, and positions returns indices into the input list. Alphabetical order
 * is the fallback for each other sort and depends on the default locale, which the fixture sets to
 * English. Results are compared as "issuer/name" labels, which show both membership and order.
 */
#include "application/usecases/SearchAccounts.h"

#include <gtest/gtest.h>

#include <ostream>

#include "UseCaseFixture.h"
#include "domain/DefaultLocaleGuard.h"

namespace quorbit::test {
namespace {

using std::chrono::hours;

// A fixed id makes ties on the sort key end the same way every run; the text must parse, as the
// optional is dereferenced without a check.
OtpAccount withId(OtpAccount account, const char* id) {
    account.id = *Uuid::parse(id);
    return account;
}

std::vector<std::string> labels(const std::vector<OtpAccount>& accounts) {
    std::vector<std::string> result;
    for (const OtpAccount& account : accounts) result.push_back(account.issuer + "/" + account.accountName);
    return result;
}

// A new SearchAccounts per call, so no sort keys are kept from an earlier search; the test on kept
// keys uses one instance instead.
std::vector<std::string> search(const std::vector<OtpAccount>& accounts, std::string_view query,
                                const AccountFilterSelection& filter,
                                AccountSortOption sort = AccountSortOption::alphabetical) {
    return labels(SearchAccounts().execute(accounts, query, filter, sort));
}

// One account per filter, named after what sets it apart.
struct SearchAccountsTest : ::testing::Test {
    // Sorting follows the default locale, so every test runs under English unless it sets another.
    DefaultLocaleGuard locale{"en_US"};
    std::vector<OtpAccount> accounts;

    SearchAccountsTest() {
        OtpAccount favorite = storedAccount("Fav", "f");
        favorite.isFavorite = true;
        OtpAccount used = storedAccount("Used", "u");
        used.lastUsedAt = startTime;
        OtpAccount tagged = storedAccount("Tagged", "t");
        tagged.tags = {"Project X", "Work"};
        // The trashed account is also a favorite, used, tagged "Work" and named "alice", so every
        // other filter and the query must leave it out because it is in the trash.
        OtpAccount trashed = storedAccount("Trashed", "alice");
        trashed.isFavorite = true;
        trashed.lastUsedAt = startTime;
        trashed.tags = {"Work"};
        trashed.trashedAt = startTime;
        accounts = {storedAccount("Example", "alice"), favorite, used, tagged, trashed};
    }
};

struct FilterCase {
    AccountFilterSelection filter;
    std::vector<std::string> expected;
    // The id lower-cases tags, so tag filters are printed with their own spelling.
    friend void PrintTo(const FilterCase& filterCase, std::ostream* out) {
        const AccountFilterSelection& filter = filterCase.filter;
        if (filter.filterCase() == AccountFilterSelection::Case::tag) *out << "tag '" << filter.tagText() << "'";
        else *out << filter.id();
    }
};

class SearchAccountsFilterTest : public SearchAccountsTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SearchAccountsFilterTest, KeepsTheFilteredAccounts) {
    // The same filter over an empty list gives an empty list.
    EXPECT_EQ(search(accounts, "", GetParam().filter), GetParam().expected);
    EXPECT_TRUE(search({}, "", GetParam().filter).empty());
}

// The all filter leaves out the trashed account. Tag filters ignore letter case but not blanks: "
// work" matches no tag.
INSTANTIATE_TEST_SUITE_P(Filters, SearchAccountsFilterTest,
                         ::testing::Values(FilterCase{AccountFilterSelection::all(),
                                                      {"Example/alice", "Fav/f", "Tagged/t", "Used/u"}},
                                           FilterCase{AccountFilterSelection::favorites(), {"Fav/f"}},
                                           FilterCase{AccountFilterSelection::recent(), {"Used/u"}},
                                           FilterCase{AccountFilterSelection::trash(), {"Trashed/alice"}},
                                           FilterCase{AccountFilterSelection::tag("work"), {"Tagged/t"}},
                                           FilterCase{AccountFilterSelection::tag("WORK"), {"Tagged/t"}},
                                           FilterCase{AccountFilterSelection::tag(" work"), {}},
                                           FilterCase{AccountFilterSelection::tag("PROJECT x"), {"Tagged/t"}}));

// A query of blanks alone counts as no query and keeps every untrashed account; "ject x" is found
// inside the tag "Project X", blank included.
TEST_F(SearchAccountsTest, QueryIsTrimmedLowerCasedAndFoundInIssuerNameOrTag) {
    const struct {
        const char* query;
        std::vector<std::string> expected;
    } cases[] = {
        {"  EXAM\n", {"Example/alice"}},
        {"ALI", {"Example/alice"}},
        {"ject x", {"Tagged/t"}},
        {"   ", {"Example/alice", "Fav/f", "Tagged/t", "Used/u"}},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(search(accounts, c.query, AccountFilterSelection::all()), c.expected) << '"' << c.query << '"';
    }
}

TEST_F(SearchAccountsTest, QueryInTheTrashSearchesOnlyTrashedAccounts) {
    // "alice" also names the untrashed Example account, which the trash filter keeps out.
    EXPECT_EQ(search(accounts, "alice", AccountFilterSelection::trash()), (std::vector<std::string>{"Trashed/alice"}));
}

TEST_F(SearchAccountsTest, NonAsciiQueryMatchesAcrossLetterCase) {
    const std::vector<OtpAccount> cyrillic{storedAccount("Банк", "Пётр")};
    // "ПЁТ" finds "Пётр", so the case folding reaches Cyrillic letters too.
    EXPECT_EQ(search(cyrillic, "ПЁТ", AccountFilterSelection::all()), labels(cyrillic));
}

// "Same/name" and "same/Name" have equal keys when case is ignored, so the id text decides: the
// one starting with A comes first.
TEST_F(SearchAccountsTest, AlphabeticalOrderIgnoresLetterCaseAndBreaksTiesByIdText) {
    const std::vector<OtpAccount> list{
        withId(storedAccount("cherry", "x"), "00000000-0000-4000-8000-000000000001"),
        withId(storedAccount("Same", "name"), "B0000000-0000-4000-8000-000000000000"),
        withId(storedAccount("apple", "x"), "00000000-0000-4000-8000-000000000002"),
        withId(storedAccount("same", "Name"), "A0000000-0000-4000-8000-000000000000"),
        withId(storedAccount("Banana", "x"), "00000000-0000-4000-8000-000000000003"),
    };
    const std::vector<std::string> expected{"apple/x", "Banana/x", "cherry/x", "same/Name", "Same/name"};
    EXPECT_EQ(search(list, "", AccountFilterSelection::all()), expected);
    std::vector<OtpAccount> reversed(list.rbegin(), list.rend());
    EXPECT_EQ(search(reversed, "", AccountFilterSelection::all()), expected) << "independent of input order";
}

// One instance keeps its sort keys between calls: a renamed account and a new locale must
// each be sorted by their own key, not by the one kept.
TEST_F(SearchAccountsTest, KeptSortKeysFollowRenamesAndTheLocale) {
    std::vector<OtpAccount> list{withId(storedAccount("Zeta", "x"), "00000000-0000-4000-8000-000000000001"),
                                 withId(storedAccount("Öresund", "x"), "00000000-0000-4000-8000-000000000002")};
    // One instance for every call below, so the keys it keeps are reused between calls.
    const SearchAccounts kept;
    auto order = [&] {
        return labels(kept.execute(list, "", AccountFilterSelection::all(), AccountSortOption::alphabetical));
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"Öresund/x", "Zeta/x"}));
    list[0].issuer = "Alpha";
    // Zeta renamed to Alpha must move ahead of Öresund; a key kept from "Zeta" would leave it
    // last.
    EXPECT_EQ(order(), (std::vector<std::string>{"Alpha/x", "Öresund/x"})) << "after a rename";
    list[0].issuer = "Zeta";
    {
        const DefaultLocaleGuard swedish{"sv_SE"};  // Ö is a letter after Z
        EXPECT_EQ(order(), (std::vector<std::string>{"Zeta/x", "Öresund/x"})) << "in Swedish";
    }
    // The Swedish guard ends with its block, and the English order must come back.
    EXPECT_EQ(order(), (std::vector<std::string>{"Öresund/x", "Zeta/x"})) << "back in English";
}

TEST_F(SearchAccountsTest, AlphabeticalKeyIsIssuerBlankAccountName) {
    // "ab c" against "a bc": the blank after the issuer decides, not the concatenated letters.
    const std::vector<OtpAccount> list{withId(storedAccount("ab", "c"), "00000000-0000-4000-8000-000000000001"),
                                       withId(storedAccount("a", "bc"), "00000000-0000-4000-8000-000000000002")};
    // The blank makes "a bc" sort before "ab c"; joined without it both read "abc", tie, and the
    // ids would put "ab/c" first.
    EXPECT_EQ(search(list, "", AccountFilterSelection::all()), (std::vector<std::string>{"a/bc", "ab/c"}));
}

TEST_F(SearchAccountsTest, CreatedAtPutsNewestFirstAndFallsBackToAlphabetical) {
    OtpAccount old = storedAccount("Old", "o");
    OtpAccount newerB = storedAccount("B", "same instant");
    OtpAccount newerA = storedAccount("A", "same instant");
    // Both newer accounts share one creation time, an hour after "Old", so alphabetical order
    // breaks their tie.
    newerA.createdAt = newerB.createdAt = old.createdAt + hours(1);
    EXPECT_EQ(search({old, newerB, newerA}, "", AccountFilterSelection::all(), AccountSortOption::createdAt),
              (std::vector<std::string>{"A/same instant", "B/same instant", "Old/o"}));
}

TEST_F(SearchAccountsTest, LastUsedAtPutsMostRecentFirstAndNeverUsedLastAlphabetically) {
    OtpAccount neverZ = storedAccount("Z", "never");
    OtpAccount neverA = storedAccount("A", "never");
    OtpAccount earlier = storedAccount("M", "earlier");
    earlier.lastUsedAt = startTime - hours(2);
    OtpAccount latest = storedAccount("Y", "latest");
    latest.lastUsedAt = startTime;
    OtpAccount latestToo = storedAccount("B", "latest");
    latestToo.lastUsedAt = startTime;
    // Ties on last use fall back to alphabetical, B before Y, and never-used accounts follow all
    // used ones, A before Z.
    EXPECT_EQ(search({neverZ, earlier, neverA, latest, latestToo}, "", AccountFilterSelection::all(),
                     AccountSortOption::lastUsedAt),
              (std::vector<std::string>{"B/latest", "Y/latest", "M/earlier", "A/never", "Z/never"}));
}

TEST_F(SearchAccountsTest, FavoritesFirstThenAlphabeticalWithinEachGroup) {
    OtpAccount favZ = storedAccount("Z", "fav");
    favZ.isFavorite = true;
    OtpAccount favC = storedAccount("C", "fav");
    favC.isFavorite = true;
    // Favorites form the first group and plain accounts the second, each in alphabetical order.
    EXPECT_EQ(search({storedAccount("B", "plain"), favZ, storedAccount("A", "plain"), favC}, "",
                     AccountFilterSelection::all(), AccountSortOption::favoritesFirst),
              (std::vector<std::string>{"C/fav", "Z/fav", "A/plain", "B/plain"}));
}

// The first few of the list, whatever the order, are those of the whole list sorted; the list
// as positions names the same accounts in the same order.
TEST_F(SearchAccountsTest, TheFirstFewAndThePositionsFollowTheWholeList) {
    std::vector<OtpAccount> list;
    // As 7 and 40 share no factor, index*7 % 40 gives each number 0 to 39 once: the issuers are
    // unique but out of order. Creation times cycle through 5 values, every third account gets one
    // of 4 last-use times, and every fourth is a favorite, so each sort meets ties.
    for (int index = 0; index < 40; ++index) {
        OtpAccount account = storedAccount("Issuer " + std::to_string((index * 7) % 40), "user");
        account.createdAt = startTime + hours(index % 5);
        account.lastUsedAt = index % 3 == 0 ? std::optional(startTime - hours(index % 4)) : std::nullopt;
        account.isFavorite = index % 4 == 0;
        list.push_back(account);
    }
    const SearchAccounts search;
    for (AccountSortOption sort : {AccountSortOption::alphabetical, AccountSortOption::createdAt,
                                   AccountSortOption::lastUsedAt, AccountSortOption::favoritesFirst}) {
        // Every issuer contains "issuer" once letter case is ignored, so the query keeps all 40.
        const std::vector<OtpAccount> whole = search.execute(list, "issuer", AccountFilterSelection::all(), sort);
        // 0 asks for nothing, 40 for all, and 41 for more than there are, so the expected head is
        // clamped to the whole list.
        for (std::size_t count : {0u, 1u, 17u, 40u, 41u}) {
            const std::vector<OtpAccount> head(
                whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(std::min(count, whole.size())));
            EXPECT_EQ(search.first(count, list, "issuer", AccountFilterSelection::all(), sort), head)
                << static_cast<int>(sort) << " first " << count;
        }
        std::vector<OtpAccount> atPositions;
        for (const std::size_t position : search.positions(list, "issuer", AccountFilterSelection::all(), sort)) {
            // Positions index the unsorted input; reading the input at them must give the sorted
            // list.
            atPositions.push_back(list.at(position));
        }
        EXPECT_EQ(atPositions, whole) << static_cast<int>(sort);
    }
}

}  // namespace
}  // namespace quorbit::test
