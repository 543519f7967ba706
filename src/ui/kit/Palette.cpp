/*
 * Named interface colours derived from a QPalette. The dark flag is computed once from the window
 * colour's lightness, and each accessor picks a dark or light variant from it. Text shades and the
 * separator are the window text colour at reduced alpha. The named colours, glass fill and border,
 * selected control and control outline are fixed values per variant.
 */
#include "ui/kit/Palette.h"

namespace quorbit {

Palette::Palette(const QPalette& palette) : palette_(palette), dark_(isDark(palette)) {}

// Dark means a window colour lightness below 0.5 on the 0 to 1 scale.
bool Palette::isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightnessF() < 0.5; }

QColor Palette::withAlpha(QColor color, qreal alpha) {
    // The factor multiplies the existing alpha: opaque text at 0.55 gives alpha 0.55, and text
    // already at 0.5 gives 0.275.
    color.setAlphaF(color.alphaF() * alpha);
    return color;
}

QColor Palette::primaryText() const { return palette_.color(QPalette::WindowText); }
// Secondary and tertiary text are the primary text at 55 % and 35 % opacity.
QColor Palette::secondaryText() const { return withAlpha(primaryText(), 0.55); }
QColor Palette::tertiaryText() const { return withAlpha(primaryText(), 0.35); }
QColor Palette::accent() const { return palette_.color(QPalette::Highlight); }
QColor Palette::window() const { return palette_.color(QPalette::Window); }

// Each named colour has a dark and a light variant, chosen by the flag set in the constructor.
QColor Palette::orange() const { return dark_ ? QColor(0xFF, 0x9F, 0x0A) : QColor(0xE0, 0x7A, 0x00); }
QColor Palette::green() const { return dark_ ? QColor(0x32, 0xD7, 0x4B) : QColor(0x1E, 0x9A, 0x3E); }
QColor Palette::red() const { return dark_ ? QColor(0xFF, 0x45, 0x3A) : QColor(0xD7, 0x2C, 0x22); }
QColor Palette::blue() const { return dark_ ? QColor(0x0A, 0x84, 0xFF) : QColor(0x0A, 0x64, 0xD6); }
QColor Palette::purple() const { return dark_ ? QColor(0xBF, 0x5A, 0xF2) : QColor(0x8E, 0x3F, 0xB8); }
QColor Palette::gray() const { return dark_ ? QColor(0x98, 0x98, 0x9D) : QColor(0x8E, 0x8E, 0x93); }

// In dark mode the glass fill is white at alpha 18 of 255, a faint veil; in light mode it is white
// at alpha 178.
QColor Palette::glassFill() const { return dark_ ? QColor(255, 255, 255, 18) : QColor(255, 255, 255, 178); }

QColor Palette::glassBorder() const { return dark_ ? QColor(255, 255, 255, 28) : QColor(0, 0, 0, 22); }

QColor Palette::separator() const { return withAlpha(primaryText(), 0.12); }

// The dark theme's accent reads too dark on a dark track: a lighter blue, with dark text on it.
QColor Palette::selectedControl() const { return dark_ ? QColor(0x5A, 0x9C, 0xFF) : accent(); }

// In dark mode the window colour serves as the text on a selected control, so the text is as dark
// as the window.
QColor Palette::onSelectedControl() const { return dark_ ? window() : palette_.color(QPalette::HighlightedText); }

// OutlineContrastStyle lightens this colour by 140 so that Fusion's darkening by the same factor
// gives it back as the edge.
QColor Palette::controlOutline() const { return dark_ ? QColor(0x78, 0x78, 0x7E) : QColor(0x70, 0x70, 0x75); }

}  // namespace quorbit
