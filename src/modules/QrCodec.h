#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorbit {

// QR reading and writing through ZXing. ZXing lives in a module of its own, loaded at the first
// use: most runs never read or draw a QR code, and the library costs every start half a megabyte
// of memory. The module is found through the program's run path (the build tree or the install).
class QrCodec {
public:
    enum class PixelLayout { luminance, bgrx, xrgb };

    struct Pixels {
        const unsigned char* bits = nullptr;
        int width = 0;
        int height = 0;
        int bytesPerLine = 0;
        PixelLayout layout = PixelLayout::luminance;
    };

    // Square matrix of modules, row by row, quiet zone included; never empty.
    struct Modules {
        int size = 0;
        std::vector<bool> dark;

        bool isDark(int x, int y) const { return dark[static_cast<std::size_t>(y) * size + x]; }
    };

    // What the module hands out under `moduleEntry`.
    struct Functions {
        std::vector<std::string> (*read)(const Pixels& pixels, bool tryDownscale);
        std::optional<Modules> (*encode)(const std::string& utf8, int eccLevel, int quietZoneModules);
    };
    static constexpr const char* moduleFile = "libquorbit-zxing.so";
    static constexpr const char* moduleEntry = "quorbit_qr_functions";

    // QR codes only, trying harder: every valid non-empty text, in the order ZXing finds them.
    // Throws when the module cannot be loaded.
    static std::vector<std::string> read(const Pixels& pixels, bool tryDownscale);

    // `eccLevel` on ZXing's 0..8 scale. None when the text fits no QR version; throws when the
    // module cannot be loaded.
    static std::optional<Modules> encode(const std::string& utf8, int eccLevel, int quietZoneModules);

private:
    static const Functions& functions();
};

}  // namespace quorbit
