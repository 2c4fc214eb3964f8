/*
 * Checks the grid of a tree view by rendering it twice, without and with chosen grid flags, and
 * collecting the pixels that differ. Tests build a model with some rows, ask for the changed
 * columns and rows, and compare them with positions the view itself reports. Two further tests
 * cover the view's named properties and the hover signals of a radio button.
 */
#include "widgets/FerrioTreeView.h"
#include "widgets/ProfileRadioButton.h"

#include <QEnterEvent>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>

#include "tests/widgets/QtPrinters.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Tests fill this by position, so the order of the members matters: {false, true, false, true}
// asks for column lines that go on below the last row.
struct GridFlags {
    bool horizontal = false;
    bool vertical = false;
    bool emptyHorizontal = false;
    bool emptyVertical = false;
};

// A view whose grid is seen by comparing its pixels with and without the grid.
class GridView : public ::testing::Test {
protected:
    void build(int rows)
    {
        model.setColumnCount(3);
        for (int r = 0; r < rows; ++r)
            model.appendRow({new QStandardItem("a"), new QStandardItem("b"), new QStandardItem("c")});
        view.setModel(&model);
        view.setUniformRowHeights(true);
        view.setRootIsDecorated(false);
        // The sections exist only once the model is set, so the widths come after setModel.
        view.header()->resizeSection(0, 80);
        view.header()->resizeSection(1, 60);
        view.resize(300, 240);
        view.show();
    }

    // Sets all four flags on each call, so nothing carries over from an earlier image.
    QImage render(GridFlags flags)
    {
        view.setShowHorizontalGrid(flags.horizontal);
        view.setShowVerticalGrid(flags.vertical);
        view.setShowEmptyRowHorizontalGrid(flags.emptyHorizontal);
        view.setShowEmptyRowVerticalGrid(flags.emptyVertical);
        return view.viewport()->grab().toImage();
    }

    // The columns (x) and rows (y) in which the grid changed any pixel.
    void changed(GridFlags flags, std::set<int> &xs, std::set<int> &ys, int &lowestY)
    {
        // The sets only grow, so a caller that reuses them clears them first, while lowestY starts
        // again at -1 and stays there if no pixel differs.
        const QImage plain = render({});
        const QImage grid = render(flags);
        lowestY = -1;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                if (plain.pixel(x, y) != grid.pixel(x, y)) {
                    xs.insert(x);
                    ys.insert(y);
                    lowestY = std::max(lowestY, y);
                }
            }
        }
    }

    // Declared before the view, so the view is destroyed first and does not outlive its model.
    QStandardItemModel model;
    FerrioTreeView view;
};

}  // namespace

TEST_F(GridView, ColumnLinesStopAtTheLastRowUnlessAskedToGoOn)
{
    build(3);
    const int rowsBottom = view.visualRect(model.index(2, 0)).bottom();
    std::set<int> xs, ys;
    int lowest = 0;
    changed({false, true, false, false}, xs, ys, lowest);
    // Lines appear only between columns, one pixel past each boundary. Widths of 80 and 60 put
    // them at x 81 and 141 when the view is not scrolled.
    EXPECT_EQ(xs, (std::set<int>{view.columnViewportPosition(1) + 1, view.columnViewportPosition(2) + 1}));
    EXPECT_EQ(lowest, rowsBottom);

    xs.clear();
    ys.clear();
    changed({false, true, false, true}, xs, ys, lowest);
    EXPECT_EQ(lowest, view.viewport()->height() - 1);
}

TEST_F(GridView, RowLinesLieAtEveryRowBoundary)
{
    build(3);
    const int height = view.visualRect(model.index(0, 0)).height();
    ASSERT_GT(height, 0);
    std::set<int> xs, ys;
    int lowest = 0;
    changed({true, false, false, false}, xs, ys, lowest);
    std::set<int> expected;
    // Boundaries are the top edges of the rows. With a height of 20 the last bottom is 59, which
    // gives 0, 20 and 40, and no line at 60.
    for (int y = 0; y <= view.visualRect(model.index(2, 0)).bottom(); y += height)
        expected.insert(y);
    EXPECT_EQ(ys, expected);

    ys.clear();
    changed({true, false, true, false}, xs, ys, lowest);
    EXPECT_GT(ys.size(), expected.size());
    // Lines below the last row keep the same spacing, so the lowest is still a multiple of the row
    // height.
    EXPECT_EQ(*ys.rbegin() % height, 0);
}

TEST_F(GridView, NoGridWithoutUniformRowHeights)
{
    build(3);
    view.setUniformRowHeights(false);
    std::set<int> xs, ys;
    int lowest = 0;
    changed({true, true, true, true}, xs, ys, lowest);
    // Each differing pixel enters both sets, so an empty xs means that no grid was drawn at all.
    EXPECT_TRUE(xs.empty());
}

TEST_F(GridView, EmptyListDrawsColumnLinesOnlyWhenAskedToGoOn)
{
    build(0);
    std::set<int> xs, ys;
    int lowest = 0;
    changed({false, true, false, false}, xs, ys, lowest);
    EXPECT_TRUE(xs.empty());
    changed({false, true, false, true}, xs, ys, lowest);
    EXPECT_EQ(xs.size(), 2u);
    EXPECT_EQ(lowest, view.viewport()->height() - 1);
}

TEST(FerrioTreeViewProperties, AreReachableByName)
{
    FerrioTreeView view;
    // setProperty returns true only for a property the class declares; an unknown name would
    // become a dynamic property and return false.
    EXPECT_TRUE(view.setProperty("showVerticalGrid", true));
    EXPECT_TRUE(view.setProperty("showEmptyRowVerticalGrid", true));
    EXPECT_TRUE(view.setProperty("gridStyle", QVariant::fromValue(Qt::DashLine)));
    EXPECT_TRUE(view.showVerticalGrid());
    EXPECT_TRUE(view.showEmptyRowVerticalGrid());
    EXPECT_FALSE(view.showHorizontalGrid());
    EXPECT_EQ(view.gridStyle(), Qt::DashLine);
}

TEST(ProfileRadioButton, ReportsTheMouseEnteringAndLeaving)
{
    ProfileRadioButton button;
    QSignalSpy over(&button, &ProfileRadioButton::mouseOver);
    QSignalSpy exit(&button, &ProfileRadioButton::mouseExit);
    // The events are sent straight to the button, so the result does not depend on where the real
    // cursor is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&button, &enter);
    EXPECT_EQ(over.count(), 1);
    EXPECT_EQ(exit.count(), 0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    EXPECT_EQ(exit.count(), 1);
}
