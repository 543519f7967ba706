#pragma once

#include <QLabel>

namespace quorbit {

// One line of plain text that ends in an ellipsis where it does not fit. Cut, it is read whole
// on hover: the text itself, or `hoverText` where one is given.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QFont& font, QWidget* parent = nullptr);

    void setFullText(const QString& text, const QString& hoverText = {});
    QString fullText() const { return fullText_; }

    QSize sizeHint() const override;         // the whole text
    QSize minimumSizeHint() const override;  // the ellipsis alone

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int widthFor(const QString& text) const;
    void elide();

    QString fullText_;
    QString hoverText_;
};

}  // namespace quorbit
