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

// The file a data write to the image goes to until it is complete, beside the image.
QString pendingImage(const QString &image);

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

// The file names of an image as 7z lists them, sorted; with a type, as 7z reads that file system.
QStringList sevenZipNames(const QString &image, const QString &type = QString());
// Streams one file of an image out of 7z and keeps size bytes at each offset; empty on failure.
QList<QByteArray> sevenZipRanges(const QString &image, const QString &name, const QList<qint64> &offsets, qint64 size);

// Runs a program; its standard output, or a null array when it can't run or fails.
QByteArray runTool(const QString &program, const QStringList &arguments, int *exitCode = nullptr);

std::u16string utf16(const QString &text);
AS_String asText(const std::u16string &text);

// A UTF-16 path that keeps its own storage for the descriptor.
struct Path {
    explicit Path(const QString &text) : wide(utf16(text)), text(asText(wide)) {}
    std::u16string wide;
    AS_String text;
    const AS_String *operator&() const { return &text; }
};

// Opens the drive's volume and creates the file system on it for mastering, labelled "TavoFerrio";
// the result of the first call that fails, else AS_Ok. found gets the volumes the disc holds.
int32_t createVolume(const AS_StorageDevice &device, int32_t fileSystem, AS_Volume &volume, uint32_t *found = nullptr);

// Exclusive access to the device for the storage client: taken, or with another mode given back.
int32_t take(const AS_StorageDevice &device, int32_t mode = AS_AccessTake);

}  // namespace burntest
