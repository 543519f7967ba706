/*
 * Tests TrayItem, the controller that owns the panel window, the tray icon or status-notifier
 * item, and shortcut registration, running on an X11 test display. SetUp builds the settings
 * window host from the view model. makeController then creates the TrayItem with a fake hotkey
 * service, that host, the chosen tray host kind and a last-click store in a per-test temporary
 * folder, and waits until the panel is shown, since every controller here opens it at start.
 * DesktopProperties uses xcb to read and write the window-manager properties the panel reacts to
 * (state, desktop number, work area), and it stands in for a window manager. The tests check
 * placement near the pointer or tray point, toggling, window types, icon contrast and quitting.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>

#include <xcb/xcb.h>

#include "app/FakeGlobalHotKeyService.h"
#include "app/FakeStatusNotifierWatcher.h"
#include "app/PanelWindow.h"
#include "app/SettingsWindowHost.h"
#include "app/TrayItem.h"
#include "ui/ObjectNames.h"
#include "ui/viewmodel/ViewModelFixture.h"

namespace quorbit::test {
namespace {

class TrayItemTest : public ViewModelFixture {
protected:
    void SetUp() override { settingsWindow.emplace(makeViewModel()); }

    TrayItem& makeController(TrayItem::Host host) {
        // The click store lives in this test's temporary folder, so no test sees a point saved by
        // another.
        controller.emplace(*viewModel, hotKeys, *settingsWindow, host, LastTrayClick(lastClickFile()));
        // Checks the pointer before visibility, because the panel may not exist yet when the wait
        // starts.
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller->panel() && controller->panel()->isVisible(); }));
        return *controller;
    }

    QString lastClickFile() const { return stateFolder.filePath(QStringLiteral("tray.ini")); }

    // Members are destroyed in reverse order, so the controller goes before the settings window,
    // folder and hotkey service it was given.
    FakeGlobalHotKeyService hotKeys;
    QTemporaryDir stateFolder;
    std::optional<SettingsWindowHost> settingsWindow;
    std::optional<TrayItem> controller;
};

TEST_F(TrayItemTest, WithoutATrayThePanelOpensAtStartAsAnOrdinaryWindow) {
    PanelWindow& panel = *makeController(TrayItem::Host::none).panel();

    EXPECT_EQ(panel.kind(), PanelWindow::Kind::ordinary);
    EXPECT_FALSE(panel.windowFlags().testFlag(Qt::FramelessWindowHint));
    // With no tray, Escape must not hide the panel, since no tray click could show it again.
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_TRUE(panel.isVisible()) << "nothing could bring it back";
}

TEST_F(TrayItemTest, TheFloatingPanelTogglesAndEscapeHidesIt) {
    TrayItem& shell = makeController(TrayItem::Host::xembed);
    PanelWindow& panel = *shell.panel();
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // 392 × 560 is the panel size that the corner arithmetic in the placement tests below relies
    // on.
    EXPECT_EQ(panel.size(), QSize(392, 560));

    // The panel is open from start, so the first toggle hides it.
    shell.togglePanel();
    EXPECT_FALSE(panel.isVisible());
    shell.togglePanel();
    EXPECT_TRUE(panel.isVisible());
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());
}

// WCAG relative luminance of an opaque colour.
double luminance(const QColor& color) {
    const auto channel = [](double value) {
        // sRGB linearisation of one channel in 0..1. For example 0.5 gives ((0.555 / 1.055)^2.4) ≈
        // 0.214, while values up to 0.03928 are simply divided by 12.92.
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    // Weighted sum of the linear channels: white gives 1 and black gives 0.
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

TEST_F(TrayItemTest, TheTrayShowsTheBrandMarkWithItsOwnContrastAtEveryPanelSize) {
    // A black palette while the icon is made shows whether the icon depends on the palette. The
    // default palette is restored right after, so later tests are unaffected.
    QApplication::setPalette(QPalette(Qt::black));
    const QIcon icon = makeController(TrayItem::Host::xembed).findChild<QSystemTrayIcon*>()->icon();
    QApplication::setPalette(QPalette());

    for (const int side : {16, 22, 24, 32}) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side))) << "drawn for the size, not scaled";
        // Light and dark parts of its own that contrast 3:1, so it reads on any panel.
        const QImage image = icon.pixmap(side, side).toImage();
        double darkest = 1, lightest = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Pixels below alpha 250 are skipped, so half-transparent edge pixels, whose
                // colour blends with the background, do not count.
                if (pixel.alpha() < 250) continue;
                darkest = std::min(darkest, luminance(pixel));
                lightest = std::max(lightest, luminance(pixel));
            }
        }
        // WCAG contrast ratio (L1 + 0.05) / (L2 + 0.05). Pure white on pure black gives 1.05 /
        // 0.05 = 21, and the mark needs at least 3.
        EXPECT_GE((lightest + 0.05) / (darkest + 0.05), 3.0);
    }
}

class PanelAtTheTrayTest : public TrayItemTest {
protected:
    // The screen minus what the desktop reserves, which is the area the panel is placed in.
    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(PanelAtTheTrayTest, AClickOpensThePanelInTheCornerNearestThePointerAndAShortcutReusesIt) {
    TrayItem& shell = makeController(TrayItem::Host::xembed);
    PanelWindow& panel = *shell.panel();
    // An empty tray geometry means the controller cannot anchor to the icon and must go by the
    // pointer instead.
    ASSERT_TRUE(shell.findChild<QSystemTrayIcon*>()->geometry().isEmpty()) << "no tray host on the test display";
    // Hides the panel opened at start so that the next toggle shows it again and places it.
    shell.togglePanel();

    QCursor::setPos(area().bottomLeft() + QPoint(10, -5));
    shell.togglePanel();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // A 14-pixel margin from the nearest corner. QRect::bottom() is one less than the lower
        // edge, hence + 1. For an area at 0,0 of 1920 × 1080, the panel lands at x 14, y 1080 − 14
        // − 560 = 506.
        return panel.geometry() == QRect(area().left() + 14, area().bottom() + 1 - 14 - 560, 392, 560);
    })) << panel.geometry().x()
        << "," << panel.geometry().y();

    QCursor::setPos(area().center());
    // The pointer now sits at the centre, yet showPanel must keep the corner chosen last. The
    // fixed wait gives a wrong move time to happen before the check.
    shell.showPanel();
    QTest::qWait(150);
    EXPECT_EQ(panel.geometry().topLeft(), QPoint(area().left() + 14, area().bottom() + 1 - 14 - 560))
        << "the last corner";
}

// Reads and writes the window properties a window manager would.
class DesktopProperties {
public:
    // Shares Qt's own X connection and uses the root window of the first screen.
    DesktopProperties()
        : connection_(qApp->nativeInterface<QNativeInterface::QX11Application>()->connection()),
          root_(xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root) {}

    xcb_atom_t atom(const char* name) const {
        // only_if_exists is 0, so the atom is created if the server lacks it. The reply is
        // malloc'd by xcb and freed here.
        auto* reply =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t found = reply->atom;
        std::free(reply);
        return found;
    }
    std::vector<std::uint32_t> read(xcb_window_t window, const char* property) const {
        auto* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, atom(property), XCB_ATOM_ANY, 0, 64), nullptr);
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // The value length is in bytes, so dividing by 4 gives the count of 32-bit values.
        std::vector<std::uint32_t> result(values, values + xcb_get_property_value_length(reply) / 4);
        std::free(reply);
        return result;
    }
    void writeCardinal(xcb_window_t window, const char* property, std::uint32_t value) const {
        writeCardinals(window, property, {value});
    }
    void writeCardinals(xcb_window_t window, const char* property, const std::vector<std::uint32_t>& values) const {
        // Format 32 in replace mode overwrites the whole property. The flush sends the request at
        // once, because the test then waits for Qt to notice it.
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom(property), XCB_ATOM_CARDINAL, 32,
                            static_cast<std::uint32_t>(values.size()), values.data());
        xcb_flush(connection_);
    }
    void remove(xcb_window_t window, const char* property) const {
        xcb_delete_property(connection_, window, atom(property));
        xcb_flush(connection_);
    }
    void unmap(xcb_window_t window) const {
        xcb_unmap_window(connection_, window);
        xcb_flush(connection_);
    }
    xcb_window_t root() const { return root_; }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
};

TEST_F(TrayItemTest, ThePanelAsksToBeOnEveryDesktopAndOutOfTaskbarAndPager) {
    const DesktopProperties x11;
    const auto window = static_cast<xcb_window_t>(makeController(TrayItem::Host::xembed).panel()->winId());

    const std::vector<std::uint32_t> state = x11.read(window, "_NET_WM_STATE");
    for (const char* wanted : {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        EXPECT_NE(std::find(state.begin(), state.end(), x11.atom(wanted)), state.end()) << wanted;
    }
    // 0xFFFFFFFF as the desktop number means every desktop.
    EXPECT_EQ(x11.read(window, "_NET_WM_DESKTOP"), std::vector<std::uint32_t>{0xFFFFFFFF});
}

// What a window manager does to a window it shows on one desktop only, while the user is on
// another: it leaves the window on its desktop, or unmaps it.
struct ElsewhereCase {
    const char* name;
    std::function<void(const DesktopProperties&, xcb_window_t)> sendAway;
    friend void PrintTo(const ElsewhereCase& elsewhere, std::ostream* out) { *out << elsewhere.name; }
};

class PanelElsewhereTest : public TrayItemTest, public testing::WithParamInterface<ElsewhereCase> {
protected:
    // Removes the current-desktop property a case set on the root window, so later tests do not
    // see desktop 1.
    void TearDown() override { DesktopProperties().remove(DesktopProperties().root(), "_NET_CURRENT_DESKTOP"); }
};

TEST_P(PanelElsewhereTest, ATrayClickBringsItHereInsteadOfHidingIt) {
    const DesktopProperties x11;
    PanelWindow& panel = *makeController(TrayItem::Host::xembed).panel();
    const auto window = static_cast<xcb_window_t>(panel.winId());
    GetParam().sendAway(x11, window);
    // Qt still counts the panel as visible, but it must know that it is not on the current
    // desktop. Otherwise the toggle below would hide it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.isShownOnCurrentDesktop(); }));
    ASSERT_TRUE(panel.isVisible());

    // On another desktop the toggle brings the panel here instead of hiding it.
    controller->togglePanel();

    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isShownOnCurrentDesktop(); }));
    controller->togglePanel();
    EXPECT_FALSE(panel.isVisible()) << "shown here, a click hides it again";
}

INSTANTIATE_TEST_SUITE_P(Desktops, PanelElsewhereTest,
                         testing::Values(ElsewhereCase{"LeftOnAnotherDesktop",
                                                       [](const DesktopProperties& x11, xcb_window_t window) {
                                                           // The user is on desktop 1 while the panel stays on
                                                           // desktop 0.
                                                           x11.writeCardinal(x11.root(), "_NET_CURRENT_DESKTOP", 1);
                                                           x11.writeCardinal(window, "_NET_WM_DESKTOP", 0);
                                                       }},
                                         ElsewhereCase{"UnmappedByTheManager",
                                                       [](const DesktopProperties& x11, xcb_window_t window) {
                                                           // Unmaps the window behind Qt's back, as a manager
                                                           // does when switching desktops.
                                                           x11.unmap(window);
                                                       }}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TrayItemTest, EveryChangeOfASettingRegistersTheShortcutsAgain) {
    makeController(TrayItem::Host::none);
    // A settings change must unregister the shortcuts once and register both again, hence the
    // counts of before + 1 and 2.
    const int before = hotKeys.unregisterCount;

    AppSettings settings = viewModel->settings();
    settings.theme = AppTheme::dark;
    viewModel->setSettings(settings);

    EXPECT_TRUE(QTest::qWaitFor([&] { return hotKeys.unregisterCount == before + 1; }));
    EXPECT_EQ(hotKeys.registered.size(), 2U);
}

TEST_F(TrayItemTest, OpeningTheSettingsFirstStartsTheViewModelOnceAndCentresTheWindow) {
    // Shown before the controller exists, so the view model's start and migration must still
    // happen exactly once.
    settingsWindow->show();
    makeController(TrayItem::Host::xembed);

    EXPECT_TRUE(viewModel->isStarted());
    EXPECT_EQ(migration.runCount(), 1);
    const QWidget& window = *settingsWindow->window();
    EXPECT_TRUE(window.isVisible());
    // Centred with room for its title bar above it, as no window manager may place it.
    const QRect available = window.screen()->availableGeometry();
    // Horizontally centred, with its top below the top of the available area and the whole window
    // inside it.
    EXPECT_EQ(window.geometry().center().x(), available.center().x());
    EXPECT_GT(window.geometry().top(), available.top());
    EXPECT_TRUE(available.contains(window.geometry()));
}

TEST_F(TrayItemTest, OnlyThePanelIsKeptAboveOthersAndEveryWindowIsOfATypeThatTilingCompositorsFloat) {
    TrayItem& shell = makeController(TrayItem::Host::xembed);
    settingsWindow->show();
    shell.showAboutWindow();
    const QWidget* about = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The about window is found among the top-level widgets by its object name, so that its
        // type can be checked.
        if (window->objectName() == QLatin1String(objectnames::app::aboutWindow)) about = window;
    }
    ASSERT_NE(about, nullptr);

    EXPECT_EQ(shell.panel()->windowType(), Qt::Tool);
    EXPECT_TRUE(shell.panel()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    for (const QWidget* window : {static_cast<const QWidget*>(settingsWindow->window()), about}) {
        EXPECT_EQ(window->windowType(), Qt::Dialog) << window->objectName().toStdString();
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << window->objectName().toStdString();
    }
}

// Quit closes every window before it ends the program; a window that refuses stops it.
TEST_F(TrayItemTest, QuitFromTheMenuEndsTheProgramWhileTheSettingsWindowIsOpen) {
    TrayItem& shell = makeController(TrayItem::Host::xembed);
    settingsWindow->show();
    QAction* quit = nullptr;
    // Finds Quit by its text among the panel's actions.
    for (QAction* action : shell.panel()->actions()) {
        if (action->text() == QStringLiteral("Quit")) quit = action;
    }
    ASSERT_NE(quit, nullptr);

    QTimer refused;
    refused.setSingleShot(true);
    // A fallback exit with code 1 after 5 s in case the quit never finishes. exec then returns 0
    // only if Quit ended the loop itself.
    QObject::connect(&refused, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    refused.start(5000);
    quit->trigger();
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the quit was refused";
}

// The corners a panel at the tray may take on the test display's one screen.
QRect bottomLeft(const QRect& area) { return {area.left() + 14, area.bottom() + 1 - 14 - 560, 392, 560}; }
QRect bottomRight(const QRect& area) { return {area.right() + 1 - 14 - 392, area.bottom() + 1 - 14 - 560, 392, 560}; }

TEST_F(PanelAtTheTrayTest, AHostsActivationOpensThePanelAtItsPointAndItsRightClickOurMenu) {
    // The fake watcher exists before the controller, so the status-notifier item has a watcher to
    // register with.
    FakeStatusNotifierWatcher host;
    TrayItem& shell = makeController(TrayItem::Host::statusNotifier);
    PanelWindow& panel = *shell.panel();
    EXPECT_EQ(shell.findChild<QSystemTrayIcon*>(), nullptr) << "no second item of Qt's";
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.registered().size() == 1; }));
    // The pointer is parked away from the tray point, so the placement can only follow the point
    // the host reports.
    QCursor::setPos(area().center());

    const QPoint trayPoint(area().left() + 20, area().bottom() - 3);
    // The first activation hides the panel opened at start; the second shows it at the corner
    // nearest the point.
    host.activate("Activate", trayPoint);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel.isVisible(); })) << "the panel opened at start hides";
    host.activate("Activate", trayPoint);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isVisible() && panel.geometry() == bottomLeft(area()); }))
        << panel.geometry().x() << "," << panel.geometry().y();
    // A fresh store over the same file reads back the point, which shows it was written to disk.
    EXPECT_EQ(LastTrayClick(lastClickFile()).load(), trayPoint) << "kept for the next run";

    host.activate("ContextMenu", trayPoint);
    QWidget* menu = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        menu = QApplication::activePopupWidget();
        return menu != nullptr;
    }));
    if (menu) {
        // The menu's bottom-left must be within 4 pixels of the point, so it opens upwards from
        // the point.
        EXPECT_LE((menu->geometry().bottomLeft() - trayPoint).manhattanLength(), 4) << "opened upwards at the point";
        menu->close();
    }
}

class FirstPanelOfARunTest : public PanelAtTheTrayTest {
protected:
    // Removes the reserved work area and waits until Qt sees the whole screen as available again,
    // so later tests start with full-screen geometry.
    void TearDown() override {
        const DesktopProperties x11;
        x11.remove(x11.root(), "_NET_WORKAREA");
        EXPECT_TRUE(QTest::qWaitFor([&] { return area() == QGuiApplication::primaryScreen()->geometry(); }));
    }
};

TEST_F(FirstPanelOfARunTest, OpensAtTheEdgeTheDesktopReservesForItsTray) {
    const DesktopProperties x11;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Reserves a 40-pixel strip along the bottom of the screen.
    x11.writeCardinals(x11.root(), "_NET_WORKAREA",
                       {0, 0, std::uint32_t(screen.width()), std::uint32_t(screen.height() - 40)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return area().height() == screen.height() - 40; }));

    PanelWindow& panel = *makeController(TrayItem::Host::statusNotifier).panel();

    // With no saved click, the first panel of a run opens at the bottom-right corner of the
    // remaining area.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.geometry() == bottomRight(area()); }))
        << panel.geometry().x() << "," << panel.geometry().y();
}

TEST_F(FirstPanelOfARunTest, OpensAtTheLastClickOfAnEarlierRunBeforeTheReservedEdge) {
    const DesktopProperties x11;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Reserves a 30-pixel strip along the top instead.
    x11.writeCardinals(x11.root(), "_NET_WORKAREA",
                       {0, 30, std::uint32_t(screen.width()), std::uint32_t(screen.height() - 30)});
    // A saved click near the bottom-left of the screen outweighs the reserved top edge when the
    // panel is placed.
    LastTrayClick(lastClickFile()).save({10, screen.height() - 5});

    PanelWindow& panel = *makeController(TrayItem::Host::statusNotifier).panel();

    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.geometry() == bottomLeft(area()); }))
        << panel.geometry().x() << "," << panel.geometry().y();
}

}  // namespace
}  // namespace quorbit::test
