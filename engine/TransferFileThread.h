#pragma once
// The background job of the controller: the analysis of a file list, or a transfer (a burn, or a
// copy file by file to a USB drive or a folder). Runs once on the global thread pool, which deletes it.

#include "engine/ControllerRecords.h"
#include "engine/TransferFileCopy.h"

#include <QFileInfo>
#include <QList>
#include <QRunnable>
#include <QStringList>

// What the worker needs of its owner; every call comes from the worker's thread.
class TransferWorkerHost {
public:
    virtual ~TransferWorkerHost() = default;

    virtual void runAnalysis(const QStringList &files, int profile) = 0;
    // Burns the files to the drive; false when nothing was written. rate gets bytes per second.
    virtual bool burnFiles(const QList<QFileInfo> &files, const QString &drive, int &rate) = 0;
    virtual bool isTransferCanceled() const = 0;

    virtual void copyStarted(int index) = 0;
    virtual void copyProgress(quint64 done, quint64 total) = 0;
    virtual void copyFinished(int index) = 0;
    virtual void copyCanceled(int index) = 0;
    virtual void copyFailed(int index, const QString &message) = 0;

    // The last call of a job: the worker touches nothing of the host afterwards.
    virtual void runEnded(bool success, int rate, const QString &failure) = 0;
};

class TransferFileThread : public QRunnable {
public:
    enum Kind { Transfer = 0, Analysis = 1 };
    enum Method { Burn = 0, UsbDrive = 1, Folder = 2 };

    explicit TransferFileThread(TransferWorkerHost *host);

    void setupTransfer(const QList<QFileInfo> &files, const USBDriveData &destination, int method);
    void setupAnalysis(const QStringList &files, int profile);
    // Tests replace the volume-size probe of the copies.
    void setCopyOptions(const TransferFileCopy::Options &options) { copyOptions_ = options; }

    void run() override;

    // What a file that did not reach the disc says.
    static QString burnFailedText();

    // Where a file goes: the destination folder (the drive's mount point, else the chosen folder) and
    // the file's name; empty when there is no destination.
    static QString targetPath(const QString &destination, const QString &subFolder, const QString &fileName);

private:
    struct CopyRun {
        bool canceled = false;
        bool failed = false;
        QString failure;  // the first failure's message
        int rate = 0;
    };
    CopyRun copyFiles();

    TransferWorkerHost *host_;
    QList<QFileInfo> files_;
    QString destination_;
    QString subFolder_;
    int method_ = UsbDrive;
    QStringList analysisFiles_;
    int profile_ = 0;
    int kind_ = Transfer;
    TransferFileCopy::Options copyOptions_;
};
