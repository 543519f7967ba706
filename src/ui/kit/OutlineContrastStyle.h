#pragma once

#include <QProxyStyle>

namespace quorbit {

// Fusion, with the edges of check boxes, radio buttons, fields, buttons, combo and spin boxes
// in the theme's control outline, and dialog buttons without icons. Fusion derives that edge
// from the window colour, which leaves it close to the window itself, invisible in the dark
// palette. A flat button focused from the keyboard gets a ring, which Fusion leaves out.
class OutlineContrastStyle final : public QProxyStyle {
    Q_OBJECT
public:
    OutlineContrastStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace quorbit
