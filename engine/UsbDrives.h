#pragma once
// Finding the writable disks attached through USB, and where they are mounted.

#include <QList>
#include <QString>

// Where the system describes its block devices and mounts; tests point these at trees of their own.
struct UsbSystemRoots {
    QString sysfs = QStringLiteral("/sys");
    QString mountInfo = QStringLiteral("/proc/self/mountinfo");
    QString udevData = QStringLiteral("/run/udev/data");
};

// One mounted, writable file system on a USB disk.
struct UsbVolume {
    QString mountPoint;
    QString device;      // kernel name, "sdb1"
    QString fileSystem;  // "FAT", "FAT32", "NTFS", "CDFS", or the system's own name for any other
    QString label;       // volume label; empty when unknown
};

// One line of the mount table.
struct MountEntry {
    QString majorMinor;  // "8:17"
    QString root;        // the folder of the file system that is mounted ("/" for a whole volume)
    QString mountPoint;
    QString fileSystem;
    QString source;
    bool readOnly = false;
};

QList<MountEntry> parseMountInfo(const QByteArray &text);

// The mounted writable volumes of USB disks, sorted by mount point. A disk without a medium, with its
// write-protect switch on, or mounted read-only is left out.
QList<UsbVolume> getUsbDriveRoots(const UsbSystemRoots &roots = {});
