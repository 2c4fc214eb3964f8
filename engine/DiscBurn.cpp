#include "engine/DiscBurn.h"

#include "engine/DestinationDrives.h"
#include "engine/EngineLog.h"
#include "engine/FerrioController.h"
#include "engine/TransferFileThread.h"
#include "foundation/FileNames.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutexLocker>
#include <QScopeGuard>

#include <algorithm>
#include <climits>

namespace {

// The file-system bits of ISO 9660 in the storage library's volume listing, Joliet among them.
constexpr uint32_t kIsoFileSystems = 0x3e;

}  // namespace

DiscBurn::DiscBurn(FerrioController &controller, const std::atomic<bool> &transferCanceled)
    : controller_(controller), transferCanceled_(transferCanceled)
{
}

void DiscBurn::setUp(ITavoMediaBurnerCallback *callback)
{
    burner_.SelectFirstDrive(CdAndDvdWriters);
    burner_.SetCallback(callback);
}

bool DiscBurn::GetBurnerDrives(QList<USBDriveData> &drives, const QString &lastUsedDrive, int lastUsedRate)
{
    drives.clear();
    {
        QMutexLocker locker(&lock_);
        burnerDrives_.clear();
    }
    std::vector<Drive> found;
    const int result = driveLister_.EnumerateDrives(CdAndDvdWriters, found);
    if (result != BurnerOk) {
        qCDebug(lcEngine) << "FerrioController: GetAvailableDrives() failed. error " << result
                          << "burners: " << found.size();
        return false;
    }
    qCDebug(lcEngine) << "FerrioController: found burner drives: " << found.size();
    for (const Drive &drive : found) {
        // The key is the library's drive path: unique for every drive it lists.
        const QString key = QString::fromStdU16String(drive.path());
        if (driveLister_.SetDrive(drive) != BurnerOk)
            continue;
        DiscInfo disc;
        const bool discRead = driveLister_.GetDiscInfo(disc) == BurnerOk;
        bool burning = false;
        {
            QMutexLocker locker(&lock_);
            burning = key == burningDrive_;
        }
        // The disc's volume name and file systems. The disc of a burn under way is not read:
        // reading it could disturb the write.
        std::u16string volumeName;
        uint32_t discFileSystems = 0;
        const bool volumeRead = !burning && discRead && disc.usedBlocks() != 0 &&
                                driveLister_.GetVolumeInfo(volumeName, discFileSystems) == BurnerOk &&
                                discFileSystems != 0;
        int state = discRead ? USBDriveData::Unusable : USBDriveData::NotReady;
        quint64 freeBytes = 0;
        int speed = 0;
        const bool blank = disc.freeBlocks() != 0 && disc.usedBlocks() == 0 && disc.isWritable();
        // A rewritable disc holding data is offered with the room it has once erased.
        const bool holdsData = !blank && disc.isErasable() && disc.usedBlocks() != 0;
        // A disc that takes another session is offered with the room it has left; a session is
        // added to an ISO 9660 file system only, so a disc holding any other takes no more files.
        const bool isoOnly = (discFileSystems & ~kIsoFileSystems) == 0;
        const bool appendable =
            !blank && !holdsData && disc.isWritable() && disc.freeBlocks() != 0 && volumeRead && isoOnly;
        if (state == USBDriveData::Unusable && (blank || holdsData || appendable)) {
            state = USBDriveData::Usable;
            uint64_t bytes = 0;
            if ((blank || appendable) && driveLister_.GetFreeSpace(bytes) == BurnerOk)
                freeBytes = bytes;
            if (holdsData)
                freeBytes = disc.capacityBytes();
            if (driveLister_.GetMaxWriteSpeed(speed) != BurnerOk)
                speed = 0;
        }
        const bool usable = state == USBDriveData::Usable;
        int rate = DestinationDrives::burnerDataRate(usable, freeBytes, speed);
        // The rate measured on this drive last time stands, except for a writable disc's own speed.
        if (!usable && key == lastUsedDrive && lastUsedRate != 0)
            rate = lastUsedRate;
        // The disc's volume name when it has one, else the drive's description (the storage
        // library's own words for an image file, so those are ours to translate).
        QString name = drive.isImageFile()
                           ? FerrioController::tr("Image file drive %1").arg(QDir::toNativeSeparators(key))
                           : QString::fromStdU16String(drive.description());
        int fileSystems = 0;
        if (volumeRead) {
            if (!volumeName.empty())
                name = QString::fromStdU16String(volumeName);
            const bool udf = discFileSystems & ~uint32_t(AS_FileSystemIsoLevel2Long);
            fileSystems = DestinationDrives::fileSystemBits(udf ? QStringLiteral("UDF") : QStringLiteral("CDFS"));
        }
        USBDriveData record(key, freeBytes, rate, state, freeBytes, name.isEmpty() ? key : name, fileSystems);
        record.holdsData = holdsData;
        drives.append(record);
        QMutexLocker locker(&lock_);
        burnerDrives_[key] = drive;
    }
    return !drives.isEmpty();
}

int DiscBurn::writeVideoFileToBurner(const QStringList &files, const QString &driveKey, bool &written,
                                     QString *failure)
{
    written = false;
    Drive drive;
    {
        QMutexLocker locker(&lock_);
        const auto it = burnerDrives_.find(driveKey);
        if (it == burnerDrives_.end()) {
            qCDebug(lcEngine) << "FerrioController::writeVideoFileToBurner: could not find drive" << driveKey;
            return 0;
        }
        drive = it->second;
    }
    if (burner_.SetDrive(drive) != BurnerOk) {
        qCDebug(lcEngine) << "FerrioController::writeVideoFileToBurner: failed to set current drive" << driveKey;
        return 0;
    }
    burner_.AllowErase(eraseAgreed_);
    burner_.ClearFiles();
    QList<int> indexes;
    QList<TransferSourceState> planned;  // of each file added, as the burn starts
    quint64 totalBytes = 0;
    for (int index = 0; index < files.size(); ++index) {
        // A folder has no size to compare and is handed over as before. A source that went after its
        // analysis, or that is no file, fails alone, as in a copy.
        const TransferSourceState state = TransferSourceState::of(files[index]);
        const TransferFileCopy::Outcome source =
            state.known ? TransferFileCopy::Outcome() : TransferFileCopy::examineSource(files[index]);
        if (!source.ok() && source.result != TransferFileCopy::Result::SourceIsFolder) {
            qCDebug(lcEngine) << "FerrioController::writeVideoFileToBurner:" << source.message;
            emit controller_.fileSaveFailed(index, source.message);
            if (failure && failure->isEmpty())
                *failure = source.message;
            continue;
        }
        if (burner_.AddFile(files[index].toStdU16String()) == BurnerOk) {
            qCDebug(lcEngine) << "FerrioController::writeVideoFileToBurner: add file" << files[index];
            emit controller_.fileSaveStarted(index);
            indexes << index;
            planned << state;
            totalBytes += state.size;
        } else {
            qCDebug(lcEngine) << "FerrioController::writeVideoFileToBurner: failed to add file" << files[index];
        }
    }
    if (burner_.GetFileCount() == 0)
        return 0;
    // Said before anything is written, never half-way through the disc.
    const std::u16string tooLarge = burner_.FileTooLarge();
    if (!tooLarge.empty()) {
        const QString name = QFileInfo(QString::fromStdU16String(tooLarge)).fileName();
        qCDebug(lcEngine) << "too large for a CD:" << name;
        emit controller_.transferFailed(FerrioController::tr("The file %1 is too large for a CD.").arg(name));
        for (int index : indexes)
            emit controller_.fileSaveCanceled(index);
        return 0;
    }
    emit controller_.writeFileProgress(0, 100, 0, QString());
    {
        QMutexLocker locker(&lock_);
        burningDrive_ = driveKey;
    }
    // The drive is no longer the one being burnt however the burn ends.
    const auto released = qScopeGuard([this] {
        QMutexLocker locker(&lock_);
        burningDrive_.clear();
    });
    // Files that did not reach the disc are failed, not left "being written" or shown cancelled.
    const auto failFiles = [this, &indexes](const QString &text = TransferFileThread::burnFailedText()) {
        for (int index : indexes)
            emit controller_.fileSaveFailed(index, text);
    };
    // The burner forgets a cancel that came before its burn started: none is started after one.
    if (transferCanceled_) {
        for (int index : indexes)
            emit controller_.fileSaveCanceled(index);
        return 0;
    }
    QElapsedTimer clock;
    clock.start();
    if (burner_.WriteToDisc(std::u16string()) != BurnerOk) {
        qCDebug(lcEngine) << "FerrioController::writeVideoFileToBurner: WriteToDisc() failed";
        if (!transferCanceled_)
            failFiles();
        return 0;
    }
    // A cancel that came while the burn was starting reaches it now.
    if (transferCanceled_)
        burner_.Cancel();
    qCDebug(lcEngine) << "FerrioController::writeVideoFileToBurner: Start burning disc....";
    const int result = burner_.Run();
    // Only a burn that wrote every file counts; a cancel or a failure leaves the files unwritten.
    written = result == BurnerFinished || result == BurnerOk;
    // A source that changed while the disc was written may be on it in neither form.
    for (qsizetype i = 0; written && i < indexes.size(); ++i) {
        if (planned[i].known && TransferSourceState::of(files[indexes[i]]) != planned[i]) {
            qCDebug(lcEngine) << "the file changed during the burn" << files[indexes[i]];
            written = false;
        }
    }
    if (written)
        qCDebug(lcEngine) << "FerrioController::writeVideoFileToBurner: Run() success!";
    else
        qCDebug(lcEngine) << "FerrioController::writeVideoFileToBurner: Run() failed " << result;
    const qint64 elapsed = clock.elapsed();
    const int rate =
        elapsed > 0 ? static_cast<int>(std::min<quint64>(totalBytes * 1000 / quint64(elapsed), INT_MAX)) : 0;
    qCDebug(lcEngine) << "CD/DVD transfer rate " << rate << " (bytes/sec)"
                      << ", total bytes " << totalBytes << ", total time " << elapsed;
    if (transferCanceled_) {
        for (int index : indexes)
            emit controller_.fileSaveCanceled(index);
    } else if (!written) {
        if (result == BurnerNotAppendable) {
            emit controller_.transferFailed(
                FerrioController::tr("Files can't be added to the disc in the drive: only a disc written as ISO 9660 "
                                     "takes more files. Insert a blank disc."));
            failFiles();
        } else if (result == BurnerImageVolumeFull) {
            // The drive's key is the path of its image.
            const QString cause = FerrioController::tr("There is no room left for the disc image in the folder %1.")
                                      .arg(QFileInfo(driveKey).absolutePath());
            emit controller_.transferFailed(cause);
            failFiles(cause);
        } else {
            failFiles();
        }
    } else {
        for (int index : indexes)
            emit controller_.fileSaveFinished(index);
    }
    return rate;
}
