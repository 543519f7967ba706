/*
 * Draws the bundled SVG mark into a square image, filled transparent first because a new QImage
 * starts with undefined pixels.
 */
#include "app/TrayIconImage.h"

#include <QPainter>
#include <QSvgRenderer>

namespace quorbit {

QImage trayIconImage(int side) {
    QSvgRenderer mark(QStringLiteral(":/icons/quorbit.svg"));
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    mark.render(&painter, QRectF(0, 0, side, side));
    return image;
}

}  // namespace quorbit
