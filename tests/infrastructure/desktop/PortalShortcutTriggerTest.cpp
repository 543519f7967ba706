/*
 * Checks that PortalShortcutTrigger::of turns a key code and its stored modifiers into the
 * portal's trigger string, or returns nothing for a code with no key.
 */
#include "infrastructure/desktop/PortalShortcutTrigger.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorbit {
namespace {

using Modifier = KeyboardShortcutModifier;

// Modifiers always come out in the order SHIFT, CTRL, ALT, LOGO: command becomes CTRL, option
// becomes ALT, and control becomes LOGO.
TEST(PortalShortcutTriggerTest, NamesTheStoredKeysAsTheFreedesktopShortcutForm) {
    struct Case {
        std::uint32_t keyCode;
        std::vector<Modifier> modifiers;
        std::optional<std::string> trigger;
    };
    const std::vector<Case> cases{
        {49, {Modifier::option, Modifier::command}, "CTRL+ALT+space"},
        {8, {Modifier::command, Modifier::option}, "CTRL+ALT+c"},  // the stored order does not matter
        {49, {Modifier::control, Modifier::option}, "ALT+LOGO+space"},
        {8, {Modifier::shift, Modifier::option}, "SHIFT+ALT+c"},
        {0x12, {Modifier::command}, "CTRL+1"},
        {0x60, {Modifier::shift}, "SHIFT+F5"},
        {0x6F, {}, "F12"},
        {0x24, {Modifier::command}, "CTRL+Return"},
        {0x2B, {Modifier::command}, "CTRL+comma"},
        {0x7E, {Modifier::option}, "ALT+Up"},
        {0x74, {Modifier::option}, "ALT+Prior"},
        {0xFF, {Modifier::command}, std::nullopt},  // a code with no key
    };
    for (const Case& c : cases) {
        // The name field is left empty, so the trigger can come only from the key code and
        // modifiers.
        const KeyboardShortcut shortcut{c.keyCode, "", c.modifiers, true};
        EXPECT_EQ(PortalShortcutTrigger::of(shortcut), c.trigger) << "key code " << c.keyCode;
    }
}

}  // namespace
}  // namespace quorbit
