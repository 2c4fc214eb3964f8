/*
 * Makes the clips the tests convert, readies the engine, and measures converted files with ffmpeg
 * and ffprobe. A clip is looked up by name, made once by ffmpeg, by cutting or by remuxing, and
 * kept in a shared folder for later runs. It is written under a temporary name and renamed into
 * place while FolderLock is held, so several test processes can use the folder together. When a
 * tool fails, functions such as probe(), timing() and sound() return an empty or default result
 * and leave it to the test to fail. RecordingCallback gathers a job's events under its mutex.
 */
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
#include <QRegularExpression>

extern "C" {
#include <libavformat/avformat.h>
}

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace media {
namespace {

// Gives input arguments to be followed by those of lavfiAudio(). ffmpeg applies an option to the
// next file named after it, so this -t limits the sound input that follows, not the picture.
QStringList lavfiVideo(const QString &size, int rate, double seconds = 2)
{
    return {"-f", "lavfi", "-i", QString("testsrc2=size=%1:rate=%2").arg(size).arg(rate), "-t",
            QString::number(seconds)};
}

// The -t at the end applies to the output file. It is what ends a clip whose test picture would
// otherwise run on without end. Any channel count but 1 gives stereo.
QStringList lavfiAudio(int channels = 2, double seconds = 2)
{
    return {"-f", "lavfi", "-i", QString("sine=frequency=440:sample_rate=48000,aformat=channel_layouts=%1")
                                     .arg(channels == 1 ? "mono" : "stereo"),
            "-t", QString::number(seconds)};
}

// Picture and sound of their own lengths (no sound for 0), the sound starting soundDelay seconds late on
// the file's clock.
QStringList timed(const QString &picture, double seconds, double soundSeconds, double soundDelay = 0)
{
    // The lengths are set inside the sources, so each input ends by itself and picture and sound
    // may differ. "320x240:rate=25" with 3 seconds becomes
    // "testsrc2=size=320x240:rate=25:duration=3".
    QStringList args{"-f", "lavfi", "-i", QString("testsrc2=size=%1:duration=%2").arg(picture).arg(seconds)};
    if (soundSeconds > 0) {
        // -itsoffset shifts the input named after it, so it has to stand between the picture's -i
        // and the sound's.
        if (soundDelay > 0)
            args << "-itsoffset" << QString::number(soundDelay);
        args << "-f" << "lavfi" << "-i"
             << QString("sine=frequency=440:sample_rate=48000:duration=%1").arg(soundSeconds);
    }
    return args;
}

// For a clip made by ffmpeg, the arguments are also what the kept file's key is made from.
// Changing one therefore makes a new file under a new name, and the old file stays in the folder.
struct Recipe {
    QString file;
    QStringList args;  // ffmpeg arguments before the output; empty for a derived file
};

const std::map<QString, Recipe> &recipes()
{
    // Built on the first call and kept until the process ends, so references to its entries, such
    // as the one clip() holds, stay valid.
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
        // Sources as real files bring them: sound whose clock jumps, pictures held longer than a frame,
        // interlaced video.
        {"audio_gap", {"audio-gap.mkv", timed("320x240:rate=25", 3, 2.2) +
                                            QStringList{"-af", "asetpts='if(gte(T,1),PTS+0.8/TB,PTS)'", "-c:v",
                                                        "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                                                        "-c:a", "aac"}}},
        {"audio_late", {"audio-late.mkv", timed("320x240:rate=25", 3, 2, 1) +
                                              QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                                          "yuv420p", "-c:a", "aac"}}},
        // 4.5 s of sound whose clock goes back 1.5 s at second 2, against 3 s of picture.
        {"audio_restart", {"audio-restart.mkv", timed("320x240:rate=25", 3, 4.5) +
                                                    QStringList{"-af", "asetpts='if(gte(T,2),PTS-1.5/TB,PTS)'",
                                                                "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                                                "yuv420p", "-c:a", "aac"}}},
        {"two_frames_1fps", {"two-frames.mkv", timed("320x240:rate=1", 2, 0) +
                                                   QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                                               "yuv420p"}}},
        {"two_frames_half_fps", {"two-frames-half.mkv", timed("320x240:rate=1/2", 4, 0) +
                                                            QStringList{"-c:v", "libx264", "-preset", "ultrafast",
                                                                        "-pix_fmt", "yuv420p"}}},
        {"variable_rate", {"variable-rate.mkv", timed("320x240:rate=25", 4, 4) +
                                                    QStringList{"-vf", "select='lt(n,25)+not(mod(n+1,10))'", "-fps_mode",
                                                                "vfr", "-c:v", "libx264", "-preset", "ultrafast",
                                                                "-pix_fmt", "yuv420p", "-c:a", "aac"}}},
        {"interlaced_1080i_tff", {"interlaced-1080i.mkv", timed("1920x1080:rate=50", 2, 2) +
                                                              QStringList{"-vf", "tinterlace=interleave_top,setfield=tff",
                                                                          "-c:v", "libx264", "-preset", "ultrafast",
                                                                          "-pix_fmt", "yuv420p", "-flags",
                                                                          "+ildct+ilme", "-c:a", "aac"}}},
        {"interlaced_576i_bff", {"interlaced-576i.vob", timed("720x576:rate=50", 2, 2) +
                                                            QStringList{"-vf", "tinterlace=interleave_bottom,setfield=bff",
                                                                        "-c:v", "mpeg2video", "-b:v", "6M", "-flags",
                                                                        "+ildct+ilme", "-top", "0", "-c:a", "ac3", "-f",
                                                                        "vob"}}},
        {"h264_6s_mkv", {"h264-6s.mkv", timed("320x240:rate=25", 6, 6) +
                                            QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                                                        "-c:a", "aac"}}},
        // Cut at a quarter of its length, and just before its end: the header still says 6 s.
        {"cut_quarter_mkv", {"cut-quarter.mkv", {}}},
        {"cut_tail_mkv", {"cut-tail.mkv", {}}},
        // Cut from a longer recording: its clock starts an hour in; and the same cut short.
        {"offset_3600_mkv", {"offset-3600.mkv", timed("320x240:rate=25", 6, 6) +
                                                    QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                                                "yuv420p", "-c:a", "aac", "-output_ts_offset",
                                                                "3600"}}},
        {"cut_quarter_offset_mkv", {"cut-quarter-offset.mkv", {}}},
        // 4 s in which one picture's timestamp is damaged and claims to lie far beyond the end.
        {"h264_4s_mkv", {"h264-4s.mkv", timed("320x240:rate=25", 4, 4) +
                                            QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                                                        "-c:a", "aac"}}},
        {"jump_20000s_mkv", {"jump-20000s.mkv", {}}},
        {"jump_1000000s_mkv", {"jump-1000000s.mkv", {}}},
        {"truncated_mp4", {"truncated.mp4", {}}},
        {"zero_bytes", {"zero.avi", {}}},
        {"text_avi", {"text.avi", {}}},
    };
    return table;
}

// Files made by cutting another one short: its name and the part kept.
struct Cut {
    // A clip's name in recipes(), not a file name.
    QString whole;
    // A share of the bytes, not of the playing time: 0.25 of 1,000,000 bytes keeps the first
    // 250,000.
    double keep;
};

const std::map<QString, Cut> &cuts()
{
    static const std::map<QString, Cut> table = {
        {"truncated_mp4", {"h264_720_mp4", 0.5}},
        {"cut_quarter_mkv", {"h264_6s_mkv", 0.25}},
        {"cut_tail_mkv", {"h264_6s_mkv", 0.97}},
        {"cut_quarter_offset_mkv", {"offset_3600_mkv", 0.25}},
    };
    return table;
}

// Files made by moving one video packet of another far ahead in time: its name, the packet and the jump.
struct Jump {
    QString whole;
    // Counted from 0 among the video packets in file order, so 50 is the 51st. Sound packets don't
    // count.
    int packet;
    double seconds;
};

const std::map<QString, Jump> &jumps()
{
    static const std::map<QString, Jump> table = {
        {"jump_20000s_mkv", {"h264_4s_mkv", 50, 20000}},
        {"jump_1000000s_mkv", {"h264_4s_mkv", 50, 1000000}},
    };
    return table;
}

// The file another one is made from, empty for a file made by ffmpeg.
QString madeFrom(const QString &name)
{
    if (const auto cut = cuts().find(name); cut != cuts().end())
        return cut->second.whole;
    if (const auto jump = jumps().find(name); jump != jumps().end())
        return jump->second.whole;
    return {};
}

// Copies a file's packets into a new Matroska file as they are, but for one video packet moved the given
// seconds ahead. Matroska keeps one timestamp per packet, so only the presentation time is moved (the
// muxer refuses decoding times that go back) and the file reads back with both moved.
bool remuxWithJump(const QString &from, const QString &to, const Jump &jump)
{
    AVFormatContext *in = nullptr;
    // On failure avformat_open_input frees the context itself, so there is nothing to release
    // here.
    if (avformat_open_input(&in, QFile::encodeName(from).constData(), nullptr, nullptr) < 0)
        return false;
    AVFormatContext *out = nullptr;
    bool ok = avformat_find_stream_info(in, nullptr) >= 0 &&
              avformat_alloc_output_context2(&out, nullptr, "matroska", QFile::encodeName(to).constData()) >= 0;
    // The output gets its streams in the input's order, so a packet's stream_index holds for both
    // files.
    for (unsigned i = 0; ok && i < in->nb_streams; ++i) {
        AVStream *s = avformat_new_stream(out, nullptr);
        ok = s && avcodec_parameters_copy(s->codecpar, in->streams[i]->codecpar) >= 0;
        if (ok)
            s->time_base = in->streams[i]->time_base;
    }
    // The header can only be written once all streams exist and the file is open. Writing it may
    // also replace the time bases asked for above.
    ok = ok && avio_open(&out->pb, QFile::encodeName(to).constData(), AVIO_FLAG_WRITE) >= 0 &&
         avformat_write_header(out, nullptr) >= 0;
    AVPacket *packet = av_packet_alloc();
    int videoPackets = 0;
    while (ok && packet && av_read_frame(in, packet) >= 0) {
        const AVStream *s = in->streams[packet->stream_index];
        // The count goes up for each video packet, matched or not. For other packets the left side
        // is false and the increment isn't reached.
        if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && videoPackets++ == jump.packet) {
            // Seconds to stream units: with a time base of 1/1000, 20000 seconds become
            // 20,000,000.
            const auto shift = static_cast<int64_t>(jump.seconds / av_q2d(s->time_base));
            packet->pts += shift;
        }
        // Converts from the input's time base to the one the muxer settled on when it wrote the
        // header. Without it the times would be wrong wherever the two differ.
        av_packet_rescale_ts(packet, s->time_base, out->streams[packet->stream_index]->time_base);
        ok = av_write_frame(out, packet) >= 0;
        // av_write_frame leaves the packet with the caller, so its data must be released before
        // the next read.
        av_packet_unref(packet);
    }
    // A source with too few video packets counts as a failure, since the jump was never made. The
    // trailer completes the file and is written only if everything before it worked.
    ok = ok && packet && videoPackets > jump.packet && av_write_trailer(out) >= 0;
    av_packet_free(&packet);
    if (out) {
        // Freeing the context doesn't close its file, so the file is closed first. avio_closep
        // accepts a null pointer, which covers a failure before the file was opened.
        avio_closep(&out->pb);
        avformat_free_context(out);
    }
    avformat_close_input(&in);
    return ok;
}

QString mediaFolder()
{
    const QString folder = QDir(testsupport::binDir()).absoluteFilePath("../test-media/transcode");
    // The folder must exist before canonicalPath() is called, which returns an empty string for a
    // missing one.
    QDir().mkpath(folder);
    return QDir(folder).canonicalPath();
}

// One process makes the clips, others wait for it: the folder is locked while a clip is written.
class FolderLock {
public:
    // Waits until no other holder is left. Each object opens the file anew, and flock treats each
    // opening as a separate holder, so a second FolderLock on the same folder in one process would
    // wait for the first as well. Code that holds one must therefore not make another clip.
    // O_CLOEXEC keeps ffmpeg processes from inheriting the descriptor and with it the lock.
    explicit FolderLock(const QString &folder)
    {
        fd_ = ::open(QFile::encodeName(folder + "/.lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~FolderLock()
    {
        // Closing the descriptor gives up the lock. The .lock file stays, since other processes
        // may be waiting on that very file.
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    int fd_ = -1;
};

bool runFfmpeg(const QStringList &args, QString *errors = nullptr)
{
    QProcess p;
    // A caller's own -v comes after this one and overrides it; combing() and silences() use that
    // to get the info messages. -nostdin keeps ffmpeg from reading the terminal, and -y lets it
    // write over a leftover temporary file.
    p.start("ffmpeg", QStringList{"-hide_banner", "-nostdin", "-v", "error", "-y"} + args);
    // Also false when ffmpeg can't be started. errors is then left as it was, which decodeErrors()
    // allows for.
    if (!p.waitForFinished(120000))
        return false;
    // Filled before the exit code is judged, so the caller gets the messages of a failed run too.
    if (errors)
        *errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The format is named since a temporary name has no telling extension.
QStringList withFormat(QStringList args, const QString &file)
{
    // If the last -f stands before the last -i, it names an input's format and the output has none
    // yet. For audio.mp3, -f is at 0 and -i at 2, so "-f mp3" is added. The VOB recipes name their
    // format after the inputs and are left as they are.
    if (args.lastIndexOf("-f") < args.lastIndexOf("-i")) {
        const QString suffix = QFileInfo(file).suffix();
        const QString format = suffix == "mkv"   ? "matroska"
                               : suffix == "wmv" ? "asf"
                               : suffix == "ts"  ? "mpegts"
                                                 : suffix;
        args << "-f" << format;
    }
    return args;
}

// Puts a made file in place, or removes what was made.
bool keep(bool made, const QString &temp, const QString &target)
{
    // The temporary file lies in the target's folder, so the rename is one step on one file
    // system: other processes see either no file or a whole one.
    if (!made || ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

// Tries the ways of making a file in turn: cut, jump, the two fixed contents, then ffmpeg. Only
// the last uses the recipe. The caller holds the folder's lock and passes the temporary path to
// write.
bool make(const QString &name, const Recipe &r, const QString &temp)
{
    if (const auto cut = cuts().find(name); cut != cuts().end()) {
        // This inner clip() finds the file in place and returns before it would take the lock. If
        // it had to make the file here, it would wait forever for the lock its own caller holds.
        QFile whole(clip(cut->second.whole));  // made before the lock was taken
        if (!whole.open(QIODevice::ReadOnly))
            return false;
        const QByteArray data = whole.readAll();
        // The fraction is dropped: half of 1001 bytes keeps 500.
        const auto size = static_cast<qsizetype>(data.size() * cut->second.keep);
        QFile out(temp);
        return out.open(QIODevice::WriteOnly) && out.write(data.left(size)) == size;
    }
    if (const auto jump = jumps().find(name); jump != jumps().end())
        return remuxWithJump(clip(jump->second.whole), temp, jump->second);
    QFile out(temp);
    // Opening for writing is enough to create the empty file.
    if (name == "zero_bytes")
        return out.open(QIODevice::WriteOnly);
    if (name == "text_avi")
        return out.open(QIODevice::WriteOnly) && out.write("These are notes about a holiday, not a video.\n") > 0;
    // The output path goes last, after the format that withFormat() may have added for it.
    return runFfmpeg(withFormat(r.args, r.file) << temp);
}

// A file made by make() under a temporary name, kept under a name of its key; shared like the named clips.
QString madeFile(const QString &file, const QByteArray &recipe, const std::function<bool(const QString &)> &make)
{
    const QByteArray key = QCryptographicHash::hash(recipe, QCryptographicHash::Sha1).toHex();
    const QString folder = mediaFolder();
    // Eight hex digits of the hash, then the file name. The name keeps its suffix, from which
    // ffmpeg and the engine's tests can tell the container.
    const QString target = folder + "/" + key.left(8) + "-" + file;
    // The usual case, a clip made earlier, needs no lock.
    if (QFileInfo::exists(target))
        return target;
    FolderLock lock(folder);
    // Checked again because another process may have made the file while this one waited for the
    // lock.
    if (QFileInfo::exists(target))
        return target;
    // The process id keeps temporary names apart between processes, even where the lock file
    // couldn't be opened.
    const QString temp = target + ".part" + QString::number(::getpid());
    return keep(make(temp), temp, target) ? target : QString();
}

}  // namespace

QString clip(const QString &name)
{
    const auto it = recipes().find(name);
    // An unknown name gives an empty path, just as a clip that couldn't be made does, so callers
    // need only one check.
    if (it == recipes().end())
        return {};
    const Recipe &r = it->second;
    // The file this one is derived from is made first, under a lock of its own that is released
    // again. Making it later, inside madeFile(), would run into the lock already held.
    if (const QString whole = madeFrom(name); !whole.isEmpty() && clip(whole).isEmpty())
        return {};
    // The separator is a control character that the arguments don't contain, so {"a b"} and {"a",
    // "b"} get different keys.
    return madeFile(r.file, r.args.join('\x1f').toUtf8(), [&](const QString &temp) { return make(name, r, temp); });
}

// For arguments that a test supplies itself. The suffix of file picks the container unless the
// arguments name one for the output.
QString clip(const QString &file, const QStringList &args)
{
    return madeFile(file, args.join('\x1f').toUtf8(),
                    [&](const QString &temp) { return runFfmpeg(withFormat(args, file) << temp); });
}

QString joined(const QString &file, const QStringList &pieces)
{
    // An empty path among the pieces is a clip that couldn't be made, so the failure is passed on
    // instead of joining the rest.
    if (pieces.isEmpty() || pieces.contains(QString()))
        return {};
    // The pieces are put together byte by byte, without remuxing. Their paths form the key, and
    // these contain the keys of the pieces, so a changed recipe also leads to a new joined file.
    return madeFile(file, pieces.join('\x1f').toUtf8(), [&](const QString &temp) {
        QFile out(temp);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        for (const QString &piece : pieces) {
            QFile in(piece);
            // The read happens while the arguments are evaluated; comparing with the piece's size
            // catches both a short read and a short write.
            if (!in.open(QIODevice::ReadOnly) || out.write(in.readAll()) != in.size())
                return false;
        }
        return true;
    });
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
    // The quick-init file lies in the shared folder and is read and written by the start-up, so
    // processes take turns. The lock is given up on return.
    FolderLock lock(mediaFolder());
    // A failure shows only as an empty pointer; the code itself isn't passed on.
    if (InitVaverozevAzivid(u16(engineMarker()).c_str(), nullptr, &info, u16(cache).c_str()) != tvt::SUCCESS)
        info.reset();
    return info;
}

int32_t analyse(const QString &path, tvt::SourceMediaList *sources)
{
    // This session serves the analysis alone and is released on return. The sources live on
    // through the caller's list, and prepareJob() hands one to another session.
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
        // Only the first video stream is described; an empty videoCodec marks that none has been
        // seen yet.
        if (s["codec_type"] == "video" && result.videoCodec.isEmpty()) {
            result.videoCodec = s["codec_name"].toString();
            result.videoProfile = s["profile"].toString();
            result.level = s["level"].toInt();
            result.width = s["width"].toInt();
            result.height = s["height"].toInt();
            // The rate comes as a fraction: "30000/1001" gives about 29.97. An unknown rate is
            // "0/0", which the check below keeps from being divided.
            const QStringList rate = s["avg_frame_rate"].toString().split('/');
            if (rate.size() == 2 && rate[1].toDouble() > 0)
                result.fps = rate[0].toDouble() / rate[1].toDouble();
        } else if (s["codec_type"] == "audio") {
            // Channels and rate are those of the first sound stream, while the codecs of all are
            // listed. The test has to come before the append, which makes the list non-empty.
            if (result.audioCodecs.isEmpty()) {
                result.audioChannels = s["channels"].toInt();
                result.audioRate = s["sample_rate"].toString().toInt();
            }
            result.audioCodecs << s["codec_name"].toString();
        }
    }
    result.ok = true;
    return result;
}

Timing timing(const QString &path)
{
    Timing t;
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-show_entries",
                        "stream=index,codec_type,field_order:packet=stream_index,pts_time,duration_time", "-of",
                        "json", path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return t;
    const QJsonObject root = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    // -1 means no such stream, and as no packet carries that index, the look-ups in spans below
    // then find nothing.
    int video = -1, audio = -1;
    for (const QJsonValue &v : root["streams"].toArray()) {
        const QJsonObject s = v.toObject();
        if (s["codec_type"] == "video" && video < 0) {
            video = s["index"].toInt();
            t.fieldOrder = s["field_order"].toString();
        } else if (s["codec_type"] == "audio" && audio < 0) {
            audio = s["index"].toInt();
        }
    }
    std::map<int, std::pair<double, double>> spans;  // stream: first start, last end
    for (const QJsonValue &v : root["packets"].toArray()) {
        const QJsonObject packet = v.toObject();
        // A packet without a presentation time can't be placed on the clock and is left out.
        if (!packet.contains("pts_time"))
            continue;
        const double start = packet["pts_time"].toString().toDouble();
        const double end = start + packet["duration_time"].toString().toDouble();
        const int stream = packet["stream_index"].toInt();
        // Packets come in decoding order, so the first isn't always the earliest nor the last the
        // latest. Starts of 0, 0.12 and 0.04, each 0.04 long, give a span from 0 to 0.16.
        auto it = spans.find(stream);
        if (it == spans.end())
            spans[stream] = {start, end};
        else
            it->second = {std::min(it->second.first, start), std::max(it->second.second, end)};
    }
    if (spans.count(video)) {
        t.videoStart = spans[video].first;
        t.videoSeconds = spans[video].second - spans[video].first;
    }
    // The length runs from the first start to the last end, gaps included. Sound from second 1 to
    // second 3 gives audioStart 1 and audioSeconds 2.
    if (spans.count(audio)) {
        t.audioStart = spans[audio].first;
        t.audioSeconds = spans[audio].second - spans[audio].first;
    }
    t.ok = video >= 0;
    return t;
}

Combing combing(const QString &path)
{
    Combing c;
    QString log;
    // idet reports its counts as info messages, hence the -v info. The null output decodes the
    // whole file without writing one.
    if (!runFfmpeg({"-v", "info", "-i", path, "-an", "-vf", "idet", "-f", "null", "-"}, &log))
        return c;
    static const QRegularExpression line(
        "Multi frame detection: TFF:\\s*(\\d+)\\s+BFF:\\s*(\\d+)\\s+Progressive:\\s*(\\d+)");
    const QRegularExpressionMatch m = line.match(log);
    if (m.hasMatch()) {
        // Both field orders count as interlaced. Frames that idet can't decide on are in neither
        // number.
        c.interlaced = m.captured(1).toInt() + m.captured(2).toInt();
        c.progressive = m.captured(3).toInt();
    }
    return c;
}

// Finds stretches of at least 0.2 s below -50 dB and returns their start and end in seconds. An
// empty result can also mean that ffmpeg failed.
std::vector<std::pair<double, double>> silences(const QString &path)
{
    std::vector<std::pair<double, double>> found;
    QString log;
    if (!runFfmpeg({"-v", "info", "-i", path, "-vn", "-af", "silencedetect=noise=-50dB:d=0.2", "-f", "null", "-"},
                   &log))
        return found;
    static const QRegularExpression start("silence_start: (-?[0-9.]+)");
    static const QRegularExpression end("silence_end: (-?[0-9.]+)");
    auto starts = start.globalMatch(log);
    auto ends = end.globalMatch(log);
    // Starts and ends take turns in the log, so the nth start belongs to the nth end, and only the
    // last start can be without one.
    while (starts.hasNext()) {
        const double from = starts.next().captured(1).toDouble();
        const double to = ends.hasNext() ? ends.next().captured(1).toDouble() : -1;  // -1: silent to the end
        found.emplace_back(from, to);
    }
    return found;
}

namespace {

// Reads count bytes, at most 4, the lowest first. 44 AC 00 00 is taken from its last byte back and
// gives 0xAC44, which is 44100. The caller must make sure that the bytes are there.
quint32 littleEndian(const QByteArray &bytes, qsizetype at, int count)
{
    quint32 value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | uchar(bytes.at(at + i));
    return value;
}

}  // namespace

std::vector<ChannelSound> sound(const QString &path, double from, double to)
{
    QProcess p;
    // -ss and -t stand before -i, so they select the stretch on the input's side. Only the first
    // sound stream is taken.
    p.start("ffmpeg", {"-hide_banner", "-nostdin", "-v", "error", "-ss", QString::number(from), "-t",
                       QString::number(to - from), "-i", path, "-map", "0:a:0", "-c:a", "pcm_f32le", "-f", "wav", "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QByteArray wav = p.readAllStandardOutput();
    // RIFF chunks: "fmt " gives the channels and the rate, "data" the interleaved floats to the end.
    int channels = 0, rate = 0;
    // Skips "RIFF", the size and "WAVE", four bytes each.
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = littleEndian(wav, at + 4, 4);
        // 24 is the chunk's 8-byte header and the 16 bytes of its basic fields. The channels lie 2
        // bytes into the body and the rate 4, hence the offsets 10 and 12.
        if (id == "fmt " && at + 24 <= wav.size()) {
            channels = static_cast<int>(littleEndian(wav, at + 10, 2));
            rate = static_cast<int>(littleEndian(wav, at + 12, 4));
        } else if (id == "data") {
            // The size given for "data" isn't used: ffmpeg writes to a pipe and can't go back to
            // fill it in. The samples are taken to run to the end of the output.
            at += 8;
            break;
        }
        at += 8 + size;
    }
    // A chunk size that points past the end leaves at beyond the data, which would make the frame
    // count below negative.
    if (channels <= 0 || rate <= 0 || at > wav.size())
        return {};
    // Whole frames only: 1004 bytes of stereo are 251 floats, so 125 frames, and the odd float is
    // dropped.
    const qsizetype frames = (wav.size() - at) / qsizetype(sizeof(float)) / channels;
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    std::memcpy(samples.data(), wav.constData() + at, samples.size() * sizeof(float));  // not aligned in the file
    std::vector<ChannelSound> result(static_cast<size_t>(channels));
    for (int c = 0; c < channels; ++c) {
        double sum = 0;
        int crossings = 0, sign = 0;
        for (qsizetype i = 0; i < frames; ++i) {
            const float v = samples[static_cast<size_t>(i * channels + c)];
            sum += double(v) * v;
            // Values within 0.001 of zero have no sign, so faint noise around silence doesn't
            // count as crossings. In 0.5, 0.0005, -0.4 the middle value is passed over and one
            // crossing is counted.
            const int s = v > 1e-3f ? 1 : v < -1e-3f ? -1 : 0;
            if (s && sign && s != sign)
                ++crossings;
            if (s)
                sign = s;
        }
        if (frames > 0) {
            // The root mean square: a sine that reaches 1.0 gives about 0.707.
            result[c].level = std::sqrt(sum / double(frames));
            // A tone crosses zero twice per period: 880 crossings in 48000 frames at 48000 Hz make
            // 440 Hz.
            result[c].frequency = crossings / 2.0 / (double(frames) / rate);
        }
    }
    return result;
}

// Returns one frame as bare RGB, three bytes a pixel and no header, so 320x240 gives 230400 bytes.
// The result is empty if ffmpeg fails.
QByteArray picture(const QString &path, double at, const QString &filters)
{
    QProcess p;
    const QStringList input{"-hide_banner", "-nostdin", "-v", "error", "-ss", QString::number(at), "-i", path};
    // Without filters the option is left out altogether, so that -vf doesn't take the next
    // argument as its value.
    const QStringList filter = filters.isEmpty() ? QStringList() : QStringList{"-vf", filters};
    p.start("ffmpeg", input + filter + QStringList{"-frames:v", "1", "-pix_fmt", "rgb24", "-f", "rawvideo", "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

double pictureDifference(const QByteArray &a, const QByteArray &b)
{
    // 255 is the largest mean difference there can be, so a missing picture or one of another size
    // compares as wholly different, even when both are empty.
    if (a.size() != b.size() || a.isEmpty())
        return 255;
    double sum = 0;
    // char may be signed, and a byte of 200 would then read as -56; going through uchar keeps the
    // values from 0 to 255.
    for (qsizetype i = 0; i < a.size(); ++i)
        sum += std::abs(int(uchar(a[i])) - int(uchar(b[i])));
    return sum / double(a.size());
}

QString decodeErrors(const QString &path)
{
    QString errors;
    // -xerror makes ffmpeg stop with a failure at the first error. Messages are returned even if
    // the run succeeds, and a run that failed without any gets a fixed text, so an empty result
    // means that neither occurred.
    if (!runFfmpeg({"-xerror", "-i", path, "-f", "null", "-"}, &errors) && errors.isEmpty())
        errors = "ffmpeg failed";
    return errors.trimmed();
}

int32_t RecordingCallback::OnProgress(tvt::ISourceMedia *source, int32_t, int32_t, int32_t, double percent)
{
    // The hook is copied under the lock and called after it is released. It may thus cancel the
    // job or do something else that brings on another callback, which would otherwise block on the
    // same mutex.
    std::function<void()> first;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (ended_)
            ++eventsAfterEnd;
        progress.push_back(percent);
        // The first source seen gives the path here, while OnDone() replaces it with its own.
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
    // Each code is kept, also one that comes after the end, which end() then counts as a late
    // event.
    errors.push_back(code);
    end();
    return 0;
}

// Expects the caller to hold the lock and doesn't take it itself, since a std::mutex can't be
// locked twice by one thread. A job should end once: an error followed by OnDone leaves
// eventsAfterEnd at 1, which runToEnd() reports as a failure.
void RecordingCallback::end()
{
    if (ended_)
        ++eventsAfterEnd;
    ended_ = true;
}

QStringList folderEntries(const QString &folder)
{
    // Hidden and system entries are included so that leftovers such as temporary or lock files
    // show up. QDir sorts by name unless told otherwise, so tests can compare the list directly.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace media
