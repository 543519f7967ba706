#include "ui/kit/SegmentedControl.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "support/views/PixelProbe.h"
#include "ui/kit/SettingsSection.h"
#include "ui/kit/Theme.h"

namespace quorbit {
namespace {

std::vector<bool> checkedSegments(const SegmentedControl& control) {
    std::vector<bool> checked;
    for (int i = 0; i < control.count(); ++i) checked.push_back(control.segment(i)->isChecked());
    return checked;
}

TEST(SegmentedControlTest, ProgrammaticChangesAreSilentAndUserClicksOnAnotherSegmentEmit) {
    SegmentedControl control;
    control.setSegments({"6", "7", "8"});
    control.show();
    QSignalSpy activated(&control, &SegmentedControl::activated);

    control.setCurrentIndex(1);
    EXPECT_EQ(control.currentIndex(), 1);
    EXPECT_EQ(checkedSegments(control), (std::vector<bool>{false, true, false}));
    control.setCurrentIndex(-1);
    EXPECT_EQ(checkedSegments(control), (std::vector<bool>{false, false, false}));
    control.setCurrentIndex(7);
    EXPECT_EQ(control.currentIndex(), -1);
    EXPECT_EQ(activated.count(), 0);

    QTest::mouseClick(control.segment(2), Qt::LeftButton);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 2);
    EXPECT_EQ(checkedSegments(control), (std::vector<bool>{false, false, true}));

    // The chosen segment stays chosen; clicking it again changes nothing.
    QTest::mouseClick(control.segment(2), Qt::LeftButton);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_TRUE(control.segment(2)->isChecked());

    control.segment(0)->setFocus();
    QTest::keyClick(control.segment(0), Qt::Key_Space);
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(1).at(0).toInt(), 0);
}

TEST(SegmentedControlTest, NewSegmentsKeepTheSelectionOnlyWhileItExists) {
    SegmentedControl control;
    control.setSegments({"TOTP", "HOTP"});
    control.setCurrentIndex(1);
    QAbstractButton* before = control.segment(0);
    control.setSegments({"TOTP", "HOTP"});
    EXPECT_EQ(control.segment(0), before);  // same titles: nothing rebuilt
    control.setSegments({"A", "B", "C"});
    EXPECT_EQ(control.currentIndex(), 1);
    EXPECT_TRUE(control.segment(1)->isChecked());
    control.setSegments({"Only"});
    EXPECT_EQ(control.currentIndex(), -1);
    EXPECT_EQ(control.segments(), QStringList{"Only"});
    EXPECT_EQ(control.segment(1), nullptr);
}

// The selected segment is told from the others by its fill alone: it stands out from the track at
// 3:1 at least (the contrast asked of a control's parts), in both themes, on the window and on a
// settings card alike.
TEST(SegmentedControlTest, TheSelectedSegmentStandsOutFromTheTrackInBothThemes) {
    for (const bool dark : {false, true}) {
        for (const bool onCard : {false, true}) {
            SCOPED_TRACE(std::string(dark ? "dark" : "light") + (onCard ? " on a card" : " on the window"));
            QWidget window;
            window.setPalette(Theme::palette(dark));
            window.setAutoFillBackground(true);
            auto* layout = new QVBoxLayout(&window);
            auto* control = new SegmentedControl;
            if (onCard) {
                auto* card = new SettingsSection;
                card->addWidget(control);
                layout->addWidget(card);
            } else {
                layout->addWidget(control);
            }
            control->setSegments({"1 min", "5 min", "Never"});
            control->setCurrentIndex(1);
            window.resize(420, 120);
            window.show();

            const QImage image = test::grabInWindow(control);
            const QRect selected = control->segment(1)->geometry();
            const int middle = selected.center().y();
            // Inside the segment's edge, clear of its title; the track in the gap before it and
            // in the inset above it.
            const QColor fill = image.pixelColor(selected.left() + 5, middle);
            for (const QPoint trackPoint : {QPoint(selected.left() - 1, middle), QPoint(selected.center().x(), 1)}) {
                EXPECT_GE(test::contrastRatio(fill, image.pixelColor(trackPoint)), 3.0)
                    << fill.name().toStdString() << " on " << image.pixelColor(trackPoint).name().toStdString();
            }
            // Its title stays readable on that fill.
            QImage title = image.copy(selected.adjusted(6, 4, -6, -4));
            EXPECT_GE(test::inkContrast(title, fill), 4.5);
        }
    }
}

}  // namespace
}  // namespace quorbit
