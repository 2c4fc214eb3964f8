/*
 * Reads facts from analysed source media, the file system and the application object, and turns
 * them into numbers or display texts. The media readers share firstVideoTrack and
 * onlyVideoTrackSize, and sumOf adds up values for the sources of a file and for several files. A
 * fact that cannot be read, and in most cases one that is zero, counts as unknown: the caller gets
 * false or an empty text, not a partial result.
 */
#include "foundation/MediaPresentation.h"

#include "foundation/TranscodeNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/statvfs.h>

namespace {

QString fromUtf16(const std::u16string &text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The first video track of a source, or null; the caller's pointer holds the reference.
tvtl::RefCountedPtr<tvt::ISourceMediaVideoTrack> firstVideoTrack(tvt::ISourceMedia *source, bool requireOne)
{
    // With requireOne, a source with two video tracks gives null just like one with none; without
    // it, track 0 is taken however many follow.
    tvtl::RefCountedPtr<tvt::ISourceMediaVideoTrack> track;
    if (requireOne) {
        int32_t count = 0;
        if (source->GetVideoTrackCount(&count) != tvt::SUCCESS || count != 1)
            return track;
    }
    // The pointer is cleared on failure, so callers need to test only the pointer and not a result
    // code.
    if (source->GetVideoTrack(0, &track) != tvt::SUCCESS)
        track.reset();
    return track;
}

// The source's only video track and its non-zero frame size.
bool onlyVideoTrackSize(tvt::ISourceMedia *source, tvtl::RefCountedPtr<tvt::ISourceMediaVideoTrack> &track,
                        uint32_t &width, uint32_t &height)
{
    if (!source)
        return false;
    track = firstVideoTrack(source, true);
    // The chain stops at the first failure, so width may already be set when this returns false.
    // videoResolution therefore passes locals and copies them on success.
    return track && track->GetWidth(&width) == tvt::SUCCESS && width != 0 &&
           track->GetHeight(&height) == tvt::SUCCESS && height != 0;
}

QString versionText(const QMap<int, QString> &parts, int32_t flags)
{
    // The keys of parts are the bits of flags. The major part is required for any text, and the
    // patch appears only behind a shown minor: with 10, 2 and 0, flags 7 give "10.2.0", while
    // flags 5 give just "10".
    if (!(flags & 1) || !parts.contains(1))
        return QString();
    QString text = parts.value(1);
    if ((flags & 2) && parts.contains(2)) {
        text += QLatin1Char('.') + parts.value(2);
        if ((flags & 4) && parts.contains(4))
            text += QLatin1Char('.') + parts.value(4);
    }
    if ((flags & 8) && parts.contains(8))
        text += QLatin1Char('-') + parts.value(8);
    if ((flags & 16) && parts.contains(16))
        text += QLatin1Char(' ') + parts.value(16);
    return text;
}

// The sum of what read gives for each item; false (and 0) for no items or when one read fails.
template <typename List, typename Read> bool sumOf(const List &items, uint64_t &value, Read read)
{
    value = 0;
    if (items.empty())
        return false;
    // Summed in a local, so value still holds 0 when a later item fails.
    uint64_t sum = 0;
    for (const auto &item : items) {
        uint64_t one = 0;
        if (!read(item, one))
            return false;
        sum += one;
    }
    value = sum;
    return true;
}

}  // namespace

bool getDiskFreeSpace(std::u16string path, uint64_t &freeBytes, uint64_t &totalBytes)
{
    const QByteArray local = QFile::encodeName(fromUtf16(path));
    struct statvfs info {};
    if (local.isEmpty() || statvfs(local.constData(), &info) != 0)
        return false;
    // f_bavail leaves out the blocks reserved for privileged users. Both counts are in units of
    // f_frsize, and the cast makes the product 64-bit even where the block count type is narrower.
    freeBytes = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
    totalBytes = static_cast<uint64_t>(info.f_blocks) * info.f_frsize;
    return true;
}

QString fileSizeText(uint64_t bytes)
{
    // The unit changes at 1000 of the smaller unit, not 1024, so numbers stay short: 1048576000
    // bytes show as "0.98 GB" and 1024000 bytes as "0.98 MB". The KB form divides whole numbers,
    // so 1023999 bytes give "999 KB".
    if (bytes >= 1048576000ULL)
        return QCoreApplication::translate("::SetFileSize()", "%1 GB")
            .arg(static_cast<double>(bytes) / 1073741824.0, 0, 'f', 2);
    if (bytes >= 1024000ULL)
        return QCoreApplication::translate("::SetFileSize()", "%1 MB")
            .arg(static_cast<double>(bytes) / 1048576.0, 0, 'f', 2);
    return QCoreApplication::translate("::SetFileSize()", "%1 KB").arg(std::max<uint64_t>(bytes / 1024, 1));
}

QString secondsToTimeText(int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    const int64_t hours = seconds / 3600;
    // Minutes are reduced modulo 60 but hours are not: 90061 seconds are 25 hours, 1501 % 60 = 1
    // minute and 1 second.
    const int64_t minutes = seconds / 60 % 60;
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString millisecondsToTimeText(uint64_t milliseconds)
{
    // The part below a second is cut, not rounded: 1999 ms show as 00:00:01. After the division
    // the value fits int64_t for every input.
    return secondsToTimeText(static_cast<int64_t>(milliseconds / 1000));
}

QString appDataFolder(bool plain)
{
    const QString folder =
        QDir::fromNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (plain || folder.isEmpty())
        return folder;
    // Both markers are filled in one arg() call, so a "%2" inside the folder's own name stays
    // text. The path is returned whether or not mkpath could create it.
    const QString shaper = QStringLiteral("%1/Tavo/%2").arg(folder, QStringLiteral("Shaper"));
    if (!QFileInfo(shaper).isDir())
        QDir().mkpath(shaper);
    return shaper;
}

bool videoResolution(tvt::ISourceMedia *source, uint32_t &width, uint32_t &height)
{
    width = 0;
    height = 0;
    tvtl::RefCountedPtr<tvt::ISourceMediaVideoTrack> track;
    uint32_t w = 0;
    uint32_t h = 0;
    if (!onlyVideoTrackSize(source, track, w, h))
        return false;
    width = w;
    height = h;
    return true;
}

bool sourceValue64(tvt::ISourceMedia *source, uint64_t &value)
{
    value = 0;
    uint64_t read = 0;
    // A duration of 0 counts as unknown, which in turn makes fileValue64 and filesValue64 fail for
    // the whole sum.
    if (!source || source->GetDuration(&read) != tvt::SUCCESS || read == 0)
        return false;
    value = read;
    return true;
}

bool fileValue64(const tvt::SourceMediaList &sources, uint64_t &value)
{
    return sumOf(sources, value, [](const auto &source, uint64_t &one) { return sourceValue64(source.get(), one); });
}

bool filesValue64(const std::vector<tvt::SourceMediaList> &files, uint64_t &value)
{
    return sumOf(files, value, [](const tvt::SourceMediaList &file, uint64_t &one) { return fileValue64(file, one); });
}

bool videoTrackValue(tvt::ISourceMedia *source, uint64_t &value)
{
    value = 0;
    if (!source)
        return false;
    const auto track = firstVideoTrack(source, false);
    double seconds = 0;
    if (!track || track->GetDuration(&seconds) != tvt::SUCCESS)
        return false;
    // Cuts 12.9 to 12. The test also sends negative and NaN durations to 0, because converting
    // those to an unsigned type is undefined. Unlike sourceValue64, a result of 0 is still a
    // success.
    value = seconds > 0 ? static_cast<uint64_t>(seconds) : 0;
    return true;
}

bool videoFrameRate(tvt::ISourceMedia *source, double &framesPerSecond)
{
    tvtl::RefCountedPtr<tvt::ISourceMediaVideoTrack> track;
    uint32_t width = 0;
    uint32_t height = 0;
    double rate = 0;
    // The size is read just as a condition: a source with several video tracks or an empty frame
    // has no frame rate here. framesPerSecond keeps its old value on failure.
    if (!onlyVideoTrackSize(source, track, width, height) || track->GetFrameRate(&rate) != tvt::SUCCESS || rate == 0)
        return false;
    framesPerSecond = rate;
    return true;
}

QString fileToolTip(const tvt::SourceMediaList &sources)
{
    if (sources.empty() || !sources.front())
        return QString();
    tvt::ISourceMedia *first = sources.front().get();
    int32_t tracks = 0;
    if (first->GetVideoTrackCount(&tracks) != tvt::SUCCESS || tracks == 0)
        return QString();
    // Several video tracks are accepted here, unlike in videoResolution; the first one supplies
    // the size and the rate.
    const auto track = firstVideoTrack(first, false);
    uint32_t width = 0;
    uint32_t height = 0;
    double rate = 0;
    if (!track || track->GetWidth(&width) != tvt::SUCCESS || width == 0 || track->GetHeight(&height) != tvt::SUCCESS ||
        height == 0 || track->GetFrameRate(&rate) != tvt::SUCCESS || rate == 0)
        return QString();
    uint64_t total = 0;
    // Sizes are added over all sources while the path comes from the first one. A single source
    // without a known size suppresses the whole tip, so a total that is too small is not shown.
    for (const auto &source : sources) {
        uint64_t bytes = 0;
        if (!source || source->GetFileSize(&bytes) != tvt::SUCCESS || bytes == 0)
            return QString();
        total += bytes;
    }
    std::u16string path;
    if (first->GetPath(&path) != tvt::SUCCESS || path.empty())
        return QString();
    return QCoreApplication::translate("::GetToolTip()",
                                       "File path:\t%1\nFile size:\t%2\nResolution:\t%3 x %4\nFrame rate:\t%5 fps")
        // One replacement pass, so markers inside the path stay text.
        .arg(fromUtf16(path), fileSizeText(total), QString::number(width), QString::number(height),
             QString::number(rate, 'f', 2));
}

QString builtInVersionText(int32_t parts)
{
    static QMap<int, QString> builtIn;
    if (builtIn.isEmpty())
        builtIn = {{1, QStringLiteral("10")}, {2, QStringLiteral("2")}, {4, QStringLiteral("0")}};
    return versionText(builtIn, parts);
}

QString applicationVersionText(int32_t parts)
{
    // The program's version as it declares it (its application version and name); a program that
    // declares none has no parts.
    static QMap<int, QString> application;
    // The map stays empty while no version is declared, so a later call tries again. Once filled
    // it is kept, and later changes to the application's version or name have no effect.
    if (application.isEmpty()) {
        const QString version = QCoreApplication::applicationVersion();
        if (!version.isEmpty()) {
            const QStringList pieces =
                version.split(QRegularExpression(QStringLiteral("[.,\\- ]")), Qt::SkipEmptyParts);
            // Pieces take the part bits in order: "1.2.3-45" becomes 1, 2, 3 and 45 under keys 1,
            // 2, 4 and 8. A fifth piece is ignored.
            const int keys[] = {1, 2, 4, 8};
            for (int i = 0; i < 4 && i < pieces.size(); ++i)
                application.insert(keys[i], pieces.at(i));
            const QString name = QCoreApplication::applicationName();
            if (!name.isEmpty())
                application.insert(16, name);
        }
    }
    return versionText(application, parts);
}

QString audioCodecShortName(int32_t codec)
{
    static const int prefixLength = static_cast<int>(qstrlen("AC_"));
    const QString name = QString::fromLatin1(tvt::enumText(static_cast<tvt::AudioCodec>(codec)));
    return name.startsWith(QLatin1String("AC_")) ? name.mid(prefixLength) : name;
}
