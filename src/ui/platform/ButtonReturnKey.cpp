/*
 * An application-wide event filter turns a Return or Enter press or release on a push or tool
 * button outside a dialog into a matching Space event sent to that button, and swallows the
 * original. isReturn picks the keys and leftWithoutReturn the buttons; every other event passes on
 * untouched.
 */
#include "ui/platform/ButtonReturnKey.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace quorbit {
namespace {

bool isReturn(const QKeyEvent& key) {
    // The keypad flag is masked out so that keypad Enter counts, while any other modifier, such as
    // Shift+Return, is left alone.
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A button Qt leaves Return to: not in a dialog, and not a push button that takes it itself.
bool leftWithoutReturn(const QObject* watched) {
    const auto* push = qobject_cast<const QPushButton*>(watched);
    const auto* tool = qobject_cast<const QToolButton*>(watched);
    if (!push && !tool) return false;
    if (push && (push->autoDefault() || push->isDefault())) return false;
    const QWidget* button = push ? static_cast<const QWidget*>(push) : tool;
    return !qobject_cast<const QDialog*>(button->window());
}

}  // namespace

ButtonReturnKey::ButtonReturnKey(QObject* parent) : QObject(parent) {}

bool ButtonReturnKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!isReturn(*key) || !leftWithoutReturn(watched)) return false;
    // Press and release are both translated, keeping type and auto-repeat, so the button gets a
    // whole Space press and release and clicks as with Space.
    QKeyEvent space(key->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat());
    QCoreApplication::sendEvent(watched, &space);
    return true;
}

}  // namespace quorbit
