#pragma once

#include "foundation/MediaRecords.h"

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QStringList>

#include <cstdint>

// One queued file: its analysed sources, the converted output and what the list shows for it.
struct FileInfoRecord {
    SourceMediaList sources;
    QStringList sourceKeys;  // comparison keys of the sources' paths, in source order
    QString path;            // the first source's path: the row's identity
    QString outputPath;      // empty when the file is transferred unchanged
    int32_t state = 0;
    int32_t conversionSeconds = 0;  // 0: not converted; negative: no estimate
    int32_t transferSeconds = 0;
    uint64_t size = 0;
};

// The table of queued video files: name, size, and the estimated time or the file's state.
class FileInfoModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum FileState {
        Waiting = 2,
        Converting = 3,
        ConversionError = 4,
        Ready = 5,
        Transferring = 6,
        Cancelled = 7,
        Finished = 8,
        TransferFailed = 9,  // the write failed; a conversion before it went well
    };
    enum Column { NameColumn = 0, SizeColumn = 1, TimeColumn = 2 };

    FileInfoModel();
    ~FileInfoModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void setTransferMode(bool progress);
    bool transferMode() const { return progressMode_ == 1; }
    void setBurnMode(bool burn);
    bool burnMode() const { return burnMode_; }

    void addFiles(const QFileInfoList &files, const QList<TransferEstimate> &estimates,
                  const QList<SourceMediaList> &sources, const QStringList &outputPaths, bool atTop);
    QStringList removeFiles(int first, int count);
    void updateFiles(const QFileInfoList &files, const QList<TransferEstimate> &estimates,
                     const QStringList &outputPaths, bool transferMode);

    bool setFileState(int row, int state);
    int setFileStateByPath(const QString &path, int state);
    void setFileConverting(const QString &path) { setFileStateByPath(path, Converting); }
    void setFileFailed(const QString &path) { setFileStateByPath(path, ConversionError); }
    void setFileConverted(const QString &path) { setFileStateByPath(path, Ready); }
    void setFileTime(const QString &path, int seconds, bool isTransfer);
    bool fileTimes(int row, int &conversionSeconds, int &transferSeconds, int &state) const;

    int indexOfFile(const QFileInfo &file) const;
    bool containsFile(const QFileInfo &file) const { return indexOfFile(file) != -1; }
    int pendingFileCount() const;
    int collectOutputFiles(QFileInfoList &files) const;
    uint64_t totalSize() const;
    // The estimated room the conversions still to run take, by the folder they are written to.
    QMap<QString, uint64_t> pendingConversionSizes() const;
    QString totalTimeText() const;
    void cancelAll();
    void clear();

    // A size for the destination selector and the space panel: MB, GB or TB with one decimal.
    // Without the unit the number goes to numberOut and the unit is returned.
    static QString formatSize(int64_t bytes, bool withUnit, QString *numberOut);

    // The key two paths of one file share: the canonical path of an existing file, else the clean
    // absolute path. File names compare exactly.
    static QString pathKey(const QString &path);

private:
    FileInfoRecord *newRecord(const SourceMediaList &sources, const QString &outputPath,
                              const TransferEstimate &estimate) const;
    static uint64_t sourcesSize(const SourceMediaList &sources);
    int rowOfFirstSource(const QString &key) const;
    void deleteRecords();
    void timeColumnChanged(int firstRow, int lastRow);
    QString stateText(int state) const;

    QList<FileInfoRecord *> records_;
    int progressMode_ = 0;
    bool burnMode_ = false;
};
