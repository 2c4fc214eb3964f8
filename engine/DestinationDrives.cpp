#include "engine/DestinationDrives.h"

#include "engine/EngineLog.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <limits>
#include <sys/statvfs.h>

VolumeSize readVolumeSize(const QString &path)
{
    VolumeSize size;
    struct statvfs info {};
    if (path.isEmpty() || ::statvfs(QFile::encodeName(path).constData(), &info) != 0)
        return size;
    size.known = true;
    size.freeBytes = static_cast<quint64>(info.f_bavail) * info.f_frsize;
    size.totalBytes = static_cast<quint64>(info.f_blocks) * info.f_frsize;
    return size;
}

DestinationDrives::DestinationDrives(UsbSystemRoots roots, VolumeSizeProbe probe)
    : roots_(std::move(roots)), probe_(std::move(probe))
{
}

int DestinationDrives::fileSystemBits(const QString &name)
{
    if (name == QLatin1String("FAT"))
        return USBDriveData::FAT;
    if (name == QLatin1String("FAT32"))
        return USBDriveData::FAT32;
    if (name == QLatin1String("NTFS"))
        return USBDriveData::NTFS;
    if (name == QLatin1String("CDFS"))
        return USBDriveData::CDFS;
    return 0;
}

int DestinationDrives::burnerDataRate(bool blankWritable, quint64 freeBytes, int maxWriteSpeed)
{
    if (!blankWritable)
        return kBurnerDataRate;
    const qint64 speed = maxWriteSpeed > 0 ? maxWriteSpeed : kDefaultMaxWriteSpeed;
    const qint64 unit = freeBytes > kLargestCd ? kDvdSpeedUnit : kCdSpeedUnit;
    return static_cast<int>(qMin<qint64>(speed * unit, std::numeric_limits<int>::max()));
}

bool DestinationDrives::usbDrives(QList<USBDriveData> &drives, const QString &lastUsedDrive, int lastUsedRate) const
{
    drives.clear();
    const QList<UsbVolume> volumes = getUsbDriveRoots(roots_);
    qCDebug(lcEngine) << "FerrioController: GetUSBDrives(): " << volumes.size();
    for (const UsbVolume &volume : volumes) {
        const VolumeSize size = probe_(volume.mountPoint);
        const int bits = fileSystemBits(volume.fileSystem);
        qCDebug(lcEngine) << "USB Drive " << volume.mountPoint << ", total space " << size.totalBytes << ", free space "
                          << size.freeBytes << ", file system " << volume.fileSystem;
        if (!size.known || size.totalBytes == 0 || bits == 0)
            continue;
        const int rate = volume.mountPoint == lastUsedDrive && lastUsedRate != 0 ? lastUsedRate : kUsbDataRate;
        const QString name = !volume.label.isEmpty() ? volume.label : QFileInfo(volume.mountPoint).fileName();
        drives.append(USBDriveData(volume.mountPoint, size.freeBytes, rate, USBDriveData::Usable, size.totalBytes,
                                   name.isEmpty() ? volume.mountPoint : name, bits));
    }
    return !drives.isEmpty();
}

USBDriveData DestinationDrives::folderDestination(const QString &folder) const
{
    const QString absolute = QDir(folder).absolutePath();
    const VolumeSize size = probe_(absolute);
    const bool usable = QFileInfo(absolute).isDir() && size.known;
    return USBDriveData(QString(), size.freeBytes, 0, usable ? USBDriveData::Usable : USBDriveData::NotReady,
                        size.totalBytes, absolute, 0);
}
