#pragma once

#include "engine/ControllerRecords.h"
#include "engine/FerrioServericeInterface.h"
#include "engine/VolumeSpaceMonitor.h"
#include "widgets/FileInfoModel.h"
#include "wizard/VideoFileTypes.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QPointer>

#include <memory>

class MountWatcher;
class Ui_FerrioDlg;
namespace tvqs {
class ProgressDialog;
}

// The wizard's window: six pages (welcome, device type, transfer method, file list, transfer, finish)
// shown one at a time, with the step bar and the navigation buttons in the footer. It reaches the
// controller only through FerrioServericeInterface; the controller reports back through the slots.
// The free space of the offered USB drives is watched while the file list is shown.
class FerrioDlg : public QDialog, public VolumeSpaceMonitorCallBack {
    Q_OBJECT
public:
    enum Page {
        WelcomePage = 0,
        DeviceTypePage = 1,
        MethodPage = 2,
        FileListPage = 3,
        TransferPage = 4,
        FinishPage = 5
    };
    using enum TransferMethod;  // FerrioDlg::BurnDisc and the rest name the one transfer method

    explicit FerrioDlg(FerrioServericeInterface *controller);
    ~FerrioDlg() override;

    // Starts the wizard for a device: at the welcome page, or at the file list when the device
    // names a drive or only burns.
    void applyStartSettings(const WizardStartSettings &settings);
    // Back to the state before a run; shows no page.
    void resetForNewRun();
    // The engine's title tag (shown in the window title) and its file types: type name and patterns
    // in turn.
    void setFileFilters(const QString &titleTag, const QStringList &fileTypes);
    // Analyses existing files and adds them to the file list.
    void appendFiles(const QList<QFileInfo> &files);
    // "WELCOMEPAGE", "DEVICETYPEPAGE", ... for the last-page ping.
    QString currentPageName() const;

    int page() const { return page_; }
    int method() const { return method_; }
    int profile() const { return profile_; }
    bool isIdle() const { return idle_; }
    const WizardStartSettings &startSettings() const { return startSettings_; }
    const FileInfoModel &fileModel() const { return model_; }
    // The destination of the current method, or none.
    const USBDriveData *currentDestination() const;
    // Asks whether the disc that holds data may be erased; true for "Erase".
    bool askEraseDisc();
    // How long the dialog waits in one call of the controller's waitForWork while it closes.
    static constexpr int kWorkWaitMs = 300;
    bool isWatchingSpace() const { return spaceMonitor_.isRunning(); }

    // On the monitor's thread: only hands the change to the GUI thread.
    void volumeSpaceChanged(const QString &volume, quint64 freeBytes) override;

signals:
    void usbDriveSpaceChanged(const QString &driveLetter, quint64 newFreeSpace);
    void destinationDriveRemoved();

public slots:
    void prevPage();
    void nextPage();
    void devicetypeButtonClicked();
    void transferMethodButtonClicked();
    void addFiles();
    void removeFiles();
    void startButtonClicked();
    void selectOutputFolder();
    void cancelProcessWarning();
    void progressFinised(const QString &sourceFileName);
    void saveVideoFiles();
    void updateProgress(quint64 bytePos, quint64 totalBytes, quint32 estimatedTranscodeTime, const QString &fileName);
    void fileSaveStarted(int index);
    void fileSaveCanceled(int index);
    void fileSaveFinished(int index);
    // A file that could not be written; the run goes on with the next one.
    void fileSaveFailed(int index, const QString &message);
    void analyzeItem(int index, int total);
    void transcodeError(int err, const QString &sourceFileName);
    void destinationDriveChanged();
    void fileSaveDone();
    // The writing ended without success (not by a cancel): the run fails with the message.
    void transferFailed(const QString &message);
    void fileClicked(const QModelIndex &index);
    void tavoButtonHover();
    void tavoHDButtonHover();
    void tavoPrimeHDButtonHover();
    void tavoButtonExit();
    void fileChangedInUSBDrive(const QString &driveLetter, quint64 newFreeSpace);
    void showChooseDeviceTypeHelp(const QString &link);
    void cancelTransferProcess();
    void cancelAnalyzing();
    void changeProgressDialogText(const QString &text);
    void onCodecDownload();
    void onDownloadError(int code);
    void onUpdateAvailable();
    // A volume was mounted or unmounted.
    void volumesChanged();
    void reject() override;
    void accept() override;
    void showMinimizedSlot();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The footer's steps.
    enum Step { TransferStep = 0, MethodStep = 1, VideosStep = 2, DeviceStep = 3 };

    struct AnalysisLists {
        QList<TransferEstimate> estimates;
        QStringList outputNames;
        QList<SourceMediaList> sources;
        QStringList copiedFiles;
        QList<int> resultCodes;
        QList<int> downloadResults;
    };

    // Navigation (the pages' own set-ups follow).
    void showPage();
    void setupWelcomePage();
    void setupDeviceTypePage();
    void setupMethodPage();
    void setupFilePage();
    void setupTransferPage();
    void setupFinishPage();
    void hideSteps();
    void highlightStep(int step);
    void waitForController();

    // Profile, method and destination.
    void showSuggestion(int profile);
    void updateProfileButtons();
    void checkMethodButton();
    bool selectDestinationByLetter(const QString &path);
    void refreshDrives(bool usbOnly);
    void refreshFolderVolume();
    void fillDestinationCombo();
    void selectDestinationInCombo();
    void updateSpacePanel();
    QString destinationWarning(const USBDriveData *destination) const;
    QString workFolderWarning() const;
    void setLink(const QString &path, const QString &name);

    // File list.
    void addFileList(const QStringList &paths);
    void addAnalysedFiles(const QList<QFileInfo> &files, QStringList &unsupported);
    void addAnalysedBatch(const QList<QFileInfo> &files, QStringList &unsupported);
    bool runAnalysis(const QList<QFileInfo> &files, AnalysisLists &lists, QStringList &unsupported);
    void showUnsupported(const QStringList &names);
    void updateTransferEstimates(const QList<QFileInfo> &files);
    void reanalyseFiles();

    // Transfer.
    void startConversion(const QList<QFileInfo> &files);
    void startWriting();
    void cancelTransfer();
    void finishRun(const QString &text);
    // The update question; true when the user chose the update and its program was started.
    bool offerUpdate();
    // After an accepted update: stops the work, closes the window, then quits the program.
    void closeForUpdate();
    void updateMethodTexts();
    void setPercent(int value, int shown);

    bool analysisCanceled_ = false;
    int page_ = WelcomePage;
    int method_ = BurnDisc;
    int profile_ = ProfileHomeTheater;
    int burnerIndex_ = 0;
    int usbIndex_ = 0;
    FileInfoModel model_;
    VolumeSpaceMonitor spaceMonitor_{this};
    QList<USBDriveData> burnerDrives_;
    QList<USBDriveData> usbDrives_;
    USBDriveData folderDestination_;
    QDir outputFolder_;
    // No run in progress: reports of conversion and writing are not this dialog's then.
    bool idle_ = true;
    bool profileChanged_ = false;
    int filesTotal_ = 0;
    int fileCounter_ = 0;
    WizardStartSettings startSettings_;
    FerrioServericeInterface *controller_;
    std::unique_ptr<Ui_FerrioDlg> ui_;
    VideoFileTypes fileTypes_;
    QPointer<tvqs::ProgressDialog> analysisDialog_;
    bool analysing_ = false;
    QList<QFileInfo> waitingFiles_;  // arrived during an analysis; analysed when it ends
    QElapsedTimer clock_;
    MountWatcher *mountWatcher_ = nullptr;
    QString nextText_;
    QString remainSpaceText_;
    QString lastProgressFile_;
    bool writeFailed_ = false;
    QString writeFailure_;           // why the first file that failed wasn't written
    bool cancelledAtStart_ = false;  // the user kept a disc that holds data: the run ends at once
};
