/*
 * Opens a media file with FFmpeg, describes its tracks in a MediaInfo and hands that description
 * out through reference-counted source and track objects. analyseFile does the reading and fills
 * the description once; SourceMedia and VideoTrack then share it as const and answer from it
 * without touching the file again. The helpers before it translate FFmpeg's codec ids, orientation
 * and timestamps, and the missing-decoder functions turn a codec id into the result code to
 * report. A source is registered with the engine for as long as it lives.
 */
#include "platform/transcode/Media.h"

#include "platform/FileNameBytes.h"

#include "platform/transcode/Engine.h"
#include "platform/transcode/EngineUtil.h"
#include "platform/transcode/Profiles.h"

extern "C" {
#include <libavutil/display.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace tvt::engine {
namespace {

// FFmpeg polls this during blocking work and gives up with AVERROR_EXIT once it returns non-zero.
// Relaxed order is enough, since the flag guards no other data.
int interrupted(void *opaque)
{
    return static_cast<const std::atomic<bool> *>(opaque)->load(std::memory_order_relaxed) ? 1 : 0;
}

// A codec without a case of its own is reported as VC_Compressed; VC_UNKNOWN is kept for a stream
// whose codec FFmpeg could not name.
int32_t videoCodecOf(AVCodecID id)
{
    switch (id) {
    case AV_CODEC_ID_NONE: return VC_UNKNOWN;
    case AV_CODEC_ID_MPEG4: return VC_ASP;
    case AV_CODEC_ID_H264: return VC_H264;
    case AV_CODEC_ID_H263:
    case AV_CODEC_ID_H263P:
    case AV_CODEC_ID_H263I:
    case AV_CODEC_ID_FLV1: return VC_H263;
    case AV_CODEC_ID_VC1: return VC_VC1;
    case AV_CODEC_ID_WMV1:
    case AV_CODEC_ID_WMV2:
    case AV_CODEC_ID_WMV3: return VC_WMV;
    case AV_CODEC_ID_MPEG1VIDEO: return VC_MPEG1;
    case AV_CODEC_ID_MPEG2VIDEO: return VC_MPEG2;
    case AV_CODEC_ID_HEVC: return VC_HEVC;
    case AV_CODEC_ID_MSMPEG4V1:
    case AV_CODEC_ID_MSMPEG4V2:
    case AV_CODEC_ID_MSMPEG4V3: return VC_MPEG4;
    case AV_CODEC_ID_RV10:
    case AV_CODEC_ID_RV20:
    case AV_CODEC_ID_RV30:
    case AV_CODEC_ID_RV40: return VC_RM_VR;
    case AV_CODEC_ID_MJPEG:
    case AV_CODEC_ID_MJPEGB:
    case AV_CODEC_ID_JPEG2000: return VC_JPEG;
    case AV_CODEC_ID_DVVIDEO: return VC_DV;
    case AV_CODEC_ID_RAWVIDEO:
    case AV_CODEC_ID_V210:
    case AV_CODEC_ID_V410:
    case AV_CODEC_ID_R210: return VC_Uncompressed;
    default: return VC_Compressed;
    }
}

int32_t audioCodecOf(AVCodecID id, const std::string &format)
{
    switch (id) {
    case AV_CODEC_ID_NONE: return AC_UNKNOWN;
    case AV_CODEC_ID_MP3: return AC_MP3;
    case AV_CODEC_ID_AAC:
    case AV_CODEC_ID_AAC_LATM: return AC_AAC;
    case AV_CODEC_ID_AC3:
    case AV_CODEC_ID_EAC3: return AC_AC3;
    case AV_CODEC_ID_DTS: return AC_DTS;
    case AV_CODEC_ID_COOK:
    case AV_CODEC_ID_RA_144:
    case AV_CODEC_ID_RA_288:
    case AV_CODEC_ID_SIPR:
    case AV_CODEC_ID_ATRAC3: return AC_REALAUDIO;
    case AV_CODEC_ID_WMAV1:
    case AV_CODEC_ID_WMAV2:
    case AV_CODEC_ID_WMAPRO:
    case AV_CODEC_ID_WMALOSSLESS:
    case AV_CODEC_ID_WMAVOICE: return AC_WMA;
    case AV_CODEC_ID_VORBIS: return AC_VORBIS;
    case AV_CODEC_ID_PCM_DVD:
    case AV_CODEC_ID_PCM_BLURAY: return AC_LPCM;
    case AV_CODEC_ID_S302M: return AC_AES3;
    case AV_CODEC_ID_PCM_MULAW:
    case AV_CODEC_ID_PCM_ALAW: return AC_MULAW;
    case AV_CODEC_ID_GSM:
    case AV_CODEC_ID_GSM_MS: return AC_GSM;
    case AV_CODEC_ID_MP1: return AC_MPEG1;
    case AV_CODEC_ID_MP2: return AC_MPEG2;
    case AV_CODEC_ID_MP4ALS: return AC_MPEG4;
    case AV_CODEC_ID_AMR_NB:
    case AV_CODEC_ID_AMR_WB: return AC_AMR;
    default: break;
    }
    // These ranges rest on the order of FFmpeg's codec ids: plain PCM comes first, then ADPCM,
    // then AMR. PCM kinds with a code of their own, such as mu-law and DVD, lie in the same range,
    // so the switch has to catch them before this test.
    if (id >= AV_CODEC_ID_FIRST_AUDIO && id < AV_CODEC_ID_ADPCM_IMA_QT)
        return format == "aiff" ? AC_AIFF : AC_WAV;  // the plain PCM kinds
    if (id >= AV_CODEC_ID_ADPCM_IMA_QT && id < AV_CODEC_ID_AMR_NB)
        return AC_ADPCM;
    return AC_DS_UNKNOWN;
}

int32_t subtitleCodecOf(AVCodecID id)
{
    switch (id) {
    case AV_CODEC_ID_XSUB: return SC_XSUB;
    case AV_CODEC_ID_ASS:
    case AV_CODEC_ID_SSA: return SC_SSA;
    case AV_CODEC_ID_SUBRIP:
    case AV_CODEC_ID_TEXT:
    case AV_CODEC_ID_MOV_TEXT:
    case AV_CODEC_ID_WEBVTT: return SC_TEXT;
    default: return SC_UNKNOWN;
    }
}

// A missing entry gives an empty string, so callers need not tell absent from empty.
std::string tag(const AVDictionary *metadata, const char *key)
{
    const AVDictionaryEntry *e = av_dict_get(metadata, key, nullptr, 0);
    return e && e->value ? e->value : "";
}

// A record whose type differs from the one asked for says nothing about the plugin, so it counts
// as SUCCESS and not as missing.
int32_t pluginCode(int32_t type)
{
    const PluginInfo p = Engine::instance().plugin(type);
    return p.type == type && !p.available ? p.missingCode : SUCCESS;
}

// Whether the container names a format FFmpeg knows, judged on the first bytes alone: a known format
// that fails to open is damaged, anything else is no media file.
bool looksLikeMedia(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // FFmpeg's probes may read past the data they are given, so the buffer carries the zeroed
    // padding the library demands. The read below must stay at 64 KiB to leave it intact.
    std::vector<unsigned char> buffer(64 * 1024 + AVPROBE_PADDING_SIZE, 0);
    const ssize_t got = ::read(fd, buffer.data(), 64 * 1024);
    ::close(fd);
    if (got <= 0)
        return false;
    AVProbeData probe{};
    probe.filename = "";
    probe.buf = buffer.data();
    probe.buf_size = static_cast<int>(got);
    int score = 0;
    // The 1 tells FFmpeg that the data comes from an opened file, which leaves out formats that
    // need none. A score under AVPROBE_SCORE_RETRY is too weak a match to call the file damaged
    // media.
    return av_probe_input_format3(&probe, 1, &score) && score >= AVPROBE_SCORE_RETRY;
}

// The turn of a display matrix by a quarter turn or a half, mirrored or not; any other angle is left
// alone. The matrix maps a coded point (p, q) to the shown (a p + c q, b p + d q).
Orientation orientationOf(const AVStream *stream)
{
    size_t size = 0;
    const uint8_t *data = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    // The matrix is nine 32-bit integers; a shorter block would make the copy below read beyond
    // it.
    if (!data || size < 9 * sizeof(int32_t))
        return {};
    int32_t m[9];
    std::memcpy(m, data, sizeof(m));
    const double angle = av_display_rotation_get(m);
    // The angle is NaN for a matrix that cannot be inverted. One degree of slack is allowed: 90.4
    // passes as a quarter turn, while 45 is 45 degrees from the nearest one and leaves the picture
    // unturned.
    if (std::isnan(angle) || std::abs(angle - 90.0 * std::lround(angle / 90.0)) > 1.0)
        return {};
    const int32_t a = m[0], b = m[1], c = m[3], d = m[4];
    Orientation o;
    // In a quarter turn the shown x depends on q, so b outweighs a. For example a = 0, b = 1, c =
    // -1, d = 0 gives transpose with mirrorX, while a half turn with a = d = -1 gives both mirrors
    // and no transpose.
    o.transpose = std::abs(b) > std::abs(a);
    o.mirrorX = o.transpose ? c < 0 : a < 0;
    o.mirrorY = o.transpose ? b < 0 : d < 0;
    return o;
}

bool encrypted(AVFormatContext *ctx)
{
    // Initialisation data on a stream settles the question without reading any packet.
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVStream *st = ctx->streams[i];
        for (int k = 0; k < st->nb_side_data; ++k)
            if (st->side_data[k].type == AV_PKT_DATA_ENCRYPTION_INIT_INFO)
                return true;
    }
    // Encrypted samples carry their key information with each packet; the first few tell.
    PacketPtr packet(av_packet_alloc());
    // This moves the read position, so it has to run while the file is still at its start. A
    // cancelled read ends the loop and gives false, which is why the caller looks at the cancel
    // flag afterwards.
    for (int n = 0; packet && n < 16 && av_read_frame(ctx, packet.get()) >= 0; ++n) {
        // Looked up before the unref, which frees the packet's side data.
        const bool found = av_packet_get_side_data(packet.get(), AV_PKT_DATA_ENCRYPTION_INFO, nullptr) != nullptr;
        av_packet_unref(packet.get());
        if (found)
            return true;
    }
    return false;
}

// Whether no packet lies beyond the given point of the file's clock: read from a little before it to the end.
bool endsBy(AVFormatContext *ctx, double seconds)
{
    const double margin = 0.5;
    // Stream -1 makes the target count in AV_TIME_BASE units. Starting five seconds early, and
    // backward from there, keeps the last packets within the part that is read.
    const auto target = static_cast<int64_t>((seconds - 5.0) * AV_TIME_BASE);
    if (av_seek_frame(ctx, -1, target, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    PacketPtr packet(av_packet_alloc());
    // The limit bounds the work on a file whose seek landed far from the end; reaching it gives
    // false, as no end was seen.
    for (int n = 0; packet && n < 20000; ++n) {
        const int r = av_read_frame(ctx, packet.get());
        if (r == AVERROR_EOF)
            return true;
        // An interrupt or a temporary lack of data says nothing about where the file ends, so
        // these two give false.
        if (r < 0)
            return r != AVERROR_EXIT && r != AVERROR(EAGAIN);  // a damaged tail ends the file there
        const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        // Taken before the unref, which resets the packet's stream index.
        const AVRational tb = ctx->streams[packet->stream_index]->time_base;
        av_packet_unref(packet.get());
        // The half second of margin lets a last packet lie slightly past the claimed end, so for
        // 3900 s a packet at 3900.3 still passes.
        if (ts != AV_NOPTS_VALUE && ts * av_q2d(tb) > seconds + margin)
            return false;
    }
    return false;
}

// Seconds from the file's first timestamp to its end. Demuxers differ in what their length counts from:
// Matroska and MP4 give the last timestamp, so a file cut from a longer recording claims the hour it
// started at as well. Where the clock starts late, the last packets tell which the file means.
double contentSeconds(AVFormatContext *ctx)
{
    // Covers an unknown length too, as AV_NOPTS_VALUE is negative.
    if (ctx->duration <= 0)
        return 0;
    const double claimed = ctx->duration / double(AV_TIME_BASE);
    const double start = ctx->start_time != AV_NOPTS_VALUE ? ctx->start_time / double(AV_TIME_BASE) : 0.0;
    // A small start offset is not worth a seek. A claim no greater than the start cannot be an end
    // timestamp, so it must already be a length.
    if (start < 1.0 || claimed <= start)
        return claimed;
    // With a start of 3600 s and a claim of 3900 s, packets that stop by 3900 mean 300 s of
    // content. If packets go on beyond that, the claim is a length counted from the start and
    // stands as it is.
    return endsBy(ctx, claimed) ? claimed - start : claimed;
}

}  // namespace

// For the four codecs tied to a plugin the engine's own record decides alone. Others are looked up
// in FFmpeg, and the second switch just picks the most telling code for a decoder that was not
// found.
int32_t missingVideoDecoder(AVCodecID id)
{
    switch (id) {
    case AV_CODEC_ID_MPEG4: return pluginCode(MCTavoDecoder);
    case AV_CODEC_ID_MPEG2VIDEO: return pluginCode(MCMPEG2Decoder);
    case AV_CODEC_ID_H264: return pluginCode(MCH264Decoder);
    case AV_CODEC_ID_HEVC: return pluginCode(MCHEVCDecoder);
    default: break;
    }
    if (id != AV_CODEC_ID_NONE && avcodec_find_decoder(id))
        return SUCCESS;
    switch (id) {
    case AV_CODEC_ID_MPEG1VIDEO: return ENG_NO_MPEG1_VIDDEC;
    case AV_CODEC_ID_WMV1:
    case AV_CODEC_ID_WMV2:
    case AV_CODEC_ID_WMV3: return ENG_NO_WMV_DEC;
    case AV_CODEC_ID_VC1: return ENG_VC1_DEC_CREATE_ERR;
    case AV_CODEC_ID_MSMPEG4V1:
    case AV_CODEC_ID_MSMPEG4V2:
    case AV_CODEC_ID_MSMPEG4V3: return ENG_NO_MSMPEG4_DEC;
    case AV_CODEC_ID_MJPEG: return ENG_NO_MJPEG_DEC;
    case AV_CODEC_ID_DVVIDEO: return ENG_NO_DV_DEC;
    case AV_CODEC_ID_HUFFYUV:
    case AV_CODEC_ID_FFVHUFF: return ENG_NO_HUFFY_DEC;
    case AV_CODEC_ID_RV10:
    case AV_CODEC_ID_RV20:
    case AV_CODEC_ID_RV30:
    case AV_CODEC_ID_RV40: return ENG_NO_REALMEDIA_DEC;
    default: return ENG_DECODER;
    }
}

int32_t missingAudioDecoder(AVCodecID id)
{
    // Unlike the video plugins, an available Dolby plugin does not end the check: FFmpeg must have
    // the decoder as well.
    if (id == AV_CODEC_ID_AC3 || id == AV_CODEC_ID_EAC3) {
        if (const int32_t code = pluginCode(MCDolbyCodec))
            return code;
    }
    if (id != AV_CODEC_ID_NONE && avcodec_find_decoder(id))
        return SUCCESS;
    switch (id) {
    case AV_CODEC_ID_AC3:
    case AV_CODEC_ID_EAC3: return ENG_NO_AC3_DEC;
    case AV_CODEC_ID_AAC: return ENG_NO_AAC_AUDDEC;
    case AV_CODEC_ID_MP3: return ENG_NO_MP3_DEC;
    case AV_CODEC_ID_MP2: return ENG_NO_MPEG2_AUDDEC;
    case AV_CODEC_ID_MP1: return ENG_NO_MPEG1_AUDDEC;
    case AV_CODEC_ID_WMAV1:
    case AV_CODEC_ID_WMAV2:
    case AV_CODEC_ID_WMAPRO: return ENG_NO_WMA_AUDDEC;
    case AV_CODEC_ID_PCM_DVD:
    case AV_CODEC_ID_PCM_BLURAY: return ENG_NO_LPCM_DEC;
    case AV_CODEC_ID_GSM:
    case AV_CODEC_ID_GSM_MS: return ENG_NO_GSM_AUDDEC;
    case AV_CODEC_ID_PCM_MULAW: return ENG_NO_ULAW_AUDDEC;
    default: break;
    }
    // Uses the same id range for ADPCM as audioCodecOf, and depends on FFmpeg's order in the same
    // way.
    if (id >= AV_CODEC_ID_ADPCM_IMA_QT && id < AV_CODEC_ID_AMR_NB)
        return ENG_NO_ADPCM_AUDDEC;
    return ENG_DECODER;
}

// Cheap checks of the file come first, then FFmpeg's opening and probing, then the checks that
// read packets. The cancel flag is looked at between the slow steps and wins over other errors
// there. The caller's info is written on success alone, so a failure leaves it as it was.
int32_t analyseFile(const std::u16string &path, const std::atomic<bool> &cancel, MediaInfo *info)
{
    const std::optional<std::string> utf8 = tvfn::encodeName(path);  // the name's own bytes
    if (!utf8 || utf8->empty())
        return InvalidArgument;
    struct stat st {};
    if (::stat(utf8->c_str(), &st) != 0)
        return errno == EACCES ? CRTL_FILE_PERMISSION_DENIED : CRTL_FILE_DOES_NOT_EXIST;
    // Has to come before the open below, which could block on a named pipe.
    if (!S_ISREG(st.st_mode))
        return ENG_UNSUPPORTED_FILE_TYPE;
    // Opened just to learn whether the file can be read, so that a refusal gets its own code
    // before FFmpeg is involved.
    const int fd = ::open(utf8->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? CRTL_FILE_PERMISSION_DENIED : ENG_INVALID_INPUT_ERR;
    ::close(fd);
    if (st.st_size == 0)
        return ENG_UNSUPPORTED_FILE_TYPE;
    if (cancel)
        return Aborted;

    AVFormatContext *raw = avformat_alloc_context();
    if (!raw)
        return ENG_ERR;
    // Set before the file is opened, so that the opening itself can be interrupted. The cast drops
    // const only to fit the void pointer; interrupted() does no more than load the flag.
    raw->interrupt_callback.callback = interrupted;
    raw->interrupt_callback.opaque = const_cast<std::atomic<bool> *>(&cancel);
    // "file:" keeps FFmpeg from reading a path as another protocol's address.
    const std::string url = "file:" + *utf8;
    // On failure FFmpeg frees the context and clears raw, so the error paths have nothing to
    // release and ownership passes to InputPtr only afterwards.
    int err = avformat_open_input(&raw, url.c_str(), nullptr, nullptr);
    if (err < 0) {
        // Once the caller has cancelled, any error counts as the result of that and is not
        // reported as a fault of the file.
        if (cancel || err == AVERROR_EXIT)
            return Aborted;
        if (err == AVERROR(EACCES))
            return CRTL_FILE_PERMISSION_DENIED;
        Engine::instance().log(TAVO_WARNING_MSG, "cannot open " + *utf8 + ": " + ffmpegError(err));
        return looksLikeMedia(*utf8) ? ENG_INVALID_STREAM : ENG_UNSUPPORTED_FILE_TYPE;
    }
    InputPtr ctx(raw);
    err = avformat_find_stream_info(ctx.get(), nullptr);
    if (cancel || err == AVERROR_EXIT)
        return Aborted;
    if (err < 0)
        return ENG_INVALID_STREAM;

    MediaInfo m;
    m.path = path;
    m.pathUtf8 = *utf8;
    m.formatName = ctx->iformat->name;
    m.title = tag(ctx->metadata, "title");
    m.fileSize = static_cast<uint64_t>(st.st_size);
    m.bitRate = ctx->bit_rate > 0 ? static_cast<uint64_t>(ctx->bit_rate) : 0;
    m.streamCount = static_cast<int>(ctx->nb_streams);
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        AVStream *s = ctx->streams[i];
        const AVCodecParameters *par = s->codecpar;
        // Cover art is stored as a video stream with this disposition and must not be taken for
        // the film. Its stream is still part of streamCount.
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            VideoInfo v;
            v.streamIndex = static_cast<int>(i);
            v.codecId = par->codec_id;
            v.codec = videoCodecOf(par->codec_id);
            v.width = par->width > 0 ? static_cast<uint32_t>(par->width) : 0;
            v.height = par->height > 0 ? static_cast<uint32_t>(par->height) : 0;
            // The average rate is preferred; r_frame_rate is FFmpeg's guess from the timestamps
            // and serves when no average is known.
            v.frameRate = s->avg_frame_rate.num > 0 && s->avg_frame_rate.den > 0 ? s->avg_frame_rate : s->r_frame_rate;
            const AVRational sar = av_guess_sample_aspect_ratio(ctx.get(), s, nullptr);
            // An unknown ratio comes as 0/1, which would give pictures without width; square
            // pixels are assumed instead.
            v.sampleAspect = sar.num > 0 && sar.den > 0 ? av_q2d(sar) : 1.0;
            // Zero stands for unknown here and is replaced by the file's length further down.
            v.durationSeconds =
                s->duration > 0 && s->duration != AV_NOPTS_VALUE ? s->duration * av_q2d(s->time_base) : 0;
            v.bitRate = par->bit_rate > 0 ? static_cast<uint64_t>(par->bit_rate) : 0;
            v.codecProfile = par->profile;
            v.codecLevel = par->level;
            v.pixelFormat = par->format;
            // An unknown field order counts as progressive.
            v.interlaced = par->field_order != AV_FIELD_UNKNOWN && par->field_order != AV_FIELD_PROGRESSIVE;
            v.orientation = orientationOf(s);
            if (const char *name = avcodec_profile_name(par->codec_id, par->profile)) {
                v.profileName = name;
                if (par->codec_id == AV_CODEC_ID_H264 && par->level > 0) {
                    v.profileName += '@';
                    v.profileName += std::to_string(par->level / 10);
                    v.profileName += '.';
                    v.profileName += std::to_string(par->level % 10);
                }
            }
            m.video.push_back(v);
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            AudioInfo a;
            a.streamIndex = static_cast<int>(i);
            a.codecId = par->codec_id;
            a.codec = audioCodecOf(par->codec_id, m.formatName);
            a.channels = par->ch_layout.nb_channels;
            a.sampleRate = par->sample_rate;
            a.bitRate = par->bit_rate > 0 ? static_cast<uint64_t>(par->bit_rate) : 0;
            a.language = tag(s->metadata, "language");
            m.audio.push_back(a);
        } else if (par->codec_type == AVMEDIA_TYPE_SUBTITLE) {
            m.subtitles.push_back(SubtitleInfo{subtitleCodecOf(par->codec_id), tag(s->metadata, "language")});
        }
    }
    // The first video track is the one that counts from here on. A file without video, or whose
    // first track has no known size, ends here.
    if (m.video.empty() || m.video.front().width == 0 || m.video.front().height == 0)
        return ENG_INVALID_VID_STREAM;
    // Must precede contentSeconds, whose seek may leave the file near its end, where the first
    // packets could no longer be read.
    if (encrypted(ctx.get()))
        return cancel ? Aborted : DRM_INPUT_ERR;
    if (cancel)
        return Aborted;
    // May read many packets, and an interrupt makes it fall back to the claimed length, so the
    // cancel flag is checked again before success is reported.
    m.durationSeconds = contentSeconds(ctx.get());
    for (VideoInfo &v : m.video)
        if (v.durationSeconds == 0)
            v.durationSeconds = m.durationSeconds;
    if (cancel)
        return Aborted;
    // Checked last, so that a file with another fault reports that one. A missing audio decoder
    // does not stop the analysis.
    if (const int32_t code = missingVideoDecoder(m.video.front().codecId))
        return code;
    *info = std::move(m);
    return SUCCESS;
}

// Registering the address lets the engine recognise its own sources among the ISourceMedia
// pointers it is given.
SourceMedia::SourceMedia(std::shared_ptr<const MediaInfo> info) : info_(std::move(info))
{
    Engine::instance().registerSource(this);
}

// The address has to leave the engine's set before the memory is freed, or a later object at the
// same place would pass for an engine source.
SourceMedia::~SourceMedia()
{
    Engine::instance().unregisterSource(this);
}

const AudioInfo *SourceMedia::audio(int32_t track) const
{
    // The null for a track out of range is what answerTrack turns into ENG_OUTOFRANGE_ERR. The
    // pointer leads into the shared info and is valid as long as that is.
    return track >= 0 && track < static_cast<int32_t>(info_->audio.size()) ? &info_->audio[track] : nullptr;
}

namespace {

// An audio track's answer: InvalidArgument without a place for it, ENG_OUTOFRANGE_ERR without the track.
template <typename T, typename Read> int32_t answerTrack(const AudioInfo *track, T *out, Read read)
{
    // Tested before the track, so a null place gives InvalidArgument even when the track is out of
    // range too.
    if (!out)
        return InvalidArgument;
    if (!track)
        return ENG_OUTOFRANGE_ERR;
    *out = read(*track);
    return SUCCESS;
}

}  // namespace

int32_t SourceMedia::GetPath(std::u16string *path) { return answer(path, info_->path); }

int32_t SourceMedia::GetFormatName(std::u16string *name) { return answer(name, toUtf16Lossy(info_->formatName)); }

int32_t SourceMedia::GetDuration(uint64_t *milliseconds)
{
    // Rounded, not cut: 2.0006 s gives 2001 ms.
    return answer(milliseconds, static_cast<uint64_t>(std::llround(info_->durationSeconds * 1000.0)));
}

int32_t SourceMedia::GetAudioTrackCount(int32_t *count)
{
    return answer(count, static_cast<int32_t>(info_->audio.size()));
}

int32_t SourceMedia::GetBitRate(uint64_t *bitsPerSecond) { return answer(bitsPerSecond, info_->bitRate); }

int32_t SourceMedia::GetSubtitleTrackCount(int32_t *count)
{
    return answer(count, static_cast<int32_t>(info_->subtitles.size()));
}

int32_t SourceMedia::GetAudioTrackCodec(int32_t track, int32_t *codec)
{
    return answerTrack(audio(track), codec, [](const AudioInfo &a) { return a.codec; });
}

int32_t SourceMedia::GetAudioTrackChannels(int32_t track, int32_t *channels)
{
    return answerTrack(audio(track), channels, [](const AudioInfo &a) { return a.channels; });
}

int32_t SourceMedia::GetAudioTrackSampleRate(int32_t track, int32_t *hertz)
{
    return answerTrack(audio(track), hertz, [](const AudioInfo &a) { return a.sampleRate; });
}

int32_t SourceMedia::GetVideoTrackCount(int32_t *count)
{
    return answer(count, static_cast<int32_t>(info_->video.size()));
}

int32_t SourceMedia::GetVideoTrack(int32_t track, ISourceMediaVideoTrack **out)
{
    if (!out)
        return InvalidArgument;
    if (track < 0 || track >= static_cast<int32_t>(info_->video.size()))
        return ENG_OUTOFRANGE_ERR;
    // The track shares the info and not the source, so it stays usable after the source is gone.
    auto *object = new VideoTrack(info_, static_cast<size_t>(track));
    // This reference belongs to the caller, who has to release it.
    object->AddRef();
    *out = object;
    return SUCCESS;
}

int32_t SourceMedia::GetTitle(std::u16string *title) { return answer(title, toUtf16Lossy(info_->title)); }

int32_t SourceMedia::GetAudioTrackLanguage(int32_t track, std::u16string *language)
{
    return answerTrack(audio(track), language, [](const AudioInfo &a) { return toUtf16Lossy(a.language); });
}

int32_t SourceMedia::GetFileSize(uint64_t *bytes) { return answer(bytes, info_->fileSize); }

int32_t SourceMedia::GetSubtitleTrack(int32_t track, int32_t *codec, std::u16string *language)
{
    // Both places are required, and neither is written unless the call succeeds.
    if (!codec || !language)
        return InvalidArgument;
    if (track < 0 || track >= static_cast<int32_t>(info_->subtitles.size()))
        return ENG_OUTOFRANGE_ERR;
    *codec = info_->subtitles[track].codec;
    *language = toUtf16Lossy(info_->subtitles[track].language);
    return SUCCESS;
}

int32_t SourceMedia::GetStreamCount(int32_t *count) { return answer(count, info_->streamCount); }

int32_t SourceMedia::IsPlayableUnchanged(int32_t profile, bool *playable)
{
    if (!playable)
        return InvalidArgument;
    // A profile number without a specification is answered as out of range, and playable stays
    // untouched.
    const ProfileSpec *spec = findProfile(profile);
    if (!spec)
        return ENG_OUTOFRANGE_ERR;
    *playable = playsUnchanged(*spec, *info_);
    return SUCCESS;
}

bool SourceMedia::IsChainedPart()
{
    return false;
}

bool SourceMedia::IsInterlaced()
{
    // Judged by the first video track alone.
    return !info_->video.empty() && info_->video.front().interlaced;
}

// The index is taken as it is; GetVideoTrack has checked it against the list, which is const and
// cannot shrink.
VideoTrack::VideoTrack(std::shared_ptr<const MediaInfo> info, size_t index) : info_(std::move(info)), index_(index)
{
}

int32_t VideoTrack::GetIndex(int32_t *streamIndex) { return answer(streamIndex, video().streamIndex); }

int32_t VideoTrack::GetDuration(double *seconds) { return answer(seconds, video().durationSeconds); }

int32_t VideoTrack::GetBitRate(uint64_t *bitsPerSecond) { return answer(bitsPerSecond, video().bitRate); }

int32_t VideoTrack::GetCodec(int32_t *codec) { return answer(codec, video().codec); }

int32_t VideoTrack::GetDisplayAspectRatio(double *ratio) { return answer(ratio, video().displayAspect()); }

int32_t VideoTrack::GetWidth(uint32_t *width) { return answer(width, video().shownWidth()); }

int32_t VideoTrack::GetHeight(uint32_t *height) { return answer(height, video().shownHeight()); }

int32_t VideoTrack::GetFrameRate(double *framesPerSecond) { return answer(framesPerSecond, video().fps()); }

int32_t VideoTrack::GetCodecProfileName(std::u16string *name)
{
    return answer(name, toUtf16Lossy(video().profileName));
}

int32_t VideoTrack::GetFrameCount(uint64_t *frames)
{
    // An estimate from length and rate, as the pictures are not counted: 10 s at 29.97 a second
    // gives 299.7, reported as 300.
    return answer(frames, static_cast<uint64_t>(std::llround(video().durationSeconds * video().fps())));
}

}  // namespace tvt::engine
