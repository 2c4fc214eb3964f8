/*
 * Joins three system sources into a list of USB volumes: sysfs gives the disks and partitions, the
 * mount table says where they are mounted, and udev's data files add the FAT version and the
 * label. The device number in its "major:minor" form is the key that ties the three together. A
 * device without a number or a mount drops out on the way, while missing udev data merely leaves a
 * less exact file system name and an empty label.
 */
#include "engine/UsbDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A file that cannot be opened reads as empty. For the callers a missing "size" therefore counts
// as 0, a missing "ro" as writable, and a missing "dev" as a device without a number. Trimming
// removes the newline, without which the comparison with "1" would fail.
QByteArray readAttribute(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096).trimmed();
}

// The mount table writes blanks, tabs, newlines and backslashes in names as octal escapes.
QString unescapeMountField(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // All three digits must lie inside the field: "A\040B" becomes "A B", since octal 040 is
        // 32. A sequence that is not octal, or exceeds a byte such as "\777" (511), is copied as
        // it stands. Bytes are collected first and decoded at the end, because a UTF-8 character
        // may span several escapes.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                out.append(static_cast<char>(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromUtf8(out);
}

// udev writes unsafe characters of labels as \xHH.
QString unescapeUdevValue(const QByteArray &value)
{
    QByteArray out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // "MY\x20DISK" becomes "MY DISK": the two digits after the x give 32, and i skips the rest
        // of the escape. A backslash without two hex digits behind it is kept.
        if (value[i] == '\\' && i + 3 < value.size() && value[i + 1] == 'x') {
            bool ok = false;
            const int code = value.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(static_cast<char>(code));
                i += 3;
                continue;
            }
        }
        out.append(value[i]);
    }
    return QString::fromUtf8(out);
}

bool hasOption(const QByteArray &options, const char *name)
{
    // Whole options are compared, not substrings, so "errors=remount-ro" does not count as "ro".
    const QList<QByteArray> list = options.split(',');
    return std::any_of(list.begin(), list.end(), [name](const QByteArray &o) { return o == name; });
}

// The device's place in the device tree passes through a USB host controller ("usb1", "usb2"...).
bool isOnUsbBus(const QString &canonicalPath)
{
    // The anchors keep names such as "usbhid" from matching. The path must already be canonical,
    // because an entry of the block folder is a link whose own path does not show the bus.
    static const QRegularExpression usbBus(QStringLiteral("^usb[0-9]+$"));
    const QStringList parts = canonicalPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return std::any_of(parts.begin(), parts.end(), [](const QString &p) { return usbBus.match(p).hasMatch(); });
}

struct BlockDevice {
    QString name;
    QString majorMinor;
};

// The whole disk (a stick formatted without a partition table) and each partition of it that
// has a medium and is not write-protected.
QList<BlockDevice> writableParts(const QString &diskPath, const QString &diskName)
{
    QList<BlockDevice> parts;
    if (readAttribute(diskPath + QStringLiteral("/size")).toULongLong() == 0)
        return parts;  // a card reader without a card
    if (readAttribute(diskPath + QStringLiteral("/ro")) == "1")
        return parts;
    // The disk itself comes first, then its partitions by name. Where the disk has a partition
    // table it normally has no mount of its own, and the caller drops it for that reason.
    parts.append({diskName, QString::fromLatin1(readAttribute(diskPath + QStringLiteral("/dev")))});
    const QStringList entries = QDir(diskPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        const QString partPath = diskPath + QLatin1Char('/') + entry;
        // Folders of a disk that are not partitions, such as "queue", lack this attribute file.
        if (!QFileInfo::exists(partPath + QStringLiteral("/partition")))
            continue;
        if (readAttribute(partPath + QStringLiteral("/ro")) == "1" ||
            readAttribute(partPath + QStringLiteral("/size")).toULongLong() == 0)
            continue;
        parts.append({entry, QString::fromLatin1(readAttribute(partPath + QStringLiteral("/dev")))});
    }
    return parts;
}

// What udev learnt of the file system on the device: type, FAT version and label.
QHash<QByteArray, QByteArray> udevProperties(const UsbSystemRoots &roots, const QString &majorMinor)
{
    // The file is named after the device number, for example "b8:17". If it cannot be read the
    // result is empty, which the callers take as nothing known.
    QHash<QByteArray, QByteArray> values;
    QFile file(roots.udevData + QStringLiteral("/b") + majorMinor);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    const QList<QByteArray> lines = file.read(1 << 16).split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith("E:"))
            continue;
        const qsizetype eq = line.indexOf('=');
        // In "E:ID_FS_TYPE=vfat" the equals sign is at 12, so the key is the 10 characters from
        // position 2. A position of 2 would mean an empty key, and -1 that there is no value.
        if (eq > 2)
            values.insert(line.mid(2, eq - 2), line.mid(eq + 1));
    }
    return values;
}

// The names that the destination checks know: FAT (12 and 16 bit), FAT32, NTFS and CDFS.
QString fileSystemName(const QString &mountType, const QHash<QByteArray, QByteArray> &udev)
{
    QString type = mountType;
    if (type == QLatin1String("fuseblk") && udev.contains("ID_FS_TYPE"))
        type = QString::fromLatin1(udev.value("ID_FS_TYPE"));  // ntfs-3g mounts through FUSE
    if (type == QLatin1String("vfat") || type == QLatin1String("msdos") || type == QLatin1String("fat")) {
        const QByteArray version = udev.value("ID_FS_VERSION");
        // Without udev's word the FAT size is not known; sticks come formatted FAT32.
        return version == "FAT12" || version == "FAT16" ? QStringLiteral("FAT") : QStringLiteral("FAT32");
    }
    if (type == QLatin1String("ntfs") || type == QLatin1String("ntfs3"))
        return QStringLiteral("NTFS");
    if (type == QLatin1String("iso9660") || type == QLatin1String("udf"))
        return QStringLiteral("CDFS");
    // Other types pass through unchanged, for example "exfat", or "fuseblk" when udev gives no
    // type.
    return type;
}

}  // namespace

QList<MountEntry> parseMountInfo(const QByteArray &text)
{
    QList<MountEntry> entries;
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        // The number of optional fields before the "-" varies, so what follows is addressed
        // relative to it. In "29 25 8:17 / /media/STICK rw - vfat /dev/sdb1 rw" the separator is
        // field 6, the type 7 and the source 8. The empty piece after the last newline has no
        // separator and is skipped.
        const qsizetype separator = fields.indexOf("-");
        if (separator < 6 || separator + 2 >= fields.size())
            continue;
        MountEntry entry;
        entry.majorMinor = QString::fromLatin1(fields[2]);
        entry.root = unescapeMountField(fields[3]);
        entry.mountPoint = unescapeMountField(fields[4]);
        entry.fileSystem = unescapeMountField(fields[separator + 1]);
        entry.source = unescapeMountField(fields[separator + 2]);
        const QByteArray superOptions = separator + 3 < fields.size() ? fields[separator + 3] : QByteArray();
        // Either the mount or the file system beneath it can be read-only, and each has its own
        // option list.
        entry.readOnly = hasOption(fields[5], "ro") || hasOption(superOptions, "ro");
        entries.append(entry);
    }
    return entries;
}

QList<UsbVolume> getUsbDriveRoots(const UsbSystemRoots &roots)
{
    QList<UsbVolume> volumes;
    QFile mountFile(roots.mountInfo);
    if (!mountFile.open(QIODevice::ReadOnly))
        return volumes;
    const QList<MountEntry> mounts = parseMountInfo(mountFile.readAll());

    const QString blockDir = roots.sysfs + QStringLiteral("/block");
    const QStringList disks = QDir(blockDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString &disk : disks) {
        // Resolving the link yields the place in the device tree that the bus check needs; a
        // dangling link gives an empty path.
        const QString diskPath = QFileInfo(blockDir + QLatin1Char('/') + disk).canonicalFilePath();
        if (diskPath.isEmpty() || !isOnUsbBus(diskPath))
            continue;
        for (const BlockDevice &part : writableParts(diskPath, disk)) {
            if (part.majorMinor.isEmpty())
                continue;
            // The first whole-volume mount of the device; bind mounts of its folders are not drives.
            const auto mount = std::find_if(mounts.begin(), mounts.end(), [&part](const MountEntry &m) {
                return m.majorMinor == part.majorMinor && m.root == QLatin1String("/");
            });
            if (mount == mounts.end() || mount->readOnly)
                continue;
            const QHash<QByteArray, QByteArray> udev = udevProperties(roots, part.majorMinor);
            UsbVolume volume;
            volume.mountPoint = mount->mountPoint;
            volume.device = part.name;
            volume.fileSystem = fileSystemName(mount->fileSystem, udev);
            // The encoded label is preferred because it keeps characters that the plain one may
            // have had replaced.
            volume.label = udev.contains("ID_FS_LABEL_ENC") ? unescapeUdevValue(udev.value("ID_FS_LABEL_ENC"))
                                                            : QString::fromUtf8(udev.value("ID_FS_LABEL"));
            volumes.append(volume);
        }
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const UsbVolume &a, const UsbVolume &b) { return a.mountPoint < b.mountPoint; });
    return volumes;
}
