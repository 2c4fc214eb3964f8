#include "widgets/ProfileRadioButton.h"

ProfileRadioButton::ProfileRadioButton(QWidget *parent) : QRadioButton(parent) {}

void ProfileRadioButton::enterEvent(QEnterEvent *event)
{
    QRadioButton::enterEvent(event);
    emit mouseOver();
}

void ProfileRadioButton::leaveEvent(QEvent *event)
{
    QRadioButton::leaveEvent(event);
    emit mouseExit();
}
