/*
 * Builds one labelled choice in one of two forms, chosen at construction: a SegmentedControl or a
 * ScrollSafeComboBox, and only that one is made. Each setter branches on which form exists. A
 * user's pick from either form is forwarded as activated(index); the setters change the widget
 * without emitting it, the menu's signals being blocked around each programmatic change. New
 * option titles keep the selected index when it still fits.
 */
#include "ui/kit/SettingsPicker.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/kit/ScrollSafeComboBox.h"
#include "ui/kit/SegmentedControl.h"
#include "ui/kit/StyledLabel.h"

namespace quorbit {

SettingsPicker::SettingsPicker(SettingsPickerStyle style, bool showsTitle, QWidget* parent)
    : QWidget(parent), style_(style) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (showsTitle) {
        titleLabel_ = new StyledLabel(TextStyle::headline, StyledLabel::Tone::primary);
        layout->addWidget(titleLabel_);
    }
    if (style == SettingsPickerStyle::segmented) {
        segments_ = new SegmentedControl;
        layout->addWidget(segments_);
        connect(segments_, &SegmentedControl::activated, this, &SettingsPicker::activated);
    } else {
        menu_ = new ScrollSafeComboBox;
        // As wide as allowed, whatever the titles: a long one is elided rather than widening it.
        menu_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Eight characters is the least room the box reserves; the fixed width decides its actual
        // size.
        menu_->setMinimumContentsLength(8);
        menu_->setFixedWidth(maximumMenuWidth);
        layout->addWidget(menu_, 0, Qt::AlignLeft);
        connect(menu_, &QComboBox::activated, this, &SettingsPicker::activated);
    }
}

void SettingsPicker::setTitle(const QString& title) {
    if (title_ == title) return;
    title_ = title;
    if (titleLabel_) titleLabel_->setText(title);
    // The name also goes on the control, so it is announced even when no title is shown.
    if (segments_) segments_->setAccessibleName(title);
    if (menu_) menu_->setAccessibleName(title);
}

void SettingsPicker::setOptionTitles(const QStringList& titles) {
    if (titles_ == titles) return;
    titles_ = titles;
    // Read before rebuilding, since clearing the menu drops its selection.
    const int selected = currentIndex();
    if (segments_) {
        segments_->setSegments(titles);
        segments_->setCurrentIndex(selected);
        return;
    }
    const QSignalBlocker blocker(menu_);
    menu_->clear();
    menu_->addItems(titles);
    menu_->setCurrentIndex(selected);
}

void SettingsPicker::setCurrentIndex(int index) {
    // An index outside the titles becomes -1, no selection, in both forms.
    if (index < 0 || index >= titles_.size()) index = -1;
    if (segments_) return segments_->setCurrentIndex(index);
    const QSignalBlocker blocker(menu_);
    menu_->setCurrentIndex(index);
}

int SettingsPicker::currentIndex() const { return segments_ ? segments_->currentIndex() : menu_->currentIndex(); }

}  // namespace quorbit
