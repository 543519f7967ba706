/*
 * Tests ClampedLabel at fixed widths: wrapping into its line limit, an ellipsis on a cut last
 * line, markup kept as plain text, explicit line breaks, a zero limit showing everything, and a
 * tooltip that is empty for uncut text.
 */
#include "ui/kit/ClampedLabel.h"

#include <gtest/gtest.h>

#include "support/views/HoverToolTip.h"

namespace quorbit {
namespace {

TEST(ClampedLabelTest, WrapsOntoItsLinesAndEndsCutTextWithAnEllipsis) {
    ClampedLabel label(2);
    label.setText("Imported accounts keep their tags, their favourite marks and their places in the trash");
    const QStringList lines = label.visibleLines(160);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Imported"));
    // QChar 0x2026 is the ellipsis; the text needs more than two lines at 160 pixels, so the
    // second shown line ends with it.
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(lines[1]), 160);
    // The height follows the two shown lines, not the full text's wrapped height.
    EXPECT_EQ(label.heightForWidth(160), 2 * label.fontMetrics().lineSpacing());
}

TEST(ClampedLabelTest, ShortTextIsOneLineAsWrittenAndMarkupIsNotInterpreted) {
    ClampedLabel label(3);
    label.setText("<b>Tom & Jerry</b>");
    EXPECT_EQ(label.visibleLines(400), QStringList{"<b>Tom & Jerry</b>"});
    EXPECT_EQ(label.heightForWidth(400), label.fontMetrics().lineSpacing());
    EXPECT_EQ(label.accessibleName(), "<b>Tom & Jerry</b>");
}

TEST(ClampedLabelTest, LineBreaksStartNewLinesAndAZeroLimitShowsEverything) {
    ClampedLabel unlimited(0);
    unlimited.setText("one\ntwo\nthree\nfour");
    EXPECT_EQ(unlimited.visibleLines(400), (QStringList{"one", "two", "three", "four"}));
    ClampedLabel clamped(2);
    clamped.setText("one\ntwo\nthree");
    // "two" fits whole, yet it gets the ellipsis because "three" is dropped after it.
    EXPECT_EQ(clamped.visibleLines(400), (QStringList{"one", QStringLiteral("two\u2026")}));
}

// Cut text is read whole on hover, as written; text shown whole needs no tooltip.
TEST(ClampedLabelTest, CutTextIsReadWholeOnHover) {
    const struct {
        QString text;
        QString toolTip;
    } cases[] = {
        {"<b>Tom & Jerry</b>", ""},
        {"<b>Imported</b> accounts keep their tags, their favourite marks and their places in the trash",
         "<b>Imported</b> accounts keep their tags, their favourite marks and their places in the trash"},
    };
    for (const auto& c : cases) {
        ClampedLabel label(2);
        label.setText(c.text);
        // The label is sized to its clamped height at 160, so hoverToolTip's default point, the
        // rect's centre, lies on the text.
        label.resize(160, label.heightForWidth(160));
        // The streamed text names the failing case.
        EXPECT_EQ(test::hoverToolTip(label), c.toolTip) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace quorbit
