/*
 * Keeps each drive twice, as an item of the base combo box and as a widget row in the popup's
 * layout, and both must stay at the same index. Adding a drive creates the pair, changing a size
 * text writes to both sides, and clearing empties the layout before the base list. A click on a
 * row ends in collapse(), which makes that row current and then passes the index on to the base
 * class.
 */
#include "widgets/DriveComboBox.h"

#include "widgets/SuperComboBoxItem.h"
#include "widgets/SuperComboBoxPopup.h"

#include "ui_SuperComboPopup.h"

#include <QLabel>

namespace {

struct DriveLook {
    QString icon;
    QString expandedIcon;
    QString text;
};

DriveLook driveLook(int type)
{
    switch (type) {
    case DriveComboBox::Disc:
        return {QStringLiteral(":/driveComboBox/DVD.png"), QStringLiteral(":/driveComboBox/DVD_down.png"),
                DriveComboBox::tr("DVD-ROM")};
    case DriveComboBox::Usb:
        return {QStringLiteral(":/driveComboBox/USB.png"), QStringLiteral(":/driveComboBox/USB_down.png"),
                DriveComboBox::tr("USB")};
    case DriveComboBox::Computer:
        return {QStringLiteral(":/driveComboBox/Computer.png"), QStringLiteral(":/driveComboBox/Computer_down.png"),
                DriveComboBox::tr("Computer")};
    default:
        return {QString(), QString(), DriveComboBox::tr("")};
    }
}

}  // namespace

DriveComboBox::DriveComboBox(QWidget *parent)
    : SuperComboBox(parent), popupForm_(std::make_unique<Ui::SuperComboPopup>())
{
    popupForm_->setupUi(popup());
    setObjectName(QStringLiteral("driveComboBox"));
    setLook(SuperComboBoxLook());
}

// Defaulted here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
DriveComboBox::~DriveComboBox() = default;

void DriveComboBox::addDrive(int type, const QString &subText, const QString &sizeText, const QVariant &userData)
{
    const DriveLook look = driveLook(type);
    // The result of addItem() is taken as one past the new item, so a result of 3 gives index 2
    // for the row below.
    const int index = addItem(look.icon, look.expandedIcon, look.text, subText, sizeText, userData) - 1;

    auto *row = new SuperComboBoxItem(popup(), index);
    row->textLabel()->setText(look.text);
    row->subTextLabel()->setText(subText);
    row->iconLabel()->setPixmap(QPixmap(look.icon));
    row->sizeLabel()->setText(sizeText);
    QFont smaller = row->subTextLabel()->font();
    // A font sized in pixels reports -1 here and keeps its size; a 9 point font becomes 8.
    if (smaller.pointSizeF() > 1.0)
        smaller.setPointSizeF(smaller.pointSizeF() - 1.0);
    row->subTextLabel()->setFont(smaller);
    row->sizeLabel()->setFont(smaller);

    popupForm_->itemLayout->insertWidget(index, row);
    connect(row, &HoverClickWidget::clicked, this, &DriveComboBox::collapse);
}

void DriveComboBox::setDriveSizeText(int index, const QString &text)
{
    if (index < 0 || index >= count())
        return;
    QLayoutItem *entry = popupForm_->itemLayout->itemAt(index);
    if (auto *row = entry ? qobject_cast<SuperComboBoxItem *>(entry->widget()) : nullptr)
        row->sizeLabel()->setText(text);
    setSizeText(index, text);
    updateDisplay();
}

void DriveComboBox::clear()
{
    QVBoxLayout *layout = popupForm_->itemLayout;
    for (int n = layout->count(); n > 0; --n) {
        QLayoutItem *entry = layout->takeAt(0);
        if (auto *row = qobject_cast<SuperComboBoxItem *>(entry->widget())) {
            disconnect(row, &HoverClickWidget::clicked, this, &DriveComboBox::collapse);
            row->hide();
            // Deletion waits for the event loop, so a row stays valid if its own signal led here;
            // disconnecting and hiding take it out of use at once.
            row->deleteLater();
        }
        delete entry;
    }
    layout->invalidate();
    SuperComboBox::clear();
}

void DriveComboBox::collapse(int index)
{
    setCurrentIndex(index);
    SuperComboBox::collapse(index);
}
