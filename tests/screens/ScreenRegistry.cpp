/*
 * Keeps the process-wide list of screens. Each screen file's static ScreenRegistration objects
 * call add() during static initialization, and screens() hands out a copy sorted by name, so
 * output order does not depend on the order in which files initialize. The free functions build
 * the shared sample context, show a built screen as it is photographed, and put widgets on a
 * backdrop.
 */
#include "screens/ScreenRegistry.h"

#include <QApplication>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

#include "support/views/SampleAccounts.h"
#include "ui/kit/Theme.h"

namespace quorbit::screens {

ScreenRegistry& ScreenRegistry::instance() {
    // A function-local static is created on first use, so registrations from other files' static
    // initializers can reach it whatever order those files initialize in.
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::add(Screen screen) {
    // Names must be unique; a duplicate throws, and a throw from a static initializer ends the
    // program before main runs.
    const bool taken = std::any_of(screens_.begin(), screens_.end(),
                                   [&](const Screen& existing) { return existing.name == screen.name; });
    if (taken) throw std::logic_error("two screens are named " + screen.name);
    screens_.push_back(std::move(screen));
}

std::vector<Screen> ScreenRegistry::screens() const {
    // Sorts a copy, so the stored list keeps its registration order.
    std::vector<Screen> sorted = screens_;
    std::sort(sorted.begin(), sorted.end(), [](const Screen& a, const Screen& b) { return a.name < b.name; });
    return sorted;
}

ScreenRegistration::ScreenRegistration(std::string name, ScreenBuilder build) {
    ScreenRegistry::instance().add(Screen{std::move(name), std::move(build)});
}

ScreenContext sampleContext(AppLanguage language, bool dark) {
    ScreenContext context;
    context.language = language;
    context.dark = dark;
    context.now = test::sampleNow();
    context.accounts = test::sampleAccounts();
    context.settings.language = language;
    context.settings.theme = dark ? AppTheme::dark : AppTheme::light;
    return context;
}

std::unique_ptr<QWidget> buildShown(const Screen& screen, const ScreenContext& context) {
    Theme::apply(context.settings.theme);
    std::unique_ptr<QWidget> widget = screen.build(context);
    // Only widgets that their builder never resized get their size hint; those sized by the
    // builder keep that size.
    if (!widget->testAttribute(Qt::WA_Resized)) widget->resize(widget->sizeHint());
    widget->show();
    // Lets the show and layout events run, so the widget is drawn before it is returned.
    QApplication::processEvents();
    return widget;
}

std::unique_ptr<QWidget> onBackdrop(std::unique_ptr<QWidget> content, int width) {
    std::vector<std::unique_ptr<QWidget>> contents;
    contents.push_back(std::move(content));
    return stackedOnBackdrop(std::move(contents), width);
}

std::unique_ptr<QWidget> stackedOnBackdrop(std::vector<std::unique_ptr<QWidget>> contents, int width) {
    auto backdrop = std::make_unique<QWidget>();
    backdrop->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(backdrop.get());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    // release hands each widget to the layout, which parents it to the backdrop, so the returned
    // backdrop owns them.
    for (auto& content : contents) layout->addWidget(content.release());
    backdrop->setFixedWidth(width);
    return backdrop;
}

}  // namespace quorbit::screens
