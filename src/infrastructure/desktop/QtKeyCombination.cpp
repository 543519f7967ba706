/*
 * Turns a stored keyboard shortcut into Qt's integer key combination. The shortcut's key code
 * becomes an X11 key symbol through X11KeyTranslation, then a Qt key through keyOf, and each
 * modifier's Qt flag is ORed in. Either translation step can fail, and then there is no
 * combination.
 */
#include "infrastructure/desktop/QtKeyCombination.h"

#include "infrastructure/desktop/X11KeyTranslation.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include <Qt>

namespace quorbit {

namespace {

// The key symbols outside Latin-1 that stored codes name.
constexpr std::pair<std::uint32_t, Qt::Key> specialKeys[] = {
    {0xFF0D, Qt::Key_Return}, {0xFF09, Qt::Key_Tab},  {0xFF08, Qt::Key_Backspace}, {0xFF1B, Qt::Key_Escape},
    {0xFF50, Qt::Key_Home},   {0xFF57, Qt::Key_End},  {0xFF55, Qt::Key_PageUp},    {0xFF56, Qt::Key_PageDown},
    {0xFFFF, Qt::Key_Delete}, {0xFF51, Qt::Key_Left}, {0xFF52, Qt::Key_Up},        {0xFF53, Qt::Key_Right},
    {0xFF54, Qt::Key_Down},
};

// Function keys are checked first, then lower-case letters, then printable ASCII, whose Qt key
// values equal their character codes, then the table. For example, 'q' becomes 'Q', and
// firstFunctionKey + 3 becomes Qt::Key_F4.
std::optional<int> keyOf(std::uint32_t keySym) {
    constexpr std::uint32_t firstFunctionKey = 0xFFBE;
    // Twelve symbols, F1 to F12; firstFunctionKey + 12 is outside the range.
    if (keySym >= firstFunctionKey && keySym < firstFunctionKey + 12) {
        return Qt::Key_F1 + static_cast<int>(keySym - firstFunctionKey);
    }
    // Qt names printable ASCII keys by their upper-case character.
    if (keySym >= 'a' && keySym <= 'z') return static_cast<int>(keySym - 'a' + 'A');
    if (keySym >= ' ' && keySym <= '~') return static_cast<int>(keySym);
    // A linear search on the symbol field; a symbol missing from the table gives none.
    const auto* found = std::ranges::find(specialKeys, keySym, &std::pair<std::uint32_t, Qt::Key>::first);
    if (found != std::end(specialKeys)) return found->second;
    return std::nullopt;
}

int modifierOf(KeyboardShortcutModifier modifier) {
    switch (modifier) {
    case KeyboardShortcutModifier::command: return Qt::ControlModifier;
    case KeyboardShortcutModifier::option: return Qt::AltModifier;
    case KeyboardShortcutModifier::control: return Qt::MetaModifier;
    case KeyboardShortcutModifier::shift: return Qt::ShiftModifier;
    }
    // Reached only for a value outside the four enumerators, which then adds no flag.
    return 0;
}

}  // namespace

std::optional<int> QtKeyCombination::of(const KeyboardShortcut& shortcut) {
    const std::optional<std::uint32_t> keySym = X11KeyTranslation::keySym(shortcut.keyCode);
    if (!keySym) return std::nullopt;
    const std::optional<int> key = keyOf(*keySym);
    if (!key) return std::nullopt;
    int combination = *key;
    // OR makes a repeated modifier harmless; command and shift on 'a' give Qt::Key_A |
    // ControlModifier | ShiftModifier.
    for (const KeyboardShortcutModifier modifier : shortcut.modifiers) combination |= modifierOf(modifier);
    return combination;
}

}  // namespace quorbit
