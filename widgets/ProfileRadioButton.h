#pragma once

#include <QRadioButton>

// A radio button that reports the mouse entering and leaving it.
class ProfileRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit ProfileRadioButton(QWidget *parent = nullptr);

signals:
    void mouseOver();
    void mouseExit();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
