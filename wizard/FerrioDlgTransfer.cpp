// The wizard window's transfer page: the conversion and writing phases, progress and remaining
// time, cancelling, errors and the update offer, and the end of a run.

#include "foundation/FileNames.h"
#include "foundation/TavoSettings.h"
#include "ui_FerrioDlg.h"
#include "wizard/FerrioDlg.h"
#include "wizard/RemainingTime.h"
#include "wizard/WizardLog.h"
#include "wizard/WizardLook.h"

#include <QApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QProcess>
#include <QPushButton>

namespace {

// The download error for which onDownloadError offers the update before it falls back to an error
// box.
constexpr int kUpdateRequired = 14;
// A bar that has begun shows at least this much, so that a start is visible.
constexpr int kSmallestShownPercent = 12;

}  // namespace

// Sets the texts and the icon that depend on the method. Methods other than disc and USB get the
// texts for a folder on the computer.
void FerrioDlg::updateMethodTexts()
{
    QString icon;
    switch (method_) {
    case BurnDisc:
        icon = QStringLiteral(":/driveComboBox/DVD.png");
        ui_->successLabel->setText(
            tr("Tavo Roam has successfully transferred your videos to your CD/DVD. Your choices will be stored to "
               "make transferring videos to this device quicker next time."));
        ui_->watchLabel->setText(tr("To watch your video, insert the disc into your Tavo Certified device and enjoy!"));
        break;
    case CopyToUsb:
        icon = QStringLiteral(":/driveComboBox/USB.png");
        ui_->successLabel->setText(
            tr("Tavo Roam has successfully transferred your videos to your USB Drive. Your choices will be stored to "
               "make transferring videos to this device quicker next time."));
        ui_->watchLabel->setText(
            tr("To watch your video, insert the USB drive into your Tavo Certified device and enjoy!"));
        break;
    default:
        icon = QStringLiteral(":/driveComboBox/Computer.png");
        ui_->successLabel->setText(
            tr("Tavo Roam has successfully transferred your videos to your computer. Your choices will be stored to "
               "make transferring videos to this device quicker next time."));
        ui_->watchLabel->clear();
        break;
    }
    ui_->destinationIcon->setPixmap(QPixmap(icon));
}

// Resets what the last run left behind, then takes one of three ways: end at once if the run was
// cancelled at its start, write without converting in a burn-only run, or convert first.
void FerrioDlg::setupTransferPage()
{
    ui_->cancelButton->show();
    ui_->backButton->hide();
    ui_->nextButton->hide();
    ui_->startButton->hide();
    model_.setTransferMode(true);
    // The destination box may have changed the method since the method page.
    updateMethodTexts();
    // Otherwise a new run that begins with the file the last one ended with would not count it as
    // a new file in updateProgress.
    lastProgressFile_.clear();
    // fileSaveDone judges the run by this flag, so a failure left from an earlier run would fail
    // this one too.
    writeFailed_ = false;
    writeFailure_.clear();

    ui_->fileTransferProgressBar->setValue(0);
    ui_->destinationTextLabel->setText(ui_->driveComboBox->currentText());
    const QFontMetrics metrics(ui_->destinationSubTextLabel->font());
    ui_->destinationSubTextLabel->setText(metrics.elidedText(ui_->driveComboBox->currentSubText(), Qt::ElideRight,
                                                             ui_->destinationSubTextLabel->width()));
    ui_->progressPercentText->setText(QStringLiteral("0"));

    // The flag serves for one run. Nothing has been started yet, so only the rows are marked and
    // the controller isn't asked to cancel.
    if (cancelledAtStart_) {
        cancelledAtStart_ = false;
        model_.cancelAll();
        page_ = FinishPage;
        finishRun(tr("Transfer canceled."));
    } else if (startSettings_.burnOnly) {
        startWriting();
    } else {
        QList<QFileInfo> files;
        model_.collectOutputFiles(files);
        if (!files.isEmpty())
            startConversion(files);
    }
    highlightStep(TransferStep);
}

// Hands the files to the controller and opens the run. The conversion reports come through
// updateProgress, progressFinised and transcodeError, and saveVideoFiles leads on to the writing.
void FerrioDlg::startConversion(const QList<QFileInfo> &files)
{
    QStringList paths;
    for (const QFileInfo &file : files)
        paths << file.filePath();
    // The returned count is the total in "Converting video 1 of 3" and can differ from the number
    // of paths passed.
    filesTotal_ = controller_->startTranscode(paths, profile_);
    fileCounter_ = 0;
    // Opens the run: while idle_ is set, updateProgress, transcodeError and saveVideoFiles ignore
    // their calls.
    idle_ = false;
    // With nothing to convert, the writing starts directly.
    if (filesTotal_ == 0)
        startWriting();
}

void FerrioDlg::saveVideoFiles()
{
    // The end of the conversion queue; outside a run (after a cancel, say) it starts nothing.
    if (!idle_)
        startWriting();
}

// The second phase, reached after the conversion, instead of it when nothing needs converting, or
// at once in a burn-only run. It sets the bar and the counters back, because both phases share
// them.
void FerrioDlg::startWriting()
{
    QCoreApplication::processEvents();
    ui_->fileTransferProgressBar->setStyleSheet(wizardlook::kTransferBarStyle);
    ui_->fileTransferProgressBar->setValue(0);
    ui_->progressPercentText->setText(QStringLiteral("0"));
    model_.setBurnMode(method_ == BurnDisc);
    switch (method_) {
    case BurnDisc: ui_->transcode_writeLabel->setText(tr("Burning disc")); break;
    case CopyToUsb: ui_->transcode_writeLabel->setText(tr("Transferring to USB drive")); break;
    default: ui_->transcode_writeLabel->setText(tr("Transferring to selected folder")); break;
    }

    // One entry per row, so that the worker's indexes are the rows.
    QList<QFileInfo> files;
    model_.collectOutputFiles(files);
    // Only files that exist are counted, although the list keeps an entry for each row. With five
    // rows and one output file missing, the label counts up to 4 while the indexes still run over
    // five rows.
    filesTotal_ = static_cast<int>(std::count_if(
        files.cbegin(), files.cend(), [](const QFileInfo &file) { return FileNames::exists(file.filePath()); }));
    fileCounter_ = 0;
    spaceMonitor_.stop();

    // Nothing to write, or nowhere to write it, is a failed run, never a completed one.
    const USBDriveData *destination = currentDestination();
    if (filesTotal_ < 1 || !destination) {
        page_ = FinishPage;
        finishRun(tr("Transfer failed"));
        return;
    }
    // From here closing asks first, also in a run that only burns.
    idle_ = false;
    // Once this has started, the results come through fileSaveStarted, fileSaveFinished and
    // fileSaveFailed for the rows, and fileSaveDone or transferFailed for the whole run.
    if (!controller_->transferFiles(files, *destination, method_)) {
        page_ = FinishPage;
        finishRun(tr("Transfer failed"));
    }
}

// The bar and the number are set apart because they can differ: a run at 5 percent shows a bar of
// 12 and the text 5.
void FerrioDlg::setPercent(int value, int shown)
{
    ui_->fileTransferProgressBar->setValue(value);
    ui_->progressPercentText->setText(QString::number(shown));
}

// Serves both phases: a report with a file name is about converting that file, one with an empty
// name is about writing. It updates the bar, the percentage and the remaining time.
void FerrioDlg::updateProgress(quint64 bytePos, quint64 totalBytes, quint32 estimatedTranscodeTime,
                               const QString &fileName)
{
    // Reports can still arrive after a run has ended; they must not overwrite its closing text.
    if (idle_)
        return;
    // A changed name means that the next file has begun. The change to an empty name is remembered
    // but not counted, because during the writing fileSaveStarted does the counting.
    if (fileName != lastProgressFile_) {
        lastProgressFile_ = fileName;
        if (!fileName.isEmpty()) {
            ui_->fileTransferProgressBar->setValue(0);
            model_.setFileConverting(fileName);
            ++fileCounter_;
            ui_->transcode_writeLabel->setText(tr("Converting video %1 of %2").arg(fileCounter_).arg(filesTotal_));
        }
    }

    // Keeps the percentage at 100 or below when the position runs past the total.
    const quint64 position = std::min(bytePos, totalBytes);
    int percent = 0;
    // Used when the total is unknown: the remaining time is then worked out as if 1 percent were
    // done, while the shown percentage stays 0.
    double fraction = 1;
    if (totalBytes > 0) {
        // In double precision: position * 100 can overflow 64 bits for the largest counts.
        fraction = static_cast<double>(position) * 100.0 / static_cast<double>(totalBytes);
        percent = static_cast<int>(fraction);
    }

    QList<remainingtime::FileTimes> times;
    for (int row = 0; row < model_.rowCount(); ++row) {
        remainingtime::FileTimes file;
        // Rows for which the model has no times are left out of the sum.
        if (model_.fileTimes(row, file.conversionSeconds, file.transferSeconds, file.state))
            times << file;
    }
    // The elapsed time counts as 0 while clock_ isn't running.
    const qint64 elapsed = clock_.isValid() ? clock_.elapsed() : 0;
    const double left = remainingtime::secondsLeft(times, fraction, elapsed);

    // A burn reports 100 before the disc is closed; only the end of the run shows it.
    const bool burning = fileName.isEmpty() && method_ == BurnDisc;
    // At 100 percent of a burn both the bar and the text stay at 99.
    const int shown = burning && percent > 99 ? 99 : percent;
    // 13 and above show as they are, 1 to 12 show a bar of 12 with the true number beside it, and
    // 0 leaves the bar untouched.
    if (percent > kSmallestShownPercent)
        setPercent(shown, shown);
    else if (percent >= 1)
        setPercent(kSmallestShownPercent, percent);
    else
        ui_->progressPercentText->setText(QString::number(percent));
    ui_->transferTimeLeftLabel->setText(remainingtime::text(left));

    if (!fileName.isEmpty())
        model_.setFileTime(fileName, static_cast<int>(estimatedTranscodeTime), false);
}

// During the conversion rows are found by their source name; during the writing they are found by
// index.
void FerrioDlg::progressFinised(const QString &sourceFileName) { model_.setFileConverted(sourceFileName); }

// Ends the run when no other file is pending, otherwise asks whether to go on with the rest. Going
// on leaves the run open, so the next reports are taken as before.
void FerrioDlg::transcodeError(int err, const QString &sourceFileName)
{
    if (idle_)
        return;
    // Marked before the pending files are counted, so that the count below reflects this failure.
    model_.setFileFailed(sourceFileName);
    QString closing = tr("Transfer canceled.");
    bool goOn = false;
    if (model_.pendingFileCount() < 1) {
        wizardlook::ask(QMessageBox::Warning, tr("Warning"),
                        tr("Error %1: There was an error with the file %2 and the file cannot be converted. The "
                           "transfer cannot be completed.")
                            .arg(err)
                            .arg(sourceFileName),
                        QString(), QMessageBox::Ok, QMessageBox::Ok);
        closing = tr("Transfer failed");
    } else {
        // No is the default, so dismissing the question doesn't continue the run by accident.
        goOn = wizardlook::ask(QMessageBox::Warning, tr("Warning"),
                               tr("Error: %1. There was an error with the file %2 and the file cannot be converted. "
                                  "\n\nWould you like to continue with transferring the remaing files? ")
                                   .arg(err)
                                   .arg(sourceFileName),
                               QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    }
    // The controller gets the answer either way, before the page is closed for a run that ends.
    controller_->transcodeStopped(goOn);
    if (!goOn) {
        page_ = FinishPage;
        finishRun(closing);
    }
}

// The index is the row, because startWriting passes one entry per row.
void FerrioDlg::fileSaveStarted(int index)
{
    model_.setFileState(index, FileInfoModel::Transferring);
    ++fileCounter_;
    ui_->transcode_writeLabel->setText(tr("Transferring videos %1 of %2").arg(fileCounter_).arg(filesTotal_));
}

void FerrioDlg::fileSaveFinished(int index) { model_.setFileState(index, FileInfoModel::Finished); }

// Nothing to do: cancelTransfer marks the rows itself through the model.
void FerrioDlg::fileSaveCanceled(int) {}

// One failed row doesn't stop the run. The failure is noted, the other files go on, and
// fileSaveDone turns the whole run into a failed one at the end.
void FerrioDlg::fileSaveFailed(int index, const QString &message)
{
    qCDebug(lcWizard) << "FerrioDlg: writing row" << index << "failed:" << message;
    // Not written, which says nothing about its conversion; and nothing the user cancelled.
    model_.setFileState(index, FileInfoModel::TransferFailed);
    // The first message is kept as the reason for the run. The separate flag is needed because a
    // message can be empty.
    if (writeFailure_.isEmpty())
        writeFailure_ = message;
    writeFailed_ = true;
}

// The end of the writing. A single failed row is enough for the run to count as failed.
void FerrioDlg::fileSaveDone()
{
    if (idle_)
        return;
    if (writeFailed_) {
        transferFailed(writeFailure_);
        return;
    }
    // page_ isn't set to FinishPage here, unlike in the failed and cancelled endings, so the
    // button reads "Done" instead of "Close".
    finishRun(tr("Transfer completed."));
    setPercent(100, 100);
}

void FerrioDlg::transferFailed(const QString &message)
{
    if (idle_)
        return;
    qCDebug(lcWizard) << "FerrioDlg: the transfer failed:" << message;
    // A message of its own comes first, then the first failure noted for a row. If both are empty
    // the page says only "Transfer failed" and no box opens.
    const QString reason = message.isEmpty() ? writeFailure_ : message;
    page_ = FinishPage;
    // The run is over before the box opens: reports that arrive behind it change nothing.
    finishRun(reason.isEmpty() ? tr("Transfer failed") : tr("Transfer failed") + QLatin1Char('\n') + reason);
    if (!reason.isEmpty())
        wizardlook::ask(QMessageBox::Warning, tr("Warning"), reason, QString(), QMessageBox::Ok, QMessageBox::Ok);
}

void FerrioDlg::cancelProcessWarning()
{
    const auto answer = wizardlook::ask(QMessageBox::Warning, tr("Warning"),
                                        tr("If you choose to cancel the transfer process, your progress will be lost."),
                                        tr("Are you sure you want to cancel this transfer?"),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // A run that ended while the question was open stays as it ended.
    if (answer == QMessageBox::Yes && !idle_)
        cancelTransfer();
}

// Cancels without asking; cancelProcessWarning is the way that asks first.
void FerrioDlg::cancelTransferProcess() { cancelTransfer(); }

// Stops the controller, marks the rows cancelled and ends the run. Reports that come in afterwards
// meet idle_ and are dropped.
void FerrioDlg::cancelTransfer()
{
    controller_->cancelTransfer();
    model_.cancelAll();
    ui_->fileProgressTableView->viewport()->update();
    page_ = FinishPage;
    finishRun(tr("Transfer canceled."));
}

// The common end of a run. Callers that end on the finish page have to set page_ first, because
// the button's text and the clearing of the remaining time depend on it.
void FerrioDlg::finishRun(const QString &text)
{
    ui_->cancelButton->hide();
    ui_->nextButton->setText(page_ == FinishPage ? tr("Close") : tr("Done"));
    ui_->transcode_writeLabel->setText(text);
    if (page_ == FinishPage)
        ui_->transferTimeLeftLabel->clear();  // nothing is left to wait for
    ui_->nextButton->show();
    // From here late reports are ignored, until startConversion or startWriting opens the next
    // run.
    idle_ = true;
}

void FerrioDlg::onCodecDownload()
{
    if (!idle_)
        ui_->transcode_writeLabel->setText(tr("Downloading Tavo codecs"));
}

// A failed codec download ends the whole run, so every row is marked, not just the file being
// converted.
void FerrioDlg::onDownloadError(int code)
{
    if (idle_)
        return;
    for (int row = 0; row < model_.rowCount(); ++row)
        model_.setFileState(row, FileInfoModel::ConversionError);
    QString text;
    // The offer is made only for this code. If it is declined, or no setup program is known, the
    // error box below follows.
    if (code == kUpdateRequired && offerUpdate()) {
        // The program quits for the update: the run ends here, without the error box.
        controller_->transcodeStopped(false);
        page_ = FinishPage;
        finishRun(tr("Transfer failed"));
        // Queued, so that this slot returns before the window closes and the program quits.
        QMetaObject::invokeMethod(this, &FerrioDlg::closeForUpdate, Qt::QueuedConnection);
        return;
    }
    if (code == kUpdateRequired) {
        text = tr("Error %1: Tavo Software must be updated to convert this video.").arg(code);
    } else {
        text = tr("Error %1: Can't download Tavo codec. Please check your internet connection and try again").arg(code);
    }
    wizardlook::ask(QMessageBox::Warning, tr("Warning"), text, QString(), QMessageBox::Ok, QMessageBox::Ok);
    // False tells the controller not to go on with the remaining files.
    controller_->transcodeStopped(false);
    page_ = FinishPage;
    finishRun(tr("Transfer failed"));
}

void FerrioDlg::onUpdateAvailable()
{
    // Queued: the transcoder may be blocked on this call, and the work it does must end first.
    if (offerUpdate())
        QMetaObject::invokeMethod(this, &FerrioDlg::closeForUpdate, Qt::QueuedConnection);
}

void FerrioDlg::closeForUpdate()
{
    // The window closes before the program quits, so nothing is left waiting on work that the
    // ended event loop could no longer finish.
    if (page_ == TransferPage && !idle_)
        cancelTransfer();
    // Comes after the cancel above and before the window closes, while the program can still wait
    // for the controller.
    waitForController();
    // Called by its qualified name, so an override of reject() is bypassed and can't hold up the
    // closing.
    QDialog::reject();
    QCoreApplication::quit();
}

// Returns true when the user agreed to the update; the caller then has to close the program.
// Without an installed path nothing is asked and the result is false.
bool FerrioDlg::offerUpdate()
{
    std::string program;
    if (!TavoSettings::getInstallStringA(std::string("Setup"), std::string("InstallPath"), program) || program.empty())
        return false;
    const QString white = QStringLiteral("<p><font color='#ffffff'>%1</font></p>");
    QMessageBox box;
    // Needed for the font tag in the texts to be read as markup and not shown.
    box.setTextFormat(Qt::RichText);
    box.setText(white.arg(tr("Tavo Software must be updated to convert this video.")));
    box.setInformativeText(white.arg(tr("Do you want to continue?")));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.button(QMessageBox::Ok)->setText(tr("Ok"));
    box.button(QMessageBox::Cancel)->setText(tr("Cancel"));
    box.setStyleSheet(wizardlook::kSharedDialogStyle);
    if (box.exec() != QMessageBox::Ok)
        return false;
    // The program and its one argument go to the system as they are, never through a shell.
    const QString path = QString::fromStdString(program);
    // Detached, so that the setup program outlives this one, which quits right after.
    if (!QProcess::startDetached(path, {QStringLiteral("/update")}))
        qCDebug(lcWizard) << "FerrioDlg: could not start the setup program" << path;
    return true;
}
