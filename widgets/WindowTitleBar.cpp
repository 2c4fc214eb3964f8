/*
 * Paints a logo, a background plate and image buttons, and turns a press and release on the same
 * button into a signal. Loading the images fills the button map and places the rectangles from the
 * pixmap sizes; painting and hit testing then both work from that map. A left press stores the
 * button hit, moves keep it down only while the pointer is over it, and the release compares it
 * with what lies under the pointer. Left-button events that click nothing go on to the window,
 * which reads the press state and offset to drag itself.
 */
#include "widgets/WindowTitleBar.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace {

// Draws the part of the image that lies in both rectangles, never stretched.
void drawClipped(QPainter &painter, const QRect &eventRect, const QRect &itemRect, const QPixmap &image)
{
    if (image.isNull())
        return;
    // The third rectangle caps the target at the pixmap's own size, so an item larger than its
    // image keeps its remainder unpainted.
    const QRect target = eventRect.intersected(itemRect).intersected(QRect(itemRect.topLeft(), image.size()));
    if (target.isEmpty())
        return;
    // The source is the target moved into image coordinates: for an item at (10, 5) and a target
    // starting at (14, 5), reading starts at image column 4.
    painter.drawPixmap(target, image, target.translated(-itemRect.topLeft()));
}

}  // namespace

WindowTitleBar::WindowTitleBar(QWidget *parent) : QFrame(parent)
{
    // Without tracking, Qt reports moves only while a mouse button is held, and hover images would
    // not appear.
    setMouseTracking(true);
}

void WindowTitleBar::setButtonPosition(ButtonPosition position)
{
    buttonPosition_ = position;
    update();
}

void WindowTitleBar::setImagePath(const QString &path)
{
    imagePath_ = path;
    logo_ = QPixmap(path + QStringLiteral("/Logo"));
    background_ = QPixmap(path + QStringLiteral("/Buttons/Background"));

    // loadButton enables every button it loads, so the dirty state is read first and put back by
    // setDirty at the end. On the first load there is no entry yet, which counts as not dirty.
    const auto dirty = buttons_.find(CloseDirtyButton);
    const bool wasDirty = dirty != buttons_.end() && dirty->second.enabled;

    const QString side = buttonPosition_ == Right ? QStringLiteral("/RightButtons") : QStringLiteral("/LeftButtons");
    // Both close buttons share images and rectangle; just one is visible at a time, and its id
    // decides which signal a click sends.
    loadButton(CloseDirtyButton, path + side + QStringLiteral("/Close"));
    loadButton(CloseButton, path + side + QStringLiteral("/Close"));
    loadButton(CollapseButton, path + side + QStringLiteral("/Minimize"));

    // Has to follow the loading, because the rectangles are computed from the pixmap sizes.
    placeItems();
    setDirty(wasDirty);
}

void WindowTitleBar::loadButton(int id, const QString &path)
{
    // The index creates the entry on the first load; a later load replaces the images in the same
    // entry.
    TitleBarButton &button = buttons_[id];
    button.visible = true;
    button.enabled = true;
    button.normal = QPixmap(path + QStringLiteral("/Normal"));
    button.down = QPixmap(path + QStringLiteral("/Down"));
    button.hover = QPixmap(path + QStringLiteral("/Hover"));
    button.disabled = QPixmap(path + QStringLiteral("/Disabled"));
}

void WindowTitleBar::placeItems()
{
    const int w = width();
    const int h = height();
    logoRect_ = QRect(w / 2 - logo_.width() / 2, h / 2 - logo_.height() / 2 + 1, logo_.width(), logo_.height());

    const QSize closeSize = buttons_[CloseButton].normal.size();
    const QSize minimiseSize = buttons_[CollapseButton].normal.size();
    QRect close;
    QRect minimise;
    if (buttonPosition_ == Right) {
        // With a bar 400 wide and buttons 14 wide, close starts at 400 - 16 - 14 = 370 and
        // minimise at 370 - 10 - 14 = 346. A plate 50 wide starts at 400 - 6 - 50 = 344 and so
        // lies behind both.
        close = QRect(w - 16 - closeSize.width(), h / 2 - closeSize.height() / 2, closeSize.width(),
                      closeSize.height());
        minimise = QRect(close.left() - 10 - minimiseSize.width(), h / 2 - minimiseSize.height() / 2,
                         minimiseSize.width(), minimiseSize.height());
        backgroundRect_ = QRect(w - 6 - background_.width(), 1, background_.width(), background_.height());
        showBackground_ = true;
    } else {
        // On the left the order is mirrored and there is no plate: close starts at 6, and with
        // 14-pixel buttons minimise starts at 6 + 14 + 5 = 25.
        close = QRect(6, h / 2 - closeSize.height() / 2, closeSize.width(), closeSize.height());
        minimise = QRect(close.left() + close.width() + 5, h / 2 - minimiseSize.height() / 2, minimiseSize.width(),
                         minimiseSize.height());
        showBackground_ = false;
    }
    buttons_[CloseButton].rect = close;
    buttons_[CloseDirtyButton].rect = close;
    buttons_[CollapseButton].rect = minimise;
    // The union includes the gap between the two buttons, so a press that just misses one does not
    // start a window drag.
    buttonArea_ = close.united(minimise);
}

void WindowTitleBar::setDirty(bool dirty)
{
    // Uses find so that a call before the images are loaded creates no entry; paintEvent takes an
    // empty map to mean nothing is loaded.
    const auto dirtyButton = buttons_.find(CloseDirtyButton);
    if (dirtyButton == buttons_.end())
        return;
    dirtyButton->second.visible = dirty;
    dirtyButton->second.enabled = dirty;
    TitleBarButton &close = buttons_[CloseButton];
    close.visible = !dirty;
    close.enabled = !dirty;
    update();
}

QRect WindowTitleBar::buttonRect(int id) const
{
    const auto it = buttons_.find(id);
    return it == buttons_.end() ? QRect() : it->second.rect;
}

bool WindowTitleBar::isButtonVisible(int id) const
{
    const auto it = buttons_.find(id);
    return it != buttons_.end() && it->second.visible;
}

int WindowTitleBar::buttonAt(const QPoint &point) const
{
    // The two close buttons overlap completely, but setDirty leaves only one of them visible and
    // enabled, so the order of the map does not matter.
    for (const auto &[id, button] : buttons_) {
        if (button.visible && button.enabled && button.rect.contains(point))
            return id;
    }
    return NoButton;
}

QPoint WindowTitleBar::eventPoint(const QMouseEvent *event) const
{
    return mapFromGlobal(event->globalPosition().toPoint());
}

void WindowTitleBar::forwardToWindow(QMouseEvent *event)
{
    QWidget *target = window();
    // A bar that is itself the window would send the event back to its own handler without end.
    if (target != this) {
        // The copy carries positions in the window's own coordinates. It can live on the stack
        // because sendEvent returns only after delivery.
        QMouseEvent copy(event->type(), target->mapFromGlobal(event->globalPosition()),
                         target->mapFromGlobal(event->globalPosition()), event->globalPosition(), event->button(),
                         event->buttons(), event->modifiers(), event->pointingDevice());
        QCoreApplication::sendEvent(target, &copy);
    }
    // Handed on once; the original must not travel up the parents to the window a second time.
    event->accept();
}

void WindowTitleBar::paintEvent(QPaintEvent *event)
{
    if (buttons_.empty())
        return;
    QPainter painter(this);
    const QRect area = event->rect();
    drawClipped(painter, area, logoRect_, logo_);
    if (showBackground_)
        drawClipped(painter, area, backgroundRect_, background_);

    const bool active = isActiveWindow();
    for (const auto &[id, button] : buttons_) {
        if (!button.visible || !button.rect.isValid())
            continue;
        QPixmap image;
        // An inactive window shows its buttons with the disabled image, though they still react to
        // clicks. Down is tested before hover and wins.
        if (button.enabled && active) {
            if (id == downId_)
                image = button.down;
            else if (id == hoverId_)
                image = button.hover;
        } else {
            image = button.disabled;
        }
        // An idle button has no image chosen yet, and a state image that failed to load is null
        // too; both fall back to normal, then to disabled.
        if (image.isNull())
            image = button.normal;
        if (image.isNull())
            image = button.disabled;
        drawClipped(painter, area, button.rect, image);
    }
}

void WindowTitleBar::mousePressEvent(QMouseEvent *event)
{
    // Stored for every mouse button, so a right press during a left drag changes pressedButton()
    // and the window stops following the pointer.
    pressedMouseButton_ = event->button();
    if (event->button() != Qt::LeftButton) {
        event->accept();  // neither used nor handed to the window
        return;
    }
    const int oldDown = downId_;
    downId_ = NoButton;
    const QPoint point = eventPoint(event);
    if (!buttonArea_.contains(point))
        pressed_ = true;
    dragOffset_ = point;
    const int hit = buttonAt(point);
    // pressId_ stays until the release, while downId_ is dropped and restored as the pointer
    // leaves and re-enters the button.
    pressId_ = hit;
    downId_ = hit;
    if (downId_ != oldDown)
        update();
    if (hit != NoButton)
        event->accept();
    else
        forwardToWindow(event);
}

void WindowTitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    pressed_ = false;
    int clickedId = NoButton;
    const bool hadDown = downId_ != NoButton;
    // Pressing close, sliding off and releasing elsewhere gives no click, because the button under
    // the pointer must still be the one held down.
    if (hadDown && buttonAt(eventPoint(event)) == downId_)
        clickedId = downId_;
    if (hadDown) {
        event->accept();
        update();
    }
    // Cleared before the signals go out, so a slot that opens a dialog or closes the window finds
    // no button held.
    downId_ = NoButton;
    pressId_ = NoButton;

    switch (clickedId) {
    case CloseButton:
        emit closeClicked();
        break;
    case CloseDirtyButton:
        emit closeDirtyClicked();
        break;
    case CollapseButton:
        emit collapseClicked();
        break;
    default:
        forwardToWindow(event);
        break;
    }
}

void WindowTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    const bool oldOver = overArea_;
    const int oldDown = downId_;
    const int oldHover = hoverId_;
    // The three states are rebuilt from the pointer's position on each move; the old values serve
    // to detect a change.
    overArea_ = false;
    downId_ = NoButton;
    hoverId_ = NoButton;

    const QPoint point = eventPoint(event);
    const int hit = buttonAt(point);
    if (hit != NoButton) {
        if (hit == pressId_) {
            downId_ = hit;
            event->accept();
        } else {
            // Also reached with another button held: press close, slide onto minimise, and
            // minimise lights up as hovered, but releasing there clicks nothing.
            hoverId_ = hit;
        }
        update();
        return;
    }
    // In the gap between the buttons, with nothing pressed, the bar keeps the move for itself.
    if (pressId_ == NoButton && !pressed_ && buttonArea_.contains(point)) {
        overArea_ = true;
        event->accept();
        update();
        return;
    }
    // All three states are clear here, so this catches the first move after leaving a button or
    // the gap. It is spent on the repaint; the next one goes to the window.
    if (overArea_ != oldOver || downId_ != oldDown || hoverId_ != oldHover) {
        event->accept();
        update();
        return;
    }
    forwardToWindow(event);
}

void WindowTitleBar::leaveEvent(QEvent *event)
{
    // A quick exit can skip the last move inside the bar; do not leave a button lit.
    QFrame::leaveEvent(event);
    if (hoverId_ != NoButton || overArea_) {
        hoverId_ = NoButton;
        overArea_ = false;
        update();
    }
}
