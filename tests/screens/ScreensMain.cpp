/*
 * Renders every registered screen, or only those whose name contains the --only text, into PNG
 * files in the --out folder. Each screen is built in both languages and both themes through
 * buildShown, grabbed and saved, then the saved file is read back and checked for more than one
 * colour. Any blank picture, or no pictures at all, makes the exit status 1; missing or unusable
 * options give 2.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QTextStream>

#include <cstdio>

#include "screens/ScreenRegistry.h"
#include "support/views/ViewEnvironment.h"
#include "ui/platform/QtTranslation.h"

namespace quorbit::screens {
namespace {

// A picture that is blank or a single colour means the screen drew nothing.
bool isPainted(const QImage& image) {
    // A null or empty image counts as not painted.
    if (image.isNull() || image.width() == 0 || image.height() == 0) return false;
    // Converted to ARGB32, so each scan line can be read as an array of QRgb.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // Returns at the first pixel that differs from the top-left one; an image of one
            // colour reaches the end and gives false.
            if (line[x] != first) return true;
        }
    }
    return false;
}

QImage render(const Screen& screen, const ScreenContext& context) {
    std::unique_ptr<QWidget> widget = buildShown(screen, context);
    // Grabbed while the widget is shown; the widget is deleted right after, and pending events run
    // before the next screen is built.
    const QImage image = widget->grab().toImage();
    widget.reset();
    QApplication::processEvents();
    return image;
}

int renderAll(const QDir& out, const QString& only) {
    int failures = 0;
    int written = 0;
    QTextStream err(stderr);
    QtTranslation qtTranslation;
    for (const Screen& screen : ScreenRegistry::instance().screens()) {
        const QString name = QString::fromStdString(screen.name);
        // A substring match, so --only panel-empty selects all five empty-state screens.
        if (!only.isEmpty() && !name.contains(only)) continue;
        for (AppLanguage language : allAppLanguages) {
            // Qt's own texts switch language before both themes are drawn.
            qtTranslation.setLanguage(language);
            for (bool dark : {false, true}) {
                // For example, panel-locked in Russian and dark gives panel-locked_ru_dark.png.
                const QString file = out.filePath(
                    QStringLiteral("%1_%2_%3.png")
                        .arg(name, language == AppLanguage::russian ? "ru" : "en", dark ? "dark" : "light"));
                const QImage image = render(screen, sampleContext(language, dark));
                // Reads the saved file back, so a failed save and a blank picture both count as
                // failures.
                if (!image.save(file) || !isPainted(QImage(file))) {
                    err << "not painted: " << file << Qt::endl;
                    ++failures;
                }
                // Counted whether or not the picture passed.
                ++written;
            }
        }
    }
    QTextStream(stdout) << written << " pictures in " << out.absolutePath() << Qt::endl;
    // Fails when any picture failed or when nothing was written, for example when --only matched
    // no screen.
    return failures == 0 && written > 0 ? 0 : 1;
}

}  // namespace
}  // namespace quorbit::screens

int main(int argc, char** argv) {
    // Process preparation runs before the QApplication exists and application preparation after
    // it.
    quorbit::test::ViewEnvironment::prepareProcess();
    QApplication app(argc, argv);
    quorbit::test::ViewEnvironment::prepareApplication();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders every view to PNG files for review."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder for the pictures."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Render only screens whose name contains TEXT."),
                                        QStringLiteral("TEXT"));
    parser.addOption(outOption);
    parser.addOption(onlyOption);
    parser.process(app);
    // Status 2 marks a usage problem, apart from 1 for failed pictures.
    if (!parser.isSet(outOption)) {
        std::fputs("quorbit-screens: --out DIR is required\n", stderr);
        return 2;
    }
    const QDir out(parser.value(outOption));
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(out.absolutePath())) {
        std::fputs("quorbit-screens: cannot create the output folder\n", stderr);
        return 2;
    }
    return quorbit::screens::renderAll(out, parser.value(onlyOption));
}
