/*
 * Takes over the painting of a QLabel: on a paint event the filter draws the frame and the
 * shortened text and returns true, so the label's own paint code does not run. Other events, and
 * objects that are not labels, pass through. Frame, margin, indent and alignment are read from the
 * label at each paint, so a change to them needs no call to the filter.
 */
#include "widgets/EllipsisFilter.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tvqs {

namespace {

// The label's frame as QFrame paints it, from the label's public settings.
void paintFrame(QLabel *label, QPainter &painter)
{
    QStyleOptionFrame option;
    option.initFrom(label);
    option.rect = label->frameRect();
    option.frameShape = label->frameShape();
    // These shapes are drawn from the line and mid-line widths; the others take the total frame
    // width.
    switch (label->frameShape()) {
    case QFrame::Box:
    case QFrame::HLine:
    case QFrame::VLine:
    case QFrame::StyledPanel:
    case QFrame::Panel:
        option.lineWidth = label->lineWidth();
        option.midLineWidth = label->midLineWidth();
        break;
    default:
        option.lineWidth = label->frameWidth();
        break;
    }
    if (label->frameShadow() == QFrame::Sunken)
        option.state |= QStyle::State_Sunken;
    else if (label->frameShadow() == QFrame::Raised)
        option.state |= QStyle::State_Raised;
    label->style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, label);
}

}  // namespace

EllipsisFilter::EllipsisFilter(int mode) : QObject(nullptr), mode_(mode) {}

bool EllipsisFilter::eventFilter(QObject *object, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(object);
    if (!label || event->type() != QEvent::Paint)
        return false;

    // Paints the elided text itself: setting it on the label while painting would schedule
    // another paint, and that one another.
    const QFontMetrics metrics(label->font());
    const QString elided =
        metrics.elidedText(label->text(), mode_ == 0 ? Qt::ElideRight : Qt::ElideMiddle, label->width());

    QPainter painter(label);
    paintFrame(label, painter);
    QRect area = label->contentsRect();
    const int margin = label->margin();
    area.adjust(margin, margin, -margin, -margin);
    // Resolves the alignment for the layout direction: right-to-left turns AlignLeft into
    // AlignRight unless AlignAbsolute is set. The indent tests below need the side as it appears
    // on screen.
    const Qt::Alignment alignment = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    int indent = label->indent();
    // A negative indent means automatic: a framed label gets half the width of an 'x', so 7 pixels
    // give 3, and a frameless one gets none.
    if (indent < 0 && label->frameWidth() > 0)
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        if (alignment & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        if (alignment & Qt::AlignRight)
            area.setRight(area.right() - indent);
        if (alignment & Qt::AlignTop)
            area.setTop(area.top() + indent);
        if (alignment & Qt::AlignBottom)
            area.setBottom(area.bottom() - indent);
    }
    label->style()->drawItemText(&painter, area, int(alignment), label->palette(), label->isEnabled(), elided,
                                 label->foregroundRole());
    return true;
}

}  // namespace tvqs
