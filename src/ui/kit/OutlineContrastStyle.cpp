#include "ui/kit/OutlineContrastStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <optional>

#include "ui/kit/Palette.h"

namespace quorbit {
namespace {

// Fusion draws these edges in the window colour darkened by 140 %; a window colour lightened by
// the same factor gives back the outline. The option is copied as its own type, which the style
// casts it back to.
template <typename Option>
std::optional<Option> outlined(const QStyleOption* option) {
    const auto* typed = qstyleoption_cast<const Option*>(option);
    if (!typed) return std::nullopt;
    Option copy(*typed);
    copy.palette.setColor(QPalette::Window, Palette(typed->palette).controlOutline().lighter(140));
    return copy;
}

}  // namespace

OutlineContrastStyle::OutlineContrastStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void OutlineContrastStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                         const QWidget* widget) const {
    std::optional<QStyleOptionButton> button;
    std::optional<QStyleOptionFrame> frame;
    if (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton || element == PE_PanelButtonCommand) {
        button = outlined<QStyleOptionButton>(option);
    }
    if (element == PE_FrameLineEdit) frame = outlined<QStyleOptionFrame>(option);
    const QStyleOption* drawn = button ? &*button : frame ? static_cast<const QStyleOption*>(&*frame) : option;
    QProxyStyle::drawPrimitive(element, drawn, painter, widget);
}

void OutlineContrastStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const State keyboardFocus = State_HasFocus | State_KeyboardFocusChange;
    if (element != CE_PushButton || !button || !button->features.testFlag(QStyleOptionButton::Flat) ||
        (button->state & keyboardFocus) != keyboardFocus) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(option->rect).adjusted(1, 1, -1, -1), 4, 4);
    painter->restore();
}

void OutlineContrastStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const {
    std::optional<QStyleOptionComboBox> combo;
    std::optional<QStyleOptionSpinBox> spin;
    if (control == CC_ComboBox) combo = outlined<QStyleOptionComboBox>(option);
    if (control == CC_SpinBox) spin = outlined<QStyleOptionSpinBox>(option);
    const QStyleOptionComplex* drawn = combo  ? &*combo
                                       : spin ? static_cast<const QStyleOptionComplex*>(&*spin)
                                              : option;
    QProxyStyle::drawComplexControl(control, drawn, painter, widget);
}

// Dialog buttons carry their words only, as on GNOME: the icons a generic desktop theme gives
// Ok and Cancel are image files whose reading loads every image format plugin with its decoder,
// about 0.4 MB for the rest of the run, at the first unlock prompt.
int OutlineContrastStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                    QStyleHintReturn* returnData) const {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace quorbit
