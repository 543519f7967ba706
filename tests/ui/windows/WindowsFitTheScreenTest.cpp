/*
 * Checks that windows fit small screens. Each window kind is paired with each of three available
 * areas. The window is fitted with fitInArea, then shown, and must keep the fitted size and lie
 * inside the area. Two more tests check two things. The panel showing the introduction keeps its
 * smallest height. A holder places even an oversized window inside the screen's available
 * geometry, below its top edge.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <QTest>

#include <functional>

#include "ui/panel/PanelView.h"
#include "ui/platform/WindowFit.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/windows/AboutView.h"
#include "ui/windows/DataLifecycleCenter.h"
#include "ui/windows/MigrationImportWindow.h"
#include "ui/windows/SecurityCenter.h"
#include "ui/windows/SecurityLog.h"
#include "ui/windows/WidgetWindowHolder.h"
#include "ui/windows/WindowsFixture.h"

namespace quorbit::test {
namespace {

std::vector<GoogleAuthAccount> manyDecoded() {
    // Twelve accounts give the import window a long list, which must scroll rather than enlarge
    // the window.
    std::vector<GoogleAuthAccount> accounts(12);
    for (GoogleAuthAccount& account : accounts) {
        account.secret = SecretBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        account.issuer = "GitHub";
        account.name = "alice@example.com";
    }
    return accounts;
}

struct WindowCase {
    const char* name;
    std::function<QWidget*(QuorbitViewModel&)> build;
    friend void PrintTo(const WindowCase& window, std::ostream* out) { *out << window.name; }
};

struct AreaCase {
    const char* name;
    QRect available;
};

class WindowsFitTheScreen : public WindowsFixture,
                            public testing::WithParamInterface<std::tuple<WindowCase, AreaCase>> {
protected:
    ~WindowsFitTheScreen() override {
        // The test owns the window through a raw pointer; deleting it and then flushing deferred
        // deletes ends it before the base fixture is torn down.
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget* window = nullptr;
};

// Fitted to a small screen, a window keeps that size once shown: nothing in it insists on
// more, its content scrolls instead, and its frame stays on the screen.
TEST_P(WindowsFitTheScreen, KeepsTheFittedSizeOnceShown) {
    const auto& [kind, area] = GetParam();
    window = kind.build(model());
    // The fitted geometry is recorded before showing; minimum sizes or layouts that push the
    // window past it make the size check fail.
    fitInArea(*window, area.available);
    const QRect fitted = window->geometry();
    window->show();
    // Lets layout and show events settle before the size is compared.
    QApplication::processEvents();
    EXPECT_EQ(window->size(), fitted.size());
    // The frame's height is printed on failure.
    EXPECT_TRUE(area.available.contains(window->geometry())) << window->geometry().height();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsFitTheScreen,
    testing::Combine(
        testing::Values(
            WindowCase{"Settings", [](QuorbitViewModel& vm) { return new SettingsWindow(vm, new AboutView(vm)); }},
            WindowCase{"SecurityCenter", [](QuorbitViewModel& vm) { return new SecurityCenter(vm); }},
            WindowCase{"SecurityLog", [](QuorbitViewModel& vm) { return new SecurityLog(vm); }},
            WindowCase{"DataLifecycleCenter", [](QuorbitViewModel& vm) { return new DataLifecycleCenter(vm); }},
            WindowCase{
                "MigrationImport",
                [](QuorbitViewModel& vm) { return new MigrationImportWindow(vm, manyDecoded(), false, [] {}); }}),
        // 1366x768 and 1920x1080 at 150 % with a taskbar, and a netbook's 1024x600 with one.
        testing::Values(AreaCase{"Laptop", {0, 0, 1366, 728}}, AreaCase{"FullHdAt150", {0, 0, 1280, 693}},
                        AreaCase{"Netbook", {0, 0, 1024, 568}})),
    [](const auto& testCase) {
        // Joins window and area names, e.g. SettingsNetbook.
        return std::string(std::get<0>(testCase.param).name) + std::get<1>(testCase.param).name;
    });

class WindowPlacement : public WindowsFixture {};

// The panel with the introduction at the smallest height the panel shrinks to.
TEST_F(WindowPlacement, TheIntroductionFitsTheSmallestPanel) {
    AppSettings settings;
    settings.hasCompletedOnboarding = false;
    // Saved before the view model is made and started, so it starts with onboarding unfinished and
    // shows the introduction.
    settingsStore.saveSettings(settings);
    QuorbitViewModel& vm = makeViewModel();
    run(vm.start());
    PanelView view(vm);
    view.resize(PanelView::panelWidth, 360);
    view.show();
    QApplication::processEvents();
    // Passes only if nothing in the introduction demands a minimum larger than 360 pixels high.
    EXPECT_EQ(view.size(), QSize(PanelView::panelWidth, 360));
}

// A holder opens its window within the screen, title bar included, however large it asks to be.
TEST_F(WindowPlacement, AWindowOpenedByItsHolderLiesWithinTheScreen) {
    WidgetWindowHolder holder([] {
        auto* window = new QWidget;
        // Asks for more than the screen offers, so the holder has to clamp the window it places.
        window->setMinimumSize(3000, 2000);
        return window;
    });
    holder.show();
    QWidget* shown = holder.window();
    const QRect available = shown->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(shown->frameGeometry()));
    // Strictly below the top edge, so the title bar above the client area stays on screen.
    EXPECT_GT(shown->geometry().top(), available.top()) << "room for the title bar";
    // Closes through the holder before the holder goes out of scope.
    holder.close();
}

}  // namespace
}  // namespace quorbit::test
