// The module that holds ZXing, loaded by QrCodec at the first QR code read or drawn.
#include "modules/QrCodec.h"

// Results give UTF-8 text; without this ZXing 1.4 gives wide strings.
#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <exception>

namespace quorbit {
namespace {

ZXing::ImageFormat imageFormat(QrCodec::PixelLayout layout) {
    switch (layout) {
    case QrCodec::PixelLayout::luminance: return ZXing::ImageFormat::Lum;
    case QrCodec::PixelLayout::bgrx: return ZXing::ImageFormat::BGRX;
    case QrCodec::PixelLayout::xrgb: return ZXing::ImageFormat::XRGB;
    }
    // Reached only for a value outside the enumerators.
    return ZXing::ImageFormat::Lum;
}

std::vector<std::string> read(const QrCodec::Pixels& pixels, bool tryDownscale) {
    const ZXing::ImageView view(pixels.bits, pixels.width, pixels.height, imageFormat(pixels.layout),
                                pixels.bytesPerLine);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // Always tries harder. Downscaling is left to the caller, since it trades time for finding
    // codes in large images.
    hints.setTryHarder(true);
    hints.setTryDownscale(tryDownscale);
    std::vector<std::string> texts;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        // Results that fail validation or hold no text are dropped, so callers get only usable
        // payloads.
        if (result.isValid() && !result.text().empty()) texts.push_back(result.text());
    }
    return texts;
}

std::optional<QrCodec::Modules> encode(const std::string& utf8, int eccLevel, int quietZoneModules) {
    ZXing::BitMatrix matrix;
    try {
        // Size 0 asks for one pixel per module.
        matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                     .setEncoding(ZXing::CharacterSet::UTF8)
                     .setEccLevel(eccLevel)
                     .setMargin(quietZoneModules)
                     .encode(utf8, 0, 0);
    } catch (const std::exception&) {
        return std::nullopt;  // too long for any QR version
    }
    // An empty or non-square matrix is treated as a failure, which keeps the promise that Modules
    // is square and never empty.
    if (matrix.width() <= 0 || matrix.width() != matrix.height()) return std::nullopt;
    QrCodec::Modules modules{matrix.width(),
                             std::vector<bool>(static_cast<std::size_t>(matrix.width()) * matrix.height())};
    // Copied row by row to index y * size + x, the same layout that isDark reads.
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x)
            modules.dark[static_cast<std::size_t>(y) * modules.size + x] = matrix.get(x, y);
    }
    return modules;
}

// The two pointers have static storage, so the address handed out stays valid while the module
// stays loaded.
constexpr QrCodec::Functions functions{&read, &encode};

}  // namespace
}  // namespace quorbit

// extern "C" keeps the name unmangled so that dlsym finds it by the moduleEntry string. Default
// visibility exports it even when the module hides its other symbols.
extern "C" __attribute__((visibility("default"))) const quorbit::QrCodec::Functions* quorbit_qr_functions() {
    return &quorbit::functions;
}
