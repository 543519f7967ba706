/*
 * Makes a settings page that scrolls vertically: blocks added with addBlock() stack in order at
 * the top, a hidden status caption sits below them, and a stretch takes the rest so a short page
 * stays at the top. setStatus() shows the caption with its text, or hides it when given no value.
 */
#include "ui/kit/SettingsScrollView.h"

#include <QVBoxLayout>

#include "ui/kit/StyledLabel.h"

namespace quorbit {

SettingsScrollView::SettingsScrollView(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width, so with the horizontal bar off its blocks fit the
    // width instead of scrolling sideways.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    // Its controls take the focus, and the page scrolls to follow them.
    setFocusPolicy(Qt::NoFocus);

    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 8, 0, 14);
    layout->setSpacing(16);
    blocks_ = new QVBoxLayout;
    blocks_->setContentsMargins(0, 0, 0, 0);
    blocks_->setSpacing(16);
    layout->addLayout(blocks_);
    status_ = new StyledLabel(TextStyle::caption, StyledLabel::Tone::secondary);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->hide();
    layout->addWidget(status_);
    layout->addStretch(1);
    setWidget(page);
}

void SettingsScrollView::addBlock(QWidget* block) { blocks_->addWidget(block); }

void SettingsScrollView::setStatus(const std::optional<QString>& status) {
    status_->setTextIfChanged(status.value_or(QString()));
    status_->setVisible(status.has_value());
}

}  // namespace quorbit
