// The wizard window's device type and transfer method pages and the destination panel of the file
// list: the destination lists, the space left and the checks before Start.

#include "foundation/MediaPresentation.h"
#include "ui_FerrioDlg.h"
#include "widgets/HelpChooseDeviceDlg.h"
#include "wizard/DestinationCheck.h"
#include "wizard/FerrioDlg.h"
#include "wizard/WizardLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QUrl>

namespace {

// The destination box's user data.
enum ItemKind { NoBurnerItem = 3, NoUsbItem = 4, BurnerItem = 5, DriveItem = 6 };

// The two flags passed to formatSize() differ from those in updateSpacePanel(): here the number
// and its unit come back as one string, there they are taken apart for two labels.
QString sizeText(quint64 bytes) { return FileInfoModel::formatSize(static_cast<int64_t>(bytes), true, nullptr); }

QString colourStyle(const char *colour) { return QStringLiteral("QLabel {color: %1;}").arg(QLatin1String(colour)); }

}  // namespace

// Changes only the text under the buttons, never profile_, so the hover slots can use it as a
// preview. The default branch serves ProfileHomeTheater and would also take an unknown value. The
// device kind is filled in last, which keeps each sentence whole for translation.
void FerrioDlg::showSuggestion(int profile)
{
    QString text;
    switch (profile) {
    case ProfileHD1080: text = tr("Only choose this if you have a Tavo HD Certified %1"); break;
    case ProfilePrimeHD: text = tr("Only choose this if you have a Tavo 10 HD Certified %1"); break;
    default: text = tr("This choice will work with any Tavo Certified %1"); break;
    }
    ui_->suggestionLabel->setText(text.arg(startSettings_.deviceKind));
}

// setChecked() emits no clicked(), so the click handler is called directly to refresh the
// suggestion. It reads back the profile just shown, so profileChanged_ isn't set by this path.
void FerrioDlg::updateProfileButtons()
{
    ui_->TavoRadioButton->setChecked(profile_ == ProfileHomeTheater);
    ui_->TavoHDRadioButton->setChecked(profile_ == ProfileHD1080);
    ui_->TavoPrimeHDRadioButton->setChecked(profile_ == ProfilePrimeHD);
    devicetypeButtonClicked();
}

// The buttons are the source and profile_ follows them. With none checked, the profile and the
// suggestion stay as they are. profileChanged_ is only ever raised here, so choosing another
// profile and then the first one again still leaves it true.
void FerrioDlg::devicetypeButtonClicked()
{
    const int old = profile_;
    if (ui_->TavoRadioButton->isChecked())
        profile_ = ProfileHomeTheater;
    else if (ui_->TavoHDRadioButton->isChecked())
        profile_ = ProfileHD1080;
    else if (ui_->TavoPrimeHDRadioButton->isChecked())
        profile_ = ProfilePrimeHD;
    else
        return;
    showSuggestion(profile_);
    if (profile_ != old)
        profileChanged_ = true;
}

// Hovering previews the suggestion of the button under the mouse; tavoButtonExit() puts back the
// one for the profile really chosen.
void FerrioDlg::tavoButtonHover() { showSuggestion(ProfileHomeTheater); }
void FerrioDlg::tavoHDButtonHover() { showSuggestion(ProfileHD1080); }
void FerrioDlg::tavoPrimeHDButtonHover() { showSuggestion(ProfilePrimeHD); }
void FerrioDlg::tavoButtonExit() { showSuggestion(profile_); }

// The link's target is ignored. exec() is modal, so the wizard waits until the help is closed.
void FerrioDlg::showChooseDeviceTypeHelp(const QString &)
{
    HelpChooseDeviceDlg help;
    help.exec();
}

// Reads the method from the buttons, the reverse of checkMethodButton(). Saving to a folder is the
// fallback when neither of the other two is checked.
void FerrioDlg::transferMethodButtonClicked()
{
    if (ui_->burnDiskRadioButton->isChecked())
        method_ = BurnDisc;
    else if (ui_->CopyToUSBRadioButton->isChecked())
        method_ = CopyToUsb;
    else
        method_ = SaveToFolder;
    updateMethodTexts();
}

void FerrioDlg::checkMethodButton()
{
    ui_->burnDiskRadioButton->setChecked(method_ == BurnDisc);
    ui_->CopyToUSBRadioButton->setChecked(method_ == CopyToUsb);
    ui_->SaveToPCRadioButton->setChecked(method_ == SaveToFolder);
}

// The pointer leads into this dialog's own lists, so it must not be kept across refreshDrives(),
// which clears and refills them. An index past the end gives null: with no burner, index 0 fails 0
// < 0. The folder destination is never null.
const USBDriveData *FerrioDlg::currentDestination() const
{
    switch (method_) {
    case BurnDisc: return burnerIndex_ < burnerDrives_.size() ? &burnerDrives_.at(burnerIndex_) : nullptr;
    case CopyToUsb: return usbIndex_ < usbDrives_.size() ? &usbDrives_.at(usbIndex_) : nullptr;
    case SaveToFolder: return &folderDestination_;
    default: return nullptr;
    }
}

// Selects the drive with this path and sets the method to match. An empty or unknown path leaves
// the method alone, but the buttons and indexes are still brought into line before false is
// returned.
bool FerrioDlg::selectDestinationByLetter(const QString &path)
{
    bool found = false;
    if (!path.isEmpty()) {
        bool burner = false;
        for (int i = 0; i < burnerDrives_.size(); ++i) {
            if (burnerDrives_.at(i).path == path) {
                burnerIndex_ = i;
                method_ = BurnDisc;
                // A burner without free bytes is still selected, with the method set to BurnDisc,
                // but the caller gets false. A USB drive counts as found whatever its free space.
                found = burnerDrives_.at(i).freeBytes != 0;
                burner = true;
                break;
            }
        }
        // Burners take precedence: once one has matched, this loop is skipped, even if found is
        // false, so the USB list can't override the choice.
        for (int i = 0; !burner && i < usbDrives_.size(); ++i) {
            if (usbDrives_.at(i).path == path) {
                usbIndex_ = i;
                method_ = CopyToUsb;
                found = true;
                break;
            }
        }
    }
    checkMethodButton();
    // The lists may have shrunk since the indexes were set. With two USB drives left, an index of
    // 2 goes back to 0. For an empty list 0 is still past the end, which currentDestination()
    // answers with null.
    if (burnerIndex_ >= burnerDrives_.size())
        burnerIndex_ = 0;
    if (usbIndex_ >= usbDrives_.size())
        usbIndex_ = 0;
    return found;
}

// For the folder destination, displayName is also the path that is queried. The results go through
// local variables, so a failed query keeps the last known sizes.
void FerrioDlg::refreshFolderVolume()
{
    uint64_t freeBytes = folderDestination_.freeBytes;
    uint64_t totalBytes = folderDestination_.totalBytes;
    if (getDiskFreeSpace(folderDestination_.displayName.toStdU16String(), freeBytes, totalBytes)) {
        folderDestination_.freeBytes = freeBytes;
        folderDestination_.totalBytes = totalBytes;
    }
}

// Override cursors stack in Qt, so each set needs its own restore. The indexes aren't adjusted
// here and may point past the end of the new lists until selectDestinationByLetter() resets them.
void FerrioDlg::refreshDrives(bool usbOnly)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!usbOnly) {
        burnerDrives_.clear();
        controller_->GetBurnerDrives(burnerDrives_);
    }
    usbDrives_.clear();
    controller_->GetUSBDrives(usbDrives_);
    QApplication::restoreOverrideCursor();
    QStringList paths;
    for (const USBDriveData &drive : std::as_const(usbDrives_))
        paths << drive.path;
    // Without a drive the monitor keeps its previous list.
    if (!paths.isEmpty())
        spaceMonitor_.start(paths);
}

// The order of the rows is a contract with selectDestinationInCombo() and
// destinationDriveChanged(): burners, USB drives, then the folder. An empty group gets one
// placeholder row. With no burner and two USB drives, row 0 is the placeholder, rows 1 and 2 are
// the drives and row 3 is the folder.
void FerrioDlg::fillDestinationCombo()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DriveComboBox *box = ui_->driveComboBox;
    box->clear();
    if (burnerDrives_.isEmpty())
        box->addDrive(DriveComboBox::Disc, tr("No CD/DVD burner drive found."), sizeText(0), NoBurnerItem);
    for (const USBDriveData &burner : std::as_const(burnerDrives_))
        box->addDrive(DriveComboBox::Disc, burner.displayName, sizeText(burner.totalBytes), BurnerItem);
    if (usbDrives_.isEmpty())
        box->addDrive(DriveComboBox::Usb, tr("Insert USB drive"), sizeText(0), NoUsbItem);
    for (const USBDriveData &drive : std::as_const(usbDrives_))
        box->addDrive(DriveComboBox::Usb, drive.displayName, sizeText(drive.totalBytes), DriveItem);
    // The folder has the same user data as a USB drive, so only its place as the last row tells
    // them apart. Rows added after it would break destinationDriveChanged().
    box->addDrive(DriveComboBox::Computer, tr("Save to selected folder"), sizeText(folderDestination_.totalBytes),
                  DriveItem);
    QApplication::restoreOverrideCursor();
}

void FerrioDlg::selectDestinationInCombo()
{
    // Each group takes at least one row because of its placeholder. With no burner and two USB
    // drives, the second drive is at 1 + 1 = 2 and the folder at 1 + 2 = 3.
    const int burnerItems = std::max<int>(1, burnerDrives_.size());
    const int usbItems = std::max<int>(1, usbDrives_.size());
    int index = 0;
    switch (method_) {
    case BurnDisc: index = burnerIndex_; break;
    case CopyToUsb: index = burnerItems + (usbDrives_.isEmpty() ? 0 : usbIndex_); break;
    default: index = burnerItems + usbItems; break;
    }
    DriveComboBox *box = ui_->driveComboBox;
    // The box can hold fewer rows than the lists call for. Row 0 is selected then, and
    // destinationDriveChanged() makes method and index follow it, so that the panel doesn't
    // describe another destination than the box.
    const bool outOfRange = index >= box->count();
    if (outOfRange)
        index = 0;
    box->setCurrentIndex(index);
    box->updateDisplay();
    if (outOfRange)
        destinationDriveChanged();
}

// Turns the selected row back into a method and an index, the reverse of
// selectDestinationInCombo(). With no burner and two USB drives, row 2 of 4 is neither last nor
// the placeholder, so it becomes USB index 2 - 1 = 1.
void FerrioDlg::destinationDriveChanged()
{
    DriveComboBox *box = ui_->driveComboBox;
    const int i = box->currentIndex();
    if (i < 0)
        return;
    std::vector<int> placeholders;
    box->findData(NoBurnerItem, placeholders);
    const bool noBurnerItem = !placeholders.empty() && placeholders.front() == i;
    // The last row must be tested first, or the folder would be counted as one more USB drive.
    if (box->count() == i + 1) {
        method_ = SaveToFolder;
    } else if (i < burnerDrives_.size() || noBurnerItem) {
        method_ = BurnDisc;
        burnerIndex_ = burnerDrives_.isEmpty() ? 0 : i;
    } else {
        method_ = CopyToUsb;
        const int burnerItems = burnerDrives_.isEmpty() ? 1 : static_cast<int>(burnerDrives_.size());
        usbIndex_ = usbDrives_.isEmpty() ? 0 : i - burnerItems;
    }
    checkMethodButton();
    updateTransferEstimates({});
    updateSpacePanel();
}

void FerrioDlg::setLink(const QString &path, const QString &name)
{
    // A real file URL, and a name that stays text whatever it holds.
    const QString href = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped();
    // Both values go into one arg() call, which replaces them in a single pass. Percent codes in
    // the encoded URL, such as the %20 of a space, are therefore not taken for place markers.
    ui_->Link->setHtml(
        QStringLiteral("<a href=\"%1\"><span style=\"color:#2bb0dc;\">%2</span></a>").arg(href, name.toHtmlEscaped()));
}

// The destination may be null, as when no drive is present. An empty result means there is nothing
// to object to.
QString FerrioDlg::destinationWarning(const USBDriveData *destination) const
{
    return destinationcheck::warning(method_, destination, model_.totalSize(), startSettings_.requiredFileSystems);
}

void FerrioDlg::updateSpacePanel()
{
    const USBDriveData *d = currentDestination();
    if (d) {
        // An earlier call may have hidden these, so all are shown first and the code below hides
        // what doesn't apply.
        for (QWidget *w : {static_cast<QWidget *>(ui_->remainSpaceLabel), static_cast<QWidget *>(ui_->warningIcon),
                           static_cast<QWidget *>(ui_->remainSpaceText), static_cast<QWidget *>(ui_->unitsLabel),
                           static_cast<QWidget *>(ui_->warningDeviceIsfull)})
            w->show();
        QFont bold = ui_->warningDeviceIsfull->font();
        bold.setBold(true);
        ui_->warningDeviceIsfull->setFont(bold);
        if (method_ == CopyToUsb) {
            setLink(d->path, d->displayName);
        } else if (method_ == SaveToFolder) {
            setLink(folderDestination_.displayName, folderDestination_.displayName);
            // In this branch d points to folderDestination_, so the sizes refreshed here are the
            // ones the space calculation below uses.
            refreshFolderVolume();
            ui_->driveComboBox->setDriveSizeText(ui_->driveComboBox->currentIndex(),
                                                 sizeText(folderDestination_.totalBytes));
        }
        ui_->Link->setVisible(method_ == CopyToUsb || method_ == SaveToFolder);
        ui_->outputFolderButton->setVisible(method_ == SaveToFolder);

        const destinationcheck::Space space = destinationcheck::space(*d, model_.totalSize());
        ui_->remainDiskspaceProgressBar->setValue(space.barValue);
        QString number;
        const QString unit = FileInfoModel::formatSize(static_cast<int64_t>(space.remaining), false, &number);
        ui_->remainSpaceText->setText(number);
        ui_->unitsLabel->setText(unit);

        const QString warning = destinationWarning(d);
        // No space left turns the figures red and shows the icon even when there is no warning
        // text.
        if (space.remaining == 0 || !warning.isEmpty()) {
            ui_->remainSpaceText->setStyleSheet(colourStyle("red"));
            ui_->unitsLabel->setStyleSheet(colourStyle("red"));
            ui_->warningDeviceIsfull->setText(warning);
            ui_->warningDeviceIsfull->show();
            ui_->warningIcon->show();
        } else {
            ui_->remainSpaceText->setStyleSheet(colourStyle("black"));
            ui_->unitsLabel->setStyleSheet(colourStyle("black"));
            ui_->warningDeviceIsfull->hide();
            ui_->warningIcon->hide();
        }
        // This comes last because it overrides the normal display: a drive that isn't ready has no
        // meaningful space figures, while its warning text stays visible.
        if (d->state == USBDriveData::NotReady) {
            ui_->remainSpaceLabel->hide();
            ui_->remainSpaceText->hide();
            ui_->unitsLabel->hide();
            ui_->warningIcon->hide();
            ui_->remainDiskspaceProgressBar->setValue(0);
        }
    } else {
        ui_->unitsLabel->hide();
        ui_->Link->hide();
        ui_->outputFolderButton->hide();
        ui_->remainSpaceText->setText(remainSpaceText_);
        ui_->remainSpaceText->setStyleSheet(colourStyle("black"));
        ui_->remainDiskspaceProgressBar->setValue(0);
        ui_->warningDeviceIsfull->setText(destinationWarning(nullptr));
        ui_->warningDeviceIsfull->show();
        ui_->remainSpaceLabel->hide();
        ui_->warningIcon->hide();
        ui_->remainSpaceText->hide();
        QFont bold = ui_->warningDeviceIsfull->font();
        bold.setBold(true);
        ui_->warningDeviceIsfull->setFont(bold);
    }
    // A long warning, in some languages most of all, needs more lines than the panel's share of
    // the page; the link below it gives way. The label is as wide as the panel.
    QLabel *warningLabel = ui_->warningDeviceIsfull;
    // The height depends on the text and the bold font, so it is worked out after both branches
    // have set them.
    warningLabel->setMinimumHeight(warningLabel->heightForWidth(warningLabel->minimumWidth()));
    ui_->timeEstimateTitle->setText(tr("Estimated remaining time:"));
    ui_->timeLeftLabel->setText(model_.totalTimeText());
}

// Only the first problem found is shown, the destination before the work folder, and the wizard
// then stays on its page. The run goes ahead only when both checks return an empty text.
void FerrioDlg::startButtonClicked()
{
    clock_.start();
    QString warning = destinationWarning(currentDestination());
    if (warning.isEmpty())
        warning = workFolderWarning();
    if (warning.isEmpty()) {
        // A rewritable disc that holds data is erased only when the user says so, before
        // anything is converted or written.
        if (method_ == BurnDisc && burnerIndex_ < burnerDrives_.size() && burnerDrives_[burnerIndex_].holdsData) {
            // A reference into the list is needed, because the user's answer must be stored in the
            // drive's own entry and currentDestination() gives only const access.
            USBDriveData &disc = burnerDrives_[burnerIndex_];
            disc.eraseAgreed = askEraseDisc();
            cancelledAtStart_ = !disc.eraseAgreed;
        }
        // The page changes even if the user refused to erase; cancelledAtStart_ carries the
        // refusal into the run.
        nextPage();
        return;
    }
    wizardlook::ask(QMessageBox::Warning, tr("Warning"), warning, QString(), QMessageBox::Ok, QMessageBox::Ok);
}

// The converted videos wait in the work folder until they are written, so it needs room for them
// as the engine estimates them.
QString FerrioDlg::workFolderWarning() const
{
    const QMap<QString, uint64_t> needed = model_.pendingConversionSizes();
    for (auto it = needed.cbegin(); it != needed.cend(); ++it) {
        uint64_t freeBytes = 0;
        uint64_t totalBytes = 0;
        // Needing exactly the free space already counts as full: 5 GB needed with 5 GB free gives
        // the warning. A folder whose space can't be read is passed over, and the first full one
        // ends the search.
        if (getDiskFreeSpace(it.key().toStdU16String(), freeBytes, totalBytes) && it.value() >= freeBytes)
            return destinationcheck::workFolderFull(it.key());
    }
    return {};
}

bool FerrioDlg::askEraseDisc()
{
    QMessageBox box(QMessageBox::Warning, tr("Warning"),
                    tr("The disc in the drive holds data. Writing your videos erases everything on it. Erase the "
                       "disc and continue?"),
                    QMessageBox::Yes | QMessageBox::Cancel, nullptr);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(tr("Erase"));
    box.button(QMessageBox::Cancel)->setText(tr("Cancel"));
    // Cancel is the default, so pressing Enter by reflex doesn't erase the disc. The buttons keep
    // their standard codes despite the new labels, which is why the result is compared with Yes.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setWindowIcon(QIcon(wizardlook::kWindowIcon));
    return box.exec() == QMessageBox::Yes;
}

void FerrioDlg::selectOutputFolder()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Select the output folder"),
                                                             outputFolder_.absolutePath(), QFileDialog::ShowDirsOnly);
    // The file dialog returns an empty string when it is cancelled; the old folder then stays in
    // use.
    if (chosen.isEmpty())
        return;
    outputFolder_.setPath(chosen);
    // Must follow outputFolder_, since the link and the space query both read the path from
    // displayName. The sizes are renewed by updateSpacePanel() when saving to a folder is the
    // method.
    folderDestination_.displayName = outputFolder_.absolutePath();
    updateSpacePanel();
}

// Updates the cached free space, so the panel is right without asking the controller for the
// drives again. A path that isn't in the list changes nothing.
void FerrioDlg::fileChangedInUSBDrive(const QString &driveLetter, quint64 newFreeSpace)
{
    for (USBDriveData &drive : usbDrives_) {
        if (drive.path == driveLetter) {
            drive.freeBytes = newFreeSpace;
            updateSpacePanel();
        }
    }
}
