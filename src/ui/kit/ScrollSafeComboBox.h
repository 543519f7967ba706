#pragma once

#include <QComboBox>

namespace quorbit {

// A pop-up choice on a page that scrolls: the wheel scrolls the page past it and changes the
// choice only once the box has the keyboard focus (clicked or tabbed to), so that scrolling a
// form never picks another algorithm or setting unseen.
class ScrollSafeComboBox final : public QComboBox {
    Q_OBJECT

public:
    explicit ScrollSafeComboBox(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace quorbit
