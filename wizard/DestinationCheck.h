#pragma once
// The checks of a destination against the queued videos: the warning that stops Start and the
// space panel's numbers.

#include "engine/ControllerRecords.h"

#include <QString>

namespace destinationcheck {

// Every file system a device may ask for.
constexpr int kAnyFileSystem = 63;

// "FAT/FAT32" for 3: the names of the set bits, in bit order.
QString fileSystemNames(int mask);

// Why the files can't go to the destination (none: no destination); empty when they can.
QString warning(int method, const USBDriveData *destination, quint64 filesSize, int requiredFileSystems);

// The work folder does not hold the converted videos.
QString workFolderFull(const QString &folder);

struct Space {
    int barValue = 0;       // percent of the volume used once the files are there, 0 to 100
    quint64 remaining = 0;  // free bytes left after the files; 0 when they don't fit
};

// A volume of unknown size (total 0) shows an empty bar unless the files don't fit.
Space space(const USBDriveData &destination, quint64 filesSize);

}  // namespace destinationcheck
