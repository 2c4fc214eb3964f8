#pragma once
// Test clips made with the ffmpeg program, the engine set up from the build folder, and probes of outputs.

#include "platform/transcode/TavoTranscode.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace media {

// Path of a named clip, made on first use and shared by the test processes of one build.
QString clip(const QString &name);

// A clip made like the named ones from the ffmpeg arguments before the output, kept under the file name.
QString clip(const QString &file, const QStringList &args);

// The files one after another, byte for byte, as a recording whose streams change mid-way is cut
// together from MPEG-TS pieces; empty when a piece is missing.
QString joined(const QString &file, const QStringList &pieces);

// The engine marker file of the build.
QString engineMarker();

// Readies the engine from the build folder with a shared quick-initialisation file.
tvtl::RefCountedPtr<tvt::IVaverozevAzividInfo> initEngine();

std::u16string u16(const QString &text);
QString qs(const std::u16string &text);

// Analyses a file; code of CreateMediaSource, the list filled on success.
int32_t analyse(const QString &path, tvt::SourceMediaList *sources);

struct Probe {
    bool ok = false;
    QString format;
    QString videoCodec;
    QString videoProfile;
    int level = 0;
    int width = 0;
    int height = 0;
    double fps = 0;
    double duration = 0;
    QStringList audioCodecs;
    int audioChannels = 0;  // of the first sound track
    int audioRate = 0;
};

Probe probe(const QString &path);

// Per-stream lengths read back from the packets' timestamps, and how the file says its video is coded.
struct Timing {
    bool ok = false;
    double videoStart = 0;
    double videoSeconds = 0;  // from the first picture's start to the last one's end
    double audioStart = 0;
    double audioSeconds = 0;  // 0 without sound
    QString fieldOrder;       // ffprobe's name: "progressive", "tt", "bb", ... or empty
};

Timing timing(const QString &path);

// Frames FFmpeg's interlace detector finds interlaced (either field order) and progressive.
struct Combing {
    int interlaced = -1;
    int progressive = -1;
};

Combing combing(const QString &path);

// Stretches of silence in the first sound track as [start, end] pairs in seconds.
std::vector<std::pair<double, double>> silences(const QString &path);

// The first sound track between two times (seconds from its start), per channel: the RMS level (full
// scale 1) and the frequency its zero crossings give.
struct ChannelSound {
    double level = 0;
    double frequency = 0;
};

std::vector<ChannelSound> sound(const QString &path, double from, double to);

// The picture shown at a time (seconds from the start), through the filters, as RGB bytes; empty when
// ffmpeg fails. The ffmpeg program turns a picture by its display matrix, as players do.
QByteArray picture(const QString &path, double at, const QString &filters);

// Mean difference of two pictures of one size per byte (0 to 255); 255 when their sizes differ.
double pictureDifference(const QByteArray &a, const QByteArray &b);

// Decodes the whole file with the ffmpeg program; the error text, empty when it decoded cleanly.
QString decodeErrors(const QString &path);

// Records what the engine reports, and whether anything came after the job's end.
class RecordingCallback : public tvtl::RefCountedObject<tvt::ITranscodeProgressCB> {
public:
    int32_t OnProgress(tvt::ISourceMedia *source, int32_t pass, int32_t videoFrame, int32_t audioSample,
                       double percent) override;
    int32_t OnDone(tvt::ISourceMedia *source, int32_t result) override;
    int32_t OnCancel() override;
    int32_t OnFatalError(tvt::ISourceMedia *source, int32_t code) override;

    std::mutex lock;
    std::vector<double> progress;
    int done = 0;
    int cancels = 0;
    std::vector<int32_t> errors;
    int eventsAfterEnd = 0;
    std::u16string sourcePath;
    // Called once on the first progress report (for a cancel mid-way).
    std::function<void()> onFirstProgress;

private:
    void end();
    bool ended_ = false;
};

// Files in a folder, hidden ones included.
QStringList folderEntries(const QString &folder);

}  // namespace media
