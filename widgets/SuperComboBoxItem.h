#pragma once

#include "widgets/HoverClickWidget.h"

#include <memory>

#include <QLabel>
namespace Ui {
class SuperComboPopupItem;
}

// One row of a SuperComboBox popup: icon, bold text, size text and a second line.
class SuperComboBoxItem : public HoverClickWidget {
    Q_OBJECT
public:
    SuperComboBoxItem(QWidget *parent, int id);
    ~SuperComboBoxItem() override;

    QLabel *iconLabel() const;
    QLabel *textLabel() const;
    QLabel *subTextLabel() const;
    QLabel *sizeLabel() const;

private:
    std::unique_ptr<Ui::SuperComboPopupItem> form_;
};
