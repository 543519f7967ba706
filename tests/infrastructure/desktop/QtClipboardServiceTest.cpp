#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DesktopCommand.h"
#include "infrastructure/desktop/QtClipboardService.h"
#include "infrastructure/system/BoottimeClock.h"
#include "support/FakeClock.h"

namespace quorbit {
namespace {

using namespace std::chrono_literals;
using test::DesktopCommand;

// What another program reads from the clipboard; empty when nobody offers text.
QByteArray pastedElsewhere(const QString& target = QStringLiteral("UTF8_STRING")) {
    const auto paste = DesktopCommand::run("xclip", {"-o", "-selection", "clipboard", "-t", target});
    return paste.exitCode == 0 ? paste.output : QByteArray();
}

// Whether somebody offers text at all: a clipboard nobody owns is what makes a compositor or
// clipboard manager bring back its own copy of the last offer.
bool textOffered() {
    return DesktopCommand::run("xclip", {"-o", "-selection", "clipboard", "-t", "UTF8_STRING"}).exitCode == 0;
}

void copyElsewhere(const QByteArray& text) { DesktopCommand::run("xclip", {"-selection", "clipboard"}, text); }

// The clearings the service asked for, run when the test says their time has come.
struct ScheduledClearing {
    std::chrono::seconds delay;
    std::function<void()> clearing;
};

class QtClipboardServiceTest : public testing::Test {
protected:
    // Taking the clipboard back also ends an xclip that still serves it.
    void TearDown() override { QGuiApplication::clipboard()->setText(QString()); }

    std::vector<ScheduledClearing> scheduled;
    test::FakeClock clock;
    QtClipboardService clipboard{clock, [this](std::chrono::seconds delay, std::function<void()> clearing) {
                                     scheduled.push_back({delay, std::move(clearing)});
                                 }};
};

TEST_F(QtClipboardServiceTest, OtherProgramsPasteTheCodeAndSeeTheSecretHint) {
    clipboard.copyEphemeral("492039", std::nullopt);

    EXPECT_EQ(pastedElsewhere(), "492039");
    EXPECT_EQ(pastedElsewhere("x-kde-passwordManagerHint"), "secret");
}

TEST_F(QtClipboardServiceTest, WithoutDelayTheCodeStays) {
    clipboard.copyEphemeral("492039", std::nullopt);

    EXPECT_TRUE(scheduled.empty());
    EXPECT_EQ(pastedElsewhere(), "492039");
}

// The clearing offers an empty text instead of leaving the clipboard without owner, where a
// keeper of the last offer (mutter on Wayland) would put the code back.
TEST_F(QtClipboardServiceTest, ClearsItsCodeAfterTheDelayByOfferingAnEmptyText) {
    clipboard.copyEphemeral("492039", 45s);
    EXPECT_EQ(pastedElsewhere(), "492039");
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].delay, 45s);
    scheduled[0].clearing();

    EXPECT_TRUE(textOffered());
    EXPECT_EQ(pastedElsewhere(), "");
}

// Mutter takes a new offer only from the program with the keyboard focus and with an input event
// newer than the offer it replaces; refused, the new offer still ends the code's, and mutter
// brings back the copy it took of the code. There the code is withdrawn from its offer in place.
TEST_F(QtClipboardServiceTest, WhereANewOfferIsRefusedTheCodeIsWithdrawnFromItsOffer) {
    QtClipboardService refusing(
        clock,
        [this](std::chrono::seconds delay, std::function<void()> clearing) {
            scheduled.push_back({delay, std::move(clearing)});
        },
        [] { return false; });
    refusing.copyEphemeral("492039", 10s);
    const QPointer<const QMimeData> offer = QGuiApplication::clipboard()->mimeData();
    ASSERT_EQ(scheduled.size(), 1u);
    scheduled[0].clearing();

    EXPECT_EQ(QGuiApplication::clipboard()->mimeData(), offer) << "a new offer where it is refused";
    EXPECT_TRUE(textOffered());
    EXPECT_EQ(pastedElsewhere(), "");
    EXPECT_EQ(pastedElsewhere("text/plain;charset=utf-8"), "");
}

TEST_F(QtClipboardServiceTest, LeavesWhatAnotherProgramCopiedSince) {
    clipboard.copyEphemeral("492039", 1s);
    copyElsewhere("shopping list");
    ASSERT_EQ(scheduled.size(), 1u);
    scheduled[0].clearing();

    EXPECT_EQ(pastedElsewhere(), "shopping list");
}

// Each copy's clearing removes only its own code.
TEST_F(QtClipboardServiceTest, AnEarlierClearingSparesALaterCode) {
    clipboard.copyEphemeral("111111", 1s);
    clipboard.copyEphemeral("222222", 2s);
    ASSERT_EQ(scheduled.size(), 2u);
    scheduled[0].clearing();
    EXPECT_EQ(pastedElsewhere(), "222222");

    scheduled[1].clearing();
    EXPECT_EQ(pastedElsewhere(), "");
}

// Quit, SIGTERM and the end of the session all end the application's event loop. A code whose
// clearing was still to come goes then, as the clearing would take it, rather than stay behind
// for a clipboard manager to keep, and so it does before the computer sleeps; a code copied to
// stay, or another program's text, stays.
TEST_F(QtClipboardServiceTest, TheEndOfTheRunAndASleepClearACodeWhoseClearingWasStillToCome) {
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"end of the run",
         [] {
             QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
             QCoreApplication::exec();
         }},
        {"sleep", [this] { clipboard.clearCodeNow(); }},
    };
    const struct {
        const char* name;
        std::optional<std::chrono::seconds> clearAfter;
        QByteArray copiedSince;
        QByteArray left;
    } cases[] = {
        {"clearing to come", 45s, {}, ""},
        {"no clearing", std::nullopt, {}, "492039"},
        {"copied elsewhere since", 45s, "shopping list", "shopping list"},
    };
    for (const auto& [ending, end] : endings) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(ending) + ", " + c.name);
            clipboard.copyEphemeral("492039", c.clearAfter);
            if (!c.copiedSince.isEmpty()) copyElsewhere(c.copiedSince);

            end();

            EXPECT_EQ(pastedElsewhere(), c.left);
        }
    }
}

// The Qt timer behind a clearing stands still while the computer sleeps, its delay does not: on
// waking, a code whose delay passed counting the time asleep goes at once; one within it stays
// for its timer.
TEST_F(QtClipboardServiceTest, OnWakingACodeWhoseDelayPassedAsleepGoes) {
    const struct {
        const char* name;
        std::chrono::seconds asleep;
        QByteArray left;
    } cases[] = {
        {"slept past the delay", 46s, ""},
        {"woke within the delay", 44s, "492039"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clipboard.copyEphemeral("492039", 45s);
        clock.advance(c.asleep);

        clipboard.clearOverdueCode();

        EXPECT_EQ(pastedElsewhere(), c.left);
    }
}

// The real clearing runs on the application's timer.
TEST(QtClipboardServiceTimer, ClearsOnTheApplicationTimer) {
    BoottimeClock uptime;
    QtClipboardService clipboard(uptime);
    clipboard.copyEphemeral("492039", 1s);
    EXPECT_TRUE(QTest::qWaitFor([] { return pastedElsewhere().isEmpty(); }, 3000));
    QGuiApplication::clipboard()->setText(QString());
}

TEST_F(QtClipboardServiceTest, CopiesFromAWorkerThread) {
    auto copied = std::async(std::launch::async, [this] { clipboard.copyEphemeral("492039", std::nullopt); });
    ASSERT_TRUE(QTest::qWaitFor([&copied] { return copied.wait_for(0s) == std::future_status::ready; }, 5000));

    EXPECT_EQ(pastedElsewhere(), "492039");
}

}  // namespace
}  // namespace quorbit
