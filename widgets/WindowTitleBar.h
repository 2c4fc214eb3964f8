#pragma once

#include <QFrame>
#include <QPixmap>

#include <map>

// The title bar of a frameless window: a logo, a background plate and image buttons (close, close
// while dirty, minimise). Clicks on the buttons become signals; every other mouse event goes on to
// the window, which drags itself while isPressed() is set.
class WindowTitleBar : public QFrame {
    Q_OBJECT
    Q_PROPERTY(ButtonPosition buttonPosition READ buttonPosition WRITE setButtonPosition)
    Q_PROPERTY(QString imagePath READ imagePath WRITE setImagePath)
public:
    enum ButtonPosition { Left = 0, Right = 1 };
    Q_ENUM(ButtonPosition)
    enum ButtonId { NoButton = 0, CloseButton = 1, CloseDirtyButton = 2, CollapseButton = 3 };

    explicit WindowTitleBar(QWidget *parent = nullptr);

    ButtonPosition buttonPosition() const { return buttonPosition_; }
    // Set before the image path: the buttons are placed when the images load.
    void setButtonPosition(ButtonPosition position);
    QString imagePath() const { return imagePath_; }
    void setImagePath(const QString &path);

    bool isPressed() const { return pressed_; }
    QPoint dragOffset() const { return dragOffset_; }
    Qt::MouseButton pressedButton() const { return pressedMouseButton_; }

    // Where a button is drawn; an empty rectangle when it does not exist.
    QRect buttonRect(int id) const;
    bool isButtonVisible(int id) const;

public slots:
    void setDirty(bool dirty);

signals:
    void closeClicked();
    void closeDirtyClicked();
    void collapseClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct TitleBarButton {
        bool visible = false;
        bool enabled = false;
        QPixmap normal;
        QPixmap hover;
        QPixmap down;
        QPixmap disabled;
        QRect rect;
    };

    void loadButton(int id, const QString &path);
    void placeItems();
    int buttonAt(const QPoint &point) const;
    void forwardToWindow(QMouseEvent *event);
    QPoint eventPoint(const QMouseEvent *event) const;

    ButtonPosition buttonPosition_ = Left;
    QString imagePath_;
    QPixmap logo_;
    QRect logoRect_;
    QPixmap background_;
    QRect backgroundRect_;
    bool showBackground_ = false;
    std::map<int, TitleBarButton> buttons_;
    int downId_ = NoButton;
    int pressId_ = NoButton;
    int hoverId_ = NoButton;
    bool overArea_ = false;
    QRect buttonArea_;
    bool pressed_ = false;
    QPoint dragOffset_;
    Qt::MouseButton pressedMouseButton_ = Qt::NoButton;
};
