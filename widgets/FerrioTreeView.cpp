#include "widgets/FerrioTreeView.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionViewItem>

FerrioTreeView::FerrioTreeView(QWidget *parent) : QTreeView(parent) {}

void FerrioTreeView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    QAbstractItemModel *model = this->model();
    if (!model || !uniformRowHeights() || !(showHorizontalGrid_ || showVerticalGrid_))
        return;

    const int last = model->rowCount(rootIndex()) - 1;
    const QModelIndex lastIndex = model->index(last, 0, rootIndex());
    const int rowHeight = this->rowHeight(model->index(0, 0, rootIndex()));
    // Rows end at the last row's bottom; an empty list has no rows to end at (-1 draws nothing).
    const int rowsBottom = lastIndex.isValid() ? visualRect(lastIndex).bottom() : -1;
    const int horizontalLimit = showEmptyRowHorizontalGrid_ ? rect().bottom() : rowsBottom;
    const int verticalLimit = showEmptyRowVerticalGrid_ ? rect().bottom() : rowsBottom;

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour = static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this));
    QPen pen(colour, 0, gridStyle_, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    QPainter painter(viewport());
    painter.setPen(pen);

    // Lines need a row height; column lines do not, so they also run down an empty list.
    if (showHorizontalGrid_ && rowHeight >= 1) {
        for (int y = 0; y <= horizontalLimit; y += rowHeight)
            painter.drawLine(0, y, viewport()->width(), y);
    }
    if (showVerticalGrid_ && verticalLimit >= 0) {
        const int columns = model->columnCount(rootIndex());
        for (int i = 1; i < columns; ++i) {
            const int x = columnViewportPosition(i) + 1;
            painter.drawLine(x, 0, x, verticalLimit);
        }
    }
}
