#include "widgets/SuperComboBoxPopup.h"

#include "widgets/SuperComboBox.h"

#include <QCursor>

SuperComboBoxPopup::SuperComboBoxPopup(SuperComboBox *box) : QFrame(box, Qt::Popup), box_(box) {}

void SuperComboBoxPopup::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    setFocus(Qt::PopupFocusReason);
    focusNextChild();
}

void SuperComboBoxPopup::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    box_->popupHidden();
}
