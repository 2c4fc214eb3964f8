// The wizard window: construction, page order and navigation, closing and the frameless window.

#include "wizard/FerrioDlg.h"

#include "foundation/HelpLinks.h"
#include "foundation/TavoSettings.h"
#include "ui_FerrioDlg.h"
#include "wizard/MountWatcher.h"
#include "wizard/WizardLog.h"
#include "wizard/WizardLook.h"
#include "wizard/WizardResources.h"

#include <QApplication>
#include <QDebug>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRegion>
#include <QStandardPaths>
#include <QTreeView>

#include <algorithm>

namespace {

// The size and time columns have the design's widths, or what their translated header needs;
// the name column takes the rest.
void fitColumns(QTreeView *view)
{
    // Widths for columns 1 and 2, hence the index column - 1 below.
    constexpr int designWidths[] = {73, 83};
    // The style has to be applied first, or the size hints would be measured with the wrong font
    // and margins.
    view->header()->ensurePolished();
    for (int column = 1; column < 3; ++column)
        view->setColumnWidth(column, std::max(designWidths[column - 1], view->header()->sectionSizeHint(column)));
}

// Shared by the constructor and resetForNewRun, so a repeated run starts from the same settings as
// the first.
WizardStartSettings defaultStartSettings()
{
    WizardStartSettings settings;
    settings.profile = ProfileHomeTheater;
    settings.driveType = BurnDisc;
    settings.deviceKind = QStringLiteral("DVD Player");
    return settings;
}

// The media player's "keep on top" choice; the wizard follows it.
bool alwaysOnTop()
{
    tvtl::RefCountedPtr<tvds::ITavoSettings> key;
    // A key that can't be opened counts as "not on top".
    if (!TavoSettings::openSettingsKey(false, true, std::string("Calder/Playback"), false, &key) || !key)
        return false;
    bool value = false;
    return key->getBool(std::string("AlwaysOnTop"), value) && value;
}

}  // namespace

FerrioDlg::FerrioDlg(FerrioServericeInterface *controller)
    : QDialog(nullptr, Qt::FramelessWindowHint), startSettings_(defaultStartSettings()), controller_(controller),
      ui_(std::make_unique<Ui_FerrioDlg>())
{
    // Runs before setupUi and setImagePath, so that image paths are looked up only after it.
    initWizardResources();
    ui_->setupUi(this);
    // Done before the window is first shown, because changing the flags of a visible window hides
    // it.
    if (alwaysOnTop())
        setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    // Both texts are kept as the form has them, already translated, because the finish page
    // replaces the Next label. resetForNewRun puts both back.
    nextText_ = ui_->nextButton->text();
    remainSpaceText_ = ui_->remainSpaceText->text();

    setWindowIcon(QIcon(wizardlook::kWindowIcon));
    // The side comes before the path, since setImagePath picks the image folder and places the
    // buttons by the side stored at that moment.
    ui_->TitleBar->setButtonPosition(WindowTitleBar::Right);
    ui_->TitleBar->setImagePath(QStringLiteral(":/TitleBar"));
    ui_->learnMoreLabelForTransfer->setText(withLinkServer(ui_->learnMoreLabelForTransfer->text()));

    connect(ui_->cancelButton, &QPushButton::clicked, this, &FerrioDlg::cancelProcessWarning);
    connect(ui_->nextButton, &QPushButton::clicked, this, &FerrioDlg::nextPage);
    connect(ui_->backButton, &QPushButton::clicked, this, &FerrioDlg::prevPage);
    connect(ui_->startButton, &QPushButton::clicked, this, &FerrioDlg::startButtonClicked);
    connect(ui_->outputFolderButton, &QPushButton::clicked, this, &FerrioDlg::selectOutputFolder);
    for (ProfileRadioButton *button : {ui_->TavoRadioButton, ui_->TavoHDRadioButton, ui_->TavoPrimeHDRadioButton}) {
        connect(button, &QRadioButton::clicked, this, &FerrioDlg::devicetypeButtonClicked);
        connect(button, &ProfileRadioButton::mouseExit, this, &FerrioDlg::tavoButtonExit);
    }
    connect(ui_->TavoRadioButton, &ProfileRadioButton::mouseOver, this, &FerrioDlg::tavoButtonHover);
    connect(ui_->TavoHDRadioButton, &ProfileRadioButton::mouseOver, this, &FerrioDlg::tavoHDButtonHover);
    connect(ui_->TavoPrimeHDRadioButton, &ProfileRadioButton::mouseOver, this, &FerrioDlg::tavoPrimeHDButtonHover);
    for (QRadioButton *button : {ui_->burnDiskRadioButton, ui_->CopyToUSBRadioButton, ui_->SaveToPCRadioButton})
        connect(button, &QRadioButton::clicked, this, &FerrioDlg::transferMethodButtonClicked);
    connect(ui_->removefilePushButton, &QPushButton::clicked, this, &FerrioDlg::removeFiles);
    connect(ui_->addfilePushButton, &QPushButton::clicked, this, &FerrioDlg::addFiles);
    connect(ui_->driveComboBox, &SuperComboBox::currentIndexChanged, this, &FerrioDlg::destinationDriveChanged);
    connect(ui_->fileListTableView, &QAbstractItemView::clicked, this, &FerrioDlg::fileClicked);
    connect(this, &FerrioDlg::usbDriveSpaceChanged, this, &FerrioDlg::fileChangedInUSBDrive);
    connect(this, &FerrioDlg::destinationDriveRemoved, this, &FerrioDlg::cancelTransferProcess);
    // Both close buttons end in QWidget::close, which a visible QDialog passes to reject(), so the
    // question about a running transfer is asked there for either.
    connect(ui_->TitleBar, &WindowTitleBar::closeClicked, this, &QWidget::close);
    connect(ui_->TitleBar, &WindowTitleBar::closeDirtyClicked, this, &QWidget::close);
    connect(ui_->TitleBar, &WindowTitleBar::collapseClicked, this, &FerrioDlg::showMinimizedSlot);
    connect(ui_->helpChooseLabel, &QLabel::linkActivated, this, &FerrioDlg::showChooseDeviceTypeHelp);

    // setChecked does not emit clicked, so the handlers connected above don't run and the
    // suggestion is shown by hand.
    ui_->TavoRadioButton->setChecked(true);
    showSuggestion(profile_);
    ui_->burnDiskRadioButton->setChecked(true);

    for (FerrioTreeView *view : {ui_->fileListTableView, ui_->fileProgressTableView}) {
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Both views share one model, so the list page and the progress page show the same rows.
        view->setModel(&model_);
        view->header()->setSectionsMovable(false);
        // The name column takes the spare width; a stretching last section would override the time
        // column's width.
        view->header()->setStretchLastSection(false);
        view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        fitColumns(view);
    }
    // The time column's header changes with the phase of a run.
    connect(&model_, &QAbstractItemModel::headerDataChanged, this, [this] {
        fitColumns(ui_->fileListTableView);
        fitColumns(ui_->fileProgressTableView);
    });
    ui_->remainDiskspaceProgressBar->setRange(0, 100);
    ui_->fileTransferProgressBar->setRange(0, 100);

    QFont subFont = ui_->destinationSubTextLabel->font();
    subFont.setPointSizeF(subFont.pointSizeF() - 1);
    ui_->destinationSubTextLabel->setFont(subFont);
    ui_->Link->setWordWrapMode(QTextOption::WrapAnywhere);

    outputFolder_.setPath(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
    outputFolder_.mkpath(QStringLiteral("Tavo Movies"));
    // When the folder could not be created, cd fails and leaves the path unchanged, so the movies
    // folder itself becomes the destination.
    outputFolder_.cd(QStringLiteral("Tavo Movies"));
    // The folder destination has no drive path: the chosen folder travels in displayName, where
    // TransferFileThread::setupTransfer reads it.
    folderDestination_ = USBDriveData(QString(), 0, 0, 0, 0, outputFolder_.absolutePath(), 0);

    // The system tells of volumes coming and going through the mount table.
    mountWatcher_ = new MountWatcher(this);
    connect(mountWatcher_, &MountWatcher::mountsChanged, this, &FerrioDlg::volumesChanged);
}

FerrioDlg::~FerrioDlg()
{
    // The monitor's thread calls back into this object until it has stopped.
    spaceMonitor_.stop();
}

void FerrioDlg::volumeSpaceChanged(const QString &volume, quint64 freeBytes)
{
    // Called on the monitor's thread. The connection made in the constructor queues the signal to
    // the window's thread, so nothing here may touch a widget directly.
    emit usbDriveSpaceChanged(volume, freeBytes);
}

QString FerrioDlg::currentPageName() const
{
    switch (page_) {
    case WelcomePage: return QStringLiteral("WELCOMEPAGE");
    case DeviceTypePage: return QStringLiteral("DEVICETYPEPAGE");
    case MethodPage: return QStringLiteral("TRANSFERMETHODPAGE");
    case FileListPage: return QStringLiteral("FILELISTPAGE");
    case TransferPage: return QStringLiteral("TRANSERPROGRESSPAGE");
    default: return QStringLiteral("FINISHPAGE");
    }
}

void FerrioDlg::applyStartSettings(const WizardStartSettings &settings)
{
    // Without a controller nothing is applied, not even the page.
    if (!controller_)
        return;
    page_ = WelcomePage;
    startSettings_ = settings;
    // A profile other than these three is ignored and the current one stays.
    if (settings.profile == ProfileHomeTheater || settings.profile == ProfileHD1080 ||
        settings.profile == ProfilePrimeHD)
        profile_ = settings.profile;
    // The range test relies on the transfer methods having consecutive values from BurnDisc to
    // SaveToFolder; a value outside keeps the current method.
    if (settings.driveType >= BurnDisc && settings.driveType <= SaveToFolder)
        method_ = settings.driveType;
    // A given drive, or a burn-only start, already answers the device and method questions, so the
    // wizard opens at the file list.
    if (settings.burnOnly || !settings.driveLetter.isEmpty())
        page_ = FileListPage;
    // Selected before showPage, so that the page is set up with the destination already known.
    selectDestinationByLetter(settings.driveLetter);
    showPage();
}

// Resets the state but does not switch the visible page; that happens at the next showPage, for
// instance the one in applyStartSettings. The output folder is not touched, so a folder chosen
// earlier carries over to the next run.
void FerrioDlg::resetForNewRun()
{
    page_ = WelcomePage;
    method_ = BurnDisc;
    profile_ = ProfileHomeTheater;
    burnerIndex_ = 0;
    usbIndex_ = 0;
    model_.clear();
    burnerDrives_.clear();
    usbDrives_.clear();
    idle_ = true;
    profileChanged_ = false;
    filesTotal_ = 0;
    fileCounter_ = 0;
    startSettings_ = defaultStartSettings();
    // Stopped along with clearing the drives, so that no space reports for the old destination
    // keep coming.
    spaceMonitor_.stop();
    lastProgressFile_.clear();
    writeFailed_ = false;
    writeFailure_.clear();
    // The finish page of the last run left "Finish" on this button.
    ui_->nextButton->setText(nextText_);
    ui_->remainSpaceText->setText(remainSpaceText_);
    ui_->fileTransferProgressBar->setStyleSheet(wizardlook::kConversionBarStyle);
}

void FerrioDlg::showPage()
{
    // The setup runs before the stack switches, so a page appears with its buttons and texts
    // already in place.
    switch (page_) {
    case WelcomePage: setupWelcomePage(); break;
    case DeviceTypePage: setupDeviceTypePage(); break;
    case MethodPage: setupMethodPage(); break;
    case FileListPage: setupFilePage(); break;
    case TransferPage: setupTransferPage(); break;
    case FinishPage: setupFinishPage(); break;
    default: break;
    }
    // Files can be dropped on the window only while the list that takes them is showing.
    setAcceptDrops(page_ == FileListPage);
    // page_ is used directly as the index, so the page values must match the order of the pages in
    // the form's stack.
    ui_->Stack->setCurrentIndex(page_);
}

void FerrioDlg::nextPage()
{
    // On the last page the same button finishes the wizard; accept() waits for the controller
    // before closing.
    if (page_ >= FinishPage) {
        accept();
        return;
    }
    ++page_;
    // The device page is stepped over, so Next on the welcome page leads straight to the transfer
    // method.
    if (page_ == DeviceTypePage && startSettings_.skipDeviceTypePage)
        ++page_;
    showPage();
}

void FerrioDlg::prevPage()
{
    if (page_ <= WelcomePage) {
        done(QDialog::Rejected);
        return;
    }
    --page_;
    // Mirrors the skip in nextPage; otherwise Back from the method page would open a page that
    // Next had passed over.
    if (page_ == DeviceTypePage && startSettings_.skipDeviceTypePage)
        --page_;
    showPage();
}

void FerrioDlg::setupWelcomePage()
{
    // Cancel, Back, Next and Start are shared by the pages. The setup sets all four, because a
    // button left out would keep the state of the page before.
    ui_->cancelButton->hide();
    ui_->backButton->hide();
    ui_->nextButton->show();
    ui_->startButton->hide();
    hideSteps();
}

void FerrioDlg::hideSteps()
{
    for (QLabel *label : {ui_->Device, ui_->Method, ui_->Files, ui_->Transfer, ui_->deviceArrow, ui_->methodArrow,
                          ui_->filesArrow, ui_->transferArrow})
        label->hide();
}

// Puts all steps back to grey and then lights one, so the result does not depend on which step was
// shown before.
void FerrioDlg::highlightStep(int step)
{
    // The two lists run in parallel: position picks both a label and the arrow that belongs to it.
    const QList<QLabel *> labels{ui_->Device, ui_->Method, ui_->Files, ui_->Transfer};
    const QList<QLabel *> arrows{ui_->deviceArrow, ui_->methodArrow, ui_->filesArrow, ui_->transferArrow};
    for (QLabel *label : labels) {
        label->setStyleSheet(QStringLiteral("QLabel{color: rgb(191, 191, 191);}"));
        // Needed after the welcome page, whose hideSteps hid the labels.
        label->show();
    }
    for (QLabel *arrow : arrows)
        arrow->hide();
    int position = -1;
    switch (step) {
    case DeviceStep: position = 0; break;
    case MethodStep: position = 1; break;
    case VideosStep: position = 2; break;
    case TransferStep: position = 3; break;
    // An unknown step leaves all labels grey and no arrow, and avoids indexing the lists with -1.
    default: return;
    }
    arrows.at(position)->show();
    labels.at(position)->setStyleSheet(QStringLiteral("QLabel{color: rgb(255, 255, 255);}"));
}

void FerrioDlg::setupDeviceTypePage()
{
    ui_->cancelButton->hide();
    ui_->backButton->show();
    ui_->nextButton->show();
    ui_->startButton->hide();
    updateProfileButtons();
    highlightStep(DeviceStep);
}

void FerrioDlg::setupMethodPage()
{
    ui_->cancelButton->hide();
    ui_->backButton->show();
    ui_->nextButton->show();
    ui_->nextButton->setText(nextText_);
    ui_->startButton->hide();
    updateMethodTexts();
    highlightStep(MethodStep);
}

void FerrioDlg::setupFinishPage()
{
    ui_->cancelButton->hide();
    ui_->backButton->hide();
    ui_->startButton->hide();
    ui_->nextButton->setText(tr("Finish"));
    ui_->nextButton->show();
    hideSteps();
}

void FerrioDlg::reject()
{
    // Escape and the title bar's close buttons both arrive here. The question is asked only while
    // a transfer is running; on other pages, or once the run is idle, the window closes without
    // it.
    if (page_ == TransferPage && !idle_) {
        const auto answer = wizardlook::ask(QMessageBox::Warning, tr("Warning"),
                                            tr("If you choose to close window, your progress will be lost."),
                                            tr("Are you sure you want to cancel this transfer and close window?"),
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // Anything but a clear Yes, such as dismissing the message box, keeps the transfer
        // running.
        if (answer != QMessageBox::Yes)
            return;
        cancelTransfer();
    }
    // Also needed after cancelTransfer, since work that was told to stop may take a while to end.
    waitForController();
    QDialog::reject();
}

void FerrioDlg::accept()
{
    waitForController();
    QDialog::accept();
}

void FerrioDlg::waitForController()
{
    // Returns before the cursor is changed, so each override is matched by the restore at the end.
    if (!controller_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The controller is destroyed after the dialog closes, so the dialog never closes while work runs.
    // A cancelled conversion ends through queued reports, which need the event loop meanwhile.
    for (int round = 1; !controller_->waitForWork(kWorkWaitMs); ++round) {
        // User input is held back, so a second click on close can't start another wait inside this
        // one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Logs rounds 100, 200 and so on, so a long wait stays visible without filling the log.
        if (round % 100 == 0)
            qCDebug(lcWizard) << "FerrioDlg: the work has not stopped yet, still waiting";
    }
    QApplication::restoreOverrideCursor();
}

void FerrioDlg::showMinimizedSlot() { showMinimized(); }

void FerrioDlg::mouseMoveEvent(QMouseEvent *event)
{
    // The title bar sends these moves on to the window. It reports itself as pressed only when the
    // press was outside its button area, so dragging from a button does not move the window.
    if (ui_->TitleBar->isPressed() && ui_->TitleBar->pressedButton() == Qt::LeftButton) {
        // With the pointer at (500, 300) on the screen and an offset of (40, 10), the window goes
        // to (460, 290). The offset is measured in the bar, so this keeps the grabbed point under
        // the pointer when the bar sits at the window's top left.
        move(event->globalPosition().toPoint() - ui_->TitleBar->dragOffset());
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void FerrioDlg::resizeEvent(QResizeEvent *event)
{
    // Rounded corners of radius 5: each corner's square replaced by a quarter of a circle.
    const int w = width();
    const int h = height();
    QRegion region(rect());
    // For a window 400 wide, the right corner square covers columns 395 to 399 and its circle 390
    // to 399. The square is cut out first and the circle added after it; three quarters of the
    // circle fall on area that is already in the region, so only the rounded quarter is new.
    const QPoint corners[] = {{0, 0}, {w - 5, 0}, {w - 5, h - 5}, {0, h - 5}};
    const QPoint circles[] = {{0, 0}, {w - 10, 0}, {w - 10, h - 10}, {0, h - 10}};
    for (int i = 0; i < 4; ++i) {
        region -= QRegion(QRect(corners[i], QSize(5, 5)));
        region += QRegion(QRect(circles[i], QSize(10, 10)), QRegion::Ellipse);
    }
    // A mask does not follow the window's size, so it is rebuilt on every resize.
    setMask(region);
    QDialog::resizeEvent(event);
}

void FerrioDlg::volumesChanged()
{
    // The destination's path is taken before the lists change, so that a drive arriving in front of
    // it doesn't take its place.
    const USBDriveData *destination = currentDestination();
    // Copying the text also means the pointer is not needed after refreshDrives, which may replace
    // the drive records. No destination gives an empty path.
    const QString path = destination ? destination->path : QString();
    refreshDrives(true);
    // Follows the refresh, since the combo box has to offer the new drives before the old
    // destination is looked up again.
    fillDestinationCombo();
    // False when the earlier drive is gone; during a running USB transfer that leads to the cancel
    // at the end.
    const bool found = selectDestinationByLetter(path);
    updateTransferEstimates({});
    if (page_ == MethodPage) {
        updateMethodTexts();
    } else if (page_ == FileListPage) {
        {
            // Closing the popup must not pick its first item as the destination.
            const QSignalBlocker blocker(ui_->driveComboBox);
            ui_->driveComboBox->collapse(0);
        }
        // The blocker ended with the inner block, so the combo box sends its signals again while
        // the kept destination is selected.
        selectDestinationInCombo();
        updateSpacePanel();
    } else if (page_ == TransferPage && !found && !idle_ && method_ == CopyToUsb) {
        // Only a lost USB drive ends a run: a folder has no drive to lose, and the burner list is
        // not refreshed during a burn.
        emit destinationDriveRemoved();
    }
}
