#pragma once

#include <QBrush>
#include <QFrame>

// A frame that paints a translucent highlight while the mouse is over it and reports a click
// (a press released over it, any button) with its id.
class HoverClickWidget : public QFrame {
    Q_OBJECT
public:
    HoverClickWidget(QWidget *parent, int id, const QColor &hoverColour, int radius);

    int id() const { return id_; }

signals:
    void clicked(int id);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // The mouse cursor lies inside this widget's rectangle.
    bool cursorInside() const;

private:
    int id_;
    QBrush hoverBrush_;
    int radius_;
};
