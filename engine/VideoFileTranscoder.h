#pragma once

#include "engine/ControllerRecords.h"
#include "engine/ProgressCallback.h"
#include "online/DynamicDownloadInterface.h"
#include "platform/transcode/TavoTranscode.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWaitCondition>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The engine's three entry points. The transcoder calls the library's; tests wrap them to stand in for an
// engine that lacks a codec.
struct TranscodeEngineEntries {
    std::function<int32_t(const char16_t *, const tvt::LoggerSettings *, tvt::IVaverozevAzividInfo **,
                          const char16_t *)>
        init;
    std::function<int32_t(tvt::ITranscodeSession **)> createSession;
    std::function<int32_t(int32_t, tvt::ITranscodeOutputSettings **)> createSettings;

    static TranscodeEngineEntries library();
};

// One file that needs converting: the session that will convert it and what it was analysed with.
struct TranscodeJob {
    tvtl::RefCountedPtr<tvt::ITranscodeSession> session;
    SourceMediaList sources;
    tvtl::RefCountedPtr<tvt::ITranscodeOutputSettings> settings;
    tvtl::RefCountedPtr<tvt::ITranscodeOutputProperties> properties;
    QString outputPath;
    int profile = 0;
};

// Puts the transcode engine to work for the wizard: analyses each file on a short-lived probe session,
// decides between converting and copying for the profile, keeps one job per file to convert and runs the
// jobs one engine session at a time, relaying progress, cancel and errors as signals. A missing codec is
// fetched through the component download, after which the engine is initialised again.
//
// Threads: analyzeFile runs on the analysis worker, cancelAnalysis on the GUI thread; the queue, the
// engine events and cancelTranscodeSlot run on the GUI thread; downloadFinished runs on the download's
// thread and hands the restart of the queue to the GUI thread.
class VideoFileTranscoder : public QObject, public IDynamicDownloadInterfaceCallback {
    Q_OBJECT
public:
    using DownloaderFactory = std::function<std::unique_ptr<IDynamicDownloadInterface>()>;

    explicit VideoFileTranscoder(QObject *parent = nullptr,
                                 TranscodeEngineEntries engine = TranscodeEngineEntries::library());
    ~VideoFileTranscoder() override;

    // Finds and initialises the engine; true when it is ready.
    bool setUp();
    bool engineReady() const { return engineReady_.load(); }
    // The engine's marker file; empty before setUp.
    QString enginePath() const { return enginePath_; }

    // Analyses one file for the profile. needsTranscode comes in true and leaves false when the profile plays
    // the file as it is; sources receives what the engine made of the file. Returns 0 or an engine code;
    // ENG_ERR when the engine is not ready, another analysis runs, or the analysis was cancelled.
    int analyzeFile(const QString &sourcePath, const QString &outputPath, int profile, SourceMediaList &sources,
                    int &seconds, quint64 &size, bool &needsTranscode, int &downloadResult);
    void cancelAnalysis();

    // Starts the queue of a new run.
    void startTranscode();
    int jobCount() const;
    void clearJobs();
    void removeJob(const QString &file);
    bool getJobSources(const QString &file, SourceMediaList &sources) const;

    QString engineTitleTag() const;
    // Pairs of a file-type name and its blank-separated patterns.
    QStringList supportedFileTypes() const;
    bool hasPlugin(int type) const;

    // Where the downloader comes from (by default the component download); with none, every download
    // fails with DownloadManagerUnavailable.
    void setDownloaderFactory(DownloaderFactory factory);

    // IDynamicDownloadInterfaceCallback
    void downloadProgress(int percent) override;
    void downloadFinished(int result) override;

signals:
    void transcoderProgress(quint64 position, quint64 maximum, quint32 transcodeTime, const QString &sourceFileName);
    void transcoderDone(const QString &sourceFileName);
    void transcoderCancel(const QString &sourceFileName);
    void transcoderFatalError(int err, const QString &sourceFileName);
    void downloadError(int err);
    void transcoderAllFinished();
    void downloadCodecStarted();
    void textChanged(const QString &text);
    void udpateAvailable();

public slots:
    void startNextTranscodeSession();
    void progressSlot(quint32 position, quint32 maximum, const QString &sourceFileName);
    void doneSlot(const QString &sourceFileName);
    void cancelSlot(const QString &sourceFileName);
    void fatalErrorSlot(int err, const QString &sourceFileName);
    void cancelTranscodeSlot();

private slots:
    void resumeAfterDownload();

private:
    enum RunState { Idle = 0, Started = 1, Canceled = 2 };
    enum class Requester { None, Analysis, Queue };

    bool initEngine(bool full);
    int createProbe();
    int prepareJob(const QString &sourcePath, const QString &outputPath, int profile, const SourceMediaList &sources,
                   int &seconds, quint64 &size, bool needsTranscode);
    void requestDownload(int code, Requester requester);
    void waitForDownload();
    void startQueueDownload(int code);
    std::optional<TranscodeJob> takeActive();
    void stopActiveJob();
    void removeKilledOutputs() const;
    void endCanceledRun();
    int findJob(const QString &file) const;  // under jobsLock_

    TranscodeEngineEntries engine_;
    std::atomic<bool> engineReady_{false};
    std::atomic<int> runState_{Idle};
    // Declared before the jobs: their sessions may call it until they are released.
    ProgressCallback progressRelay_;

    mutable QMutex jobsLock_;  // jobs_, nextJob_ and active_
    std::vector<TranscodeJob> jobs_;
    int nextJob_ = 0;
    std::optional<TranscodeJob> active_;  // the started job whose last event has not arrived

    mutable QMutex engineLock_;
    tvtl::RefCountedPtr<tvt::IVaverozevAzividInfo> engineInfo_;

    QMutex probeLock_;
    tvtl::RefCountedPtr<tvt::ITranscodeSession> probe_;
    std::atomic<bool> analysisCanceled_{false};

    QMutex downloaderLock_;
    DownloaderFactory downloaderFactory_;
    std::unique_ptr<IDynamicDownloadInterface> downloader_;
    std::atomic<int> componentIndex_{255};
    QMutex downloadWaitLock_;
    QWaitCondition downloadDone_;
    std::atomic<bool> downloadRunning_{false};
    std::atomic<int> downloadResult_{0};
    std::atomic<Requester> downloadRequester_{Requester::None};
    std::atomic<bool> resumeQueue_{false};

    QString enginePath_;
};
