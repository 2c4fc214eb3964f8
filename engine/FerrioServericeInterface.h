/*
 * Declares the calls by which drives are listed and files are analysed, transcoded and written.
 * Analysis and transfer are started by one call and finish later, so their outcome is fetched or
 * awaited separately; lists come back through reference parameters.
 */
#pragma once

#include "engine/ControllerRecords.h"

#include <QDir>
#include <QFileInfo>

// The dialog's only way into the controller.
class FerrioServericeInterface {
public:
    virtual ~FerrioServericeInterface() = default;
    virtual bool GetBurnerDrives(QList<USBDriveData> &drives) = 0;
    virtual bool GetUSBDrives(QList<USBDriveData> &drives) = 0;
    virtual bool setLastBrowsedDir(const QDir &dir) = 0;
    virtual bool getLastBrowsedDir(QString &dir) = 0;
    virtual void transcodeStopped(bool continueTranscoding) = 0;
    virtual int startTranscode(const QStringList &files, int profile) = 0;
    virtual bool analyzeFiles(const QStringList &files, int profile) = 0;
    // Returns false, leaving the lists untouched, while work is still running.
    virtual bool getAnalysisResults(QList<TransferEstimate> &estimates, QStringList &outputNames,
                                    QList<SourceMediaList> &sources, QStringList &copiedFiles,
                                    QList<int> &resultCodes, QList<int> &downloadResults) = 0;
    virtual void cancelAnalysis() = 0;
    // False means that nothing was started, because the list is empty or other work is running.
    virtual bool transferFiles(const QList<QFileInfo> &files, const USBDriveData &destination, int method) = 0;
    virtual void cancelTransfer() = 0;
    virtual bool waitForWork(int milliseconds) = 0;
    virtual int removeJobs(const QStringList &files, int profile) = 0;
    virtual bool getJobSources(const QString &file, SourceMediaList &sources) = 0;
};
