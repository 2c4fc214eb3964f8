/*
 * Drives one transfer from the first page to the last: it applies a device's remembered choices to
 * the dialog, then has files analysed, transcoded, and copied or burned. Analysis and writing run
 * on pool threads and report through signals; transcoding reports through the transcoder's own
 * signals. state_, guarded by lock_, records how far the run has come and decides whether a later
 * launch adds files, restarts the wizard or is refused. work_ marks a job under way, so a begin
 * must be matched by one end. A successful run stores the device's choices and sends usage pings;
 * a timer repeats the storing while the database is in use.
 */
#include "engine/FerrioController.h"

#include "devices/TransferDevices.h"
#include "engine/EngineLog.h"
#include "engine/FinishedRun.h"
#include "engine/VideoFileTranscoderAnalyzer.h"
#include "foundation/FerrioFolders.h"
#include "foundation/FileNames.h"
#include "foundation/TraceLog.h"
#include "online/PingManager.h"
#include "wizard/FerrioDlg.h"
#include "wizard/WizardResources.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <climits>

namespace {

// Numbers outside 0 to 3, negative ones included, fall to the default, so a device of an unknown
// type is shown as a mobile phone.
QString deviceKindCaption(int deviceType)
{
    switch (deviceType) {
    case 0: return FerrioController::tr("DVD Player");
    case 1: return FerrioController::tr("Blu-ray Player");
    case 2: return FerrioController::tr("TV");
    case 3: return FerrioController::tr("Playstation 3");
    default: return FerrioController::tr("Mobile Phone");
    }
}

}  // namespace

// Members are built in the order the class declares them, so the dialog receives this pointer
// before the transcoder, the lock and the burner exist. Its constructor may keep the pointer but
// must not call anything that needs those members.
FerrioController::FerrioController(QObject *parent)
    : QObject(parent), pings_(std::make_unique<PingManager>(PingManager::hintServerSetting())),
      dialog_(std::make_unique<FerrioDlg>(this)), discBurn_(*this, transferCanceled_),
      analyzer_(std::make_unique<VideoFileTranscoderAnalyzer>(transcoder_))
{
    initWizardResources();
    qRegisterMetaType<USBDriveData>();
    FerrioFolders::load();

    // The name is both this signal and a public two-argument method, hence the overload selection.
    // The method may run on another thread; the connection brings the files over to this object's
    // thread.
    connect(this, qOverload<const QStringList &>(&FerrioController::appendTransferFiles), this,
            &FerrioController::addTransferFiles);
    connect(this, &FerrioController::appendTransferFileError, this, &FerrioController::addTransferFileError);
    connect(this, &FerrioController::restart, this, &FerrioController::restartWizard);
    // What the work reports reaches the dialog; from the worker's thread it arrives queued.
    FerrioDlg *dialog = dialog_.get();
    connect(this, &FerrioController::writeFileProgress, dialog, &FerrioDlg::updateProgress);
    connect(this, &FerrioController::fileSaveStarted, dialog, &FerrioDlg::fileSaveStarted);
    connect(this, &FerrioController::fileSaveCanceled, dialog, &FerrioDlg::fileSaveCanceled);
    connect(this, &FerrioController::fileSaveFinished, dialog, &FerrioDlg::fileSaveFinished);
    connect(this, &FerrioController::fileSaveFailed, dialog, &FerrioDlg::fileSaveFailed);
    connect(this, &FerrioController::analyzeItem, dialog, &FerrioDlg::analyzeItem);
    connect(this, &FerrioController::fileSaveDone, dialog, &FerrioDlg::fileSaveDone);
    connect(this, &FerrioController::transferFailed, dialog, &FerrioDlg::transferFailed);
    connect(&transcoder_, &VideoFileTranscoder::transcoderFatalError, dialog, &FerrioDlg::transcodeError);
    connect(&transcoder_, &VideoFileTranscoder::transcoderDone, dialog, &FerrioDlg::progressFinised);
    connect(&transcoder_, &VideoFileTranscoder::transcoderProgress, dialog, &FerrioDlg::updateProgress);
    connect(&transcoder_, &VideoFileTranscoder::textChanged, dialog, &FerrioDlg::changeProgressDialogText);
    connect(&transcoder_, &VideoFileTranscoder::downloadCodecStarted, dialog, &FerrioDlg::onCodecDownload);
    connect(&transcoder_, &VideoFileTranscoder::downloadError, dialog, &FerrioDlg::onDownloadError);
    // The transcoder waits for the answer to the update question; asked on the GUI thread itself,
    // it is answered at once instead of blocking that thread on itself.
    connect(
        &transcoder_, &VideoFileTranscoder::udpateAvailable, dialog,
        [dialog] {
            if (QThread::currentThread() == dialog->thread())
                dialog->onUpdateAvailable();
            else
                QMetaObject::invokeMethod(dialog, &FerrioDlg::onUpdateAvailable, Qt::BlockingQueuedConnection);
        },
        Qt::DirectConnection);
    connect(dialog, &QDialog::rejected, this, &FerrioController::sendLastPagePing);
    connect(dialog, &QDialog::accepted, this, &FerrioController::sendLastPagePing);
    connect(&transcoder_, &VideoFileTranscoder::transcoderCancel, this, &FerrioController::transcoderCancelSlot);
    connect(&transcoder_, &VideoFileTranscoder::transcoderAllFinished, this, &FerrioController::transcodeFileFinished);
    connect(this, &FerrioController::cancelTranscode, &transcoder_, &VideoFileTranscoder::cancelTranscodeSlot);

    const bool tracing = FerrioSwitches::tracingOn(FerrioSwitches::wizardTracing());

    // The burner holds one reference; this one keeps Release from ever deleting us.
    discBurn_.setUp(this);
    AddRef();
    // If the set-up fails, the title tag and the filter list stay empty and the dialog is not
    // given any filters from here.
    if (transcoder_.setUp()) {
        engineTitleTag_ = transcoder_.engineTitleTag();
        fileFilters_ = transcoder_.supportedFileTypes();
        dialog_->setFileFilters(engineTitleTag_, fileFilters_);
    }
    replaceState(StateFresh);
    // Created here but started only when a device lookup or the storing of a finished run has to
    // be repeated.
    deviceRetry_ = new QTimer(this);
    deviceRetry_->setInterval(1000);
    connect(deviceRetry_, &QTimer::timeout, this, &FerrioController::retryDeviceDatabase);
    if (tracing) {
        // Once per process, closed at exit.
        static TraceLog traceLog(QDir(FerrioFolders::workDir()).absoluteFilePath(QStringLiteral("FRDebug.txt")));
    }
    startPing_ = FerrioSwitches::takeFirstStart() ? QStringLiteral("StartAfterInstall") : QStringLiteral("Start");
    sendStartPing();
    keptFiles_.clear();
    analysisCanceled_ = false;
}

// The transcoding run is ended first because its work is ended by this object's own methods, not
// by a pool worker: the unlimited wait below would otherwise block the thread that has to end it.
FerrioController::~FerrioController()
{
    // A worker still running calls into this object: stop it and wait for its end. A burn is
    // cancelled like any other work, so a quit during it waits for the cancel, not for the disc.
    endTranscodeRun();
    transferCanceled_ = true;
    if (replaceState(StateStopped) == StateBurning)
        discBurn_.cancel();
    cancelAnalysis();
    work_.wait(-1);
    TransferDevicesLibrary::TransferDevices::destroyInstance();
}

// fetch_add returns the count before the change, so one is added to report the new count; Release
// subtracts one for the same reason.
int32_t FerrioController::AddRef() { return refCount_.fetch_add(1) + 1; }

int32_t FerrioController::Release()
{
    const int32_t left = refCount_.fetch_sub(1) - 1;
    // Owned by tavomain; the self reference taken at construction keeps this above zero.
    return left > 0 ? left : 0;
}

int32_t FerrioController::GetRefCount() { return refCount_.load(); }

// The burner's progress goes out on the same signal as copying, with zero seconds and no file
// name, so the dialog handles both through one slot.
void FerrioController::OnProgress(quint64 done, quint64 total)
{
    qCDebug(lcEngine) << "FerrioController::OnProgress() " << done << "/" << total;
    emit writeFileProgress(done, total, 0, QString());
}

int FerrioController::state() const
{
    QMutexLocker locker(&lock_);
    return state_;
}

// Sets the new state and returns the old one in a single locked step. Callers depend on the old
// value to know which kind of work they have just replaced, and a separate read could miss a
// change in between.
int FerrioController::replaceState(int newState)
{
    QMutexLocker locker(&lock_);
    return std::exchange(state_, newState);
}

// The order matters: the lookup fills device_, the start settings are derived from it, and files
// are added only once the dialog has those settings. When the database is in use the wizard still
// starts, with what device_ holds so far, and the timer corrects it later.
void FerrioController::startWizard(const QStringList &files, uint32_t deviceId, bool addFiles)
{
    qCDebug(lcEngine) << "FerrioController  Device ID: " << deviceId;
    {
        // A later launch reads it from its own thread.
        QMutexLocker locker(&lock_);
        device_.deviceId = static_cast<int>(deviceId);
    }
    deviceLookupPending_ = !lookUpDevice(deviceId);
    if (deviceLookupPending_)
        deviceRetry_->start();

    startSettings_ = startSettingsFor(deviceId);
    dialog_->applyStartSettings(startSettings_);
    if (addFiles)
        addTransferFiles(files);
}

WizardStartSettings FerrioController::startSettingsFor(uint32_t deviceId) const
{
    WizardStartSettings settings;
    settings.profile = storedProfileToWizard(device_.profile);
    settings.driveType = storedMethodToTransfer(device_.lastUsedMethod);
    settings.driveLetter = QString::fromUtf8(device_.lastUsedDriveName);
    // Depends on the id alone, so it holds even when nothing was read from the database.
    settings.burnOnly = deviceId == kBurnOnlyDeviceId ? 1 : 0;
    settings.requiredFileSystems = device_.deviceType == 3 ? (USBDriveData::FAT | USBDriveData::FAT32) : 63;
    settings.deviceKind = deviceKindCaption(device_.deviceType);
    // Must come after the general settings, as it replaces the stored profile: a type 3 device
    // gets the home theater profile whatever was remembered, and the device type page is skipped.
    if (device_.deviceType == 3) {
        settings.profile = ProfileHomeTheater;
        settings.skipDeviceTypePage = 1;
    }
    qCDebug(lcEngine) << "FerrioController::startWizard() Profile: " << settings.profile
                      << ", drive type: " << settings.driveType << ", burn only: " << settings.burnOnly
                      << ", drive letter: " << settings.driveLetter
                      << ", required FS type:" << settings.requiredFileSystems;
    return settings;
}

void FerrioController::showWizard(const QStringList &files, uint32_t deviceId)
{
    startWizard(files, deviceId, false);
    keptFiles_ = files;
    dialog_->show();
    dialog_->activateWindow();
    dialog_->raise();
    // The timer fires only after control returns to the event loop, so the window can appear
    // before the files are processed. startWizard was told not to add them, otherwise they would
    // be added twice.
    QTimer::singleShot(5, this, &FerrioController::loadInitialFiles);
}

// Here keptFiles_ only parks the launch's files. startTranscode fills it again with the files of
// the run, which the finish pings then read.
void FerrioController::loadInitialFiles()
{
    addTransferFiles(keptFiles_);
    keptFiles_.clear();
}

// Paths that do not exist are dropped without a message, and the dialog is not called when none
// remain.
void FerrioController::addTransferFiles(const QStringList &fileNameList)
{
    if (fileNameList.isEmpty())
        return;
    QList<QFileInfo> existing;
    for (const QString &path : fileNameList) {
        qCDebug(lcEngine) << "FerrioController  File Name: " << path;
        if (FileNames::exists(path))
            existing << QFileInfo(path);
    }
    if (!existing.isEmpty())
        dialog_->appendFiles(existing);
}

// May run on any thread, so it touches neither the dialog nor the device record beyond a locked
// snapshot; it only emits a signal, and the connected slot does the work on the controller's
// thread.
void FerrioController::appendTransferFiles(const QStringList &files, uint32_t deviceId)
{
    qCDebug(lcEngine) << "FerrioController::appendTransferFiles()"
                      << "\tdevice ID: " << deviceId << "\tfiles: " << files.join(QLatin1Char(' '));
    int current = StateFresh;
    uint32_t currentDevice = 0;
    {
        // State and device id are read under one lock so that the decision below rests on a
        // matching pair.
        QMutexLocker locker(&lock_);
        current = state_;
        currentDevice = static_cast<uint32_t>(device_.deviceId);
    }
    // A run that is over makes way for the new launch, whatever its device. Otherwise files join
    // only a fresh run for the same device: with device 5 fresh, a launch for 5 adds its files,
    // while one for 6 gets the error. An empty list for the same device does nothing.
    if (current == StateStopped || current == StateFinished) {
        emit restart(files, static_cast<int>(deviceId));
    } else if (current != StateFresh || deviceId != currentDevice) {
        emit appendTransferFileError(
            tr("You can only perform one transfer at a time with Tavo Roam. Please finish or close the current "
               "transfer before proceeding."));
    } else if (!files.isEmpty()) {
        emit appendTransferFiles(files);
    }
}

void FerrioController::addTransferFileError(const QString &errorMessage)
{
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    // exec() below runs its own event loop, so another refused launch can enter this method while
    // the box is open. The flag keeps a second box from stacking up; the dialog is still brought
    // forward.
    if (errorBoxShown_)
        return;
    errorBoxShown_ = true;
    QMessageBox box(QMessageBox::Information, tr("Add Video Error"), errorMessage, QMessageBox::Ok, nullptr,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    box.setWindowIcon(QIcon(QStringLiteral(":/DeviceFerrio/tavoroam.png")));
    box.exec();
    errorBoxShown_ = false;
}

// Brings the run back to its starting point but keeps the dialog, the transcoder and the burner
// alive for the next one.
void FerrioController::reset()
{
    dialog_->resetForNewRun();
    transcoder_.clearJobs();
    // The burner drives of the last listing stay: the dialog may still offer one of them.
    {
        // appendTransferFiles reads these two together from other threads, so they change under
        // the same lock.
        QMutexLocker locker(&lock_);
        state_ = StateFresh;
        device_.deviceId = 0;
    }
    transferCanceled_ = false;
    // Only the lookup is dropped. A pendingRun_ stays, since it holds its own copy of the device
    // and the previous run's choices are still to be stored.
    deviceLookupPending_ = false;
    device_.profile = 0;
    device_.lastUsedMethod = StoredNoMethod;
    device_.lastUsedDriveName.clear();
    device_.dataRate = 0;
    keptFiles_.clear();
    outputNames_.clear();
    endTranscodeRun();
    // A worker that is still stopping keeps the event reset until it has really ended.
    work_.wait(2000);
}

// reset() has to come first: startWizard fills the device record that reset() clears. The files
// are added at once, as the dialog already exists.
void FerrioController::restartWizard(const QStringList &transferFileNames, int deviceID)
{
    reset();
    startWizard(transferFileNames, static_cast<uint32_t>(deviceID), true);
}

// Called by the worker as its run ends. The state changes here directly, not in the queued call,
// so that a launch arriving in between already sees the run as over.
void FerrioController::runEnded(bool success, int rate, const QString &failure)
{
    if (!failure.isEmpty()) {
        // A failed transfer is over: a later command line may start a new one.
        QMutexLocker locker(&lock_);
        // After a cancel the state is already StateStopped, and a state set by anything else must
        // not be overwritten, so only the two writing states are replaced.
        if (state_ == StateCopying || state_ == StateBurning)
            state_ = StateStopped;
    }
    // The device record and the finish belong to the GUI thread. Signalling the work event is the
    // worker's last act, as whoever waits on it may destroy this controller right after; a finish
    // still queued then is dropped with it.
    QMetaObject::invokeMethod(
        this,
        [this, success, rate, failure] {
            if (!failure.isEmpty())
                emit transferFailed(failure);
            transferFinished(success, rate);
        },
        Qt::QueuedConnection);
    work_.end();
}

// A rate of 0 means there is none to keep, so the earlier one stays. A nonzero rate is kept even
// after a failed run, and it must be set before sendFinishPings, which stores it with the device.
void FerrioController::transferFinished(bool success, int rate)
{
    if (rate != 0)
        device_.dataRate = rate;
    if (success) {
        sendFinishPings();
        emit fileSaveDone();
    }
}

// The work is marked as begun before the worker is queued, so idle() is already false when this
// returns, even if the pool starts the worker later. runEnded ends it.
void FerrioController::startWorker(TransferFileThread *worker)
{
    work_.begin();
    QThreadPool::globalInstance()->start(worker);
}

// Cancel, finish, stop, reset and the start of a transfer all come here; the exchange lets only
// the first of them end the work. The flag is a plain bool, so call this only on the controller's
// thread.
void FerrioController::endTranscodeRun()
{
    if (std::exchange(transcodeRunning_, false))
        work_.end();
}

// Runs on the worker's thread and writes results_ and outputNames_ without a lock.
// getAnalysisResults therefore refuses to read results_ until the work has ended.
void FerrioController::runAnalysis(const QStringList &files, int profile)
{
    runFileAnalysis(files, profile, FerrioFolders::workDir(), *analyzer_, outputNames_, analysisCanceled_, results_,
                    [this](int index, int count) { emit analyzeItem(index, count); });
}

bool FerrioController::burnFiles(const QList<QFileInfo> &files, const QString &drive, int &rate, QString &failure)
{
    QStringList paths;
    for (const QFileInfo &file : files)
        paths << file.absoluteFilePath();
    bool written = false;
    rate = discBurn_.writeVideoFileToBurner(paths, drive, written, &failure);
    return written;
}

bool FerrioController::GetBurnerDrives(QList<USBDriveData> &drives)
{
    return discBurn_.GetBurnerDrives(drives, QString::fromUtf8(device_.lastUsedDriveName), device_.dataRate);
}

int FerrioController::writeVideoFileToBurner(const QStringList &files, const QString &driveKey, bool &written,
                                             QString *failure)
{
    return discBurn_.writeVideoFileToBurner(files, driveKey, written, failure);
}

bool FerrioController::GetUSBDrives(QList<USBDriveData> &drives)
{
    return destinations_.usbDrives(drives, QString::fromUtf8(device_.lastUsedDriveName), device_.dataRate);
}

bool FerrioController::setLastBrowsedDir(const QDir &dir) { return FerrioFolders::setLastBrowsedDir(dir.absolutePath()); }

bool FerrioController::getLastBrowsedDir(QString &dir)
{
    dir = FerrioFolders::lastBrowsedDir();
    return true;
}

// Continuing keeps the same work open and starts the next session. A stop sets StateStopped, so a
// later launch may restart the wizard. If continuing is asked for but the state is no longer
// StateTranscoding, the run ends and the state stays as it was.
void FerrioController::transcodeStopped(bool continueTranscoding)
{
    if (continueTranscoding && state() == StateTranscoding) {
        transcoder_.startNextTranscodeSession();
        return;
    }
    if (!continueTranscoding)
        replaceState(StateStopped);
    endTranscodeRun();
    transferFinished(false, 0);
}

// Returns the number of queued jobs. With 0 neither the work nor the state changes, so no
// transcoder event will follow; the file list is kept all the same for the finish pings.
int FerrioController::startTranscode(const QStringList &files, int)
{
    keptFiles_ = files;
    const int jobs = transcoder_.jobCount();
    if (jobs > 0) {
        // A second call during an open run must not begin the work again, because endTranscodeRun
        // will end it only once.
        if (!std::exchange(transcodeRunning_, true))
            work_.begin();
        // The state is in place before the queue's first event can arrive.
        replaceState(StateTranscoding);
        transcoder_.startTranscode();
    }
    return jobs;
}

// The state is left alone: cancelTransfer has already set StateStopped before it asks the
// transcoder to cancel.
void FerrioController::transcoderCancelSlot(const QString &)
{
    endTranscodeRun();
    transferFinished(false, 0);
}

void FerrioController::transcodeFileFinished()
{
    // The dialog starts the writing first, then the conversion run ends.
    dialog_->saveVideoFiles();
    endTranscodeRun();
    transferFinished(false, 0);
}

bool FerrioController::analyzeFiles(const QStringList &files, int profile)
{
    analysisCanceled_ = false;
    // Only one job may run at a time, as the worker writes to shared results. On false nothing was
    // queued, so no work end will follow.
    if (files.isEmpty() || !work_.idle())
        return false;
    auto *worker = new TransferFileThread(this);
    worker->setupAnalysis(files, profile);
    startWorker(worker);
    return true;
}

bool FerrioController::getAnalysisResults(QList<TransferEstimate> &estimates, QStringList &outputNames,
                                          QList<SourceMediaList> &sources, QStringList &copiedFiles,
                                          QList<int> &resultCodes, QList<int> &downloadResults)
{
    // The worker fills the lists until the work event is signalled.
    if (!work_.idle())
        return false;
    // After a full analysis, missing names or sources mean there is nothing to hand over. After a
    // cancel the lists are passed on as far as they were filled, even if empty.
    if (!analysisCanceled_ && (results_.outputNames.isEmpty() || results_.sources.isEmpty()))
        return false;
    estimates = results_.estimates;
    outputNames = results_.outputNames;
    sources = results_.sources;
    copiedFiles = results_.copiedFiles;
    resultCodes = results_.resultCodes;
    downloadResults = results_.downloadResults;
    return true;
}

// The flag is what runFileAnalysis was given; the second call reaches the analyzer itself, which
// may be in the middle of a file. This does not wait for the worker to end.
void FerrioController::cancelAnalysis()
{
    analysisCanceled_ = true;
    analyzer_->cancelAnalysis();
}

bool FerrioController::transferFiles(const QList<QFileInfo> &files, const USBDriveData &destination, int method)
{
    if (files.isEmpty())
        return false;
    // The transcoding that led here is over; any other job must end before a transfer starts.
    endTranscodeRun();
    if (!work_.idle()) {
        qCDebug(lcEngine) << "a transfer was refused while other work runs";
        return false;
    }
    // Cleared only after the idle check: clearing it earlier would take back the cancel from a
    // worker that is still stopping.
    transferCanceled_ = false;
    // Set anew for each transfer, so consent given for one disc does not carry over to the next. A
    // disc that holds data but has no agreement gives false, as does any copy to a drive.
    discBurn_.allowErase(method == BurnDisc && destination.holdsData && destination.eraseAgreed);
    // The state is set before the worker starts. A worker that failed at once would otherwise have
    // its StateStopped overwritten, and a cancel could not tell a burn from a copy.
    replaceState(method == BurnDisc ? StateBurning : StateCopying);
    device_.lastUsedDriveName = destination.path.toUtf8();
    auto *worker = new TransferFileThread(this);
    worker->setupTransfer(files, destination, method);
    startWorker(worker);
    return true;
}

// Asks for the stop and returns without waiting; waitForWork does the waiting. The replaced state
// picks the target: transcoding is cancelled by signal, a copy by the flag alone, a burn by the
// flag and the burner. A running analysis needs cancelAnalysis instead.
void FerrioController::cancelTransfer()
{
    const int replaced = replaceState(StateStopped);
    if (replaced == StateTranscoding) {
        emit cancelTranscode();
        return;
    }
    // The flag first: a burn that is only starting looks at it once it has begun.
    transferCanceled_ = true;
    if (replaced == StateBurning)
        discBurn_.cancel();
}

bool FerrioController::waitForWork(int milliseconds) { return work_.wait(milliseconds); }

// The result is the number of files passed in, not the number of jobs found for them.
int FerrioController::removeJobs(const QStringList &files, int)
{
    for (const QString &file : files) {
        analyzer_->removeJob(file);
        outputNames_.release(file);
    }
    return static_cast<int>(files.size());
}

bool FerrioController::getJobSources(const QString &file, SourceMediaList &sources)
{
    return transcoder_.getJobSources(file, sources);
}

// True means the answer is final, false that it must be asked again. Ids below
// kFirstLibraryDeviceId have no record, so they are final without opening the library.
bool FerrioController::lookUpDevice(uint32_t deviceId)
{
    if (deviceId < kFirstLibraryDeviceId)
        return true;
    auto *devices = TransferDevicesLibrary::TransferDevices::getInstance("Ferrio");
    const auto stored = devices->getDevice(deviceId);
    if (!stored) {
        // Without a record the type is taken from the id: kFirstLibraryDeviceId + 3 gives type 3,
        // so the wizard treats it as a Playstation 3. This also gives usable settings while the
        // database is in use.
        device_.deviceType = static_cast<int>(deviceId - kFirstLibraryDeviceId);
        return !devices->isInUse();
    }
    applyStoredDevice(*stored);
    return true;
}

void FerrioController::applyStoredDevice(const TransferDevicesLibrary::TransferDevice &stored)
{
    device_.profile = stored.profile();
    device_.lastUsedMethod = stored.lastUsedMethod();
    device_.lastUsedDriveName = stored.lastUsedDriveName();
    device_.name = stored.name();
    device_.deviceType = stored.type();
    // The stored rate is unsigned and is capped before the cast: 3,000,000,000 becomes
    // 2,147,483,647 instead of a negative number.
    device_.dataRate = static_cast<int>(std::min<uint32_t>(stored.dataRateOfLastUsedDrive(), INT32_MAX));
}

void FerrioController::retryDeviceDatabase()
{
    auto *devices = TransferDevicesLibrary::TransferDevices::getInstance("Ferrio");
    // Attempts on the timer never wait for the lock: the window stays responsive.
    devices->setLockWait(false);
    if (deviceLookupPending_ && devices->retryOpen()) {
        const auto id = static_cast<uint32_t>(device_.deviceId);
        const auto stored = devices->getDevice(id);
        // Both a record and a free database without one settle the lookup. Only a database that is
        // in use again keeps it pending for the next tick.
        if (stored || !devices->isInUse()) {
            deviceLookupPending_ = false;
            if (stored) {
                applyStoredDevice(*stored);
                // The remembered choices still apply while the user has not left the first page.
                if (state() == StateFresh && dialog_->page() == FerrioDlg::WelcomePage) {
                    startSettings_ = startSettingsFor(id);
                    dialog_->applyStartSettings(startSettings_);
                }
            }
        }
    }
    if (pendingRun_) {
        bool deferred = false;
        // Repeats the whole storing from the saved copy. The returned ping texts are ignored
        // because sendFinishPings has already sent them.
        recordFinishedRun(pendingRun_->device, pendingRun_->replacedState, pendingRun_->wizardProfile, &deferred);
        if (!deferred)
            pendingRun_.reset();
    }
    // The library instance is shared, so the setting is put back for its other users. An early
    // return added above would leave them without the wait.
    devices->setLockWait(true);
    if (!deviceLookupPending_ && !pendingRun_)
        deviceRetry_->stop();
}

void FerrioController::sendHint(const QString &text, bool noWait)
{
    const QUrl url = pings_->hintUrl(text);
    qCDebug(lcEngine) << "FerrioController " << url.toString();
    pings_->sendPing(url, noWait);
}

void FerrioController::sendStartPing() { sendHint(startPing_, true); }

void FerrioController::sendFinishPings()
{
    // The dialog's state is read on its own thread.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, &FerrioController::sendFinishPings, Qt::QueuedConnection);
        return;
    }
    // The old state is needed below: it tells a burn from a copy, and it is gone once
    // StateFinished is set.
    const int replaced = replaceState(StateFinished);
    bool deferred = false;
    const FinishedRunPings texts = recordFinishedRun(device_, replaced, dialogProfile(), &deferred);
    if (deferred) {
        // A copy, because a restart clears device_ and may change the dialog's profile before the
        // retry succeeds.
        pendingRun_ = PendingRun{device_, replaced, dialogProfile()};
        deviceRetry_->start();
    }
    sendHint(texts.medium, true);
    sendHint(texts.profile, true);
    // One ping for each file, so repeated extensions are sent repeatedly. suffix() takes what
    // follows the last dot: "trip.part1.avi" gives "FileExtension-avi".
    for (const QString &file : std::as_const(keptFiles_))
        sendHint(QStringLiteral("FileExtension-") + QFileInfo(file).suffix(), true);
}

void FerrioController::sendLastPagePing() { sendHint(QStringLiteral("LastPage-") + currentPageName(), false); }

int FerrioController::dialogProfile() const { return dialog_->profile(); }

QString FerrioController::currentPageName() const { return dialog_->currentPageName(); }
