#pragma once
// The transcode engine library (libTavoTranscode.so): analysis of video files and their conversion for
// the profiles the wizard offers, on FFmpeg's libraries. The three C functions at the end are the
// library's only exports; everything else is reached through the reference-counted interfaces below.
//
// Every interface continues the slot order of tvtl::IRefCounted (slots 0 to 3) with its methods in the
// order declared; the slot number is noted beside each method. Every method that returns int32_t returns
// a tvt::ResultCode: 0 for success. Out-parameters are written only on success. Wide text is UTF-16.
//
// Profiles the engine converts for (others give ENG_OUTOFRANGE_ERR):
//   DP_HD1080 (1)      MPEG-4 Part 2 video + MP3 in AVI, up to 1920x1080, extension ".tavo"
//   DP_HomeTheater (3) MPEG-4 Part 2 video + MP3 in AVI, up to 720x576, extension ".tavo"
//   DP_TavoPrimeHD (4) H.264 High at level 4.1 + AAC in Matroska, up to 1920x1080, extension ".mkv"

#include "platform/transcode/TavoRefCounted.h"
#include "platform/transcode/TranscodeTypes.h"

#include <cstdint>
#include <string>
#include <vector>

#define TVT_API __attribute__((visibility("default")))

namespace tvt {

class ISourceMedia;
class ISourceMediaVideoTrack;
class ITranscodeOutputSettings;
class ITranscodeOutputProperties;
class ITranscodeProgressCB;

// The sources one file yields; each entry holds its own reference.
using SourceMediaList = std::vector<tvtl::RefCountedPtr_STLSafe<ISourceMedia>>;

// One engine plug-in: a codec family the conversion needs. available says whether the installed FFmpeg
// has it; missingCode is the result code a job reports without it (ENG_NO_H264_ENC and so on).
struct PluginInfo {
    int32_t type = UnknownPlugin;  // PluginType
    bool available = false;
    int32_t missingCode = SUCCESS;
};

// Engine log: when enabled, lines whose level bit is in level (TAVO_ALL_MSG: every line) are appended
// to "TavoEngine.log" in folder (UTF-8; the folder must exist).
struct LoggerSettings {
    bool enabled = false;
    int32_t level = TAVO_ALL_MSG;
    std::string folder;
};

// A video track of a source: values read at analysis.
class ISourceMediaVideoTrack : public tvtl::IRefCounted {
public:
    virtual int32_t GetIndex(int32_t *streamIndex) = 0;                 // 4: stream number in the file
    virtual int32_t GetDuration(double *seconds) = 0;                   // 5
    virtual int32_t GetBitRate(uint64_t *bitsPerSecond) = 0;            // 6: 0 when the file doesn't say
    virtual int32_t GetCodec(int32_t *codec) = 0;                       // 7: VideoCodec
    virtual int32_t GetDisplayAspectRatio(double *ratio) = 0;           // 8: width / height as shown
    virtual int32_t GetWidth(uint32_t *width) = 0;                      // 9: coded frame size
    virtual int32_t GetHeight(uint32_t *height) = 0;                    // 10
    virtual int32_t GetFrameRate(double *framesPerSecond) = 0;          // 11
    virtual int32_t GetCodecProfileName(std::u16string *name) = 0;      // 12: e.g. "High@4.1"; may be empty
    virtual int32_t GetFrameCount(uint64_t *frames) = 0;                // 13: estimated from duration
};

// One analysed source file. It keeps the values read at analysis; the file itself is closed again.
class ISourceMedia : public tvtl::IRefCounted {
public:
    virtual int32_t GetPath(std::u16string *path) = 0;                               // 4
    virtual int32_t GetFormatName(std::u16string *name) = 0;                         // 5: FFmpeg's name
    virtual int32_t GetDuration(uint64_t *milliseconds) = 0;                         // 6
    virtual int32_t GetAudioTrackCount(int32_t *count) = 0;                          // 7: the track list's range
    virtual int32_t GetBitRate(uint64_t *bitsPerSecond) = 0;                         // 8: whole file
    virtual int32_t GetSubtitleTrackCount(int32_t *count) = 0;                       // 9
    virtual int32_t GetAudioTrackCodec(int32_t track, int32_t *codec) = 0;           // 10: AudioCodec
    virtual int32_t GetAudioTrackChannels(int32_t track, int32_t *channels) = 0;     // 11
    virtual int32_t GetAudioTrackSampleRate(int32_t track, int32_t *hertz) = 0;      // 12
    virtual int32_t GetVideoTrackCount(int32_t *count) = 0;                          // 13
    virtual int32_t GetVideoTrack(int32_t track, ISourceMediaVideoTrack **out) = 0;  // 14: out gets a reference
    virtual int32_t GetTitle(std::u16string *title) = 0;                             // 15: title tag; may be empty
    virtual int32_t GetAudioTrackLanguage(int32_t track, std::u16string *language) = 0;  // 16: may be empty
    virtual int32_t GetFileSize(uint64_t *bytes) = 0;                                // 17
    virtual int32_t GetSubtitleTrack(int32_t track, int32_t *codec, std::u16string *language) = 0;  // 18
    virtual int32_t GetStreamCount(int32_t *count) = 0;                              // 19: streams of every kind
    // 20: whether a device of the profile plays the file as it is, so that it is copied, not converted.
    virtual int32_t IsPlayableUnchanged(int32_t profile, bool *playable) = 0;
    // 21: true for a part that continues the previous source of a list (one title over several files); such
    // a part adds one track to the list. The engine makes one source per file, so its sources say false.
    virtual bool IsChainedPart() = 0;
    virtual bool IsInterlaced() = 0;  // 22: the first video track is coded as fields
};

// What a session produces: the profile with the caller's choices. Values set outside the profile's limits
// are clamped when the job starts.
class ITranscodeOutputSettings : public tvtl::IRefCounted {
public:
    virtual int32_t GetProfile(int32_t *profile) = 0;                        // 4: DeviceProfile
    virtual int32_t GetFileExtension(std::u16string *extension) = 0;         // 5: ".tavo" or ".mkv"
    virtual int32_t GetAudioType(int32_t *type) = 0;                         // 6: AudioType
    virtual int32_t SetAudioBitRate(uint32_t bitsPerSecond) = 0;             // 7: per track
    virtual int32_t GetAudioBitRate(uint32_t *bitsPerSecond) = 0;            // 8
    virtual int32_t GetMaxResolution(uint32_t *width, uint32_t *height) = 0; // 9: the profile's box
    // 10: audio tracks to convert, as indexes of the sources' tracks (0 to count - 1). Empty: the first
    // track. An index no source has is skipped at the start.
    virtual int32_t SetTrackList(const std::vector<int32_t> &tracks) = 0;
    virtual int32_t GetTrackList(std::vector<int32_t> *tracks) = 0;          // 11
    virtual int32_t SetFrameRate(double framesPerSecond) = 0;                // 12: 0 = the source's
    virtual int32_t GetFrameRate(double *framesPerSecond) = 0;               // 13
    virtual int32_t GetMaxFrameRate(double *framesPerSecond) = 0;            // 14: the profile's limit
    virtual int32_t GetVideoCodec(int32_t *codec) = 0;                       // 15: VC_ASP or VC_H264
    virtual int32_t GetAcceleration(int32_t *acceleration) = 0;              // 16: always NO_ACCELERATION
    virtual int32_t GetResolution(uint32_t *width, uint32_t *height) = 0;    // 17: 0 x 0 when not set
    // 18: the largest frame wanted. The output keeps the source's display aspect with square pixels and
    // even sizes, inside both this size and the profile's box, never larger than the source.
    virtual int32_t SetResolution(uint32_t width, uint32_t height) = 0;
    virtual int32_t SetKeyFrameInterval(int32_t frames) = 0;                 // 19: 0 = the engine's default
    virtual int32_t GetKeyFrameInterval(int32_t *frames) = 0;                // 20
    virtual int32_t GetMaxVideoBitRate(uint32_t *bitsPerSecond) = 0;         // 21: the profile's limit
    virtual int32_t GetMaxAudioChannels(int32_t *channels) = 0;              // 22
    virtual int32_t SetVideoBitRate(uint32_t bitsPerSecond) = 0;             // 23: 0 = chosen by the engine
    virtual int32_t GetVideoBitRate(uint32_t *bitsPerSecond) = 0;            // 24: 0 = not set
};

// The expected output of a session, computed on each call from its sources and current settings.
class ITranscodeOutputProperties : public tvtl::IRefCounted {
public:
    virtual int32_t GetOutputFileSize(uint64_t *bytes) = 0;                   // 4: estimate
    virtual int32_t GetOutputResolution(uint32_t *width, uint32_t *height) = 0;  // 5
    virtual int32_t GetOutputFrameRate(double *framesPerSecond) = 0;          // 6
    virtual int32_t GetTranscodeTime(int32_t *seconds) = 0;                   // 7: estimate, from measured speed
    // 8: the bit rates the engine would choose, in kbit/s of 1024 bits: video, and one per audio track of
    // the track list.
    virtual int32_t GetRecommendedBitRates(uint64_t *videoKbps, std::vector<int32_t> *audioKbps) = 0;
    virtual int32_t GetOutputDuration(double *seconds) = 0;                   // 9
};

// Served by the caller. The engine calls it on its own threads, never after OnCancel or OnFatalError, and
// exactly one of OnDone, OnCancel and OnFatalError ends every started job.
class ITranscodeProgressCB : public tvtl::IRefCounted {
public:
    // 4: pass number (1), video frames written, audio samples written, percent 0 to 100.
    virtual int32_t OnProgress(ISourceMedia *source, int32_t pass, int32_t videoFrame, int32_t audioSample,
                               double percent) = 0;
    virtual int32_t OnDone(ISourceMedia *source, int32_t result) = 0;  // 5: output complete, result 0
    virtual int32_t OnCancel() = 0;                                    // 6: stopped by Cancel, output deleted
    virtual int32_t OnFatalError(ISourceMedia *source, int32_t code) = 0;  // 7: failed, output deleted
};

// A conversion job, or the analysis of a file (CreateMediaSource).
class ITranscodeSession : public tvtl::IRefCounted {
public:
    virtual int32_t AddSource(ISourceMedia *source) = 0;                         // 4: only engine-made sources
    virtual int32_t GetSourceCount(int32_t *count) = 0;                          // 5
    virtual int32_t GetSource(int32_t index, ISourceMedia **out) = 0;            // 6: out gets a reference
    virtual int32_t RemoveAllSources() = 0;                                      // 7
    virtual int32_t GetOutputPath(std::u16string *path) = 0;                     // 8: empty before Start
    virtual int32_t GetProgress(double *percent) = 0;                            // 9
    virtual int32_t GetResult(int32_t *code) = 0;                                // 10: PENDING while running
    virtual int32_t GetElapsedSeconds(double *seconds) = 0;                      // 11: since Start
    virtual int32_t GetOutputSettings(ITranscodeOutputSettings **out) = 0;       // 12: out gets a reference
    virtual int32_t GetProgressCallback(ITranscodeProgressCB **out) = 0;         // 13: out gets a reference
    virtual int32_t GetVideoFrameCount(uint64_t *frames) = 0;                    // 14: written so far
    virtual int32_t GetAudioSampleCount(uint64_t *samples) = 0;                  // 15: written so far
    virtual int32_t SetOutputSettings(ITranscodeOutputSettings *settings) = 0;   // 16: shared, not copied
    virtual int32_t SetProgressCallback(ITranscodeProgressCB *callback) = 0;     // 17
    virtual int32_t GetOutputProperties(ITranscodeOutputProperties **out) = 0;   // 18: out gets a reference
    // 19: starts the job on the session's own threads and returns. The output is written under a temporary
    // name beside outputPath and renamed when complete; an existing file there is replaced, a source never.
    // A non-null callback replaces the one set before.
    virtual int32_t Start(const std::u16string &outputPath, ITranscodeProgressCB *callback) = 0;
    // 20: 1 lets the encoders use a thread per core (the default), 0 keeps each to one thread.
    virtual int32_t SetEncoderThreading(int32_t mode) = 0;
    virtual int32_t GetState(int32_t *state) = 0;                                // 21: TaskState
    // 22: stops a running job (within a frame or two: OnCancel, output deleted) or a running
    // CreateMediaSource (which returns Aborted). Without either it returns ENG_ERR.
    virtual int32_t Cancel() = 0;
    // 23: analyses the file: opens it, reads its streams and closes it. On success sources gets the file's
    // source (one per file) and the counts of the first one's video and audio tracks and its format name.
    // Codes: CRTL_FILE_DOES_NOT_EXIST, CRTL_FILE_PERMISSION_DENIED, ENG_UNSUPPORTED_FILE_TYPE (not a
    // media file, or empty), ENG_INVALID_STREAM (damaged or cut short), ENG_INVALID_VID_STREAM (no video),
    // DRM_INPUT_ERR (encrypted; no source), ENG_NO_ASP_DEC / ENG_NO_H264_DEC / ENG_NO_HEVC_DEC and the
    // other ENG_NO_*_DEC codes (decoder missing; no source), Aborted (Cancel).
    virtual int32_t CreateMediaSource(const std::u16string &path, int32_t *videoTracks, int32_t *audioTracks,
                                      std::u16string *formatName, SourceMediaList *sources) = 0;
    // 24: waits at most timeoutMs (negative: no limit) for a started job to end; Working on time-out.
    virtual int32_t Wait(int32_t timeoutMs) = 0;
};

// What the engine offers, from InitVaverozevAzivid.
class IVaverozevAzividInfo : public tvtl::IRefCounted {
public:
    virtual int32_t GetTitleTag(std::string *tag) = 0;                       // 4: UTF-8, e.g. "FFmpeg 5.1"
    virtual int32_t GetVersion(std::string *version) = 0;                    // 5: the engine's version
    // 6: pairs of a file-type name and its patterns separated by blanks, lower case ("*.avi *.divx");
    // the first pair holds every pattern the engine reads.
    virtual int32_t GetSupportedFileTypes(std::vector<std::string> *types) = 0;
    virtual int32_t GetEngineFolder(std::u16string *folder) = 0;             // 7
    virtual int32_t GetPluginCount(int32_t *count) = 0;                      // 8
    virtual int32_t GetPlugins(std::vector<PluginInfo> *plugins) = 0;        // 9: one per PluginType from 1
};

}  // namespace tvt

extern "C" {

// Readies the engine. enginePath names the engine's marker file "TavoEngine" in the engine folder; the
// engine is ready when that file is a regular file whose first line is "TavoEngine 1" and
// "libTavoTranscode.so" is in the same folder (the build puts both in <build>/bin/). logger may be null
// (no log). quickInitFile, when not null or empty, caches what the engine learnt about the installed codecs:
// it is read when it matches this engine and FFmpeg, else the codecs are probed and the file is rewritten;
// delete it to probe again (after a codec was installed). On success *info gets the engine information with
// one reference. Codes: ENG_RES_NOTFOUND_ERR (marker or library missing), ENG_MOVIE_INIT_ERR (marker
// invalid, FFmpeg unusable), InvalidArgument (null enginePath or info). May be called again.
TVT_API int32_t InitVaverozevAzivid(const char16_t *enginePath, const tvt::LoggerSettings *logger,
                                    tvt::IVaverozevAzividInfo **info, const char16_t *quickInitFile);

// A new session with one reference in *session. ENG_MOVIE_UNINIT_ERR before the engine is ready.
TVT_API int32_t CreateTranscodeSession(tvt::ITranscodeSession **session);

// The profile's default settings with one reference in *settings; ENG_OUTOFRANGE_ERR for a profile the
// engine doesn't convert for.
TVT_API int32_t CreateDefaultTranscodeOutputSettings(int32_t profile, tvt::ITranscodeOutputSettings **settings);
}
