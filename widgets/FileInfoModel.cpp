/*
 * Table model for a queue of media files, with one heap-allocated record per row, owned by the
 * model. addFiles() creates the records; the update and set methods find them by row or path,
 * change them and notify the views. Paths are compared through pathKey(), and a record keeps the
 * keys of all its sources. The third column shows either times or state texts, chosen by
 * progressMode_. Clearing or destroying the model also deletes converted output files from disk.
 */
#include "widgets/FileInfoModel.h"

#include "foundation/FileNames.h"
#include "foundation/MediaPresentation.h"
#include "platform/transcode/TavoTranscode.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>

namespace {

QString sourcePath(tvt::ISourceMedia *source)
{
    std::u16string path;
    if (!source || source->GetPath(&path) != tvt::SUCCESS)
        return QString();
    return QString::fromUtf16(path.data(), static_cast<qsizetype>(path.size()));
}

}  // namespace

FileInfoModel::FileInfoModel() : QAbstractTableModel(nullptr) {}

FileInfoModel::~FileInfoModel()
{
    deleteRecords();
}

// Gives different spellings of one file the same key. canonicalFilePath() resolves links and dots
// but is empty for a file that does not exist; then the cleaned absolute path is used, so a
// missing /a/b/../c.mpg gives /a/c.mpg.
QString FileInfoModel::pathKey(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

int FileInfoModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

int FileInfoModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant FileInfoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case NameColumn:
        return tr("Name");
    case SizeColumn:
        return tr("Size");
    case TimeColumn:
        return progressMode_ == 1 ? tr("Progress") : tr("Transfer Time");
    default:
        return QVariant();
    }
}

QString FileInfoModel::stateText(int state) const
{
    switch (state) {
    case Waiting:
        return tr("Waiting");
    case Converting:
        return tr("In progress");
    case ConversionError:
        return tr("Conversion error");
    case Ready:
        return tr("Ready");
    case Transferring:
        return burnMode_ ? tr("Burning") : tr("Transferring");
    case Cancelled:
        return tr("Canceled");
    case Finished:
        return tr("Finished");
    case TransferFailed:
        return tr("Failed");
    default:
        return tr("Unknown");
    }
}

QVariant FileInfoModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= records_.size())
        return QVariant();
    const FileInfoRecord *record = records_.at(index.row());
    switch (index.column()) {
    case NameColumn:
        return role == Qt::DisplayRole ? QVariant(FileNames::display(QFileInfo(record->path).fileName())) : QVariant();
    case SizeColumn:
        return role == Qt::DisplayRole ? QVariant(fileSizeText(record->size)) : QVariant();
    case TimeColumn:
        break;
    default:
        return QVariant();
    }

    const bool progress = progressMode_ == 1;
    // Only a positive conversion time gets the coloured, underlined look, and only while times are
    // shown.
    const bool converted = record->conversionSeconds > 0;
    switch (role) {
    case Qt::DisplayRole:
        if (progress)
            return stateText(record->state);
        // A negative conversion time means there is no estimate. Otherwise both times are added in
        // 64 bits, so 90 and 30 seconds are shown as 120 seconds and large values cannot overflow.
        if (record->conversionSeconds < 0)
            return QStringLiteral("---");
        return secondsToTimeText(int64_t(record->conversionSeconds) + record->transferSeconds);
    case Qt::ForegroundRole:
        if (!progress && converted)
            return QColor(QStringLiteral("#2BB0DC"));
        return QVariant();
    case Qt::FontRole:
        if (progress && record->state == Converting) {
            QFont font;
            font.setBold(true);
            return font;
        }
        if (!progress && converted) {
            QFont font;
            font.setUnderline(true);
            return font;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

void FileInfoModel::timeColumnChanged(int firstRow, int lastRow)
{
    // An empty table asks for rows 0 to -1 and ends here, before invalid indexes reach the views.
    if (firstRow > lastRow)
        return;
    emit dataChanged(index(firstRow, TimeColumn), index(lastRow, TimeColumn));
}

void FileInfoModel::setTransferMode(bool progress)
{
    const int mode = progress ? 1 : 0;
    if (mode == progressMode_)
        return;
    progressMode_ = mode;
    // The views show another header and other texts in the third column.
    emit headerDataChanged(Qt::Horizontal, TimeColumn, TimeColumn);
    timeColumnChanged(0, rowCount() - 1);
}

void FileInfoModel::setBurnMode(bool burn)
{
    if (burn == burnMode_)
        return;
    burnMode_ = burn;
    timeColumnChanged(0, rowCount() - 1);
}

uint64_t FileInfoModel::sourcesSize(const SourceMediaList &sources)
{
    uint64_t total = 0;
    for (const auto &source : sources) {
        uint64_t bytes = 0;
        if (source && source->GetFileSize(&bytes) == tvt::SUCCESS)
            total += bytes;
    }
    return total;
}

// Needs a non-empty source list with a valid first entry, which addFiles() checks; the caller owns
// the result. An empty output path means nothing to convert, so the record starts as Ready instead
// of Waiting. An estimated size of 0 is replaced by the sum of the source sizes.
FileInfoRecord *FileInfoModel::newRecord(const SourceMediaList &sources, const QString &outputPath,
                                         const TransferEstimate &estimate) const
{
    auto *record = new FileInfoRecord;
    record->sources = sources;
    for (const auto &source : sources)
        record->sourceKeys.append(pathKey(sourcePath(source.get())));
    record->path = sourcePath(sources.front().get());
    record->outputPath = outputPath;
    record->conversionSeconds = estimate.seconds;
    record->transferSeconds = 0;
    record->size = estimate.size != 0 ? estimate.size : sourcesSize(sources);
    record->state = outputPath.isEmpty() ? Ready : Waiting;
    return record;
}

// The lists run in parallel by index. Estimates and output paths must match files in length or
// nothing is added; a shorter sources list only drops the files beyond its end.
void FileInfoModel::addFiles(const QFileInfoList &files, const QList<TransferEstimate> &estimates,
                             const QList<SourceMediaList> &sources, const QStringList &outputPaths, bool atTop)
{
    if (files.isEmpty() || estimates.size() != files.size() || outputPaths.size() != files.size())
        return;
    // Which files are new: not queued already, not twice in this list, and with analysed sources.
    QList<int> toAdd;
    QStringList keys;
    for (int i = 0; i < files.size(); ++i) {
        if (i >= sources.size() || sources.at(i).isEmpty() || !sources.at(i).front() || containsFile(files.at(i)))
            continue;
        const QString key = pathKey(files.at(i).filePath());
        if (keys.contains(key))
            continue;
        keys.append(key);
        toAdd.append(i);
    }
    if (toAdd.isEmpty())
        return;

    const int first = atTop ? 0 : rowCount();
    // beginInsertRows() needs the exact range before a record goes in, which is why the new files
    // are picked first. Appending 3 files to 4 rows announces rows 4 to 6.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(toAdd.size()) - 1);
    for (int i : toAdd) {
        FileInfoRecord *record = newRecord(sources.at(i), outputPaths.at(i), estimates.at(i));
        if (atTop)
            records_.prepend(record);
        else
            records_.append(record);
    }
    endInsertRows();
}

// Returns the first-source paths from the last removed row to the first: rows 2 to 4 come back as
// 4, 3, 2. An invalid range removes nothing and gives an empty list. Output files stay on disk
// here, unlike in clear().
QStringList FileInfoModel::removeFiles(int first, int count)
{
    QStringList removed;
    // Summed in 64 bits, so a huge count cannot wrap around and pass the check.
    if (first < 0 || count < 1 || int64_t(first) + count - 1 >= rowCount())
        return removed;
    const int last = first + count - 1;
    beginRemoveRows(QModelIndex(), first, last);
    for (int row = last; row >= first; --row) {
        FileInfoRecord *record = records_.takeAt(row);
        removed.append(record->path);
        delete record;
    }
    endRemoveRows();
    return removed;
}

// With transferMode only the transfer times are written and outputPaths may have any length;
// otherwise conversion time, output path and size are replaced. Files not in the queue are
// skipped.
void FileInfoModel::updateFiles(const QFileInfoList &files, const QList<TransferEstimate> &estimates,
                                const QStringList &outputPaths, bool transferMode)
{
    if (files.isEmpty() || estimates.size() != files.size())
        return;
    if (!transferMode && outputPaths.size() != files.size())
        return;
    for (int i = 0; i < files.size(); ++i) {
        const int row = indexOfFile(files.at(i));
        if (row == -1)
            continue;
        FileInfoRecord *record = records_.at(row);
        if (transferMode) {
            record->transferSeconds = estimates.at(i).seconds;
        } else {
            record->conversionSeconds = estimates.at(i).seconds;
            record->outputPath = outputPaths.at(i);
            record->size = estimates.at(i).size != 0 ? estimates.at(i).size : sourcesSize(record->sources);
            // The size column changes with the estimate.
            emit dataChanged(index(row, SizeColumn), index(row, SizeColumn));
        }
        timeColumnChanged(row, row);
    }
}

bool FileInfoModel::setFileState(int row, int state)
{
    // The check treats Waiting and TransferFailed as the lowest and highest state, so a new state
    // must lie between them.
    if (row < 0 || row >= rowCount() || state < Waiting || state > TransferFailed)
        return false;
    records_.at(row)->state = state;
    timeColumnChanged(row, row);
    return true;
}

// Compares the first source only, while indexOfFile() accepts a match with any source of a record.
int FileInfoModel::rowOfFirstSource(const QString &key) const
{
    for (int row = 0; row < records_.size(); ++row) {
        if (!records_.at(row)->sourceKeys.isEmpty() && records_.at(row)->sourceKeys.front() == key)
            return row;
    }
    return -1;
}

int FileInfoModel::setFileStateByPath(const QString &path, int state)
{
    const int row = rowOfFirstSource(pathKey(path));
    if (row == -1 || !setFileState(row, state))
        return -1;
    return row;
}

void FileInfoModel::setFileTime(const QString &path, int seconds, bool isTransfer)
{
    const QString key = pathKey(path);
    // The loop does not stop at a match, so each row with this first source gets the time.
    for (int row = 0; row < records_.size(); ++row) {
        FileInfoRecord *record = records_.at(row);
        if (record->sourceKeys.isEmpty() || record->sourceKeys.front() != key)
            continue;
        if (isTransfer)
            record->transferSeconds = seconds;
        else
            record->conversionSeconds = seconds;
        timeColumnChanged(row, row);
    }
}

bool FileInfoModel::fileTimes(int row, int &conversionSeconds, int &transferSeconds, int &state) const
{
    if (row < 0 || row >= rowCount())
        return false;
    const FileInfoRecord *record = records_.at(row);
    conversionSeconds = record->conversionSeconds;
    transferSeconds = record->transferSeconds;
    state = record->state;
    return true;
}

int FileInfoModel::indexOfFile(const QFileInfo &file) const
{
    const QString key = pathKey(file.filePath());
    for (int row = 0; row < records_.size(); ++row) {
        if (records_.at(row)->sourceKeys.contains(key))
            return row;
    }
    return -1;
}

int FileInfoModel::pendingFileCount() const
{
    int pending = 0;
    for (const FileInfoRecord *record : records_) {
        if (record->state != ConversionError && record->state != Cancelled && record->state != Finished &&
            record->state != TransferFailed)
            ++pending;
    }
    return pending;
}

// Lists one file per row: the first source if the row has no output or still waits for conversion,
// else the output. The result can be smaller than the list, because an output that does not exist
// is listed but not counted, while sources count unchecked. One source row, one existing and one
// missing output give 3 files and a result of 2.
int FileInfoModel::collectOutputFiles(QFileInfoList &files) const
{
    files.clear();
    int count = 0;
    for (const FileInfoRecord *record : records_) {
        if (record->outputPath.isEmpty() || record->state == Waiting) {
            files.append(QFileInfo(record->path));
            ++count;
            continue;
        }
        QString path = record->outputPath;
        // After a conversion error the file looked for is the output name with .temp added, such
        // as a.mpg.temp.
        if (record->state == ConversionError)
            path += QStringLiteral(".temp");
        const QFileInfo output(path);
        files.append(output);
        if (FileNames::exists(path))
            ++count;
    }
    return count;
}

uint64_t FileInfoModel::totalSize() const
{
    uint64_t total = 0;
    for (const FileInfoRecord *record : records_)
        total += record->size;
    return total;
}

QMap<QString, uint64_t> FileInfoModel::pendingConversionSizes() const
{
    QMap<QString, uint64_t> sizes;
    for (const FileInfoRecord *record : records_) {
        // Adds up per target folder: two waiting rows of 700 and 300 bytes for one folder give it
        // 1000. A folder seen for the first time starts at 0.
        if (!record->outputPath.isEmpty() && record->state == Waiting)
            sizes[QFileInfo(record->outputPath).absolutePath()] += record->size;
    }
    return sizes;
}

QString FileInfoModel::totalTimeText() const
{
    // A row without an estimate (negative) adds nothing rather than taking time off the total.
    int64_t total = 0;
    for (const FileInfoRecord *record : records_)
        total += std::max(record->conversionSeconds, 0) + int64_t(std::max(record->transferSeconds, 0));
    return secondsToTimeText(total);
}

void FileInfoModel::cancelAll()
{
    for (FileInfoRecord *record : records_)
        record->state = Cancelled;
    timeColumnChanged(0, rowCount() - 1);
}

// Sends no model signals, so clear() wraps it in a model reset. An output with the same key as the
// first source stays on disk, because there it is the user's own file.
void FileInfoModel::deleteRecords()
{
    for (FileInfoRecord *record : records_) {
        // Converted outputs are ours; the sources are the user's and never touched.
        if (!record->outputPath.isEmpty() && pathKey(record->outputPath) != record->sourceKeys.value(0))
            FileNames::remove(record->outputPath);
        delete record;
    }
    records_.clear();
}

void FileInfoModel::clear()
{
    beginResetModel();
    deleteRecords();
    progressMode_ = 0;
    burnMode_ = false;
    endResetModel();
}

// Works in steps of 1024 from megabytes: 1610612736 bytes are 1536 MB, then 1.5 GB. Exactly 1024
// MB stays "1024.0 MB" because the test is strict, and terabytes are the last step. With withUnit
// the full text is returned; without it the result is the unit alone, and the number goes to
// numberOut unless that is null.
QString FileInfoModel::formatSize(int64_t bytes, bool withUnit, QString *numberOut)
{
    static const QStringList units = {tr("MB"), tr("GB"), tr("TB")};
    double value = static_cast<double>(bytes) / 1048576.0;
    int unit = 0;
    while (value > 1024 && unit < 2) {
        value /= 1024;
        ++unit;
    }
    const QString number = QStringLiteral("%1").arg(value, 0, 'f', 1);
    if (withUnit)
        return QStringLiteral("%1 %2").arg(number, units.at(unit));
    if (numberOut)
        *numberOut = number;
    return units.at(unit);
}
