#include "widgets/HoverClickWidget.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

HoverClickWidget::HoverClickWidget(QWidget *parent, int id, const QColor &hoverColour, int radius)
    : QFrame(parent), id_(id), hoverBrush_(hoverColour, Qt::SolidPattern), radius_(radius)
{
}

bool HoverClickWidget::cursorInside() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size()).contains(QCursor::pos());
}

void HoverClickWidget::mousePressEvent(QMouseEvent *event)
{
    setMouseTracking(true);
    event->accept();
}

void HoverClickWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The release's own position, not a later cursor position: that is where the user let go.
    const bool inside = rect().contains(event->position().toPoint());
    setMouseTracking(false);
    event->accept();
    if (inside)
        emit clicked(id_);
}

void HoverClickWidget::enterEvent(QEnterEvent *)
{
    update();
}

void HoverClickWidget::leaveEvent(QEvent *)
{
    update();
}

void HoverClickWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!cursorInside() || !isActiveWindow() || !isEnabled())
        return;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hoverBrush_);
    if (radius_ <= 0)
        painter.drawRect(event->rect());
    else
        painter.drawRoundedRect(event->rect(), radius_, radius_, Qt::AbsoluteSize);
}
