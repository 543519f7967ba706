/*
 * Shows the known tags as a wrapping row of chip buttons, each marked with a check when selected,
 * and a field with an Add tag button for a new tag. It keeps the last known list and selection and
 * rebuilds or re-marks the chips only when setTags brings something different. The picker changes
 * no selection itself: a chip click only emits tagToggled, and the marks change when setTags
 * brings a new selection. Edits of the field and the Add button likewise only emit signals.
 */
#include "ui/panel/TagPicker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ObjectNames.h"
#include "ui/kit/ElidedButton.h"
#include "ui/kit/FlowLayout.h"
#include "ui/kit/IconFactory.h"
#include "ui/kit/LocalizedText.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Typography.h"

namespace quorbit {

TagPicker::TagPicker(QWidget* parent)
    : QWidget(parent), heading_(new QLabel), chipArea_(new QWidget), chips_(new FlowLayout(chipArea_, 6)),
      newTag_(new QLineEdit), addTag_(new QPushButton) {
    newTag_->setObjectName(objectnames::panel::newTagField);
    addTag_->setObjectName(objectnames::panel::addTagButton);
    // Not auto-default, so a focused button never becomes a dialog's default button and takes
    // Return.
    addTag_->setAutoDefault(false);
    heading_->setFont(Typography::font(TextStyle::headline));
    chips_->setContentsMargins(0, 0, 0, 0);

    auto* newTagRow = new QHBoxLayout;
    newTagRow->addWidget(newTag_, 1);
    newTagRow->addWidget(addTag_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(heading_);
    layout->addWidget(chipArea_);
    layout->addLayout(newTagRow);

    // The button's state is updated before the owner hears of the edit.
    connect(newTag_, &QLineEdit::textEdited, this, [this](const QString& text) {
        showAddTagState();
        emit newTagEdited(text);
    });
    connect(addTag_, &QPushButton::clicked, this, &TagPicker::addTagRequested);
    setLanguage(AppLanguage::english);
    // An empty list hides the chip area from the start.
    rebuildChips({});
    showAddTagState();
}

void TagPicker::setLanguage(AppLanguage language) {
    heading_->setText(localized(language, "Tags", "Теги"));
    newTag_->setPlaceholderText(localized(language, "New tag", "Новый тег"));
    newTag_->setAccessibleName(newTag_->placeholderText());
    addTag_->setText(localized(language, "Add tag", "Добавить тег"));
    // Fusion's size hint leaves a longer label a few pixels short of its frame.
    addTag_->setMinimumWidth(addTag_->fontMetrics().horizontalAdvance(addTag_->text()) + 24);
}

void TagPicker::setTags(const std::vector<std::string>& known, const std::set<std::string>& selected) {
    // An unchanged list keeps its chips, so a chip with focus is not deleted and recreated.
    if (known != known_) rebuildChips(known);
    // The chips are rebuilt first, so showSelection reads the new chip list.
    if (selected != selected_) {
        selected_ = selected;
        showSelection();
    }
}

void TagPicker::setNewTag(const QString& text) {
    // Only a different text is written, so echoing back the user's own typing does not move the
    // cursor.
    if (newTag_->text() != text) newTag_->setText(text);
    showAddTagState();
}

void TagPicker::rebuildChips(const std::vector<std::string>& known) {
    known_ = known;
    for (QPushButton* chip : chipButtons_) delete chip;
    chipButtons_.clear();
    for (const std::string& tag : known_) {
        auto* chip = new ElidedButton(QString::fromStdString(tag));
        chip->setObjectName(objectnames::panel::tagChip);
        chip->setProperty("tag", QString::fromStdString(tag));
        chip->setAutoDefault(false);
        chip->setFont(Typography::font(TextStyle::callout));
        // The tag is captured by value for each chip.
        connect(chip, &QPushButton::clicked, this, [this, tag] { emit tagToggled(tag); });
        chips_->addWidget(chip);
        chipButtons_.push_back(chip);
    }
    // Hidden when empty, so no blank gap is left above the field.
    chipArea_->setVisible(!known_.empty());
    showSelection();
}

void TagPicker::showSelection() {
    const QColor tint = Palette(palette()).accent();
    for (std::size_t i = 0; i < chipButtons_.size(); ++i) {
        // chipButtons_ and known_ are filled together in the same order, so i indexes both.
        const bool selected = selected_.contains(known_[i]);
        chipButtons_[i]->setIcon(
            IconFactory::icon(selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"), tint));
    }
}

// Text of only whitespace leaves Add disabled.
void TagPicker::showAddTagState() { addTag_->setEnabled(!newTag_->text().trimmed().isEmpty()); }

// Only once our own palette holds the new colours: the application-wide change can reach us
// before our parent's palette, which ours is resolved from, has changed.
void TagPicker::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) showSelection();
}

}  // namespace quorbit
