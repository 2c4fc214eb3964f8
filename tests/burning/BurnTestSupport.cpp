/*
 * Gives the burning tests image-file drives, reproducible file contents and ways to read a
 * finished image back. Drives are described to the storage library as text, then found again by
 * path, taken and given a volume through its AS_ calls. Results are read independently of that
 * library, with xorriso, libudfread and 7z. Several readers use a null array for failure and an
 * empty, non-null one for empty content, so callers can tell the two apart.
 */
#include "tests/burning/BurnTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <optional>

#include <udfread/udfread.h>

namespace burntest {

// Writes one line per drive, such as "kind=K;blocks=1000;speed=4;path=/tmp/a.img". A speed of 0
// leaves that field out, and the path comes last.
QString imageDrivesSpec(const std::vector<ImageDrive> &drives)
{
    QStringList lines;
    for (const ImageDrive &drive : drives) {
        QString line = QStringLiteral("kind=%1;blocks=%2;").arg(drive.kind).arg(drive.blocks);
        if (drive.speed)
            line += QStringLiteral("speed=%1;").arg(drive.speed);
        lines << line + QStringLiteral("path=") + drive.path;
    }
    return lines.join(QLatin1Char('\n'));
}

int32_t setImageDrives(const std::vector<ImageDrive> &drives)
{
    // The text needs a variable of its own, because the descriptor made by asText() only points
    // into it.
    const std::u16string text = utf16(imageDrivesSpec(drives));
    const AS_String spec = asText(text);
    return AS_SetImageDrives(&spec);
}

// A xorshift generator, so the same seed gives the same bytes and a longer file begins with the
// content of a shorter one. Seed 0 starts with x = 1; the first round gives 270369 (0x42021), so
// the first byte is 0x21.
QByteArray fileContent(qint64 size, uint32_t seed)
{
    QByteArray data(size, Qt::Uninitialized);
    uint32_t x = seed * 2654435761u + 1;
    for (qint64 i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        data[i] = static_cast<char>(x & 0xff);
    }
    return data;
}

// Creates missing parent folders and returns the path, or an empty string when opening fails or
// not all bytes are written.
QString writeFile(const QString &path, qint64 size, uint32_t seed)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(fileContent(size, seed)) != size)
        return {};
    return path;
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// For "/tmp/disc.iso" this is "/tmp/.disc.iso.part".
QString pendingImage(const QString &image)
{
    const QFileInfo info(image);
    return info.path() + "/." + info.fileName() + ".part";
}

// On success the device stays open and the caller has to close it. Drives that don't match are
// closed before the next is tried, and one that can't be opened is skipped. Indexes run from 1 to
// count.
bool openDriveByPath(const QString &path, AS_StorageDevice &device)
{
    uint32_t count = 0;
    if (AS_GetStorageDeviceCount(AS_ClassWriters, &count) != AS_Ok)
        return false;
    for (uint32_t index = 1; index <= count; ++index) {
        if (AS_OpenStorageDevice(index, &device, nullptr) != AS_Ok)
            continue;
        char16_t text[256] = {};
        uint32_t size = 0;
        if (AS_StorageDevice_GetDeviceProperty(&device, AS_DeviceDrivePath, sizeof text, text, &size, 0, nullptr, 0) ==
                AS_Ok &&
            QString::fromUtf16(text) == path)
            return true;
        AS_StorageDevice_Close(&device);
    }
    return false;
}

QByteArray runTool(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // The code is stored for a failing program too, but stays untouched when the program didn't
    // start, crashed or ran out of time.
    if (exitCode)
        *exitCode = process.exitCode();
    if (process.exitCode() != 0)
        return {};
    QByteArray out = process.readAllStandardOutput();
    // A successful run without output must not look like a failure, so a null array is replaced by
    // an empty one.
    return out.isNull() ? QByteArray("") : out;
}

QStringList isoFileNames(const QString &image)
{
    const QByteArray out = runTool(QStringLiteral("xorriso"), {QStringLiteral("-indev"), image,
                                                               QStringLiteral("-find"), QStringLiteral("/"),
                                                               QStringLiteral("-type"), QStringLiteral("f")});
    QStringList names;
    for (const QString &line : QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A quoted line such as "'/a b.avi'" becomes "a b.avi"; lines that don't hold an absolute
        // path are dropped.
        QString name = line.trimmed();
        if (name.startsWith(QLatin1Char('\'')) && name.endsWith(QLatin1Char('\'')))
            name = name.mid(1, name.size() - 2);
        if (name.startsWith(QLatin1Char('/')))
            names << name.mid(1);
    }
    names.sort();
    return names;
}

QByteArray isoFileContent(const QString &image, const QString &name, const QString &scratch)
{
    const QString target = QDir(scratch).filePath(QStringLiteral("extracted.bin"));
    // Removes an earlier extraction, whose content could otherwise be taken for this one's.
    QFile::remove(target);
    if (runTool(QStringLiteral("xorriso"), {QStringLiteral("-osirrox"), QStringLiteral("on"), QStringLiteral("-indev"),
                                            image, QStringLiteral("-extract"), QLatin1Char('/') + name, target})
            .isNull())
        return {};
    return readWholeFile(target);
}

QString isoVolumeId(const QString &image)
{
    const QByteArray out = runTool(QStringLiteral("xorriso"),
                                   {QStringLiteral("-indev"), image, QStringLiteral("-pvd_info")});
    const auto match = QRegularExpression(QStringLiteral("Volume Id\\s*:\\s*(\\S+)")).match(QString::fromUtf8(out));
    return match.hasMatch() ? match.captured(1) : QString();
}

namespace {
struct UdfImage {
    explicit UdfImage(const QString &image) : udf(udfread_init())
    {
        // A failed open still needs the handle released; udf is then null, which is what users of
        // this type test for.
        if (udf && udfread_open(udf, image.toUtf8().constData()) < 0) {
            udfread_close(udf);
            udf = nullptr;
        }
    }
    ~UdfImage()
    {
        if (udf)
            udfread_close(udf);
    }
    udfread *udf;
};

// Up to size bytes (all when size is negative) from offset of a file of a UDF image, read with
// libudfread; nothing when the image or the file can't be opened.
std::optional<QByteArray> udfFileBytes(const QString &image, const QString &name, qint64 offset, qint64 size)
{
    UdfImage udf(image);
    if (!udf.udf)
        return std::nullopt;
    UDFFILE *file = udfread_file_open(udf.udf, ("/" + name).toUtf8().constData());
    if (!file)
        return std::nullopt;
    // The buffer has the requested size and is cut to what was read: 20 bytes asked at offset 90
    // of a 100-byte file give 10. A failed seek gives an empty array, not nullopt.
    QByteArray data(size < 0 ? udfread_file_size(file) : size, Qt::Uninitialized);
    qsizetype done = 0;
    if (offset == 0 || udfread_file_seek(file, offset, UDF_SEEK_SET) == offset) {
        while (done < data.size()) {
            const ssize_t n = udfread_file_read(file, data.data() + done, size_t(data.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
    }
    udfread_file_close(file);
    data.resize(done);
    return data;
}

}  // namespace

QStringList udfFileNames(const QString &image)
{
    UdfImage udf(image);
    QStringList names;
    if (!udf.udf)
        return names;
    UDFDIR *dir = udfread_opendir(udf.udf, "/");
    if (!dir)
        return names;
    udfread_dirent entry{};
    while (udfread_readdir(dir, &entry))
        if (entry.d_type == UDF_DT_REG)
            names << QString::fromUtf8(entry.d_name);
    udfread_closedir(dir);
    names.sort();
    return names;
}

QByteArray udfFileContent(const QString &image, const QString &name)
{
    const std::optional<QByteArray> data = udfFileBytes(image, name, 0, -1);
    if (!data)
        return {};
    return data->isNull() ? QByteArray("") : *data;
}

QByteArray udfFileRange(const QString &image, const QString &name, qint64 offset, qint64 size)
{
    return udfFileBytes(image, name, offset, size).value_or(QByteArray());
}

QStringList sevenZipNames(const QString &image, const QString &type)
{
    QStringList arguments{"l", "-slt", "-ba", "-sccUTF-8"};
    if (!type.isEmpty())
        arguments << "-t" + type;
    const QByteArray listing = runTool("7z", arguments << image);
    QStringList names;
    // Each entry's name follows "Path = ", which is 7 characters long.
    for (const QByteArray &line : listing.split('\n'))
        if (line.startsWith("Path = "))
            names << QString::fromUtf8(line.mid(7).trimmed());
    names.sort();
    return names;
}

// Reads the output in chunks of at most 1 MiB, so a huge file never has to fit in memory. Each
// chunk adds its overlap with each range: for offset 1040 and size 20, a chunk covering 1000 to
// 1050 gives 10 bytes and the next one the rest.
QList<QByteArray> sevenZipRanges(const QString &image, const QString &name, const QList<qint64> &offsets, qint64 size)
{
    QProcess tool;
    tool.start("7z", {"e", "-so", "-sccUTF-8", image, name});
    if (!tool.waitForStarted(60000))
        return {};
    QList<QByteArray> ranges(offsets.size());
    qint64 position = 0;
    while (tool.state() != QProcess::NotRunning || tool.bytesAvailable() > 0) {
        if (tool.bytesAvailable() == 0 && !tool.waitForReadyRead(600000))
            if (tool.state() == QProcess::NotRunning && tool.bytesAvailable() == 0)
                break;
        const QByteArray chunk = tool.read(1 << 20);
        for (int i = 0; i < offsets.size(); ++i) {
            const qint64 from = std::max(offsets[i], position);
            const qint64 to = std::min(offsets[i] + size, position + chunk.size());
            if (from < to)
                ranges[i] += chunk.mid(from - position, to - from);
        }
        position += chunk.size();
    }
    tool.waitForFinished(600000);
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    return ranges;
}

QString udfVolumeId(const QString &image)
{
    UdfImage udf(image);
    const char *id = udf.udf ? udfread_get_volume_id(udf.udf) : nullptr;
    // The id is copied into the QString before udf closes the image it belongs to.
    return id ? QString::fromUtf8(id) : QString();
}

std::u16string utf16(const QString &text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
}

// The length counts the terminating null. The result borrows the characters, so text must outlive
// it and stay unchanged.
AS_String asText(const std::u16string &text)
{
    return AS_String{AS_StringUtf16, static_cast<int32_t>(text.size() + 1), text.c_str()};
}

int32_t createVolume(const AS_StorageDevice &device, int32_t fileSystem, AS_Volume &volume, uint32_t *found)
{
    uint32_t count = 0;
    const int32_t opened = AS_StorageDevice_OpenVolume(&device, &count, nullptr, nullptr, nullptr, &volume);
    // The count is passed on before the result is checked, so found is set even when opening
    // fails.
    if (found)
        *found = count;
    if (opened != AS_Ok)
        return opened;
    // The length 11 is the ten letters plus the terminating null.
    const AS_String label{AS_StringAnsi, 11, "TavoFerrio"};
    return AS_Volume_Create(volume, fileSystem, &label, AS_AccessMastering, nullptr, nullptr, nullptr);
}

int32_t take(const AS_StorageDevice &device, int32_t mode)
{
    const std::u16string client = u"AS_Storage";
    const AS_String name = asText(client);
    char16_t owner[128] = {};
    return AS_StorageDevice_ExclusiveAccess(&device, mode, &name, owner, 128);
}

}  // namespace burntest
