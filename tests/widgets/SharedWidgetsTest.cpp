/*
 * Checks shared widgets by driving them directly and reading back visibility, signals, sizes and
 * pixels. The progress dialog cases follow how range, position and cancel requests change what is
 * shown. The label cases compare its painting with that of a plain QLabel and count paint events.
 * The size filter cases resize a source widget and read the limits that arrive at a target.
 */
#include "widgets/EllipsisLabel.h"
#include "widgets/ProgressDialog.h"
#include "widgets/SizeMatchFilter.h"

#include <QDialogButtonBox>
#include <QPaintEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "tests/widgets/QtPrinters.h"

#include <gtest/gtest.h>

TEST(ProgressDialog, AutoShowFollowsTheBarRange)
{
    // The second argument lets the bar's range show and hide the dialog, and the third lets the
    // user cancel.
    tvqs::ProgressDialog dialog(nullptr, true, true);
    EXPECT_FALSE(dialog.isVisible());
    dialog.setMax(10);
    dialog.setPos(0);
    EXPECT_TRUE(dialog.isVisible());
    dialog.setPos(10);
    EXPECT_FALSE(dialog.isVisible());
    // Hiding resets the bar.
    EXPECT_EQ(dialog.maximum(), 0);

    // Hiding set the maximum back to 0, so a range has to be given again before a position can
    // show the dialog.
    dialog.setMax(10);
    dialog.setPos(3);
    ASSERT_TRUE(dialog.isVisible());
    // A minimum of 5 leaves the position 3 outside the range, which ends the progress as reaching
    // the maximum does.
    dialog.setMin(5);
    EXPECT_FALSE(dialog.isVisible());

    dialog.setMax(10);
    dialog.setPos(12);  // past the end: the bar refuses the value, the dialog still hides
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ProgressDialog, WithoutAutoShowTheOwnerDecides)
{
    tvqs::ProgressDialog dialog(nullptr, false, true);
    dialog.setMax(10);
    dialog.setPos(1);
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    dialog.setText("Analysing");
    dialog.reset();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.text(), QString());
    dialog.setText("again");
    dialog.hide();
    EXPECT_EQ(dialog.text(), QString());
}

TEST(ProgressDialog, NonCancelableRefusesEveryClose)
{
    tvqs::ProgressDialog dialog(nullptr, false, false);
    QSignalSpy canceled(&dialog, &tvqs::ProgressDialog::canceled);
    // isVisibleTo is used because the dialog is not shown yet, when plain isVisible would be false
    // for any child.
    EXPECT_FALSE(dialog.findChild<QDialogButtonBox *>("buttonBox")->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    dialog.show();
    EXPECT_FALSE(dialog.close());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(canceled.count(), 0);
}

TEST(ProgressDialog, CancelableTurnsCloseIntoCancel)
{
    tvqs::ProgressDialog dialog(nullptr, false, true);
    QSignalSpy canceled(&dialog, &tvqs::ProgressDialog::canceled);
    EXPECT_TRUE(dialog.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    dialog.show();
    dialog.setText("Analysing");
    // close() returns false because the dialog refuses the close event. The request becomes a
    // canceled signal and clears the text, while hiding is left to the owner.
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(canceled.count(), 1);
    EXPECT_EQ(dialog.text(), QString());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(canceled.count(), 2);

    QPushButton *cancel = dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel);
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    // The button stays usable after a cancel, so a second click counts too: two earlier requests
    // plus two clicks make four.
    cancel->click();
    EXPECT_EQ(canceled.count(), 4);
}

namespace {

// Pairs a label mode with the Qt elision it has to match: 0 cuts at the right, 1 and 2 both cut in
// the middle.
struct ElideCase {
    int mode;
    Qt::TextElideMode expected;
};

class EllipsisModes : public ::testing::TestWithParam<ElideCase> {};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the event go on to the label, so counting does not change what is
        // painted.
        return false;
    }
};

}  // namespace

TEST_P(EllipsisModes, PaintsTheElidedTextAndKeepsTheWholeText)
{
    const QString path = QStringLiteral("C:\\Videos\\Holiday\\clip.avi");
    QWidget window;
    tvqs::EllipsisLabel label(&window, GetParam().mode);
    label.setText(path);
    label.setGeometry(0, 0, 90, 20);
    // The plain label has the same parent and size and gets text that is already elided, so equal
    // images mean that both cut the path in the same place.
    QLabel reference(&window);
    reference.setGeometry(0, 20, 90, 20);
    const QString elided = QFontMetrics(label.font()).elidedText(path, GetParam().expected, 90);
    // The path must be too wide for 90 pixels, or each mode would paint the same text and the
    // comparison would prove nothing.
    ASSERT_NE(elided, path);
    reference.setText(elided);
    window.show();

    EXPECT_EQ(label.grab().toImage(), reference.grab().toImage());
    EXPECT_EQ(label.text(), path);
}

INSTANTIATE_TEST_SUITE_P(Modes, EllipsisModes,
                         ::testing::Values(ElideCase{0, Qt::ElideRight}, ElideCase{1, Qt::ElideMiddle},
                                           ElideCase{2, Qt::ElideMiddle}));

TEST(EllipsisLabel, PaintingDoesNotSchedulePaints)
{
    tvqs::EllipsisLabel label(nullptr, 1);
    label.setText(QStringLiteral("C:\\Videos\\Holiday\\a rather long clip name.avi"));
    label.resize(80, 20);
    PaintCounter counter;
    label.installEventFilter(&counter);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    // A label that changed its own text while painting would ask for a new paint each time, and
    // this wait would let the count run past two.
    QTest::qWait(200);
    EXPECT_LE(counter.paints, 2);
    EXPECT_GE(counter.paints, 1);

    // A top-level label still repaints when its text changes.
    const int before = counter.paints;
    label.setText(QStringLiteral("short"));
    QTest::qWait(50);
    EXPECT_GT(counter.paints, before);
}

TEST(EllipsisFilter, LeavesOtherWidgetsAlone)
{
    tvqs::EllipsisFilter filter(0);
    QWidget widget;
    QPaintEvent paint(QRect(0, 0, 10, 10));
    EXPECT_FALSE(filter.eventFilter(&widget, &paint));
}

// The flags are bits: 1 sets the minimum width, 2 the maximum width, 4 the minimum height and 8
// the maximum height. With a source of 120 x 70, 1 | 8 gives a minimum of {120, 0} and a maximum
// of {kMax, 70}.
struct SizeFlagCase {
    int flags;
    QSize minimum;
    QSize maximum;
};

class SizeMatchFlags : public ::testing::TestWithParam<SizeFlagCase> {};

TEST_P(SizeMatchFlags, CopyTheSourceSizeIntoTheChosenLimits)
{
    QWidget source;
    QWidget target;
    tvqs::SizeMatchFilter filter;
    filter.addMatch(&source, &target, GetParam().flags);
    source.resize(120, 70);
    // Qt holds back the resize event of a hidden widget until it is shown, so the limits are read
    // only after this call.
    source.show();
    EXPECT_EQ(target.minimumSize(), GetParam().minimum);
    EXPECT_EQ(target.maximumSize(), GetParam().maximum);
}

// Qt's default maximum for a widget, expected wherever a flag leaves a limit untouched.
constexpr int kMax = QWIDGETSIZE_MAX;
INSTANTIATE_TEST_SUITE_P(Flags, SizeMatchFlags,
                         ::testing::Values(SizeFlagCase{1, {120, 0}, {kMax, kMax}},
                                           SizeFlagCase{2, {0, 0}, {120, kMax}},
                                           SizeFlagCase{4, {0, 70}, {kMax, kMax}},
                                           SizeFlagCase{8, {0, 0}, {kMax, 70}},
                                           SizeFlagCase{1 | 8, {120, 0}, {kMax, 70}}));

TEST(SizeMatchFilter, FollowsTheScrollBarOfAScrollArea)
{
    QScrollArea area;
    auto *content = new QWidget;
    content->setFixedSize(100, 100);
    area.setWidget(content);
    // Without a frame the viewport fills all 200 pixels, which keeps the expected widths exact.
    area.setFrameShape(QFrame::NoFrame);
    QWidget target;
    tvqs::SizeMatchFilter filter;
    filter.addMatch(&area, &target, 1);
    area.resize(200, 200);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    EXPECT_EQ(target.minimumWidth(), 200);

    content->setFixedSize(100, 600);
    QTRY_VERIFY(area.verticalScrollBar()->isVisible());
    // The width copied from a scroll area is what the scroll bar leaves free, not the outer width.
    // A 16 pixel bar would give 184.
    EXPECT_EQ(target.minimumWidth(), 200 - area.verticalScrollBar()->width());

    content->setFixedSize(100, 100);
    QTRY_VERIFY(!area.verticalScrollBar()->isVisible());
    EXPECT_EQ(target.minimumWidth(), 200);
}

TEST(SizeMatchFilter, ForgetsADestroyedSource)
{
    QWidget target;
    tvqs::SizeMatchFilter filter;
    {
        QWidget source;
        filter.addMatch(&source, &target, 2);
        source.resize(50, 50);
        source.show();
    }
    EXPECT_EQ(target.maximumWidth(), 50);
    QWidget other;
    // This event reaches the filter after the source is gone and comes from a widget that was not
    // registered, so the 80 must not replace the 50.
    QResizeEvent resize(QSize(80, 80), QSize(50, 50));
    EXPECT_FALSE(filter.eventFilter(&other, &resize));
    EXPECT_EQ(target.maximumWidth(), 50);
}
