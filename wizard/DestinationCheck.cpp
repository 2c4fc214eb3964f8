/*
 * Judges whether files can go to a drive and computes how full the drive would be. The warning
 * goes through its tests in a fixed order, from a missing drive to the wrong file system, and
 * returns the first text that applies. The space numbers come from the sizes alone and do not look
 * at the drive's state.
 */
#include "wizard/DestinationCheck.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>

namespace destinationcheck {

namespace {

// The warnings belong to the wizard window's catalogue context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(FerrioDlg)
};

}  // namespace

QString fileSystemNames(int mask)
{
    // The position in the array is the bit number, so the order is part of the mask's meaning: 6
    // has bits 1 and 2 set and gives "FAT32/NTFS". Zero gives an empty string, and bits beyond the
    // array are ignored.
    static const std::array<const char *, 6> names{"FAT", "FAT32", "NTFS", "CDFS", "HFS", "HFS+"};
    QStringList set;
    for (size_t bit = 0; bit < names.size(); ++bit) {
        if (mask & (1 << bit))
            set << QString::fromLatin1(names[bit]);
    }
    return set.join(QLatin1Char('/'));
}

QString warning(int method, const USBDriveData *d, quint64 filesSize, int requiredFileSystems)
{
    const bool disc = method == BurnDisc;
    // Comes first because every later test reads the drive.
    if (!d)
        return disc ? Texts::tr("No CD/DVD burner drive found.")
                    : Texts::tr("No USB drive found. Please insert USB drive.");
    if (d->state == USBDriveData::NotReady)
        return disc ? Texts::tr("There is no disc detected.  Please insert a disc or select another drive to "
                                "continue.")
                    : Texts::tr("There is no USB drive detected.  Please insert a USB drive or select another "
                                "drive to continue.");
    if (d->state == USBDriveData::Unusable)
        return disc ? Texts::tr("Unable to write to the disc that is inserted. Please insert another disc to "
                                "continue.")
                    : Texts::tr("Unable to write to the USB drive that is inserted. Please insert another USB "
                                "drive to continue.");
    // Has to stand before the size comparison, which is also true for zero free bytes and would
    // give the longer text about making room.
    if (d->freeBytes == 0) {
        if (disc)
            return Texts::tr("Your Disc is full.  Please insert another disc to continue.");
        return method == CopyToUsb ? Texts::tr("Your USB Drive is full.  Please remove one or more videos to continue.")
                                   : Texts::tr("Your drive is full.  Please remove one or more videos to continue.");
    }
    // An exact fit is refused too: 700 bytes to write with 700 free gives the warning.
    if (filesSize >= d->freeBytes) {
        if (disc)
            return Texts::tr("Your Disc is full.  Please insert another disc to continue.");
        return method == CopyToUsb
                   ? Texts::tr("Your USB drive does not have enough free space available for this transfer.  Please "
                               "remove one or more videos or make room on your USB drive to continue.")
                   : Texts::tr("Your drive does not have enough free space available for this transfer.  Please "
                               "remove one or more videos or make room on your hard drive to continue.");
    }
    // One common file system is enough: a requirement of 6 accepts a drive with 4 and refuses one
    // with 1. With kAnyFileSystem the drive's own mask is not looked at, so even 0 passes.
    if (method == CopyToUsb && requiredFileSystems != kAnyFileSystem && (requiredFileSystems & d->fileSystems) == 0)
        return Texts::tr("USB drive must be formatted %1.  Please insert another USB drive to continue.")
            .arg(fileSystemNames(requiredFileSystems));
    return {};
}

QString workFolderFull(const QString &folder)
{
    return Texts::tr("The work folder %1 does not have enough free space to convert these videos.  Please remove "
                     "one or more videos or make room in the work folder to continue.")
        .arg(folder);
}

Space space(const USBDriveData &d, quint64 filesSize)
{
    Space s;
    const bool fits = filesSize <= d.freeBytes;
    // The sizes are unsigned, so subtracting without the check would wrap to a huge number.
    s.remaining = fits ? d.freeBytes - filesSize : 0;
    if (!fits) {
        s.barValue = 100;
    } else if (d.totalBytes > 0) {
        // With 1000 bytes in total, 400 free and 100 to write, 700 are used and the bar shows 70.
        // The bounds keep it within 0 to 100 when a drive reports more free than total bytes.
        const double used =
            static_cast<double>(d.totalBytes) - static_cast<double>(d.freeBytes) + static_cast<double>(filesSize);
        s.barValue = static_cast<int>(qBound(0.0, used * 100.0 / static_cast<double>(d.totalBytes), 100.0));
    }
    return s;
}

}  // namespace destinationcheck
