/*
 * Tests ImageFileQRImportService, which takes an image file's path and returns the text of every
 * QR code in it, and the ZXingQRCodeDetector beneath it. Images are drawn with qrCodeImage,
 * changed by a render step and saved into a temporary directory. Files that hold no usable code
 * all fail as unsupportedQRCode, with a detail message when the picture was never decoded. The
 * detector tests inject a reading function that records the widths it sees. This checks the single
 * enlarge-and-retry step, its sixteen-megapixel budget, and how found payloads are de-duplicated
 * and filtered.
 */
#include "infrastructure/desktop/ImageFileQRImportService.h"

#include "domain/QuorbitError.h"
#include "infrastructure/desktop/ZXingQRCodeDetector.h"

#include "QrCodeTestImage.h"
#include "support/ThrownError.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace quorbit {
namespace {

using test::qrCodeImage;

constexpr const char* kTotpURI = "otpauth://totp/Example:alice@example.com?secret=JBFHX9CSUMMI2IFV&issuer=Example";
constexpr const char* kMigrationURI =
    "otpauth-migration://"
    "offline?data=CjEKCkhlbGxvId6tvu8SGEV4YW1wbGU6YWxpY2VAZXhhbXBsZS5jb20aB0V4YW1wbGUgASgBMAIQARgBIAA%3D";

// Dark modules on a transparent canvas: a reader that ignores alpha sees black on black.
QImage onTransparentCanvas(const QImage& code) {
    // The canvas starts fully transparent; only pixels darker than grey 128 become opaque black,
    // so the light modules stay transparent.
    QImage canvas(code.size(), QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QImage modules = code.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < modules.height(); ++y) {
        for (int x = 0; x < modules.width(); ++x) {
            if (qGray(modules.pixel(x, y)) < 128) canvas.setPixel(x, y, qRgba(0, 0, 0, 255));
        }
    }
    return canvas;
}

// Saves images and raw bytes into dir_, which QTemporaryDir deletes together with the fixture.
class ImageFileTest : public ::testing::Test {
protected:
    // Saves in the given format and returns the path; a failed save fails the test but still
    // returns the path.
    std::filesystem::path save(const QImage& image, const char* name, const char* format) {
        const std::filesystem::path path = dir_.filePath(QString::fromUtf8(name)).toStdString();
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format));
        return path;
    }

    // Writes the bytes as they are, so a file's name need not match its content; the QFile closes
    // when it goes out of scope.
    std::filesystem::path write(const char* name, const QByteArray& bytes) {
        const QString path = dir_.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdString();
    }

    ImageFileQRImportService service_;
    QTemporaryDir dir_;
};

struct ReadableCase {
    const char* name;
    std::string text;
    const char* format;
    std::function<QImage(const QImage&)> render;
};

// Lets GoogleTest print a case by its name instead of its bytes.
void PrintTo(const ReadableCase& readable, std::ostream* out) { *out << readable.name; }

class ReadableImageTest : public ImageFileTest, public ::testing::WithParamInterface<ReadableCase> {};

TEST_P(ReadableImageTest, ReturnsTheCodeTextUnchanged) {
    const ReadableCase& param = GetParam();
    const QImage plain = qrCodeImage(param.text);
    // Cases without a render step use the plain code image.
    const QImage image = param.render ? param.render(plain) : plain;
    const auto path = save(image, (std::string(param.name) + "." + param.format).c_str(), param.format);
    // The service must return exactly one payload, equal byte for byte to the encoded text.
    EXPECT_EQ(service_.readPayloads(path), std::vector<std::string>{param.text});
}

// The cases vary the format or the rendering: JPEG, a light-on-dark code, greyscale, a transparent
// canvas, an uppercase scheme, non-ASCII UTF-8 text, and a code drawn small inside a larger
// picture; the last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Images, ReadableImageTest,
    ::testing::Values(
        ReadableCase{"otpauthPng", kTotpURI, "png", {}}, ReadableCase{"migrationJpeg", kMigrationURI, "jpg", {}},
        ReadableCase{"lightOnDark", kTotpURI, "png", [](const QImage&) { return qrCodeImage(kTotpURI, 6, true); }},
        ReadableCase{"greyscalePng", kTotpURI, "png",
                     [](const QImage& code) { return code.convertToFormat(QImage::Format_Grayscale8); }},
        ReadableCase{"transparentBackground", kTotpURI, "png", onTransparentCanvas},
        ReadableCase{"capitalScheme", "OTPAUTH://totp/Bank:bob?secret=JBFHX9CSUMMI2IFV", "png", {}},
        ReadableCase{"utf8Label", "otpauth://totp/Пример:иван?secret=JBFHX9CSUMMI2IFV&issuer=Пример", "png", {}},
        ReadableCase{"codeOnLargerPhoto", kTotpURI, "jpg",
                     [](const QImage& code) {
                         // A flat-coloured 1600 by 1200 picture with the code drawn at (700, 500).
                         QImage photo(1600, 1200, QImage::Format_RGB32);
                         photo.fill(QColor(200, 190, 170));
                         QPainter(&photo).drawImage(700, 500, code);
                         return photo;
                     }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ImageFileTest, UnreadableOrUnsupportedFilesAreUnsupportedQRCode) {
    std::vector<char> noise(4096);
    // A fixed seed keeps the noise bytes the same on every run.
    std::mt19937 random(7);
    for (char& byte : noise) byte = static_cast<char>(random());
    QImage blank(400, 400, QImage::Format_RGB32);
    blank.fill(Qt::white);

    // Each file fails in a different way: no code at all, a code that is not an otpauth link,
    // bytes that are no image, text under a .png name, half of a valid PNG, and a path that is
    // never created.
    const std::vector<std::pair<const char*, std::filesystem::path>> files{
        {"picture without a code", save(blank, "blank.png", "png")},
        {"web address code", save(qrCodeImage("https://example.com/login"), "web.png", "png")},
        {"random bytes", write("noise.png", QByteArray(noise.data(), static_cast<qsizetype>(noise.size())))},
        {"text renamed", write("notes.png", "otpauth://totp/Example?secret=JBFHX9CSUMMI2IFV\n")},
        {"truncated png",
         write("cut.png",
               [&] {
                   QFile full(QString::fromStdString(save(qrCodeImage(kTotpURI), "full.png", "png").string()));
                   EXPECT_TRUE(full.open(QIODevice::ReadOnly));
                   return full.read(full.size() / 2);
               }())},
        {"missing file", dir_.filePath("absent.png").toStdString()},
    };
    for (const auto& [label, path] : files) {
        SCOPED_TRACE(label);
        // thrownError returns the QuorbitError the call throws; every file must give
        // unsupportedQRCode.
        EXPECT_EQ(test::thrownError([&] { service_.readPayloads(path); }).errorCase(),
                  QuorbitError::Case::unsupportedQRCode);
    }
}

TEST_F(ImageFileTest, EveryCodeOfAPictureIsRead) {
    const std::string other = "otpauth://hotp/Other:bob?secret=GEZDGNBVGY3TQOJQ&counter=3";
    const QImage first = qrCodeImage(kTotpURI);
    const QImage second = qrCodeImage(other);
    // Leaves room for both codes, with 20-pixel margins around them and between them.
    QImage both(first.width() + second.width() + 60, std::max(first.height(), second.height()) + 40,
                QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(20, 20, first);
    painter.drawImage(first.width() + 40, 20, second);
    painter.end();

    std::vector<std::string> read = service_.readPayloads(save(both, "both.png", "png"));
    // The service's order is not checked, so the result is sorted; the hotp link sorts before the
    // totp one.
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, (std::vector<std::string>{other, kTotpURI}));
}

// Computes the bitwise CRC-32 that PNG chunks carry: start from all ones, shift right once per
// bit, XOR in the polynomial only when the low bit was set, and complement at the end.
std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        // 0u - (crc & 1u) is all ones when the low bit is 1 and zero otherwise, which masks the
        // polynomial without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header says it is `width` x `height`, its checksum right: what a reader sees
// before it decodes a huge picture.
QByteArray withClaimedSize(QByteArray png, std::uint32_t width, std::uint32_t height) {
    // Stores a 32-bit value with the most significant byte first, as PNG does.
    const auto putBigEndian = [&png](int at, std::uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) png[at + byte] = char((value >> (8 * (3 - byte))) & 0xFF);
    };
    constexpr int headerChunk = 12;  // the IHDR chunk's type, after the signature and its length
    // The width sits at byte 16 and the height at byte 20, the first two fields of the header's
    // data.
    putBigEndian(headerChunk + 4, width);
    putBigEndian(headerChunk + 8, height);
    // The checksum covers the 4-byte type and the 13 data bytes, 17 bytes from offset 12, and is
    // stored right after them at byte 29.
    putBigEndian(headerChunk + 17, crc32(png.mid(headerChunk, 17)));
    return png;
}

// A picture that is never decoded holds no code we looked for: the message says why instead.
TEST_F(ImageFileTest, AnImageThatIsNeverDecodedSaysWhy) {
    const QByteArray full = [&] {
        QFile file(QString::fromStdString(save(qrCodeImage(kTotpURI), "whole.png", "png").string()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }();

    // Each case pairs a file with the detail it must carry: a valid header claiming 20000 by 20000
    // pixels, a file in a format with no reader, and half of a valid PNG.
    const std::vector<std::tuple<const char*, std::filesystem::path, std::string_view>> cases{
        {"20000 x 20000 picture", write("huge.png", withClaimedSize(full, 20'000, 20'000)),
         QuorbitError::imageTooLargeDetail},
        {"format without a reader", write("code.tif", QByteArray("II*\0", 4) + QByteArray(64, '\1')),
         QuorbitError::imageFormatDetail},
        {"cut short", write("cut.png", full.left(full.size() / 2)), QuorbitError::imageDamagedDetail},
    };
    for (const auto& [label, path, detail] : cases) {
        const QuorbitError error = test::thrownError([&] { service_.readPayloads(path); });
        EXPECT_EQ(error.errorCase(), QuorbitError::Case::unsupportedQRCode) << label;
        EXPECT_EQ(error.detail(), detail) << label;
    }
}

TEST(ZXingQRCodeDetectorTest, EnlargesOnceWhenTheFirstReadingFindsNothing) {
    std::vector<int> widthsRead;
    // The injected reader records each width and finds the code only at widths of 200 or more.
    const ZXingQRCodeDetector detector([&](const QImage& image) {
        widthsRead.push_back(image.width());
        return image.width() >= 200 ? std::vector<std::string>{kTotpURI} : std::vector<std::string>{};
    });
    QImage small(100, 80, QImage::Format_RGB32);
    small.fill(Qt::white);

    // At 100 wide nothing is found, so the image is doubled to 200 and the code is found there;
    // the result lists it as unique and supported, with the retry flag set.
    const auto enlarged = detector.detect(small);
    EXPECT_EQ(enlarged, (ZXingQRCodeDetector::DetectionResult{{kTotpURI}, {kTotpURI}, true}));
    EXPECT_EQ(widthsRead, (std::vector<int>{100, 200}));

    widthsRead.clear();
    QImage tooSmall(40, 40, QImage::Format_RGB32);
    tooSmall.fill(Qt::white);
    // Nothing is found at 40 wide or at 80; the detector stops after its one enlargement and
    // returns an empty result.
    EXPECT_EQ(detector.detect(tooSmall), ZXingQRCodeDetector::DetectionResult{});
    EXPECT_EQ(widthsRead, (std::vector<int>{40, 80}));
}

// A small file can hold a huge blank canvas; doubling it would take gigabytes past QImageReader's limit.
TEST(ZXingQRCodeDetectorTest, EnlargesOnlyWithinSixteenMegapixels) {
    std::vector<int> widthsRead;
    const ZXingQRCodeDetector detector([&](const QImage& image) {
        widthsRead.push_back(image.width());
        return std::vector<std::string>{};
    });
    QImage atBudget(2000, 2000, QImage::Format_Grayscale8);
    atBudget.fill(255);
    // 2000 by 2000 doubles to 4000 by 4000, which is 16,000,000 pixels and still within the
    // budget, so the image is read twice.
    detector.detect(atBudget);
    EXPECT_EQ(widthsRead, (std::vector<int>{2000, 4000}));

    widthsRead.clear();
    QImage overBudget(4000, 1001, QImage::Format_Grayscale8);
    overBudget.fill(255);
    // 4000 by 1001 would double to 8000 by 2002, which is 16,016,000 pixels, so only the first
    // reading happens and upscaledImage returns nothing.
    EXPECT_EQ(detector.detect(overBudget), ZXingQRCodeDetector::DetectionResult{});
    EXPECT_EQ(widthsRead, (std::vector<int>{4000}));
    EXPECT_FALSE(ZXingQRCodeDetector::upscaledImage(overBudget, 2).has_value());
}

TEST(ZXingQRCodeDetectorTest, FirstReadingWithPayloadsIsNotRetried) {
    int readings = 0;
    const ZXingQRCodeDetector detector([&](const QImage&) {
        ++readings;
        // A single reading returns duplicates and links that are not otpauth ones.
        return std::vector<std::string>{"https://example.com", "otpauth://totp/A?secret=AA", "https://example.com",
                                        "OTPAUTH-MIGRATION://offline?data=x", "otpauth://totp/A?secret=AA"};
    });
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);

    const auto result = detector.detect(image);
    // Payloads were found on the first reading, so no retry is made.
    EXPECT_EQ(readings, 1);
    EXPECT_FALSE(result.usedUpscaleRetry);
    // Duplicates are dropped and the order in which entries were first seen is kept.
    EXPECT_EQ(result.uniquePayloads, (std::vector<std::string>{"https://example.com", "otpauth://totp/A?secret=AA",
                                                               "OTPAUTH-MIGRATION://offline?data=x"}));
    // Only the otpauth and otpauth-migration entries are kept, in either letter case, as the
    // uppercase one shows.
    EXPECT_EQ(result.supportedURIs,
              (std::vector<std::string>{"otpauth://totp/A?secret=AA", "OTPAUTH-MIGRATION://offline?data=x"}));
}

}  // namespace
}  // namespace quorbit
