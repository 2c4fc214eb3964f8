/*
 * Sends mouse events to a title bar inside a frameless window and checks button places, signals,
 * images and dragging. The bar handles presses on its buttons itself, while a left press elsewhere
 * also reaches the parent window, which records it and moves itself by the bar's drag offset. The
 * fixture loads the images and activates the window before each of its tests, because the button
 * images depend on both.
 */
#include "widgets/WidgetResources.h"
#include "widgets/WindowTitleBar.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "tests/widgets/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A frameless window as the wizard uses it: it records the mouse events that reach it and drags
// itself while the title bar reports a left press.
class DragWindow : public QWidget {
public:
    DragWindow()
    {
        setWindowFlags(Qt::FramelessWindowHint);
        resize(570, 80);
        // The bar is a child of the window, which deletes it. It sits at (0, 0), so bar and window
        // coordinates are the same.
        bar = new WindowTitleBar(this);
        bar->setGeometry(0, 0, 570, 20);
    }

    // Holds only events that the bar lets through to its parent, so an empty list means that the
    // bar kept them.
    std::vector<std::pair<QEvent::Type, Qt::MouseButton>> received;
    WindowTitleBar *bar;

protected:
    void mousePressEvent(QMouseEvent *event) override { received.emplace_back(event->type(), event->button()); }
    void mouseReleaseEvent(QMouseEvent *event) override { received.emplace_back(event->type(), event->button()); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        received.emplace_back(event->type(), event->button());
        if (bar->isPressed() && bar->pressedButton() == Qt::LeftButton) {
            // The global mouse position minus the point where the bar was pressed gives the new
            // top left corner of the window.
            move(event->globalPosition().toPoint() - bar->dragOffset());
            event->accept();
        }
    }
};

class TitleBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        initWidgetResources();
        window.bar->setButtonPosition(WindowTitleBar::Right);
        window.bar->setImagePath(":/TitleBar");
        window.move(40, 40);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Read last, so that the rectangle reflects the right-hand placement and the loaded
        // images.
        close = window.bar->buttonRect(WindowTitleBar::CloseButton);
    }

    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { QTest::mousePress(window.bar, button, {}, at); }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(window.bar, button, {}, at);
    }
    void moveTo(QPoint at) { QTest::mouseMove(window.bar, at); }
    QImage closeImage() { return window.bar->grab(close).toImage(); }

    DragWindow window;
    QRect close;
};

}  // namespace

TEST_F(TitleBar, RightButtonsArePlacedFromTheRightEdge)
{
    // The close button ends 16 pixels before the right edge: 570 - 16 - 14 = 540. The collapse
    // button follows 10 pixels further left, at 540 - 10 - 14 = 516.
    EXPECT_EQ(close, QRect(570 - 16 - 14, 3, 14, 14));
    // Both close buttons share one place, and the dirty state decides which of them is visible.
    EXPECT_EQ(window.bar->buttonRect(WindowTitleBar::CloseDirtyButton), close);
    EXPECT_EQ(window.bar->buttonRect(WindowTitleBar::CollapseButton), QRect(close.left() - 10 - 14, 3, 14, 14));
    EXPECT_TRUE(window.bar->isButtonVisible(WindowTitleBar::CloseButton));
    EXPECT_FALSE(window.bar->isButtonVisible(WindowTitleBar::CloseDirtyButton));
}

TEST(TitleBarLeft, LeftButtonsArePlacedFromTheLeftEdge)
{
    initWidgetResources();
    WindowTitleBar bar;
    bar.resize(300, 20);
    bar.setImagePath(":/TitleBar");
    // No position is set here, so this also checks that left is the default. The second button
    // starts at 6 + 14 + 5 = 25.
    EXPECT_EQ(bar.buttonRect(WindowTitleBar::CloseButton), QRect(6, 3, 14, 14));
    EXPECT_EQ(bar.buttonRect(WindowTitleBar::CollapseButton), QRect(6 + 14 + 5, 3, 14, 14));
}

TEST_F(TitleBar, ReleaseOffTheButtonEmitsNothing)
{
    QSignalSpy closed(window.bar, &WindowTitleBar::closeClicked);
    press(close.center());
    moveTo(QPoint(100, 10));
    release(QPoint(100, 10));
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(TitleBar, MovingBackOnTheButtonPressesItAgain)
{
    QSignalSpy closed(window.bar, &WindowTitleBar::closeClicked);
    const QImage normal = closeImage();
    press(close.center());
    const QImage down = closeImage();
    EXPECT_NE(down, normal);
    moveTo(QPoint(100, 10));
    // Leaving the button with the mouse held shows the normal image again, but the press is kept:
    // coming back shows it down, and the release there still emits the signal.
    EXPECT_EQ(closeImage(), normal);
    moveTo(close.center());
    EXPECT_EQ(closeImage(), down);
    release(close.center());
    EXPECT_EQ(closed.count(), 1);
    // A press that starts on a button stays with the bar, moves included, so the window cannot
    // start to drag.
    EXPECT_TRUE(window.received.empty());
}

TEST_F(TitleBar, DirtyBarShowsTheDirtyCloseButton)
{
    QSignalSpy closed(window.bar, &WindowTitleBar::closeClicked);
    QSignalSpy closedDirty(window.bar, &WindowTitleBar::closeDirtyClicked);
    window.bar->setDirty(true);
    EXPECT_FALSE(window.bar->isButtonVisible(WindowTitleBar::CloseButton));
    EXPECT_TRUE(window.bar->isButtonVisible(WindowTitleBar::CloseDirtyButton));
    QTest::mouseClick(window.bar, Qt::LeftButton, {}, close.center());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(closedDirty.count(), 1);

    // Loading the images again keeps the dirty state.
    window.bar->setImagePath(":/TitleBar");
    EXPECT_TRUE(window.bar->isButtonVisible(WindowTitleBar::CloseDirtyButton));
}

TEST_F(TitleBar, MinimiseClickEmitsCollapse)
{
    QSignalSpy collapsed(window.bar, &WindowTitleBar::collapseClicked);
    QTest::mouseClick(window.bar, Qt::LeftButton, {}, window.bar->buttonRect(WindowTitleBar::CollapseButton).center());
    EXPECT_EQ(collapsed.count(), 1);
}

TEST_F(TitleBar, RightPressIsNeitherUsedNorPassedOn)
{
    press(QPoint(100, 10), Qt::RightButton);
    // The bar remembers which button went down, yet isPressed stays false, and that keeps the
    // window from dragging.
    EXPECT_EQ(window.bar->pressedButton(), Qt::RightButton);
    EXPECT_FALSE(window.bar->isPressed());
    release(QPoint(100, 10), Qt::RightButton);
    EXPECT_TRUE(window.received.empty());
}

TEST_F(TitleBar, PressOnTheLogoDragsTheWindow)
{
    const QPoint start = window.pos();
    press(QPoint(100, 10));
    EXPECT_TRUE(window.bar->isPressed());
    EXPECT_EQ(window.bar->dragOffset(), QPoint(100, 10));
    EXPECT_EQ(window.bar->pressedButton(), Qt::LeftButton);
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].first, QEvent::MouseButtonPress);

    // Built by hand so that the move reports the left button as held. The global point is the
    // window position plus (130, 15), and taking off the offset (100, 10) moves the window by (30,
    // 5).
    QMouseEvent drag(QEvent::MouseMove, QPointF(130, 15), window.bar->mapToGlobal(QPointF(130, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.bar, &drag);
    EXPECT_EQ(window.pos(), start + QPoint(30, 5));

    release(QPoint(130, 15));
    EXPECT_FALSE(window.bar->isPressed());
    EXPECT_EQ(window.received.back().first, QEvent::MouseButtonRelease);
}

TEST_F(TitleBar, InactiveWindowShowsTheDisabledImage)
{
    // Pixel (7, 7) lies in the middle of the 14 x 14 button image.
    auto centreGrey = [&] { return qGray(closeImage().pixel(7, 7)); };
    const int active = centreGrey();
    QWidget other;
    other.move(300, 300);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(window.isActiveWindow());
    const int inactive = centreGrey();
    // The gap between 150 and 180 demands a clear change in brightness, not just a different
    // pixel.
    EXPECT_GT(active, 180);
    EXPECT_LT(inactive, 150);
}

TEST(TitleBarEmpty, DirtyBeforeImagesDoesNothingAndPaintsNothing)
{
    WindowTitleBar bar;
    bar.resize(100, 20);
    bar.setDirty(true);
    // Setting the dirty state does not make a button visible while no images are loaded.
    EXPECT_FALSE(bar.isButtonVisible(WindowTitleBar::CloseDirtyButton));
    QImage image(100, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so any pixel that is not transparent
    // would come from the bar's own painting.
    bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0);
}
