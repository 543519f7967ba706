/*
 * Shows one donation wallet as a card: its brand icon and title, the address, and two buttons that
 * ask the owner to copy the address or to show it as a QR code. The card copies nothing itself.
 * The two clicks go out as copyRequested and qrRequested, and the owner reports a finished copy
 * back through setCopied. setLanguage, setCopied and application palette changes all lead to
 * relabel, which rebuilds the button texts and icons from the current language, the copied flag
 * and the palette. paintEvent draws a glass panel with an outline in the wallet's accent colour.
 */
#include "ui/windows/DonationWalletCard.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ObjectNames.h"
#include "ui/kit/ContinuousRoundedRect.h"
#include "ui/kit/GlassPanel.h"
#include "ui/kit/IconFactory.h"
#include "ui/kit/LocalizedText.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ProminentButton.h"
#include "ui/kit/Typography.h"
#include "ui/windows/AddressText.h"
#include "ui/windows/WalletBrandIcon.h"

namespace quorbit {
namespace {

// Builds the wallet's accent colour from its three components as fractional RGB, the form fromRgbF
// takes. Alpha stays fully opaque.
QColor accentOf(const DonationWallet& wallet) {
    return QColor::fromRgbF(static_cast<float>(wallet.accentRed), static_cast<float>(wallet.accentGreen),
                            static_cast<float>(wallet.accentBlue));
}

}  // namespace

DonationWalletCard::DonationWalletCard(DonationWallet wallet, QWidget* parent)
    : QWidget(parent), wallet_(std::move(wallet)), copyButton_(new QPushButton), qrButton_(new ProminentButton) {
    // Naming the card after the wallet id lets each card in a list be found by name.
    setObjectName(toQString(wallet_.id));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(new WalletBrandIcon(toQString(wallet_.logoFileName), accentOf(wallet_)));
    titleRow->addWidget(new PlainLabel(Typography::font(TextStyle::headline), toQString(wallet_.title)));
    titleRow->addStretch();
    layout->addLayout(titleRow);

    auto* address =
        new AddressText(toQString(wallet_.address), Typography::monospaced(TextStyle::caption), 2, Qt::AlignLeft);
    address->setAccessibleName(toQString(wallet_.title));
    layout->addWidget(address);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    copyButton_->setObjectName(objectnames::about::walletCopy);
    qrButton_->setObjectName(objectnames::about::walletQr);
    qrButton_->setText(QStringLiteral("QR"));
    // Both buttons get the same settings, so they match in height and font.
    for (QPushButton* button : {copyButton_, qrButton_}) {
        // Without this, a card placed in a dialog could make a button the default one that Return
        // presses.
        button->setAutoDefault(false);
        // Both as tall as the row, which the prominent one sets: a bordered button is shorter.
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        button->setFont(Typography::font(TextStyle::callout));
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    // Clicks are only forwarded. The owner does the copying and opens the QR view.
    connect(copyButton_, &QPushButton::clicked, this, &DonationWalletCard::copyRequested);
    connect(qrButton_, &QPushButton::clicked, this, &DonationWalletCard::qrRequested);
    // Both setters return early when nothing changes. Without this first call, the buttons would
    // get no text or icons until the language or the copied state changed.
    relabel();
}

void DonationWalletCard::setLanguage(AppLanguage language) {
    // An unchanged language skips a needless rebuild of texts and icons.
    if (language_ == language) return;
    language_ = language;
    relabel();
}

void DonationWalletCard::setCopied(bool copied) {
    if (copied_ == copied) return;
    copied_ = copied;
    relabel();
}

void DonationWalletCard::relabel() {
    // The icon colours come from the application palette at the moment of the call. That is why a
    // palette change has to run relabel again.
    const QColor text = QApplication::palette().color(QPalette::ButtonText);
    copyButton_->setText(copied_ ? localized(language_, "Address copied", "Адрес скопирован")
                                 : localized(language_, "Copy", "Копировать"));
    // The icon follows the text: a checkmark together with "Address copied", otherwise the
    // document icon together with "Copy".
    copyButton_->setIcon(IconFactory::icon(copied_ ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"), text));
    qrButton_->setIcon(
        IconFactory::icon(QStringLiteral("qrcode"), QApplication::palette().color(QPalette::HighlightedText)));
}

bool DonationWalletCard::event(QEvent* event) {
    // The base class handles the event first, and its result is returned unchanged. The relabel
    // only adds to its handling.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ApplicationPaletteChange) relabel();  // icons in the new colours
    return handled;
}

void DonationWalletCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel antialiased outline on pixel centres inside the
    // widget. For a 200×80 card, the shape runs from (0.5, 0.5) and is 199×79.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    GlassPanel::paint(painter, card, GlassPanel::rowRadius, palette());
    // The outline uses the same rectangle and radius as the panel, in the accent colour at 28 %
    // opacity.
    painter.setPen(QPen(Palette::withAlpha(accentOf(wallet_), 0.28), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ContinuousRoundedRect::path(card, GlassPanel::rowRadius));
}

}  // namespace quorbit
