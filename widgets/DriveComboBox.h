#pragma once

#include "widgets/SuperComboBox.h"

#include <memory>

namespace Ui {
class SuperComboPopup;
}

// The wizard's destination selector: disc burners, USB drives and a folder on the computer,
// one popup row per item.
class DriveComboBox : public SuperComboBox {
    Q_OBJECT
public:
    enum DriveType { Disc = 0, Usb = 1, Computer = 2 };

    explicit DriveComboBox(QWidget *parent = nullptr);
    ~DriveComboBox() override;

    void addDrive(int type, const QString &subText, const QString &sizeText, const QVariant &userData);
    void setDriveSizeText(int index, const QString &text);
    void clear() override;

public slots:
    void collapse(int index) override;

private:
    std::unique_ptr<Ui::SuperComboPopup> popupForm_;
};
