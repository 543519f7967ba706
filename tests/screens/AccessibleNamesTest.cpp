#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QWidget>

#include "screens/ScreenRegistry.h"
#include "ui/platform/QtTranslation.h"

namespace quorbit::screens {
namespace {

// Where a control sits, as its object names (or class names) from the view down.
QString pathOf(const QObject* object, const QObject* view) {
    QStringList parts;
    for (; object && object != view; object = object->parent()) {
        parts.prepend(object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                                     : object->objectName());
    }
    return parts.join(QLatin1Char('/'));
}

// Every control a screen reader can land on, in the tree it reads, that it could not name.
void collectUnnamed(QAccessibleInterface* node, const QObject* view, QStringList& unnamed) {
    const QAccessible::State state = node->state();
    if (state.invisible) return;
    // Qt's own file panel names its controls itself, in its own way.
    if (qobject_cast<const QFileDialog*>(node->object())) return;
    if (state.focusable && node->text(QAccessible::Name).trimmed().isEmpty()) {
        const QString cell = node->object() ? QString() : QStringLiteral(" (an item of it)");
        QAccessibleInterface* owner = node;
        while (owner && !owner->object()) owner = owner->parent();
        unnamed << pathOf(owner ? owner->object() : nullptr, view) + cell;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* child = node->child(i)) collectUnnamed(child, view, unnamed);
    }
}

// Walks every view and state the pictures show, in both languages.
TEST(AccessibleNames, EveryFocusableControlOfEveryViewHasANameInBothLanguages) {
    QtTranslation qtTranslation;
    QStringList failures;
    for (const Screen& screen : ScreenRegistry::instance().screens()) {
        for (const AppLanguage language : allAppLanguages) {
            qtTranslation.setLanguage(language);
            std::unique_ptr<QWidget> view = buildShown(screen, sampleContext(language, false));
            QStringList unnamed;
            collectUnnamed(QAccessible::queryAccessibleInterface(view.get()), view.get(), unnamed);
            unnamed.removeDuplicates();
            for (const QString& control : unnamed) {
                failures << QString::fromStdString(screen.name) +
                                (language == AppLanguage::russian ? QStringLiteral(" (ru): ")
                                                                  : QStringLiteral(" (en): ")) +
                                control;
            }
            view.reset();
            QApplication::processEvents();
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace quorbit::screens
