#pragma once
// Helpers of the burning tests: image-file drives in a scratch folder, generated files, and
// reading an image back with the system's own tools.

#include "platform/storage/AS_Storage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace burntest {

struct ImageDrive {
    QString kind;
    uint32_t blocks;
    uint32_t speed;
    QString path;
};

// The "ImageDrives" text for these drives.
QString imageDrivesSpec(const std::vector<ImageDrive> &drives);
// Hands the drives to the storage library directly.
int32_t setImageDrives(const std::vector<ImageDrive> &drives);

// A file of size bytes whose content depends on seed.
QByteArray fileContent(qint64 size, uint32_t seed);
QString writeFile(const QString &path, qint64 size, uint32_t seed);
QByteArray readWholeFile(const QString &path);

// Opens the image drive with this path; false when the library doesn't list it.
bool openDriveByPath(const QString &path, AS_StorageDevice &device);

// The files at the root of an ISO image, read back with xorriso; empty on failure.
QStringList isoFileNames(const QString &image);
// One file of an ISO image extracted with xorriso.
QByteArray isoFileContent(const QString &image, const QString &name, const QString &scratch);
// The volume id of an ISO image.
QString isoVolumeId(const QString &image);

// The same for a UDF image, read with libudfread.
QStringList udfFileNames(const QString &image);
QByteArray udfFileContent(const QString &image, const QString &name);
QString udfVolumeId(const QString &image);
// size bytes from offset of a file of a UDF image, read with libudfread.
QByteArray udfFileRange(const QString &image, const QString &name, qint64 offset, qint64 size);

// The file names of an image as 7z lists them.
QStringList sevenZipNames(const QString &image);
// Streams one file of an image out of 7z and keeps size bytes at each offset; empty on failure.
QList<QByteArray> sevenZipRanges(const QString &image, const QString &name, const QList<qint64> &offsets, qint64 size);

// Runs a program; its standard output, or a null array when it can't run or fails.
QByteArray runTool(const QString &program, const QStringList &arguments, int *exitCode = nullptr);

std::u16string utf16(const QString &text);
AS_String asText(const std::u16string &text);

}  // namespace burntest
