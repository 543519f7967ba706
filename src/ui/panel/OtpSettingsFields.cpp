/*
 * Lays out a two-column form of captions and controls for an OTP entry's type, algorithm, digit
 * count, period and HOTP counter, and turns each user edit into a typed signal. setValues pushes a
 * whole Values struct into the controls and shows the period row for TOTP, or the counter row for
 * any other type. setLanguage rewrites the captions and copies three of them onto their controls
 * as accessible names. The constructor calls both with defaults, so the form already has texts and
 * values before its owner's first call.
 */
#include "ui/panel/OtpSettingsFields.h"

#include <limits>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "ui/ObjectNames.h"
#include "ui/kit/LocalizedText.h"
#include "ui/kit/ScrollSafeComboBox.h"
#include "ui/kit/SegmentedControl.h"
#include "ui/kit/Stepper.h"
#include "ui/kit/StyledLabel.h"

namespace quorbit {
namespace {

// Bounds of the period stepper in seconds, moved in steps of periodStep: from 30, one step up
// gives 35.
constexpr int minimumPeriod = 10;
constexpr int maximumPeriod = 120;
constexpr int periodStep = 5;
// Digit count of the first segment: segment index i stands for firstDigits + i, so the segments 6,
// 7 and 8 are indices 0, 1 and 2.
constexpr int firstDigits = 6;

}  // namespace

OtpSettingsFields::OtpSettingsFields(QWidget* parent)
    : QWidget(parent), grid_(new QGridLayout(this)), typeCaption_(caption()), algorithmCaption_(caption()),
      digitsCaption_(caption()), periodCaption_(caption()), counterCaption_(caption()), type_(new SegmentedControl),
      algorithm_(new ScrollSafeComboBox), digits_(new SegmentedControl), period_(new Stepper), counter_(new Stepper) {
    type_->setObjectName(objectnames::panel::otpType);
    algorithm_->setObjectName(objectnames::panel::otpAlgorithm);
    digits_->setObjectName(objectnames::panel::otpDigits);
    period_->setObjectName(objectnames::panel::otpPeriod);
    counter_->setObjectName(objectnames::panel::otpCounter);

    QStringList types;
    // Segments follow the order of allOtpTypes, so the index a segment reports indexes allOtpTypes
    // directly; the algorithm items likewise follow allOtpAlgorithms.
    for (OtpType type : allOtpTypes) types << toQString(rawValue(type));
    type_->setSegments(types);
    for (OtpAlgorithm algorithm : allOtpAlgorithms) algorithm_->addItem(toQString(rawValue(algorithm)));
    digits_->setSegments({QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
    period_->setRange(minimumPeriod, maximumPeriod);
    period_->setStep(periodStep);
    period_->setSuffix(QStringLiteral(" s"));
    // The counter accepts any non-negative 64-bit value.
    counter_->setRange(0, std::numeric_limits<std::int64_t>::max());
    counter_->setStep(1);

    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(12);
    // Only the control column takes spare width; with AlignLeft below, each control keeps its own
    // width inside it.
    grid_->setColumnStretch(1, 1);
    const std::pair<QLabel*, QWidget*> rows[] = {{typeCaption_, type_},
                                                 {algorithmCaption_, algorithm_},
                                                 {digitsCaption_, digits_},
                                                 {periodCaption_, period_},
                                                 {counterCaption_, counter_}};
    int row = 0;
    for (const auto& [label, control] : rows) {
        // Rows keep their natural height when the form is short of room (it scrolls instead).
        control->setSizePolicy(control->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        grid_->addWidget(label, row, 0);
        grid_->addWidget(control, row, 1, Qt::AlignLeft);
        ++row;
    }

    // Indices go through at(), which throws std::out_of_range rather than reading past the list.
    connect(type_, &SegmentedControl::activated, this, [this](int index) { emit typeEdited(allOtpTypes.at(index)); });
    connect(algorithm_, &QComboBox::activated, this,
            [this](int index) { emit algorithmEdited(allOtpAlgorithms.at(index)); });
    // Segment index back to a digit count: index 2 gives 8.
    connect(digits_, &SegmentedControl::activated, this, [this](int index) { emit digitsEdited(firstDigits + index); });
    // Narrowing to int cannot lose anything, since the range is 10 to 120.
    connect(period_, &Stepper::valueEdited, this, [this](std::int64_t value) { emit periodEdited(int(value)); });
    connect(counter_, &Stepper::valueEdited, this, &OtpSettingsFields::counterEdited);
    setLanguage(AppLanguage::english);
    setValues({});
}

// A fresh label per row; the grid reparents it to this widget when it is added.
QLabel* OtpSettingsFields::caption() { return new StyledLabel(TextStyle::body, StyledLabel::Tone::secondary); }

void OtpSettingsFields::setLanguage(AppLanguage language) {
    typeCaption_->setText(localized(language, "Type", "Тип"));
    algorithmCaption_->setText(localized(language, "Algorithm", "Алгоритм"));
    digitsCaption_->setText(localized(language, "Digits", "Символов"));
    periodCaption_->setText(localized(language, "Period", "Период"));
    counterCaption_->setText(localized(language, "HOTP counter", "HOTP счетчик"));
    // The captions stand beside the controls; a screen reader needs the name on the control.
    type_->setAccessibleName(typeCaption_->text());
    algorithm_->setAccessibleName(algorithmCaption_->text());
    digits_->setAccessibleName(digitsCaption_->text());
}

void OtpSettingsFields::setValues(const Values& values) {
    // The blocker lasts until the end of the function and covers only the algorithm combo.
    const QSignalBlocker blockAlgorithm(algorithm_);
    // Index 0 is taken as TOTP; every other type selects segment 1.
    type_->setCurrentIndex(values.type == OtpType::totp ? 0 : 1);
    // The enum's integer value is used as the item index, so enum order must match the order of
    // allOtpAlgorithms.
    algorithm_->setCurrentIndex(int(values.algorithm));
    // A digit count outside 6..8 selects no segment.
    digits_->setCurrentIndex(values.digits >= 6 && values.digits <= 8 ? values.digits - firstDigits : -1);
    period_->setValue(values.period);
    counter_->setValue(values.counter);
    // Exactly one of the period and counter rows is visible at a time.
    const bool totp = values.type == OtpType::totp;
    periodCaption_->setVisible(totp);
    period_->setVisible(totp);
    counterCaption_->setVisible(!totp);
    counter_->setVisible(!totp);
}

}  // namespace quorbit
