/*
 * Draws text as a black-on-white QR code in a grayscale image no wider than a given side. It
 * returns nullopt for empty text, for a failed encode, or when the code has more modules than the
 * side has pixels.
 */
#include "ui/windows/QrCodeImage.h"

#include <algorithm>
#include <exception>

#include "modules/QrCodec.h"

namespace quorbit {
namespace {

constexpr int eccLevelM = 4;  // the writer's 0..8 scale; 3..4 is level M
constexpr int quietZoneModules = 2;

std::optional<QrCodec::Modules> encodeModules(const QString& text) {
    try {
        return QrCodec::encode(text.toStdString(), eccLevelM, quietZoneModules);
    } catch (const std::exception&) {
        return std::nullopt;  // no QR support installed: the card shows its address alone
    }
}

}  // namespace

std::optional<QImage> QrCodeImage::make(const QString& text, int size) {
    if (text.isEmpty()) return std::nullopt;
    const std::optional<QrCodec::Modules> modules = encodeModules(text);
    // A code wider than the side would give a scale of zero.
    if (!modules || modules->size > size) return std::nullopt;
    // The scale is a whole number, so any remainder is dropped. A side of 200 with 29 modules
    // gives a scale of 6 and a 174×174 image.
    const int scale = size / modules->size;
    QImage image(modules->size * scale, modules->size * scale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < modules->size; ++y) {
        for (int x = 0; x < modules->size; ++x) {
            if (!modules->isDark(x, y)) continue;
            for (int row = y * scale; row < (y + 1) * scale; ++row) {
                // Each dark module becomes a scale×scale black block. Grayscale8 has one byte per
                // pixel, so a run of bytes on each scan line covers it.
                std::fill_n(image.scanLine(row) + x * scale, scale, uchar{0});
            }
        }
    }
    return image;
}

}  // namespace quorbit
