#pragma once
// The destinations the dialog offers, as destination records: USB drives, the folder, and the rate
// rules of the burner drives.

#include "engine/ControllerRecords.h"
#include "engine/UsbDrives.h"

#include <functional>

// Size of the volume holding a path.
struct VolumeSize {
    bool known = false;
    quint64 freeBytes = 0;  // available to the calling user
    quint64 totalBytes = 0;
};

VolumeSize readVolumeSize(const QString &path);
using VolumeSizeProbe = std::function<VolumeSize(const QString &path)>;

class DestinationDrives {
public:
    // Expected write speeds in bytes per second.
    static constexpr int kUsbDataRate = 1048576;
    static constexpr int kBurnerDataRate = 153600;
    static constexpr int kDvdSpeedUnit = 1385000;
    static constexpr int kCdSpeedUnit = 153600;
    static constexpr quint64 kLargestCd = 744488960;  // 710 MiB: more free space than this is a DVD or better
    static constexpr int kDefaultMaxWriteSpeed = 4;

    explicit DestinationDrives(UsbSystemRoots roots = {}, VolumeSizeProbe probe = readVolumeSize);

    // The writable USB drives with a known size and a file system the devices read. The drive whose
    // path is lastUsedDrive gets lastUsedRate when that is not 0.
    bool usbDrives(QList<USBDriveData> &drives, const QString &lastUsedDrive, int lastUsedRate) const;

    // The folder destination: no path, the folder as its name, the size of its volume.
    USBDriveData folderDestination(const QString &folder) const;

    // FAT 1, FAT32 2, NTFS 4, CDFS 8; any other name 0.
    static int fileSystemBits(const QString &name);
    // Rate of a burner drive: from the disc's free space and the drive's highest speed (0 when the
    // burner gives none) for a blank writable disc, else the default.
    static int burnerDataRate(bool blankWritable, quint64 freeBytes, int maxWriteSpeed);

private:
    UsbSystemRoots roots_;
    VolumeSizeProbe probe_;
};
