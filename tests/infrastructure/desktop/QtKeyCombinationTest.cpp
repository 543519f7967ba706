/*
 * Checks that a stored shortcut, a key code with its modifiers, maps to the Qt key combination the
 * test expects, or to none. Each case builds a KeyboardShortcut and compares QtKeyCombination::of
 * with the expected combination's combined int. An empty expectation compares as nullopt.
 */
#include "infrastructure/desktop/QtKeyCombination.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <Qt>

namespace quorbit {
namespace {

using Modifier = KeyboardShortcutModifier;

TEST(QtKeyCombinationTest, NamesTheStoredKeysAsQtsKeyCombinations) {
    struct Case {
        std::uint32_t keyCode;
        std::vector<Modifier> modifiers;
        std::optional<QKeyCombination> combination;
    };
    // The table shows command mapping to Control, option to Alt and control to Meta. Code 0xFF has
    // no Qt key, so it gives no combination.
    const std::vector<Case> cases{
        {49, {Modifier::option, Modifier::command}, Qt::ControlModifier | Qt::AltModifier | Qt::Key_Space},
        {8, {Modifier::control, Modifier::shift}, Qt::MetaModifier | Qt::ShiftModifier | Qt::Key_C},
        {0x1B, {Modifier::command}, Qt::ControlModifier | Qt::Key_Minus},
        {0x12, {}, QKeyCombination(Qt::Key_1)},
        {0x6F, {Modifier::option}, Qt::AltModifier | Qt::Key_F12},
        {0x7E, {Modifier::command}, Qt::ControlModifier | Qt::Key_Up},
        {0x33, {Modifier::command}, Qt::ControlModifier | Qt::Key_Backspace},
        {0xFF, {Modifier::command}, std::nullopt},
    };
    for (const Case& c : cases) {
        const KeyboardShortcut shortcut{c.keyCode, "", c.modifiers, true};
        const std::optional<int> expected = c.combination ? std::optional(c.combination->toCombined()) : std::nullopt;
        EXPECT_EQ(QtKeyCombination::of(shortcut), expected) << "key code " << c.keyCode;
    }
}

}  // namespace
}  // namespace quorbit
