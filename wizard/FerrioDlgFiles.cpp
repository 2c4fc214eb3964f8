// The wizard window's file list: adding (file dialog, drops, the controller's files), the analysis
// with its progress dialog, removing, and the per-file transfer estimates.

#include "foundation/FileNames.h"
#include "platform/transcode/TavoTranscode.h"
#include "ui_FerrioDlg.h"
#include "widgets/ErrorDialog.h"
#include "widgets/ProgressDialog.h"
#include "widgets/UnSupportedFileTypeDlg.h"
#include "wizard/FerrioDlg.h"
#include "wizard/WizardLog.h"
#include "wizard/WizardLook.h"

#include <QApplication>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// Analysis results that keep a file: success, and a chain file the engine already knows.
constexpr int kDuplicateChainFile = 158;
// The shortest time the analysis dialog is shown, so that it doesn't flash.
constexpr qint64 kAnalysisDialogMs = 1000;
// How often the analysis results are asked for.
constexpr int kAnalysisPollMs = 20;
// The download result that picks the "must be updated" message in addAnalysedBatch; other nonzero
// results are reported as a failed codec download.
constexpr int kUpdateRequired = 14;

// Runs the event loop for a while: the worker's reports arrive meanwhile.
void runEventsFor(int milliseconds, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents)
{
    // A nested loop: the caller stands still, but the window's slots go on running, so any of them
    // may be entered before this returns. runAnalysis relies on that for its progress reports and
    // its Cancel button.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(flags);
}

// Gives one path per line for a message box. Null sources and those whose GetPath returns nonzero
// are left out, so the text can be empty.
QString sourcePaths(const SourceMediaList &sources)
{
    QStringList paths;
    for (const auto &source : sources) {
        std::u16string path;
        if (source && source->GetPath(&path) == 0)
            paths << FileNames::display(QString::fromStdU16String(path));
    }
    return paths.join(QLatin1Char('\n'));
}

// Ignores an index past the end, so parallel lists of different lengths can be cut at the same
// position.
template <class T> void removeAt(QList<T> &list, qsizetype i)
{
    if (i < list.size())
        list.removeAt(i);
}

}  // namespace

// The tag is added to the title the window has at that moment, so the title has to be set before
// this call.
void FerrioDlg::setFileFilters(const QString &titleTag, const QStringList &fileTypes)
{
    if (!titleTag.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" (") + titleTag + QLatin1Char(')'));
    fileTypes_ = VideoFileTypes(fileTypes);
}

void FerrioDlg::setupFilePage()
{
    ui_->cancelButton->hide();
    ui_->backButton->show();
    ui_->nextButton->hide();
    ui_->startButton->show();
    ui_->startButton->setEnabled(true);
    model_.setTransferMode(false);
    ui_->remainSpaceText->setText(remainSpaceText_);
    if (startSettings_.burnOnly)
        ui_->backButton->hide();

    // The choice survives the refresh by its path, taken before the lists change; without one the
    // device's own drive is looked for.
    const USBDriveData *destination = currentDestination();
    QString path = destination ? destination->path : QString();
    if (path.isEmpty() && method_ != SaveToFolder)
        path = startSettings_.driveLetter;
    refreshFolderVolume();
    refreshDrives(false);
    fillDestinationCombo();
    selectDestinationByLetter(path);
    selectDestinationInCombo();
    highlightStep(VideosStep);
    // Estimates made for the previous profile no longer hold. The analysis runs events while it
    // waits, and the space panel and the start button are updated after it, from its results.
    if (profileChanged_) {
        reanalyseFiles();
        profileChanged_ = false;
    }
    updateSpacePanel();
    // Settles the button that was enabled above: without rows there is nothing to start.
    ui_->startButton->setEnabled(model_.rowCount() > 0);
}

void FerrioDlg::addFiles()
{
    QString folder;
    controller_->getLastBrowsedDir(folder);
    // A cancelled dialog returns an empty list, which addFileList ignores.
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, tr("Open Video") + QStringLiteral(" -- ") + windowTitle(), folder, fileTypes_.dialogFilter());
    addFileList(paths);
}

// The common way in for the file dialog and for drops. Files the controller already has are
// reported, one box per path, and skipped; the others are analysed together as one batch.
void FerrioDlg::addFileList(const QStringList &paths)
{
    QList<QFileInfo> accepted;
    QDir lastFolder;
    for (const QString &path : paths) {
        SourceMediaList sources;
        if (controller_->getJobSources(path, sources)) {
            wizardlook::ask(QMessageBox::Warning, tr("Input files already in queue"),
                            tr("Tavo Roam did not add the following input files because they are already in the "
                               "queue:\n\n%1")
                                .arg(sourcePaths(sources)),
                            QString(), QMessageBox::Ok, QMessageBox::Ok);
            continue;
        }
        const QFileInfo file(path);
        accepted << file;
        lastFolder = file.absoluteDir();
    }
    if (accepted.isEmpty())
        return;
    // Reached only with at least one accepted file, so lastFolder is set: it is the folder of the
    // last one accepted.
    controller_->setLastBrowsedDir(lastFolder);
    QStringList unsupported;
    addAnalysedFiles(accepted, unsupported);
    updateSpacePanel();
    showUnsupported(unsupported);
}

// Unlike addFileList, this neither looks for files already in the queue nor remembers a folder. An
// empty list is a valid argument: the call then only works off waitingFiles_, which is how
// reanalyseFiles uses it.
void FerrioDlg::appendFiles(const QList<QFileInfo> &files)
{
    QStringList unsupported;
    addAnalysedFiles(files, unsupported);
    updateSpacePanel();
    showUnsupported(unsupported);
}

void FerrioDlg::showUnsupported(const QStringList &names)
{
    if (names.isEmpty())
        return;
    UnSupportedFileTypeDlg dialog;
    QStringList shown;
    for (const QString &name : names)
        shown << FileNames::display(name);
    dialog.addFiles(shown);
    dialog.exec();
}

void FerrioDlg::addAnalysedFiles(const QList<QFileInfo> &files, QStringList &unsupported)
{
    // Files that arrive while an analysis runs (a later launch's) wait for it to end.
    waitingFiles_ += files;
    // The files aren't lost: the loop below, in the call whose analysis is running, takes them
    // next, or reanalyseFiles does when it ends. Unsupported names are then collected by that
    // call, not by this one.
    if (analysing_)
        return;
    // The queue is emptied before the batch starts. Files that arrive while the batch runs events
    // land in the fresh queue and are taken in the next round, neither analysed twice nor dropped.
    while (!waitingFiles_.isEmpty())
        addAnalysedBatch(std::exchange(waitingFiles_, {}), unsupported);
}

// Analyses the files, cuts the result lists to a common length, drops the rejected files from all
// of them and adds the rest to the model. Entry i of each list belongs to file i, and every step
// has to keep it so.
void FerrioDlg::addAnalysedBatch(const QList<QFileInfo> &files, QStringList &unsupported)
{
    ErrorDialog errors(nullptr);
    AnalysisLists lists;
    if (!runAnalysis(files, lists, unsupported))
        return;

    qsizetype n = files.size();
    if (analysisCanceled_) {
        // After a cancel the length of the sources list stands for the number of files analysed.
        // The flag is cleared here, or the next batch would be taken for a cancelled one.
        n = lists.sources.size();
        analysisCanceled_ = false;
    }
    // Every list holds one entry per analysed file; never walk past the shortest.
    n = std::min({n, lists.estimates.size(), lists.outputNames.size(), lists.sources.size(), lists.resultCodes.size()});
    if (n <= 0)
        return;

    QList<QFileInfo> analysed = files.mid(0, n);
    lists.estimates = lists.estimates.mid(0, n);
    lists.outputNames = lists.outputNames.mid(0, n);
    lists.sources = lists.sources.mid(0, n);
    lists.resultCodes = lists.resultCodes.mid(0, n);
    // The index moves on only past a kept file, because a removal brings the next entry to the
    // same index. With the codes 0, 5, 158 the entry at 1 is removed, 158 moves there and is kept,
    // and two files remain.
    for (qsizetype i = 0; i < analysed.size();) {
        const int code = lists.resultCodes.at(i);
        if (code == 0 || code == kDuplicateChainFile) {
            ++i;
            continue;
        }
        // A name in the unsupported list gets its own dialog from the caller, so it isn't reported
        // here a second time. The comparison is by file name, without the folder.
        if (!unsupported.contains(analysed.at(i).fileName()))
            errors.addResult(FileNames::display(analysed.at(i).filePath()), code);
        removeAt(lists.estimates, i);
        analysed.removeAt(i);
        removeAt(lists.outputNames, i);
        removeAt(lists.resultCodes, i);
        removeAt(lists.sources, i);
    }
    model_.addFiles(analysed, lists.estimates, lists.sources, lists.outputNames, false);
    ui_->startButton->setEnabled(model_.rowCount() > 0);
    // If every file was rejected the list is empty, and the call then renews the estimates of all
    // files in the model.
    updateTransferEstimates(analysed);

    QString text = tr("Tavo Ferrio is unable to recognize the following files:");
    // Only the first nonzero download result is reported, however many there are.
    const auto download = std::find_if(lists.downloadResults.cbegin(), lists.downloadResults.cend(),
                                       [](int result) { return result != 0; });
    if (download != lists.downloadResults.cend()) {
        text += QLatin1Char('\n');
        text += *download == kUpdateRequired
                    ? tr("Error %1: Tavo Software must be updated to convert this video.").arg(*download)
                    : tr("Error %1: Can't download Tavo codec. Please check your internet connection and try again")
                          .arg(*download);
    }
    // The text only heads the list of rejected files, so a download result is shown just when a
    // file was rejected too.
    if (!errors.isEmpty())
        errors.showResults(tr("Invalid Files"), text, false);
}

// Starts the controller's analysis and waits for its results behind a progress dialog. Returns
// false only when the analysis didn't start. A cancelled one returns true with what the lists hold
// by then, so callers have to look at analysisCanceled_ or at the list lengths.
bool FerrioDlg::runAnalysis(const QList<QFileInfo> &files, AnalysisLists &lists, QStringList &unsupported)
{
    // Set for the whole wait and restored on each return. While it is set, addAnalysedFiles only
    // queues what it gets, so no second analysis starts inside this one's event loop.
    const QScopedValueRollback<bool> analysing(analysing_, true);
    QElapsedTimer shown;
    shown.start();
    auto *dialog = new tvqs::ProgressDialog(this, false, true);
    dialog->setStyleSheet(wizardlook::kSharedDialogStyle);
    connect(dialog, &tvqs::ProgressDialog::canceled, this, &FerrioDlg::cancelAnalyzing);
    analysisDialog_ = dialog;
    dialog->setWindowTitle(tr("Tavo Roam"));
    dialog->setText(tr("Analyzing..."));
    dialog->setPos(-1);
    dialog->adjustSize();
    dialog->show();
    QCoreApplication::processEvents();

    QStringList paths;
    for (const QFileInfo &file : files) {
        paths << file.filePath();
        // The name is only noted: the file still goes to the analysis, and its result code decides
        // whether it stays. With no file types set, every file is noted.
        if (fileTypes_.isEmpty() || !fileTypes_.accepts(file))
            unsupported << file.fileName();
    }

    // The pointer is cleared along with the dialog, because analyzeItem, changeProgressDialogText
    // and cancelAnalyzing can be called later and test it before use.
    const auto closeDialog = [this, dialog] {
        dialog->hide();
        delete dialog;
        analysisDialog_ = nullptr;
    };
    if (!controller_->analyzeFiles(paths, profile_)) {
        closeDialog();
        return false;
    }
    // False means that the results aren't ready. A cancel doesn't leave this loop by itself: it
    // asks the controller to stop, and the wait goes on until the controller hands over its
    // results.
    while (!controller_->getAnalysisResults(lists.estimates, lists.outputNames, lists.sources, lists.copiedFiles,
                                            lists.resultCodes, lists.downloadResults))
        runEventsFor(kAnalysisPollMs);
    qCDebug(lcWizard) << "stop anaysis-waiting UI";

    // An analysis that took 300 ms keeps the dialog for another 700 ms; one that took 1200 ms
    // closes it at once. User input is held back during this rest, so Cancel can't be pressed once
    // the results are in.
    const qint64 left = kAnalysisDialogMs - shown.elapsed();
    if (left > 0)
        runEventsFor(static_cast<int>(left), QEventLoop::ExcludeUserInputEvents);
    closeDialog();
    QCoreApplication::processEvents();
    return true;
}

void FerrioDlg::analyzeItem(int index, int total)
{
    // The index counts from zero: index 0 of 5 is shown as 1/5. Without a dialog the report is
    // dropped.
    if (analysisDialog_)
        analysisDialog_->setText(tr("Analyzing... %1/%2").arg(index + 1).arg(total));
}

void FerrioDlg::changeProgressDialogText(const QString &text)
{
    if (analysisDialog_)
        analysisDialog_->setText(text);
}

// Runs inside the event loop of runAnalysis. The dialog is only hidden here, since runAnalysis
// still holds it and deletes it when its wait ends.
void FerrioDlg::cancelAnalyzing()
{
    analysisCanceled_ = true;
    controller_->cancelAnalysis();
    if (analysisDialog_)
        analysisDialog_->hide();
}

void FerrioDlg::removeFiles()
{
    const QModelIndexList selected = ui_->fileListTableView->selectionModel()->selectedRows(0);
    if (selected.isEmpty())
        return;
    QList<int> rows;
    for (const QModelIndex &index : selected)
        rows << index.row();
    std::sort(rows.begin(), rows.end(), std::greater<>());

    // Runs of consecutive rows, the highest first, so that the rows still to remove keep their numbers.
    QStringList removed;
    // The rows 7, 6, 5, 2 make two runs: the first covers three entries and removes 3 rows from
    // row 5, the second removes 1 row from row 2.
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype end = i + 1;
        while (end < rows.size() && rows.at(end) == rows.at(end - 1) - 1)
            ++end;
        const int first = rows.at(end - 1);
        removed << model_.removeFiles(first, static_cast<int>(end - i));
        i = end;
    }
    // The jobs go in one call, with the names the model returned for all runs.
    controller_->removeJobs(removed, profile_);
    if (model_.rowCount() == 0)
        ui_->startButton->setEnabled(false);
    updateSpacePanel();
}

void FerrioDlg::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || urls.first().toString().isEmpty())
        return;
    // One usable entry is enough to accept the drag; dropEvent sorts out the rest. A folder counts
    // as usable without a look inside.
    const bool any = std::any_of(urls.cbegin(), urls.cend(), [this](const QUrl &url) {
        const QFileInfo file(url.toLocalFile());
        return file.isDir() || fileTypes_.accepts(file);
    });
    if (any)
        event->acceptProposedAction();
}

void FerrioDlg::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        // The URL's escapes, not Qt's reading of them, keep a name that isn't UTF-8.
        const QString path = FileNames::localFile(QString::fromLatin1(url.toEncoded()));
        // URLs that aren't local and paths that don't exist are passed over silently.
        if (url.isLocalFile() && FileNames::exists(path))
            fileTypes_.collectDropped(QFileInfo(path), paths);
    }
    if (!paths.isEmpty())
        addFileList(paths);
}

void FerrioDlg::fileClicked(const QModelIndex &index)
{
    if (index.column() != FileInfoModel::TimeColumn)
        return;
    int conversion = 0;
    int transfer = 0;
    int state = 0;
    // Only a row with a conversion time above zero explains itself; for the others a click does
    // nothing.
    if (!model_.fileTimes(index.row(), conversion, transfer, state) || conversion <= 0)
        return;
    wizardlook::ask(QMessageBox::Information, tr("File Information"),
                    tr("Why do some file types take longer to transfer than others?"),
                    tr("Tavo Roam may need to convert your files to ensure that they are compatible with your Tavo "
                       "Certified device. \n\nLarger files might also take longer to transfer than smaller files."),
                    QMessageBox::Ok, QMessageBox::Ok);
}

// Estimates the writing time from file size and drive rate. An empty list stands for all files in
// the model.
void FerrioDlg::updateTransferEstimates(const QList<QFileInfo> &files)
{
    // A destination that measured no rate (the folder among them) is estimated at the method's default.
    const USBDriveData *destination = currentDestination();
    // Bytes per second: a file of 10485760 bytes is estimated at 10 seconds by default and at 68
    // seconds for a disc.
    qint64 rate = method_ == BurnDisc ? 153600 : 1048576;
    if (destination && destination->dataRate > 0)
        rate = destination->dataRate;

    QList<QFileInfo> candidates = files;
    if (candidates.isEmpty())
        model_.collectOutputFiles(candidates);
    QList<QFileInfo> existing;
    QList<TransferEstimate> estimates;
    for (const QFileInfo &file : std::as_const(candidates)) {
        const qint64 size = FileNames::size(file.filePath());
        // A file whose size can't be read is left out of both lists, so that files and estimates
        // stay paired.
        if (size < 0)
            continue;
        existing << QFileInfo(file.filePath());
        // Whole seconds, rounded down, so a file smaller than one second's worth of data counts as
        // 0. The limit keeps a huge quotient within int.
        estimates << TransferEstimate{static_cast<int>(std::min<qint64>(size / rate, INT_MAX)), 0};
    }
    model_.updateFiles(existing, estimates, {}, true);
    ui_->timeLeftLabel->setText(model_.totalTimeText());
}

// Analyses the files already in the list again, for a changed profile, and replaces their
// estimates and output names. No row is added or removed, and the unsupported names are not shown.
void FerrioDlg::reanalyseFiles()
{
    QList<QFileInfo> files;
    model_.collectOutputFiles(files);
    if (files.isEmpty())
        return;
    AnalysisLists lists;
    QStringList unsupported;
    if (runAnalysis(files, lists, unsupported)) {
        analysisCanceled_ = false;
        // After a cancel only the files analysed before it have new estimates.
        files = files.mid(0, std::min(lists.estimates.size(), lists.outputNames.size()));
        model_.updateFiles(files, lists.estimates.mid(0, files.size()), lists.outputNames.mid(0, files.size()),
                           false);
        ui_->timeLeftLabel->setText(model_.totalTimeText());
    }
    // Files that arrived during this analysis were only queued, and no addAnalysedFiles loop is
    // running to take them, so an empty append starts one.
    if (!waitingFiles_.isEmpty())
        appendFiles({});
}
