/*
 * Tests a tray item that publishes itself on D-Bus to a status-notifier watcher, and drives it
 * from the fake watcher's own connection just as a panel host would. SetUp builds a three-entry
 * menu (About, separator, Quit). published() then creates the watcher before the item, so
 * publish() finds something to register with, and waits until the watcher lists exactly the item's
 * service name. Helpers read the item's properties through the standard Properties interface and
 * fetch the menu layout from /MenuBar, so each test checks only what a host can see. The click
 * cases are parameterised by method and arguments, and they count the activated and
 * contextMenuRequested signals.
 */
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <functional>
#include <ostream>

#include "app/FakeStatusNotifierWatcher.h"
#include "app/StatusNotifierItem.h"

namespace quorbit::test {
namespace {

class StatusNotifierItemTest : public testing::Test {
protected:
    void SetUp() override {
        about = menu.addAction(QStringLiteral("About"));
        menu.addSeparator();
        quit = menu.addAction(QStringLiteral("Quit"));
    }

    // Calls the item as its host does, from the host's own connection.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) {
        // Needs a watcher: before published() or an explicit emplace the optional is empty, and
        // dereferencing it is undefined.
        return watcher->callItem(path, interface, method, arguments);
    }
    QDBusMessage callItem(const QString& method, const QVariantList& arguments = {}) {
        return call(QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"), method,
                    arguments);
    }
    QVariant itemProperty(const QString& name) {
        const QDBusMessage reply = call(QStringLiteral("/StatusNotifierItem"),
                                        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {QStringLiteral("org.kde.StatusNotifierItem"), name});
        // Get wraps the value in a variant, so the first reply argument is unwrapped twice. An
        // error reply has no arguments, so value(0) and the result are both invalid QVariants
        // rather than a crash.
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    StatusNotifierItem& published() {
        // emplace destroys any earlier watcher or item first. The watcher comes first so that
        // publish() has one to register with.
        watcher.emplace();
        item.emplace(menu);
        EXPECT_TRUE(item->publish());
        // Registration reaches the watcher asynchronously, so the event loop runs until it
        // arrives. Comparing with a one-element list also fails on a duplicate registration.
        EXPECT_TRUE(QTest::qWaitFor([&] { return watcher->registered() == QStringList{item->serviceName()}; }));
        return *item;
    }
    // The labels (or "-" for a separator) of the menu the host is offered.
    QStringList offeredMenu() {
        const QDBusMessage reply = call(QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                                        QStringLiteral("GetLayout"), {0, -1, QStringList()});
        const auto layout = qdbus_cast<DBusMenuLayout>(reply.arguments().value(1));
        QStringList labels;
        for (const QVariant& child : layout.children) {
            const auto entry = qdbus_cast<DBusMenuLayout>(child);
            // A separator carries no label, so its type property decides the entry and the label
            // is never read.
            labels << (entry.properties.value(QStringLiteral("type")) == QStringLiteral("separator")
                           ? QStringLiteral("-")
                           : entry.properties.value(QStringLiteral("label")).toString());
        }
        return labels;
    }

    // The menu owns its actions, while about and quit only point into it for the signal spies.
    QMenu menu;
    QAction* about = nullptr;
    QAction* quit = nullptr;
    // Optional so that each test decides when the watcher and item exist. Members are destroyed in
    // reverse order, so the item goes before the watcher.
    std::optional<FakeStatusNotifierWatcher> watcher;
    std::optional<StatusNotifierItem> item;
};

TEST_F(StatusNotifierItemTest, WithoutAWatcherNothingIsPublished) {
    // No watcher has been emplaced in this test, so the static check fails and publishing has
    // nothing to register with.
    StatusNotifierItem lonely(menu);
    EXPECT_FALSE(StatusNotifierItem::watcherPresent());
    EXPECT_FALSE(lonely.publish());
}

TEST_F(StatusNotifierItemTest, RegistersWithTheWatcherAndDescribesItself) {
    published();

    EXPECT_EQ(itemProperty(QStringLiteral("Category")).toString(), QStringLiteral("ApplicationStatus"));
    EXPECT_EQ(itemProperty(QStringLiteral("Id")).toString(), QStringLiteral("quorbit"));
    EXPECT_EQ(itemProperty(QStringLiteral("Title")).toString(), QStringLiteral("Quorbit"));
    EXPECT_EQ(itemProperty(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
    EXPECT_EQ(itemProperty(QStringLiteral("IconName")).toString(), QStringLiteral("quorbit"));
    // False makes the host send Activate on a left click instead of opening the menu itself.
    EXPECT_FALSE(itemProperty(QStringLiteral("ItemIsMenu")).toBool()) << "a left click activates";
    EXPECT_EQ(itemProperty(QStringLiteral("Menu")).value<QDBusObjectPath>().path(), QStringLiteral("/MenuBar"));
    // The tooltip is a structure, so it is cast as a whole and only its title is compared.
    EXPECT_EQ(qdbus_cast<SniToolTip>(itemProperty(QStringLiteral("ToolTip"))).title, QStringLiteral("Quorbit"));
}

// Drawn without the installed icon theme, at several sizes, each pixel A, R, G, B.
TEST_F(StatusNotifierItemTest, TheIconTravelsAsPixelsInNetworkByteOrder) {
    published();
    const auto pixmaps = qdbus_cast<SniIconPixmaps>(itemProperty(QStringLiteral("IconPixmap")));

    QList<int> sides;
    for (const SniIconPixmap& pixmap : pixmaps) {
        sides << pixmap.width;
        EXPECT_EQ(pixmap.height, pixmap.width);
        // Four bytes per pixel, for example 22 × 22 × 4 = 1936 bytes. It is an ASSERT so that the
        // byte indexing below never reads past the array.
        ASSERT_EQ(pixmap.argb.size(), pixmap.width * pixmap.height * 4);
    }
    EXPECT_TRUE(sides.contains(22) && sides.contains(32)) << sides.size();
    // The mark's centre is opaque: its first byte, the alpha, is 255 whatever the host's order.
    const SniIconPixmap& large = pixmaps.last();
    // Byte offset of the middle pixel: for a 32-pixel side it is (16 × 32 + 16) × 4 = 2112.
    const int centre = (large.height / 2 * large.width + large.width / 2) * 4;
    EXPECT_EQ(static_cast<uchar>(large.argb[centre]), 255);
    // Reading the corner's four bytes as big-endian puts the first byte, the alpha, in the top
    // eight bits on any host.
    const auto corner = qFromBigEndian<quint32>(large.argb.constData());
    EXPECT_EQ(corner >> 24, 0U) << "the transparent corner's alpha comes first";
}

// What the host's buttons send, and what the item makes of it.
struct ClickCase {
    const char* name;
    const char* method;
    QVariantList arguments;
    int activations;
    int menuRequests;
    // Lets gtest print the case by its name in failure messages.
    friend void PrintTo(const ClickCase& click, std::ostream* out) { *out << click.name; }
};

class StatusNotifierClicks : public StatusNotifierItemTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(StatusNotifierClicks, ReportTheHostsPoint) {
    StatusNotifierItem& published = this->published();
    QSignalSpy activated(&published, &StatusNotifierItem::activated);
    QSignalSpy menuRequested(&published, &StatusNotifierItem::contextMenuRequested);

    const QDBusMessage reply = callItem(QString::fromLatin1(GetParam().method), GetParam().arguments);

    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // These are ASSERTs so that the point checks below run only over the expected number of
    // signals.
    ASSERT_EQ(activated.size(), GetParam().activations);
    ASSERT_EQ(menuRequested.size(), GetParam().menuRequests);
    // Only meaningful for the cases that emit signals. For Scroll and the token case the arguments
    // do not convert to a point, but the loops below then have nothing to check.
    const QPoint sent(GetParam().arguments.value(0).toInt(), GetParam().arguments.value(1).toInt());
    for (const auto& reported : activated) EXPECT_EQ(reported.first().toPoint(), sent);
    for (const auto& reported : menuRequested) EXPECT_EQ(reported.first().toPoint(), sent);
}

// The last argument names each instance after its case, so results read as LeftClickActivates and
// so on.
INSTANTIATE_TEST_SUITE_P(
    Buttons, StatusNotifierClicks,
    testing::Values(ClickCase{"LeftClickActivates", "Activate", {1890, 1065}, 1, 0},
                    ClickCase{"RightClickWithoutAHostMenuAsksForOurs", "ContextMenu", {30, 12}, 0, 1},
                    ClickCase{"MiddleClickDoesNothing", "SecondaryActivate", {5, 5}, 0, 0},
                    ClickCase{"WheelDoesNothing", "Scroll", {120, QStringLiteral("vertical")}, 0, 0},
                    ClickCase{"ActivationTokenIsTaken", "ProvideXdgActivationToken", {QStringLiteral("t")}, 0, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// GNOME's AppIndicator extension sends Activate on a single click until one has succeeded.
TEST_F(StatusNotifierItemTest, AnActivationAnsweredAsCancelledStillOpensThePanel) {
    StatusNotifierItem& published = this->published();
    // Makes the item reply to Activate with an error while still acting on it.
    published.answerActivationsAsCancelled(true);
    QSignalSpy activated(&published, &StatusNotifierItem::activated);

    const QDBusMessage reply = callItem(QStringLiteral("Activate"), {1822, 16});

    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("org.gtk.GDBus.UnmappedGError.Quark._g_2dio_2derror_2dquark.Code19"))
        << "GLib reads it as G_IO_ERROR_CANCELLED";
    // Despite the error reply the signal fires exactly once, with the host's point.
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.first().first().toPoint(), QPoint(1822, 16));
}

TEST_F(StatusNotifierItemTest, TheHostsMenuOffersAboutAndQuitAndTriggersTheChosenEntry) {
    published();
    QSignalSpy aboutChosen(about, &QAction::triggered);
    QSignalSpy quitChosen(quit, &QAction::triggered);

    EXPECT_EQ(offeredMenu(), (QStringList{QStringLiteral("About"), QStringLiteral("-"), QStringLiteral("Quit")}));
    // Entry ids follow menu order from 1, so 1 is About (and 3 is Quit below). The timestamp must
    // be unsigned to match the method's signature, hence 0U.
    call(QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"),
         {1, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0U});

    // The action is triggered after the call returns, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return aboutChosen.size() == 1; }));
    EXPECT_EQ(quitChosen.size(), 0);
}

// xfce4-panel reports the chosen entry through EventGroup only.
TEST_F(StatusNotifierItemTest, AChoiceReportedAsAGroupOfEventsTriggersTheEntry) {
    published();
    QSignalSpy quitChosen(quit, &QAction::triggered);

    // A group of one event: id 3 is the Quit entry.
    const DBusMenuEvents events{{3, QStringLiteral("clicked"), QDBusVariant(0), 0U}};
    const QDBusMessage reply = call(QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                                    QStringLiteral("EventGroup"), {QVariant::fromValue(events)});

    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return quitChosen.size() == 1; }));
}

TEST_F(StatusNotifierItemTest, AHostThatOpensTheMenuOnALeftClickIsOfferedNoEntries) {
    StatusNotifierItem& published = this->published();
    // Switching entries off empties the offered layout. Switching them back restores all three,
    // the separator included.
    published.setMenuEntriesOffered(false);
    EXPECT_TRUE(offeredMenu().isEmpty());
    published.setMenuEntriesOffered(true);
    EXPECT_EQ(offeredMenu().size(), 3);
}

TEST_F(StatusNotifierItemTest, RegistersAgainWithAWatcherThatComesBack) {
    published();
    // Destroys the watcher the item registered with and starts a fresh one with an empty registry.
    // The item must register again by itself for the wait below to succeed.
    watcher.reset();
    watcher.emplace();

    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher->registered() == QStringList{item->serviceName()}; }));
}

}  // namespace
}  // namespace quorbit::test
