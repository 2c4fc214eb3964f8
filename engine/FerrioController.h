#pragma once

#include "burning/ITavoMediaBurnerCallback.h"
#include "engine/ControllerRecords.h"
#include "engine/DestinationDrives.h"
#include "engine/DiscBurn.h"
#include "engine/FerrioServericeInterface.h"
#include "engine/TransferAnalysis.h"
#include "engine/TransferFileThread.h"
#include "engine/TransferWork.h"
#include "engine/VideoFileTranscoder.h"

#include <QObject>
#include <QPointer>
#include <mutex>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>

class FerrioDlg;
class PingManager;
class QTimer;
namespace TransferDevicesLibrary {
class TransferDevice;
}

// The heart of the wizard: owns the dialog and the workers, serves the dialog, and keeps the
// state of the current run.
class FerrioController : public QObject,
                         public FerrioServericeInterface,
                         public ITavoMediaBurnerCallback,
                         private TransferWorkerHost {
    Q_OBJECT
public:
    explicit FerrioController(QObject *parent = nullptr);
    ~FerrioController() override;

    // First start from tavomain: applies the device, shows the dialog and loads the files
    // a moment later.
    void showWizard(const QStringList &files, uint32_t deviceId);
    // A later launch's arguments; any thread.
    void appendTransferFiles(const QStringList &files, uint32_t deviceId);

    // At the successful end of a run (any thread): stores the device's choices and sends the
    // finish pings, on the GUI thread.
    void sendFinishPings();

    int state() const;
    const CurrentDevice &device() const { return device_; }
    const WizardStartSettings &startSettings() const { return startSettings_; }
    FerrioDlg *dialog() const { return dialog_.get(); }
    // The usage ping due at start, decided from "FirstPingSent" at construction.
    const QString &startPing() const { return startPing_; }
    // Tests describe the system's drives through this.
    void setDestinationDrives(const DestinationDrives &destinations) { destinations_ = destinations; }
    // The transcoder's analysis; until the transcoder is set up, every file reports "engine not ready".
    void setFileAnalyzer(std::unique_ptr<FileAnalyzer> analyzer) { analyzer_ = std::move(analyzer); }
    VideoFileTranscoder &transcoder() { return transcoder_; }
    // What the engine told at start-up for the dialog: its title tag and its file types, alternating a
    // type name and its patterns. Empty without an engine.
    const QString &engineTitleTag() const { return engineTitleTag_; }
    const QStringList &fileFilters() const { return fileFilters_; }

    // FerrioServericeInterface
    bool GetBurnerDrives(QList<USBDriveData> &drives) override;
    bool GetUSBDrives(QList<USBDriveData> &drives) override;
    bool setLastBrowsedDir(const QDir &dir) override;
    bool getLastBrowsedDir(QString &dir) override;
    void transcodeStopped(bool continueTranscoding) override;
    int startTranscode(const QStringList &files, int profile) override;
    bool analyzeFiles(const QStringList &files, int profile) override;
    bool getAnalysisResults(QList<TransferEstimate> &estimates, QStringList &outputNames,
                            QList<SourceMediaList> &sources, QStringList &copiedFiles, QList<int> &resultCodes,
                            QList<int> &downloadResults) override;
    void cancelAnalysis() override;
    bool transferFiles(const QList<QFileInfo> &files, const USBDriveData &destination, int method) override;
    void cancelTransfer() override;
    bool waitForWork(int milliseconds) override;
    int removeJobs(const QStringList &files, int profile) override;
    bool getJobSources(const QString &file, SourceMediaList &sources) override;

    // DiscBurn::writeVideoFileToBurner
    int writeVideoFileToBurner(const QStringList &files, const QString &driveKey, bool &written,
                               QString *failure = nullptr);

    // ITavoMediaBurnerCallback
    int32_t AddRef() override;
    int32_t Release() override;
    int32_t GetRefCount() override;
    void OnProgress(quint64 done, quint64 total) override;

signals:
    void analyzeItem(int index, int total);
    void writeFileProgress(quint64 pos, quint64 total, quint32 transcodeSeconds, const QString &sourceFileName);
    void fileSaveStarted(int index);
    void fileSaveCanceled(int index);
    void fileSaveFinished(int index);
    void cancelTranscode();
    void fileSaveDone();
    void appendTransferFiles(const QStringList &fileNameList);
    void appendTransferFileError(const QString &errorMessage);
    void restart(const QStringList &transferFileNames, int deviceID);
    // A file that could not be written; the run goes on only when the source alone was at fault.
    void fileSaveFailed(int index, const QString &errorMessage);
    // The transfer ended without being cancelled and without writing every file.
    void transferFailed(const QString &errorMessage);

public slots:
    void addTransferFiles(const QStringList &fileNameList);
    void addTransferFileError(const QString &errorMessage);
    void restartWizard(const QStringList &transferFileNames, int deviceID);
    void loadInitialFiles();
    // "LastPage-" and the dialog's page, waited for; on the dialog's accepted or rejected.
    void sendLastPagePing();
    void transcoderCancelSlot(const QString &sourceFileName);
    void transcodeFileFinished();

private:
    void startWizard(const QStringList &files, uint32_t deviceId, bool addFiles);
    void reset();
    int replaceState(int newState);
    void transferFinished(bool success, int rate);
    void startWorker(TransferFileThread *worker);
    void endTranscodeRun();

    // TransferWorkerHost, on the worker's thread
    void runAnalysis(const QStringList &files, int profile) override;
    bool burnFiles(const QList<QFileInfo> &files, const QString &drive, int &rate, QString &failure) override;
    bool isTransferCanceled() const override { return transferCanceled_; }
    void copyStarted(int index) override { emit fileSaveStarted(index); }
    void copyProgress(quint64 done, quint64 total) override { emit writeFileProgress(done, total, 0, QString()); }
    void copyFinished(int index) override { emit fileSaveFinished(index); }
    void copyCanceled(int index) override { emit fileSaveCanceled(index); }
    void copyFailed(int index, const QString &message) override { emit fileSaveFailed(index, message); }
    void runEnded(bool success, int rate, const QString &failure) override;

    // Device library and usage pings.
    // False when the database is in use by another program: the device is read again later.
    bool lookUpDevice(uint32_t deviceId);
    void applyStoredDevice(const TransferDevicesLibrary::TransferDevice &stored);
    WizardStartSettings startSettingsFor(uint32_t deviceId) const;
    // While the database is in use: reads the device and stores a finished run once it is free.
    void retryDeviceDatabase();
    void sendStartPing();
    void sendHint(const QString &text, bool noWait);
    int dialogProfile() const;
    QString currentPageName() const;

    // First, so that it outlives everything that may send a ping.
    std::unique_ptr<PingManager> pings_;
    CurrentDevice device_;
    AnalysisResults results_;
    std::unique_ptr<FerrioDlg> dialog_;
    VideoFileTranscoder transcoder_;
    int state_ = StateFresh;
    mutable std::recursive_mutex lock_;  // a system mutex, so that thread checkers see it
    std::atomic<bool> transferCanceled_{false};
    QStringList keptFiles_;
    std::atomic<bool> analysisCanceled_{false};
    bool errorBoxShown_ = false;
    WizardStartSettings startSettings_;
    QTimer *deviceRetry_ = nullptr;
    bool deviceLookupPending_ = false;
    struct PendingRun {
        CurrentDevice device;
        int replacedState;
        int wizardProfile;
    };
    std::optional<PendingRun> pendingRun_;
    QString startPing_;  // the start ping this run owes: "StartAfterInstall" or "Start"
    QString engineTitleTag_;
    QStringList fileFilters_;
    std::atomic<int32_t> refCount_{0};
    // After the count: the burner releases its reference on us when it goes.
    DiscBurn discBurn_;
    DestinationDrives destinations_;
    std::unique_ptr<FileAnalyzer> analyzer_;
    OutputNames outputNames_;
    bool transcodeRunning_ = false;
    TransferWork work_;
};
