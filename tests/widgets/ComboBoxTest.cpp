/*
 * Exercises the drive selection box and its popup list through real widgets, simulated clicks and
 * the labels the user sees. Simple tests build a box of their own, while those that open the popup
 * mostly use a fixture with three drives in a shown window, because the popup's place depends on
 * where the box is on the screen. Signal spies count the notifications, so a superfluous one is
 * found as well as a missing one.
 */
#include "widgets/DriveComboBox.h"
#include "widgets/SuperComboBoxItem.h"
#include "widgets/SuperComboBoxPopup.h"
#include "widgets/WidgetResources.h"

#include <QCursor>
#include <QHoverEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "tests/widgets/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Searches only the box's own children, so that a label of the same name deeper down is not
// returned by mistake. Gives null if there is no such label.
QLabel *boxLabel(SuperComboBox &box, const char *name)
{
    return box.findChild<QLabel *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// Finds rows by parentage, not through the layout, and so includes rows that have left the layout
// but are not yet deleted.
QList<SuperComboBoxItem *> rows(DriveComboBox &box)
{
    return box.popup()->findChildren<SuperComboBoxItem *>(QString(), Qt::FindDirectChildrenOnly);
}

// Takes the row from the layout, whose order is the order on screen. Gives null for a position
// without an entry or for an entry that is not a row.
SuperComboBoxItem *rowAt(DriveComboBox &box, int position)
{
    auto *layout = qobject_cast<QVBoxLayout *>(box.popup()->layout());
    return layout && layout->itemAt(position) ? qobject_cast<SuperComboBoxItem *>(layout->itemAt(position)->widget())
                                               : nullptr;
}

// A top-level window holding one drive box, shown and active.
class DriveBoxWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before any widget is made, since the box's images are loaded from these resources.
        initWidgetResources();
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // The window owns the box and deletes it; the pointer in the fixture is only for access.
        box = new DriveComboBox(&window);
        box->setFixedSize(204, 45);
        layout->addWidget(box);
        layout->addStretch();
        box->addDrive(DriveComboBox::Disc, "Burner", "4.4 GB", "disc");
        box->addDrive(DriveComboBox::Usb, "Stick", "1.0 GB", "usb");
        box->addDrive(DriveComboBox::Computer, "Folder", "20.0 GB", "folder");
        box->updateDisplay();
    }

    // Kept apart from SetUp so that each test can choose the position, and tests that need no
    // visible window can leave it out. Tests on the popup's place need the wait, as global
    // coordinates are reliable only once the window system has placed the window.
    void showAt(QPoint position)
    {
        window.resize(260, 60);
        window.move(position);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    DriveComboBox *box = nullptr;
};

}  // namespace

// The trailing underscore of signals_ is needed because Qt defines signals as a macro.
struct CurrentIndexCase {
    int index;
    int signals_;
    int current;
};

class SetCurrentIndex : public ::testing::TestWithParam<CurrentIndexCase> {};

TEST_P(SetCurrentIndex, EmitsOnlyForARealChange)
{
    initWidgetResources();
    SuperComboBox box;
    for (int i = 0; i < 3; ++i)
        box.addItem("", "", QString::number(i), "", "", i);
    // Attached after the items were added, so that only the call under test is counted. The first
    // item is already current by then: index 0 is no change, while -1 and 3 lie outside the three
    // items and are ignored.
    QSignalSpy changed(&box, &SuperComboBox::currentIndexChanged);
    box.setCurrentIndex(GetParam().index);
    EXPECT_EQ(changed.count(), GetParam().signals_);
    EXPECT_EQ(box.currentIndex(), GetParam().current);
    // The argument exists only if a signal arrived, so it is looked at only then.
    if (changed.count() == 1) {
        EXPECT_EQ(changed.at(0).at(0).toInt(), GetParam().index);
    }
}

INSTANTIATE_TEST_SUITE_P(Indexes, SetCurrentIndex,
                         ::testing::Values(CurrentIndexCase{0, 0, 0}, CurrentIndexCase{-1, 0, 0},
                                           CurrentIndexCase{3, 0, 0}, CurrentIndexCase{2, 1, 2},
                                           CurrentIndexCase{1, 1, 1}));

TEST(SuperComboBox, EmptyBoxKeepsItsPlaceholder)
{
    initWidgetResources();
    SuperComboBox box;
    box.updateDisplay();
    EXPECT_EQ(boxLabel(box, "textLabel")->text(), "DVD");
    EXPECT_EQ(boxLabel(box, "subTextLabel")->text(), "drive");
    // The placeholder exists only in the labels; it does not count as an item's text.
    EXPECT_EQ(box.currentText(), QString());
    // The second line and the size text are one point smaller than the second line was.
    EXPECT_EQ(boxLabel(box, "centeredTxt")->font().pointSizeF(), boxLabel(box, "subTextLabel")->font().pointSizeF());
    EXPECT_LT(boxLabel(box, "subTextLabel")->font().pointSizeF(), boxLabel(box, "textLabel")->font().pointSizeF());
}

TEST(SuperComboBox, FindDataListsEveryMatchAscending)
{
    initWidgetResources();
    SuperComboBox box;
    box.addItem("", "", "a", "", "", 7);
    box.addItem("", "", "b", "", "", 8);
    box.addItem("", "", "c", "", "", 7);
    // Starts with a value that is no result, which shows that findData replaces the list's content
    // instead of appending to it. The return value is the number of matches: items 0 and 2 hold 7,
    // so it is 2.
    std::vector<int> found{42};
    EXPECT_EQ(box.findData(7, found), 2);
    EXPECT_EQ(found, (std::vector<int>{0, 2}));
    EXPECT_EQ(box.findData(9, found), 0);
    EXPECT_TRUE(found.empty());
}

TEST(SuperComboBox, LongSecondLineIsElidedAndSizeTextIsNot)
{
    initWidgetResources();
    DriveComboBox box;
    box.resize(204, 45);
    // Shown so that the labels get their real widths, against which the text is shortened.
    box.show();
    const QString longText = QString("A very long volume name ").repeated(6);
    const QString size = QString("123456.7 GB");
    box.addDrive(DriveComboBox::Usb, longText, size, 1);
    box.updateDisplay();
    QLabel *second = boxLabel(box, "subTextLabel");
    // 0x2026 is the single ellipsis character that Qt puts at the end of shortened text.
    EXPECT_TRUE(second->text().endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(second->font()).horizontalAdvance(second->text()), second->width());
    EXPECT_EQ(boxLabel(box, "centeredTxt")->text(), size);
    // Only the label is shortened; the item keeps the full text for callers.
    EXPECT_EQ(box.currentSubText(), longText);
}

TEST(DriveComboBox, FrameSheetSelectsTheBoxByName)
{
    initWidgetResources();
    DriveComboBox box;
    EXPECT_EQ(box.objectName(), "driveComboBox");
    // QLabel derives from QFrame, so a plain QFrame rule would draw the border image around the
    // labels inside the box too. The object name in the selector limits it to the box and
    // therefore has to match the name checked above.
    EXPECT_EQ(box.styleSheet(),
              "QFrame#driveComboBox {border-top-width: 8px; border-right-width: 8px; border-bottom-width: 10px; "
              "border-left-width: 8px; border-image: url(:/SuperComboBox/button-tile-up.png) 8 8 10 8 stretch "
              "stretch; padding-top: -8px; padding-right: -8px; padding-bottom: -10px; padding-left: -8px; }");
    EXPECT_EQ(boxLabel(box, "textLabel")->styleSheet(), "QLabel {color: #ffffff;}");
    EXPECT_EQ(box.popup()->objectName(), "SuperComboPopup");
}

TEST(DriveComboBox, HoverLooksOnlyOnAnEnabledBox)
{
    initWidgetResources();
    for (bool enabled : {true, false}) {
        DriveComboBox box;
        box.setEnabled(enabled);
        QHoverEvent enter(QEvent::HoverEnter, QPointF(5, 5), QPointF(5, 5), QPointF(-1, -1));
        // Sent directly, so the test does not depend on the mouse pointer. The event reaches a
        // disabled box as well, which must then keep its normal look by itself.
        QCoreApplication::sendEvent(&box, &enter);
        EXPECT_EQ(box.styleSheet().contains("button-tile-hover.png"), enabled) << enabled;
        QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(5, 5));
        QCoreApplication::sendEvent(&box, &leave);
        EXPECT_TRUE(box.styleSheet().contains("button-tile-up.png"));
    }
}

struct DriveTypeCase {
    int type;
    const char *icon;
    const char *expandedIcon;
    const char *text;
};

class DriveTypes : public ::testing::TestWithParam<DriveTypeCase> {};

TEST_P(DriveTypes, ChooseImagesAndFirstLine)
{
    initWidgetResources();
    DriveComboBox box;
    box.addDrive(GetParam().type, "sub", "1.0 GB", 0);
    ASSERT_EQ(box.count(), 1);
    const SuperComboBoxItemData *item = box.item(0);
    EXPECT_EQ(item->iconPath, GetParam().icon);
    EXPECT_EQ(item->expandedIconPath, GetParam().expandedIcon);
    EXPECT_EQ(item->text, GetParam().text);
    // Without an icon path there is no image to load.
    if (item->iconPath.isEmpty())
        return;
    // A QPixmap is null when its file cannot be loaded, so this catches paths that are missing
    // from the resources.
    EXPECT_FALSE(QPixmap(item->iconPath).isNull());
    EXPECT_FALSE(QPixmap(item->expandedIconPath).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Types, DriveTypes,
    ::testing::Values(DriveTypeCase{0, ":/driveComboBox/DVD.png", ":/driveComboBox/DVD_down.png", "DVD-ROM"},
                      DriveTypeCase{1, ":/driveComboBox/USB.png", ":/driveComboBox/USB_down.png", "USB"},
                      DriveTypeCase{2, ":/driveComboBox/Computer.png", ":/driveComboBox/Computer_down.png", "Computer"},
                      DriveTypeCase{3, "", "", ""}, DriveTypeCase{-1, "", "", ""}));

TEST_F(DriveBoxWindow, ClickingARowSelectsItOnceAndCloses)
{
    showAt(QPoint(50, 50));
    QSignalSpy changed(box, &SuperComboBox::currentIndexChanged);
    QSignalSpy collapsed(box, &SuperComboBox::onCollapse);

    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->popup()->isVisible());
    EXPECT_TRUE(box->isExpanded());
    // Row 1 is not the current one, so this click must change the index. The change and the
    // collapse must each be announced exactly once.
    QTest::mouseClick(rowAt(*box, 1), Qt::LeftButton);
    EXPECT_FALSE(box->popup()->isVisible());
    EXPECT_FALSE(box->isExpanded());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(collapsed.count(), 1);
    EXPECT_EQ(boxLabel(*box, "textLabel")->text(), "USB");

    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->popup()->isVisible());
    QTest::mouseClick(rowAt(*box, 1), Qt::LeftButton);
    // The row chosen the second time is already current: the popup closes, but the count stays at
    // 1.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(box->popup()->isVisible());
}

TEST_F(DriveBoxWindow, PopupOpensBelowWhenThereIsRoom)
{
    showAt(QPoint(50, 50));
    QTest::mouseClick(box, Qt::LeftButton);
    SuperComboBoxPopup *popup = box->popup();
    ASSERT_TRUE(popup->isVisible());
    // The popup's upper left corner touches the lower left corner of the box, in screen
    // coordinates.
    EXPECT_EQ(popup->geometry().topLeft(), box->mapToGlobal(QPoint(0, box->height())));
    EXPECT_GE(popup->width(), box->width());
    EXPECT_EQ(popup->maximumHeight(), 3 * 42);
    EXPECT_LE(popup->height(), 3 * 42);
}

TEST_F(DriveBoxWindow, PopupOpensAboveNearTheScreenBottom)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The box is 45 high, so with its top 60 above the screen's lower end only about 15 pixels
    // remain below it, too few for the list.
    showAt(QPoint(50, screen.bottom() - 60));
    QTest::mouseClick(box, Qt::LeftButton);
    SuperComboBoxPopup *popup = box->popup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->geometry().topLeft(), box->mapToGlobal(QPoint(0, -popup->height())));
}

TEST(DriveComboBoxScrolled, PopupOpensAboveWhenTheLowerEdgeIsHidden)
{
    initWidgetResources();
    QScrollArea area;
    auto *content = new QWidget;
    content->resize(260, 400);
    auto *box = new DriveComboBox(content);
    box->setGeometry(0, 100, 204, 45);
    box->addDrive(DriveComboBox::Usb, "Stick", "1.0 GB", 1);
    // The scroll area takes ownership of the content and with it of the box.
    area.setWidget(content);
    area.resize(280, 120);  // the viewport cuts the box's lower edge off
    area.move(50, 50);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    // Checks the setup: the box reaches down to y 144 of the content, but the viewport shows at
    // most 120 pixels. The screen itself has room below, so only the hidden edge can send the
    // popup upwards.
    ASSERT_LT(box->visibleRegion().boundingRect().bottom(), box->rect().bottom());
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->popup()->isVisible());
    EXPECT_EQ(box->popup()->geometry().topLeft(), box->mapToGlobal(QPoint(0, -box->popup()->height())));
}

TEST_F(DriveBoxWindow, ClickOnTheBoxThatClosedThePopupDoesNotReopenIt)
{
    showAt(QPoint(50, 50));
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->popup()->isVisible());
    // The outside press over the box closes the popup; its release then reaches the box.
    QCursor::setPos(box->mapToGlobal(QPoint(20, 20)));
    // Hiding the popup while the pointer is over the box stands in for that outside press.
    box->popup()->hide();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(box->popup()->isVisible());
    // Only the one click that belongs to the closing is swallowed; the next one opens the popup
    // again.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(box->popup()->isVisible());
    box->popup()->hide();
}

TEST_F(DriveBoxWindow, SizeTextOfTheCurrentItemShowsAtOnce)
{
    showAt(QPoint(50, 50));
    // No updateDisplay call follows: the box label and the popup row must both change by
    // themselves.
    box->setDriveSizeText(0, "3.0 GB");
    EXPECT_EQ(boxLabel(*box, "centeredTxt")->text(), "3.0 GB");
    EXPECT_EQ(rowAt(*box, 0)->sizeLabel()->text(), "3.0 GB");

    // Item 2 is not current, so its row and its stored data change while the box keeps showing the
    // size of item 0.
    box->setDriveSizeText(2, "9.0 GB");
    EXPECT_EQ(boxLabel(*box, "centeredTxt")->text(), "3.0 GB");
    EXPECT_EQ(rowAt(*box, 2)->sizeLabel()->text(), "9.0 GB");
    EXPECT_EQ(box->item(2)->sizeText, "9.0 GB");
}

TEST_F(DriveBoxWindow, ClearKeepsTheIndexAndEmptiesThePopup)
{
    box->setCurrentIndex(2);
    box->clear();
    EXPECT_EQ(box->count(), 0);
    // The index is left at 2 although no item remains, so count() has to be consulted before the
    // index is used. The first drive added afterwards sets it back to 0.
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(box->popup()->layout()->count(), 0);

    box->addDrive(DriveComboBox::Usb, "New", "2.0 GB", "usb2");
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(box->popup()->layout()->count(), 1);
    // Removed rows leave the layout at once but are deleted later, through the event loop. No loop
    // runs here, so the pending deletions are carried out by hand; otherwise rows() would still
    // count the old ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rows(*box).size(), 1);
    EXPECT_EQ(rowAt(*box, 0)->textLabel()->text(), "USB");
    // Row numbers start again at 0 after a clear, in step with the item positions.
    EXPECT_EQ(rowAt(*box, 0)->id(), 0);
}
