/*
 * Turns a stored shortcut into the text the desktop portal takes as a preferred trigger. The key
 * code goes through X11KeyTranslation to a key symbol, the modifiers are named in a fixed order,
 * each followed by "+", and the key symbol is named from the function-key range, a table, or its
 * own character.
 */
#include "infrastructure/desktop/PortalShortcutTrigger.h"

#include "infrastructure/desktop/X11KeyTranslation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

namespace quorbit {

namespace {

// XKB names of the key symbols whose name is not their own character.
constexpr std::pair<std::uint32_t, const char*> keyNames[] = {
    {' ', "space"},       {'=', "equal"},     {'-', "minus"},      {']', "bracketright"}, {'[', "bracketleft"},
    {'\'', "apostrophe"}, {';', "semicolon"}, {'\\', "backslash"}, {',', "comma"},        {'/', "slash"},
    {'.', "period"},      {'`', "grave"},     {0xFF0D, "Return"},  {0xFF09, "Tab"},       {0xFF08, "BackSpace"},
    {0xFF1B, "Escape"},   {0xFF50, "Home"},   {0xFF57, "End"},     {0xFF55, "Prior"},     {0xFF56, "Next"},
    {0xFFFF, "Delete"},   {0xFF51, "Left"},   {0xFF52, "Up"},      {0xFF53, "Right"},     {0xFF54, "Down"},
};

// Function keys F1 to F12 are twelve consecutive symbols from 0xFFBE, so 0xFFC0 gives "F3"; other
// symbols are looked up in the table, and anything else becomes the symbol's low byte as one
// character, as for a letter.
std::string keyName(std::uint32_t keySym) {
    constexpr std::uint32_t firstFunctionKey = 0xFFBE;
    if (keySym >= firstFunctionKey && keySym < firstFunctionKey + 12) {
        return "F" + std::to_string(keySym - firstFunctionKey + 1);
    }
    const auto* found = std::ranges::find(keyNames, keySym, &std::pair<std::uint32_t, const char*>::first);
    if (found != std::end(keyNames)) return found->second;
    return std::string(1, static_cast<char>(keySym));
}

// The order the freedesktop examples use, whatever the stored order.
constexpr std::array<std::pair<KeyboardShortcutModifier, const char*>, 4> modifierNames{{
    {KeyboardShortcutModifier::shift, "SHIFT"},
    {KeyboardShortcutModifier::command, "CTRL"},
    {KeyboardShortcutModifier::option, "ALT"},
    {KeyboardShortcutModifier::control, "LOGO"},
}};

}  // namespace

std::optional<std::string> PortalShortcutTrigger::of(const KeyboardShortcut& shortcut) {
    const std::optional<std::uint32_t> keySym = X11KeyTranslation::keySym(shortcut.keyCode);
    // None when the key code has no key symbol, which registerShortcut turns into a registration
    // failure.
    if (!keySym) return std::nullopt;
    std::string trigger;
    // Walking modifierNames rather than shortcut.modifiers fixes the order: command and option
    // with the space key give "CTRL+ALT+space".
    for (const auto& [modifier, name] : modifierNames) {
        if (std::ranges::find(shortcut.modifiers, modifier) != shortcut.modifiers.end()) {
            trigger += name;
            trigger += '+';
        }
    }
    return trigger + keyName(*keySym);
}

}  // namespace quorbit
