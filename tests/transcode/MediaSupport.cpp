#include "tests/transcode/MediaSupport.h"

#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>

namespace media {
namespace {

QStringList lavfiVideo(const QString &size, int rate, double seconds = 2)
{
    return {"-f", "lavfi", "-i", QString("testsrc2=size=%1:rate=%2").arg(size).arg(rate), "-t",
            QString::number(seconds)};
}

QStringList lavfiAudio(int channels = 2, double seconds = 2)
{
    return {"-f", "lavfi", "-i", QString("sine=frequency=440:sample_rate=48000,aformat=channel_layouts=%1")
                                     .arg(channels == 1 ? "mono" : "stereo"),
            "-t", QString::number(seconds)};
}

struct Recipe {
    QString file;
    QStringList args;  // ffmpeg arguments before the output; empty for a derived file
};

const std::map<QString, Recipe> &recipes()
{
    static const std::map<QString, Recipe> table = {
        {"mpeg4_avi", {"mpeg4.avi", lavfiVideo("320x240", 25) + lavfiAudio() +
                                        QStringList{"-c:v", "mpeg4", "-vtag", "XVID", "-b:v", "400k", "-c:a",
                                                    "libmp3lame", "-b:a", "128k"}}},
        {"h264_1080_mkv", {"h264-1080.mkv", lavfiVideo("1920x1080", 25) + lavfiAudio() +
                                                QStringList{"-c:v", "libx264", "-preset", "superfast", "-pix_fmt",
                                                            "yuv420p", "-c:a", "aac"}}},
        {"h264_720_mp4", {"h264-720.mp4", lavfiVideo("1280x720", 30) + lavfiAudio() +
                                              QStringList{"-c:v", "libx264", "-preset", "superfast", "-pix_fmt",
                                                          "yuv420p", "-c:a", "aac"}}},
        {"mpeg2_vob", {"mpeg2.vob", lavfiVideo("720x576", 25) + lavfiAudio() +
                                        QStringList{"-c:v", "mpeg2video", "-b:v", "2M", "-c:a", "ac3", "-f",
                                                    "vob"}}},
        {"hevc_mkv", {"hevc.mkv", lavfiVideo("640x360", 25) + lavfiAudio() +
                                      QStringList{"-c:v", "libx265", "-preset", "ultrafast", "-x265-params",
                                                  "log-level=error", "-c:a", "aac"}}},
        {"vp9_webm", {"vp9.webm", lavfiVideo("320x240", 25) + lavfiAudio() +
                                      QStringList{"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8",
                                                  "-b:v", "300k", "-c:a", "libopus"}}},
        {"wmv_asf", {"wmv.wmv", lavfiVideo("320x240", 25) + lavfiAudio(1) +
                                    QStringList{"-c:v", "wmv2", "-b:v", "400k", "-c:a", "wmav2"}}},
        {"audio_only", {"audio.mp3", lavfiAudio() + QStringList{"-c:a", "libmp3lame"}}},
        {"odd_size", {"odd.avi", lavfiVideo("320x240", 25) + lavfiAudio() +
                                     QStringList{"-vf", "scale=321:241", "-c:v", "mpeg4", "-c:a", "libmp3lame"}}},
        {"encrypted_mp4", {"encrypted.mp4", lavfiVideo("320x240", 25) + lavfiAudio() +
                                                QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac",
                                                            "-encryption_scheme", "cenc-aes-ctr", "-encryption_key",
                                                            "76a6c65c5ea762046bd749a2e632ccbb", "-encryption_kid",
                                                            "a7e61c373e219033c21091fa607bf3b8"}}},
        {"h264_1080_long", {"h264-1080-long.mkv", lavfiVideo("1920x1080", 25, 6) + lavfiAudio(2, 6) +
                                                      QStringList{"-c:v", "libx264", "-preset", "ultrafast",
                                                                  "-pix_fmt", "yuv420p", "-c:a", "aac"}}},
        {"truncated_mp4", {"truncated.mp4", {}}},
        {"zero_bytes", {"zero.avi", {}}},
        {"text_avi", {"text.avi", {}}},
    };
    return table;
}

QString mediaFolder()
{
    const QString folder = QDir(testsupport::binDir()).absoluteFilePath("../test-media/transcode");
    QDir().mkpath(folder);
    return QDir(folder).canonicalPath();
}

// One process makes the clips, others wait for it: the folder is locked while a clip is written.
class FolderLock {
public:
    explicit FolderLock(const QString &folder)
    {
        fd_ = ::open(QFile::encodeName(folder + "/.lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    int fd_ = -1;
};

bool runFfmpeg(const QStringList &args, QString *errors = nullptr)
{
    QProcess p;
    p.start("ffmpeg", QStringList{"-hide_banner", "-nostdin", "-v", "error", "-y"} + args);
    if (!p.waitForFinished(120000))
        return false;
    if (errors)
        *errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool make(const QString &name, const Recipe &r, const QString &target)
{
    const QString temp = target + ".part" + QString::number(::getpid());
    bool ok = false;
    if (name == "truncated_mp4") {
        QFile whole(clip("h264_720_mp4"));  // made before the lock was taken
        if (whole.open(QIODevice::ReadOnly)) {
            const QByteArray data = whole.readAll();
            QFile out(temp);
            ok = out.open(QIODevice::WriteOnly) && out.write(data.left(data.size() / 2)) == data.size() / 2;
        }
    } else if (name == "zero_bytes") {
        QFile out(temp);
        ok = out.open(QIODevice::WriteOnly);
    } else if (name == "text_avi") {
        QFile out(temp);
        ok = out.open(QIODevice::WriteOnly) && out.write("These are notes about a holiday, not a video.\n") > 0;
    } else {
        QStringList args = r.args;
        // The format is named since the temporary name has no telling extension.
        if (args.lastIndexOf("-f") < args.lastIndexOf("-i")) {
            const QString suffix = QFileInfo(r.file).suffix();
            const QString format = suffix == "mkv" ? "matroska" : suffix == "wmv" ? "asf" : suffix;
            args << "-f" << format;
        }
        ok = runFfmpeg(args << temp);
    }
    if (!ok || ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

}  // namespace

QString clip(const QString &name)
{
    const auto it = recipes().find(name);
    if (it == recipes().end())
        return {};
    const Recipe &r = it->second;
    const QByteArray key = QCryptographicHash::hash(r.args.join('\x1f').toUtf8(), QCryptographicHash::Sha1).toHex();
    const QString folder = mediaFolder();
    const QString target = folder + "/" + key.left(8) + "-" + r.file;
    if (QFileInfo::exists(target))
        return target;
    if (name == "truncated_mp4" && clip("h264_720_mp4").isEmpty())
        return {};
    FolderLock lock(folder);
    if (!QFileInfo::exists(target) && !make(name, r, target))
        return {};
    return target;
}

QString engineMarker()
{
    return testsupport::binDir() + "/TavoEngine";
}

std::u16string u16(const QString &text)
{
    return text.toStdU16String();
}

QString qs(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

tvtl::RefCountedPtr<tvt::IVaverozevAzividInfo> initEngine()
{
    tvtl::RefCountedPtr<tvt::IVaverozevAzividInfo> info;
    const QString cache = mediaFolder() + "/quick-init.txt";
    FolderLock lock(mediaFolder());
    if (InitVaverozevAzivid(u16(engineMarker()).c_str(), nullptr, &info, u16(cache).c_str()) != tvt::SUCCESS)
        info.reset();
    return info;
}

int32_t analyse(const QString &path, tvt::SourceMediaList *sources)
{
    tvtl::RefCountedPtr<tvt::ITranscodeSession> probe;
    if (const int32_t code = CreateTranscodeSession(&probe))
        return code;
    int32_t video = -1, audio = -1;
    std::u16string format;
    return probe->CreateMediaSource(u16(path), &video, &audio, &format, sources);
}

Probe probe(const QString &path)
{
    Probe result;
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-show_format", "-show_streams", "-of", "json", path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return result;
    const QJsonObject root = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    result.format = root["format"].toObject()["format_name"].toString();
    result.duration = root["format"].toObject()["duration"].toString().toDouble();
    for (const QJsonValue &v : root["streams"].toArray()) {
        const QJsonObject s = v.toObject();
        if (s["codec_type"] == "video" && result.videoCodec.isEmpty()) {
            result.videoCodec = s["codec_name"].toString();
            result.videoProfile = s["profile"].toString();
            result.level = s["level"].toInt();
            result.width = s["width"].toInt();
            result.height = s["height"].toInt();
            const QStringList rate = s["avg_frame_rate"].toString().split('/');
            if (rate.size() == 2 && rate[1].toDouble() > 0)
                result.fps = rate[0].toDouble() / rate[1].toDouble();
        } else if (s["codec_type"] == "audio") {
            result.audioCodecs << s["codec_name"].toString();
        }
    }
    result.ok = true;
    return result;
}

QString decodeErrors(const QString &path)
{
    QString errors;
    if (!runFfmpeg({"-xerror", "-i", path, "-f", "null", "-"}, &errors) && errors.isEmpty())
        errors = "ffmpeg failed";
    return errors.trimmed();
}

int32_t RecordingCallback::OnProgress(tvt::ISourceMedia *source, int32_t, int32_t, int32_t, double percent)
{
    std::function<void()> first;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (ended_)
            ++eventsAfterEnd;
        progress.push_back(percent);
        if (source && sourcePath.empty())
            source->GetPath(&sourcePath);
        if (progress.size() == 1)
            first = onFirstProgress;
    }
    if (first)
        first();
    return 0;
}

int32_t RecordingCallback::OnDone(tvt::ISourceMedia *source, int32_t)
{
    std::lock_guard<std::mutex> guard(lock);
    if (source)
        source->GetPath(&sourcePath);
    ++done;
    end();
    return 0;
}

int32_t RecordingCallback::OnCancel()
{
    std::lock_guard<std::mutex> guard(lock);
    ++cancels;
    end();
    return 0;
}

int32_t RecordingCallback::OnFatalError(tvt::ISourceMedia *, int32_t code)
{
    std::lock_guard<std::mutex> guard(lock);
    errors.push_back(code);
    end();
    return 0;
}

void RecordingCallback::end()
{
    if (ended_)
        ++eventsAfterEnd;
    ended_ = true;
}

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace media
