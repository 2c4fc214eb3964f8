#include "widgets/SuperComboBoxItem.h"

#include "ui_SuperComboPopupItem.h"

SuperComboBoxItem::SuperComboBoxItem(QWidget *parent, int id)
    : HoverClickWidget(parent, id, QColor(0, 0, 128, 32), 0), form_(std::make_unique<Ui::SuperComboPopupItem>())
{
    form_->setupUi(this);
}

SuperComboBoxItem::~SuperComboBoxItem() = default;

QLabel *SuperComboBoxItem::iconLabel() const
{
    return form_->iconLabel;
}

QLabel *SuperComboBoxItem::textLabel() const
{
    return form_->textLabel;
}

QLabel *SuperComboBoxItem::subTextLabel() const
{
    return form_->subTextLabel;
}

QLabel *SuperComboBoxItem::sizeLabel() const
{
    return form_->centeredTxt;
}
