// quorbit-qr-screen, for the desktop session tests:
//   draw TEXT FILE  writes the QR code of TEXT as a PNG picture;
//   scan            reads a QR code off the screen as the program does (an X11 grab, or the
//                   Screenshot portal in a Wayland session) and prints its text, or the error's.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "application/text/AppLocalizer.h"
#include "infrastructure/desktop/ScreenGrabQRImportService.h"

namespace {

constexpr int moduleSize = 8;

int draw(const char* text, const char* file) {
    const ZXing::BitMatrix modules =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(4).encode(std::string(text), 0, 0);
    QImage picture(modules.width() * moduleSize, modules.height() * moduleSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int y = 0; y < modules.height(); ++y) {
        for (int x = 0; x < modules.width(); ++x) {
            if (modules.get(x, y)) painter.fillRect(x * moduleSize, y * moduleSize, moduleSize, moduleSize, Qt::black);
        }
    }
    painter.end();
    return picture.save(QString::fromUtf8(file)) ? 0 : 1;
}

int scan() {
    try {
        std::puts(quorbit::ScreenGrabQRImportService().readOtpAuthURIFromScreen().c_str());
        return 0;
    } catch (const std::exception& error) {
        std::puts(quorbit::AppLocalizer(quorbit::AppLanguage::english).errorDescription(error).c_str());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "draw") == 0) return draw(argv[2], argv[3]);
    if (argc == 2 && std::strcmp(argv[1], "scan") == 0) return scan();
    std::fputs("usage: quorbit-qr-screen draw TEXT FILE | scan\n", stderr);
    return 2;
}
