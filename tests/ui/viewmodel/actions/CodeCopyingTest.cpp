/*
 * Tests code copying and the account list views of the view model. Going by these tests, copyCode
 * re-reads the account from the repository and gets its secret, with a cache sparing a second
 * store read. It generates the code and saves the use stamp, and for HOTP the next counter, before
 * anything reaches the clipboard. It then logs a codeCopied event and marks the account as copied
 * and revealed. It may also close the panel or the focused window. Each copy test checks what
 * happens when one step fails or the view model locks mid-copy. Further tests cover primaryAction
 * clicks, the choice of the quick-access account, the filter menu, and the visible list's query,
 * filter and sort.
 */
#include <gtest/gtest.h>

#include <limits>

#include <QWindow>

#include "application/settings/CodeFormat.h"
#include "ui/viewmodel/DataActionsFixture.h"

namespace quorbit::test {
namespace {

using Kind = SecurityEventKind;

class CodeCopyingTest : public DataActionsFixture {
protected:
    // Appends rather than replaces, so accounts stored earlier in the test stay in the file.
    OtpAccount storeHotp(std::int64_t counter) {
        OtpAccount account = storedAccount("Bank", "me");
        account.type = OtpType::hotp;
        account.hotpCounter = counter;
        secrets.saveSecret(SecretBytes::fromText("secret-bytes"), account.secretRef);
        repository.appendAccount(account);
        return account;
    }

    // A trashed account is stored without a secret; the tests only click on it or list it.
    OtpAccount storeTrashed(std::string issuer, std::string name) {
        OtpAccount account = storedAccount(std::move(issuer), std::move(name));
        account.trashedAt = startTime;
        repository.appendAccount(account);
        return account;
    }

    // The code the view model should copy for a counter, computed from the same secret bytes that
    // storeHotp saves.
    std::string hotpCode(std::int64_t counter) const {
        return generator.hotpCode(SecretBytes::fromText("secret-bytes"), OtpAlgorithm::sha1, 6, counter);
    }

    // The clipboard texts in the order they were copied.
    std::vector<std::string> copiedTexts() const {
        std::vector<std::string> texts;
        for (const FakeClipboard::Copy& copy : clipboard.copies()) texts.push_back(copy.text);
        return texts;
    }
};

TEST_F(CodeCopyingTest, HotpCopiesTheStoredCounterAndStoresTheNextOne) {
    const OtpAccount account = storeHotp(5);
    QuorbitViewModel& vm = loadedModel();
    // The clock moves on, so the stamps checked below must come from the copy and not from when
    // the account was stored.
    clock.advance(std::chrono::minutes(3));

    run(vm.copyCode(account));

    // The code is made from the stored counter 5, and 6 is saved for the next copy.
    EXPECT_EQ(copiedTexts(), std::vector<std::string>{hotpCode(5)});
    const OtpAccount stored = repository.accounts().front();
    EXPECT_EQ(stored.hotpCounter, 6);
    EXPECT_EQ(stored.lastUsedAt, clock.now());
    EXPECT_EQ(stored.updatedAt, clock.now());
    EXPECT_EQ(vm.accounts().front(), stored);
    // A copy also reveals the account's row.
    EXPECT_TRUE(vm.revealedAccountIDs().contains(account.id));
    ASSERT_EQ(events.events().size(), 1u);
    EXPECT_EQ(events.events().front().kind, Kind::codeCopied);
    EXPECT_EQ(events.events().front().message, "Code copied");
    EXPECT_EQ(events.events().front().accountId, account.id);
    EXPECT_EQ(events.events().front().accountLabel, "Bank");
}

TEST_F(CodeCopyingTest, TheClipboardGetsTheRawCodeAndTheStatusTheGroupedOne) {
    const OtpAccount account = store("Mail", "me");
    QuorbitViewModel& vm = loadedModel();
    changeSettings([&](AppSettings& settings) { settings.codeFormat = CodeFormat::grouped; });

    run(vm.copyCode(account));

    ASSERT_EQ(clipboard.copies().size(), 1u);
    const std::string code = clipboard.copies().front().text;
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(code.find(' '), std::string::npos);
    // The status splits the six digits after the third, so a code of "123456" shows as "Copied 123
    // 456", while the clipboard keeps "123456".
    EXPECT_EQ(vm.statusMessage(), QString::fromStdString("Copied " + code.substr(0, 3) + " " + code.substr(3)));
}

TEST_F(CodeCopyingTest, TheClearDelayFollowsTheSetting) {
    const OtpAccount account = store("Mail", "me");
    QuorbitViewModel& vm = loadedModel();
    const std::vector<std::pair<ClipboardClearDuration, std::optional<std::chrono::seconds>>> cases{
        {ClipboardClearDuration::tenSeconds, std::chrono::seconds(10)},
        {ClipboardClearDuration::sixtySeconds, std::chrono::seconds(60)},
        {ClipboardClearDuration::never, std::nullopt},
    };
    for (const auto& [duration, clearAfter] : cases) {
        changeSettings([&](AppSettings& settings) { settings.clipboardClear = duration; });
        run(vm.copyCode(account));
        // Each setting maps to the delay the clipboard is given: 10 s, 60 s, or no clearing for
        // never.
        EXPECT_EQ(clipboard.copies().back().clearAfter, clearAfter) << rawValue(duration);
    }
}

TEST_F(CodeCopyingTest, TheEventLabelFallsBackToTheAccountName) {
    const OtpAccount account = store("", "alice@example.com");
    QuorbitViewModel& vm = loadedModel();

    run(vm.copyCode(account));

    ASSERT_EQ(events.events().size(), 1u);
    // With an empty issuer, the account name is used as the event's label.
    EXPECT_EQ(events.events().front().accountLabel, "alice@example.com");
}

TEST_F(CodeCopyingTest, AnAccountGoneFromTheFileCopiesNothing) {
    const OtpAccount account = store("Mail", "me");
    QuorbitViewModel& vm = loadedModel();
    // The file no longer has the account, so the copy's fresh read fails with accountNotFound.
    repository.setAccounts({});

    run(vm.copyCode(account));

    EXPECT_TRUE(clipboard.copies().empty());
    EXPECT_TRUE(events.events().empty());
    EXPECT_EQ(vm.statusMessage(), describe(QuorbitError::Case::accountNotFound));
}

// Codes that cannot be made, and a counter that cannot advance, leave file and clipboard alone.
TEST_F(CodeCopyingTest, UnusableMaterialFailsWithInvalidSecretAndSavesNothing) {
    // A counter at the int64 maximum cannot advance. A time 30 s before 1970 gets invalidSecret.
    // Digits of 2^32 + 6, which would read as 6 if cut to 32 bits, are rejected rather than
    // wrapped. A zero period is rejected as an invalid setting.
    struct Case {
        const char* name;
        std::function<void(OtpAccount&)> change;
        std::optional<TimePoint> now;
        QuorbitError expected = QuorbitError(QuorbitError::Case::invalidSecret);
    };
    const std::vector<Case> cases{
        {"counterAtItsEnd",
         [](OtpAccount& a) {
             a.type = OtpType::hotp;
             a.hotpCounter = std::numeric_limits<std::int64_t>::max();
         },
         {}},
        {"timeBefore1970", [](OtpAccount&) {}, TimePoint(std::chrono::seconds(-30))},
        {"digitsWiderThanInt",
         [](OtpAccount& a) { a.digits = (std::int64_t{1} << 32) + 6; },
         {},
         QuorbitError::invalidOtpSetting(QuorbitError::invalidDigitsDetail)},
        {"periodZero",
         [](OtpAccount& a) { a.period = 0; },
         {},
         QuorbitError::invalidOtpSetting(QuorbitError::invalidPeriodDetail)},
    };
    QuorbitViewModel& vm = loadedModel();
    for (const Case& test : cases) {
        OtpAccount account = storedAccount("Odd", test.name);
        test.change(account);
        secrets.saveSecret(SecretBytes::fromText("secret-bytes"), account.secretRef);
        repository.setAccounts({account});
        // The save count is taken beforehand, so any save made by the failed copy would show up.
        const int saves = repository.saveCount();
        if (test.now) clock.set(*test.now);

        run(vm.copyCode(account));

        EXPECT_EQ(repository.saveCount(), saves) << test.name;
        EXPECT_TRUE(clipboard.copies().empty()) << test.name;
        EXPECT_EQ(vm.statusMessage(), ViewModelFixture::describe(test.expected)) << test.name;
        // The time case moves the clock, so it is set back for the next case.
        clock.set(startTime);
    }
}

// A full disk must not keep a TOTP code from its user; a HOTP code is given only with its next
// counter saved, or the same code would be given again. A TOTP stamp's failure is told once.
TEST_F(CodeCopyingTest, AStampThatCannotBeSavedCopiesTotpButNoUnsavedHotpCode) {
    const QuorbitError diskFull = QuorbitError::persistenceFailure("No space left on device",
                                                                   std::make_error_code(std::errc::no_space_on_device));
    const QString why = ViewModelFixture::describe(diskFull);
    struct Case {
        OtpType type;
        bool copies;
        QString firstStatus;
        QString secondStatus;
    };
    // TOTP copies both times but reports the failed stamp only on the first copy. HOTP never
    // copies and repeats its refusal, since without the saved counter the next copy would give the
    // same code.
    const std::vector<Case> cases{
        {OtpType::totp, true, "Copied %1. Its last use could not be saved: " + why, "Copied %1"},
        {OtpType::hotp, false,
         "The code was not copied: its next counter could not be saved, and the same code would be given again. " + why,
         "The code was not copied: its next counter could not be saved, and the same code would be given again. " +
             why},
    };
    QuorbitViewModel& vm = loadedModel();
    changeSettings([&](AppSettings& settings) { settings.codeFormat = CodeFormat::plain; });
    for (const Case& test : cases) {
        const OtpAccount account = test.type == OtpType::hotp ? storeHotp(5) : store("Mail", "me");
        repository.setAccounts({account});
        repository.failSavesWith(diskFull);
        const std::size_t copiesBefore = clipboard.copies().size();
        // Empty when this pass copied nothing, so the HOTP status, which has no placeholder,
        // compares as it stands.
        const auto lastCode = [&] {
            return clipboard.copies().size() == copiesBefore ? QString() : QString::fromStdString(copiedTexts().back());
        };

        run(vm.copyCode(account));
        EXPECT_EQ(vm.statusMessage(), test.firstStatus.arg(lastCode())) << rawValue(test.type);
        run(vm.copyCode(account));
        EXPECT_EQ(vm.statusMessage(), test.secondStatus.arg(lastCode())) << rawValue(test.type);

        EXPECT_EQ(clipboard.copies().size() - copiesBefore, test.copies ? 2u : 0u) << rawValue(test.type);
        // Every save failed, so the stored account is exactly as it was before either copy.
        EXPECT_EQ(repository.accounts().front(), account) << rawValue(test.type);
        // Saves are allowed again so the next case starts from a working repository.
        repository.failSavesWith(std::nullopt);
    }
}

TEST_F(CodeCopyingTest, ARefusedUnlockReadsNothing) {
    const OtpAccount account = store("Mail", "me");
    // The unlocker refuses, so the copy ends before it reads the repository at all.
    unlocker.setAccepts(false);
    QuorbitViewModel& vm = model();

    run(vm.copyCode(account));

    EXPECT_EQ(repository.loadCount(), 0);
    EXPECT_TRUE(clipboard.copies().empty());
    EXPECT_EQ(vm.statusMessage(), describe(QuorbitError::Case::locked));
}

TEST_F(CodeCopyingTest, ADeclinedKeyringNoticeChangesNothing) {
    const OtpAccount account = store("Mail", "me");
    // The keyring notice is declined, and the copy ends quietly: no read and no status.
    dialogs.setDefaultAlertAnswer({false, false});
    QuorbitViewModel& vm = model();

    run(vm.copyCode(account));

    EXPECT_TRUE(clipboard.copies().empty());
    EXPECT_EQ(repository.loadCount(), 0);
    EXPECT_FALSE(vm.statusMessage().has_value());
}

// The copy is saved and on the clipboard: its event stays, and so does the mark, since no
// clearing is started; the panel stays open to show the error.
TEST_F(CodeCopyingTest, AFailedReloadKeepsTheCopyItsEventAndItsMark) {
    const OtpAccount account = store("Mail", "me");
    QuorbitViewModel& vm = loadedModel();
    changeSettings([&](AppSettings& settings) { settings.closeMenuAfterCopy = true; });
    int panelCloses = 0;
    vm.setClosePanelAction([&] { ++panelCloses; });
    // Once the copy's save lands, every later load fails, so only the reload after the copy
    // breaks.
    repository.observeSaves([this](const std::vector<OtpAccount>&) {
        repository.failLoadsWith(QuorbitError::persistenceFailure("unreadable"));
    });

    run(vm.copyCode(account));

    EXPECT_EQ(clipboard.copies().size(), 1u);
    EXPECT_TRUE(repository.accounts().front().lastUsedAt.has_value());
    EXPECT_EQ(loggedEvents(), (std::vector<std::pair<Kind, std::string>>{{Kind::codeCopied, "Code copied"}}));
    EXPECT_EQ(vm.copiedAccountID(), account.id);
    // No delay is requested to clear the copied mark, so the mark stays.
    EXPECT_TRUE(delays.requested().empty());
    // The panel stays open even though closeMenuAfterCopy is on, so the error stays visible.
    EXPECT_EQ(panelCloses, 0);
    EXPECT_EQ(vm.statusMessage(), describe(QuorbitError::Case::persistenceFailure));
}

TEST_F(CodeCopyingTest, ALaterCopyOwnsTheMarkUntilItsOwnDelayEnds) {
    const OtpAccount a = store("A", "a");
    const OtpAccount b = store("B", "b");
    QuorbitViewModel& vm = loadedModel();
    // Delays are held, so both 1200 ms mark timers stay pending until released one by one.
    delays.hold(true);

    run(vm.copyCode(a));
    run(vm.copyCode(b));
    ASSERT_EQ(delays.pending(), 2u);
    EXPECT_EQ(delays.requested(), (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1200),
                                                                          std::chrono::milliseconds(1200)}));

    delays.elapseOldest();
    // When the first copy's delay ends, the mark is left alone because the later copy of b now
    // owns it.
    EXPECT_EQ(vm.copiedAccountID(), b.id);
    delays.elapseOldest();
    EXPECT_FALSE(vm.copiedAccountID().has_value());
    // Clearing the mark does not hide the codes: both rows stay revealed.
    EXPECT_EQ(vm.revealedAccountIDs(), (std::set<Uuid>{a.id, b.id}));
}

TEST_F(CodeCopyingTest, CloseAfterCopyOrdersThePanelOut) {
    const OtpAccount account = store("Mail", "me");
    QuorbitViewModel& vm = loadedModel();
    int panelCloses = 0;
    // The counter records each time the copy asks the panel to close.
    vm.setClosePanelAction([&] { ++panelCloses; });

    run(vm.copyCode(account));
    EXPECT_EQ(panelCloses, 0);

    changeSettings([&](AppSettings& settings) { settings.closeMenuAfterCopy = true; });
    run(vm.copyCode(account));
    EXPECT_EQ(panelCloses, 1);
}

TEST_F(CodeCopyingTest, CloseAfterCopyWithoutAPanelClosesTheFocusedWindow) {
    const OtpAccount account = store("Mail", "me");
    QuorbitViewModel& vm = loadedModel();
    changeSettings([&](AppSettings& settings) { settings.closeMenuAfterCopy = true; });
    // With no close action set, the copy hides the focused window instead, so a real window must
    // be shown and activated first.
    QWindow window;
    window.resize(200, 100);
    window.show();
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    run(vm.copyCode(account));

    EXPECT_FALSE(window.isVisible());
}

TEST_F(CodeCopyingTest, TheSecretCacheSparesASecondStoreRead) {
    const OtpAccount account = store("Mail", "me");
    QuorbitViewModel& vm = loadedModel();
    run(vm.copyCode(account));
    // Secret reads fail from now on, yet the second copy still succeeds, so its secret came from
    // the cache.
    secrets.failLoadsWith(QuorbitError(QuorbitError::Case::keychainAccessDenied));

    run(vm.copyCode(account));

    EXPECT_EQ(clipboard.copies().size(), 2u);
}

TEST_F(CodeCopyingTest, ALockDuringTheCopyPutsNothingOnTheClipboard) {
    const OtpAccount account = store("Mail", "me");
    QuorbitViewModel& vm = loadedModel();
    // The save runs on another thread; BlockingQueuedConnection makes it wait until lock has run
    // on the view model's thread, so the lock lands in the middle of the copy.
    repository.observeSaves([&vm](const std::vector<OtpAccount>&) {
        QMetaObject::invokeMethod(
            &vm, [&vm] { vm.lock(); }, Qt::BlockingQueuedConnection);
    });

    run(vm.copyCode(account));

    EXPECT_TRUE(clipboard.copies().empty());
    // The lock also clears the copied mark and the revealed rows.
    EXPECT_FALSE(vm.copiedAccountID().has_value());
    EXPECT_TRUE(vm.revealedAccountIDs().empty());
    EXPECT_EQ(vm.statusMessage(), describe(QuorbitError::Case::locked));
}

TEST_F(CodeCopyingTest, ALockTakesTheCopiedCodeOffTheStatusLineButKeepsOtherTexts) {
    const OtpAccount account = store("Mail", "me");
    QuorbitViewModel& vm = loadedModel();
    run(vm.copyCode(account));
    ASSERT_TRUE(vm.statusMessage().has_value());

    vm.lock();
    // A lock clears a "Copied" status because it shows the code.
    EXPECT_FALSE(vm.statusMessage().has_value());

    run(vm.unlock());
    run(vm.copyCode(account));
    vm.setStatusMessage(QStringLiteral("Export failed"));
    vm.lock();
    // A status that shows no code survives the lock.
    EXPECT_EQ(vm.statusMessage(), QStringLiteral("Export failed"));
}

TEST_F(CodeCopyingTest, AClickCopiesOnlyOutsideTheTrashWithCopyOnClick) {
    const OtpAccount active = store("Mail", "me");
    const OtpAccount trashed = storeTrashed("Old", "me");
    QuorbitViewModel& vm = loadedModel();

    // A click on a trashed row never copies; it only reveals the row.
    run(vm.primaryAction(trashed));
    EXPECT_TRUE(clipboard.copies().empty());
    EXPECT_EQ(vm.revealedAccountIDs(), std::set<Uuid>{trashed.id});

    run(vm.primaryAction(active));
    EXPECT_EQ(clipboard.copies().size(), 1u);

    // With copyCodeOnClick off, a click toggles reveal: active is revealed and then hidden again,
    // while trashed stays revealed.
    changeSettings([&](AppSettings& settings) { settings.copyCodeOnClick = false; });
    run(vm.primaryAction(active));
    run(vm.primaryAction(trashed));
    EXPECT_EQ(vm.revealedAccountIDs(), (std::set<Uuid>{active.id, trashed.id}));
    run(vm.primaryAction(active));
    EXPECT_EQ(vm.revealedAccountIDs(), std::set<Uuid>{trashed.id});
    EXPECT_EQ(clipboard.copies().size(), 1u);
}

TEST_F(CodeCopyingTest, TheQuickAccountIsTheLastUsedOutsideTheTrashElseTheFirstVisible) {
    OtpAccount a = storedAccount("A", "a");
    a.lastUsedAt = startTime - std::chrono::hours(2);
    OtpAccount b = storedAccount("B", "b");
    b.lastUsedAt = startTime - std::chrono::hours(1);
    b.trashedAt = startTime;
    OtpAccount c = storedAccount("C", "c");
    OtpAccount alsoA = storedAccount("D", "d");
    // alsoA shares a's exact time, so only their order in the list can decide between them.
    alsoA.lastUsedAt = a.lastUsedAt;
    struct Case {
        const char* name;
        std::vector<OtpAccount> accounts;
        std::optional<Uuid> expected;
    };
    // Case one: b is the latest used but trashed, and c was never used, so a wins. Case two: of
    // equal times, the first in order wins. Case three: nothing outside the trash was used and b
    // is not visible, so the first visible account, c, is chosen.
    const std::vector<Case> cases{
        {"lastUsedOutsideTrash", {c, b, a}, a.id},
        {"firstOfEqualTimes", {c, a, alsoA}, a.id},
        {"firstVisibleWhenNoneUsed", {b, c}, c.id},
    };
    QuorbitViewModel& vm = model();
    for (const Case& test : cases) {
        repository.setAccounts(test.accounts);
        run(vm.reload());
        const std::optional<OtpAccount> quick = vm.quickAccessAccount();
        EXPECT_EQ(quick ? std::optional(quick->id) : std::nullopt, test.expected) << test.name;
    }
}

TEST_F(CodeCopyingTest, QuickCopyWithOnlyTrashedRowsVisibleSaysSo) {
    store("Mail", "me");
    storeTrashed("Old", "me");
    QuorbitViewModel& vm = loadedModel();
    changeSettings([&](AppSettings& settings) {
        settings.showTrashedTokens = true;
        settings.selectedAccountFilter = AccountFilterSelection::trash();
    });

    // Only trashed rows are visible, so quick copy refuses instead of picking a hidden active
    // account.
    run(vm.copyQuickAccessCode());

    EXPECT_TRUE(clipboard.copies().empty());
    EXPECT_EQ(vm.statusMessage(), "No active account is available for quick copy.");
}

TEST_F(CodeCopyingTest, QuickCopyCopiesTheQuickAccount) {
    store("A", "a");
    const OtpAccount b = store("B", "b");
    QuorbitViewModel& vm = loadedModel();
    // Copying b makes it the most recently used, so quick copy must pick b over a.
    run(vm.copyCode(b));

    run(vm.copyQuickAccessCode());

    ASSERT_EQ(events.events().size(), 2u);
    EXPECT_EQ(events.events().back().accountId, b.id);
}

TEST_F(CodeCopyingTest, TheFilterMenuOffersTheTrashOnlyWhenShownAndOneEntryPerGroup) {
    groups.saveGroups({"Work", "Home"});
    QuorbitViewModel& vm = loadedModel();
    using F = AccountFilterSelection;
    changeSettings([&](AppSettings& settings) { settings.showTrashedTokens = false; });
    // The fixed entries come first and the trash follows them only when shown. Tags come last,
    // sorted: "Home" before "Work", although they were saved as Work, Home.
    EXPECT_EQ(vm.availableFilters(),
              (std::vector<F>{F::all(), F::favorites(), F::recent(), F::tag("Home"), F::tag("Work")}));

    changeSettings([&](AppSettings& settings) { settings.showTrashedTokens = true; });
    EXPECT_EQ(vm.availableFilters(),
              (std::vector<F>{F::all(), F::favorites(), F::recent(), F::trash(), F::tag("Home"), F::tag("Work")}));
}

TEST_F(CodeCopyingTest, TheVisibleListAppliesQueryFilterAndSort) {
    OtpAccount older = storedAccount("GitHub", "work");
    older.lastUsedAt = startTime - std::chrono::hours(5);
    older.tags = {"Work"};
    OtpAccount newer = storedAccount("Gitlab", "work");
    newer.lastUsedAt = startTime - std::chrono::hours(1);
    newer.tags = {"work"};
    OtpAccount otherTag = storedAccount("Git", "home");
    otherTag.tags = {"Home"};
    repository.setAccounts({older, otherTag, newer});
    QuorbitViewModel& vm = loadedModel();
    // The tag filter "WORK" matches both "Work" and "work" without regard to case and leaves out
    // "Home".
    changeSettings([&](AppSettings& settings) {
        settings.selectedAccountFilter = AccountFilterSelection::tag("WORK");
        settings.accountSortOption = AccountSortOption::lastUsedAt;
    });

    vm.setQuery(" GIT");

    // Sorting by lastUsedAt puts the account used 1 hour ago before the one used 5 hours ago.
    EXPECT_EQ(vm.visibleAccounts(), (std::vector<OtpAccount>{newer, older}));
}

}  // namespace
}  // namespace quorbit::test
