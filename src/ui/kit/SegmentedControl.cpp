/*
 * Shows a row of exclusive choices on a rounded track: the control paints only the track, and each
 * SegmentButton paints its own title and, while checked, the thumb under it. The selected index
 * lives in current_, and showSelection() pushes it into the buttons' checked states, so no button
 * keeps a selection the control does not hold. A click goes through choose(), which stores the
 * index and emits activated only when it changes. setCurrentIndex() and setSegments() change the
 * selection silently, and setSegments() keeps the index only while it still names a segment.
 */
#include "ui/kit/SegmentedControl.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

#include "ui/ObjectNames.h"
#include "ui/kit/ContinuousRoundedRect.h"
#include "ui/kit/Palette.h"

namespace quorbit {
namespace {

// Margin round the segments and gap between them alike, so the track shows as an even frame round
// and between the thumbs.
constexpr int trackInset = 2;
constexpr int segmentHeight = 22;
constexpr qreal trackRadius = 7;
constexpr qreal thumbRadius = 5.5;

// One segment: its title, on the selection's fill while it is the selected one.
class SegmentButton : public QAbstractButton {
public:
    SegmentButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
        setText(title);
        setCheckable(true);
        // Tab focus only: a click selects a segment without putting a focus ring on it.
        setFocusPolicy(Qt::TabFocus);
        // Hover tracking keeps underMouse() current for the hover fill painted below.
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setObjectName(QString::fromLatin1(objectnames::kit::segment));
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        // Title width plus 20 px of padding at the fixed 22 px height; a 60 px title asks for 80 ×
        // 22. minimumSizeHint returns the same, so the layout keeps the whole title where it can.
        return QSize(metrics.horizontalAdvance(text()) + 20, segmentHeight);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The hover fill depends on underMouse(), so entering and leaving both repaint.
    void enterEvent(QEnterEvent* event) override {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        update();
        QAbstractButton::leaveEvent(event);
    }

    // A click selects; only the control takes a selection away.
    void nextCheckState() override { setChecked(true); }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Palette colors(palette());
        // The half-pixel inset puts the antialiased edge on pixel centres.
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // A disabled control keeps its selection visible at 45 % of the fill.
        const QColor selectedFill = isEnabled() ? colors.selectedControl()
                                                : Palette::withAlpha(colors.selectedControl(), 0.45);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(selectedFill);
            painter.drawPath(ContinuousRoundedRect::path(shape, thumbRadius));
        } else if (underMouse() && isEnabled()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.separator());
            painter.drawPath(ContinuousRoundedRect::path(shape, thumbRadius));
        }
        const QColor titleColor = isChecked()   ? colors.onSelectedControl()
                                  : isEnabled() ? colors.primaryText()
                                                : colors.tertiaryText();
        // Like the style's own focus frames: only once the keyboard has moved focus.
        if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            // On the thumb the ring takes the title's contrast colour and sits 2 px inside it;
            // elsewhere it is the accent at 80 % along the edge. The radius shrinks with the inset
            // to stay concentric: an inset of 2 gives 5.5 − 2 + 0.5 = 4.
            const QColor ring = isChecked() ? titleColor : Palette::withAlpha(colors.accent(), 0.8);
            painter.setPen(QPen(ring, 1.5));
            painter.setBrush(Qt::NoBrush);
            const qreal inset = isChecked() ? 2 : 0.5;
            painter.drawPath(
                ContinuousRoundedRect::path(shape.adjusted(inset, inset, -inset, -inset), thumbRadius - inset + 0.5));
        }
        painter.setPen(titleColor);
        // Leaves 4 px on each side, so an 80 px segment elides its title to 72 px.
        const QString shown = QFontMetrics(font()).elidedText(text(), Qt::ElideRight, width() - 8);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
};

}  // namespace

// With the fixed vertical policy the control keeps its hinted height: the segments' 22 px plus the
// two margins.
SegmentedControl::SegmentedControl(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(trackInset, trackInset, trackInset, trackInset);
    layout->setSpacing(trackInset);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SegmentedControl::setSegments(const QStringList& titles) {
    // The same titles keep the buttons, and with them focus, hover and selection, untouched.
    if (titles == segments()) return;
    for (QAbstractButton* button : buttons_) delete button;
    buttons_.clear();
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = new SegmentButton(titles[i], this);
        // The title is user-visible text only; a segment's role is a choice among the others.
        button->setAccessibleName(titles[i]);
        // Each button reports its own position; the connection goes with the button when the next
        // rebuild deletes it.
        connect(button, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        layout()->addWidget(button);
        buttons_.push_back(button);
    }
    // Fewer titles than the index needs clear the selection to -1, with no activated signal.
    if (current_ >= count()) current_ = -1;
    showSelection();
}

QStringList SegmentedControl::segments() const {
    QStringList titles;
    for (const QAbstractButton* button : buttons_) titles.append(button->text());
    return titles;
}

void SegmentedControl::setCurrentIndex(int index) {
    // A negative or too large index means no selection; nothing is emitted.
    current_ = index >= 0 && index < count() ? index : -1;
    showSelection();
}

QAbstractButton* SegmentedControl::segment(int index) const {
    return index >= 0 && index < count() ? buttons_[std::size_t(index)] : nullptr;
}

void SegmentedControl::choose(int index) {
    // Clicking the selected segment again emits nothing; since a click only ever checks, the
    // segment stays checked.
    if (index == current_) return;
    current_ = index;
    showSelection();
    emit activated(index);
}

void SegmentedControl::showSelection() {
    // Checks exactly the current segment, or none when current_ is -1.
    for (int i = 0; i < count(); ++i) buttons_[std::size_t(i)]->setChecked(i == current_);
}

// Only the track: the segments paint their thumbs and titles over it.
void SegmentedControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette(palette()).separator());
    painter.drawPath(ContinuousRoundedRect::path(QRectF(rect()), trackRadius));
}

}  // namespace quorbit
