/*
 * Shows a window-modal sheet for a donation wallet: its title, a QR code of its address on a white
 * rounded tile, the address text and a Close button. When no QR image can be made, a localized
 * message in the secondary tone takes the code's place. Close accepts the dialog.
 */
#include "ui/windows/WalletQrSheet.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ObjectNames.h"
#include "ui/kit/ContinuousRoundedRect.h"
#include "ui/kit/LocalizedText.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ProminentButton.h"
#include "ui/kit/TextTone.h"
#include "ui/kit/Typography.h"
#include "ui/windows/AddressText.h"
#include "ui/windows/QrCodeImage.h"

namespace quorbit {
namespace {

constexpr int tilePadding = 10;
constexpr qreal tileRadius = 12;

// The code on a white rounded tile; scaled by whole modules, so it is drawn without smoothing.
QPixmap qrTile(const QImage& code) {
    // The tile is the QR side plus the padding on each side, qrSide + 20.
    const int side = WalletQrSheet::qrSide + 2 * tilePadding;
    QPixmap tile(side, side);
    // The transparent fill keeps the corners outside the rounded path see-through.
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    // Antialiasing is for the tile's rounded outline only.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousRoundedRect::path(QRectF(0, 0, side, side), tileRadius), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The image is centred on the tile; an image exactly qrSide wide sits tilePadding in from each
    // edge.
    const QRect target((side - code.width()) / 2, (side - code.height()) / 2, code.width(), code.height());
    painter.drawImage(target, code);
    return tile;
}

}  // namespace

WalletQrSheet::WalletQrSheet(const DonationWallet& wallet, AppLanguage language, QWidget* parent)
    : QDialog(parent), wallet_(wallet) {
    setObjectName(objectnames::about::qrSheet);
    setWindowTitle(toQString(wallet_.title));
    // Window modality blocks input only to the parent window chain, not to the whole application.
    setWindowModality(Qt::WindowModal);
    setFixedWidth(sheetWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(14);

    auto* title = new PlainLabel(Typography::font(TextStyle::title3, QFont::DemiBold), toQString(wallet_.title));
    layout->addWidget(title, 0, Qt::AlignHCenter);

    auto* code = new QLabel;
    code->setObjectName(objectnames::about::qrImage);
    if (const std::optional<QImage> image = QrCodeImage::make(toQString(wallet_.address), qrSide)) {
        code->setPixmap(qrTile(*image));
    } else {
        code->setText(localized(language, "Could not generate QR code.", "Не удалось создать QR-код."));
        TextTone::apply(code, TextTone::secondary);
    }
    layout->addWidget(code, 0, Qt::AlignHCenter);

    auto* address =
        new AddressText(toQString(wallet_.address), Typography::monospaced(TextStyle::footnote), 4, Qt::AlignHCenter);
    address->setAccessibleName(toQString(wallet_.title));
    layout->addWidget(address);

    auto* close = new ProminentButton;
    close->setText(localized(language, "Close", "Закрыть"));
    close->setAutoDefault(false);
    // Close accepts the dialog, ending its modal run.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignHCenter);
}

}  // namespace quorbit
