/*
 * Holds the grid settings as plain fields that paintEvent() reads when it draws the lines on top
 * of the tree's normal painting. The setters only store the value and request no repaint, so a
 * change shows at the next paint.
 */
#pragma once

#include <QTreeView>

// A tree view that can draw grid lines over its rows and columns, set through Qt properties.
class FerrioTreeView : public QTreeView {
    Q_OBJECT
    Q_PROPERTY(bool showHorizontalGrid READ showHorizontalGrid WRITE setShowHorizontalGrid)
    Q_PROPERTY(bool showVerticalGrid READ showVerticalGrid WRITE setShowVerticalGrid)
    Q_PROPERTY(bool showEmptyRowHorizontalGrid READ showEmptyRowHorizontalGrid WRITE setShowEmptyRowHorizontalGrid)
    Q_PROPERTY(bool showEmptyRowVerticalGrid READ showEmptyRowVerticalGrid WRITE setShowEmptyRowVerticalGrid)
    Q_PROPERTY(Qt::PenStyle gridStyle READ gridStyle WRITE setGridStyle)
public:
    explicit FerrioTreeView(QWidget *parent = nullptr);

    bool showHorizontalGrid() const { return showHorizontalGrid_; }
    void setShowHorizontalGrid(bool show) { showHorizontalGrid_ = show; }
    bool showVerticalGrid() const { return showVerticalGrid_; }
    void setShowVerticalGrid(bool show) { showVerticalGrid_ = show; }
    bool showEmptyRowHorizontalGrid() const { return showEmptyRowHorizontalGrid_; }
    void setShowEmptyRowHorizontalGrid(bool show) { showEmptyRowHorizontalGrid_ = show; }
    bool showEmptyRowVerticalGrid() const { return showEmptyRowVerticalGrid_; }
    void setShowEmptyRowVerticalGrid(bool show) { showEmptyRowVerticalGrid_ = show; }
    Qt::PenStyle gridStyle() const { return gridStyle_; }
    void setGridStyle(Qt::PenStyle style) { gridStyle_ = style; }

protected:
    // Adds lines only with a model, uniformRowHeights and at least one of the two grid flags set.
    void paintEvent(QPaintEvent *event) override;

private:
    bool showHorizontalGrid_ = false;
    bool showVerticalGrid_ = false;
    // The two empty-row flags carry the lines past the last row to the bottom of the view; each
    // has an effect only together with its matching grid flag.
    bool showEmptyRowHorizontalGrid_ = false;
    bool showEmptyRowVerticalGrid_ = false;
    Qt::PenStyle gridStyle_ = Qt::SolidLine;
};
