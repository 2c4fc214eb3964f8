/*
 * Holds the rules for what each profile's devices play and works out the output a source gets
 * under the caller's settings. playsUnchanged checks an analysed file against a profile's table
 * entry. makePlan fits the frame, chooses the frame rate, bit rates, key frame interval and audio
 * tracks, then estimates size and time. Both take their limits from the same table and use
 * maxFpsFor with the same slack, so a change to an entry moves the two together. The only state
 * kept here is the constant table.
 */
#include "platform/transcode/Profiles.h"

#include "platform/transcode/Engine.h"
#include "platform/transcode/JobEstimate.h"
#include "platform/transcode/TranscodeTypes.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <cmath>

namespace tvt::engine {
namespace {

const double kFpsSlack = 0.01;

// The rule tables. Devices of the two MPEG-4 Part 2 families take MP3, AC-3 and MPEG layer II sound in
// AVI; the Prime HD family H.264 up to High at level 4.1 with AAC, AC-3 or MP3 in Matroska.
const std::vector<ProfileSpec> &profiles()
{
    // Built on the first call and never changed, so the pointers findProfile hands out, and
    // OutputPlan::spec with them, stay valid. The order of the values must follow the fields of
    // ProfileSpec.
    static const std::vector<ProfileSpec> table = {
        {DP_HD1080, "avi", "avi", u".tavo", VC_ASP, "mpeg4", AT_MP3, "libmp3lame", ENG_NO_MP3_ENC,
         {{1920, 1080, 30.0}},
         {FF_PROFILE_UNKNOWN, FF_PROFILE_MPEG4_SIMPLE, FF_PROFILE_MPEG4_ADVANCED_SIMPLE}, 0, 20000000, 2,
         {AC_MP3, AC_AC3, AC_MPEG2}, 0.25},
        {DP_HomeTheater, "avi", "avi", u".tavo", VC_ASP, "mpeg4", AT_MP3, "libmp3lame", ENG_NO_MP3_ENC,
         {{720, 576, 30.0}},
         {FF_PROFILE_UNKNOWN, FF_PROFILE_MPEG4_SIMPLE, FF_PROFILE_MPEG4_ADVANCED_SIMPLE}, 0, 4854000, 2,
         {AC_MP3, AC_AC3, AC_MPEG2}, 0.25},
        {DP_TavoPrimeHD, "matroska", "matroska", u".mkv", VC_H264, "libx264", AT_AAC, "aac", ENG_NO_AAC_ENC,
         {{1920, 1080, 30.0}, {1280, 720, 60.0}},
         {FF_PROFILE_H264_BASELINE, FF_PROFILE_H264_CONSTRAINED_BASELINE, FF_PROFILE_H264_MAIN, FF_PROFILE_H264_HIGH},
         41, 40000000, 6, {AC_AAC, AC_AC3, AC_MP3}, 0.12},
    };
    return table;
}

// The highest rate among the size rules that hold the frame, or 0 when none does. For the Matroska
// profile 1280x720 fits both rules and gives 60, but 1280x800 fits only the larger one and gives
// 30.
double maxFpsFor(const ProfileSpec &spec, uint32_t width, uint32_t height)
{
    double best = 0;
    for (const SizeRule &r : spec.sizes)
        if (width <= r.width && height <= r.height)
            best = std::max(best, r.maxFps);
    return best;
}

bool containerMatches(const std::string &formatName, const char *demuxer)
{
    // FFmpeg names a demuxer by a comma-separated list ("matroska,webm").
    size_t start = 0;
    // Compares whole names, so a part of a name doesn't match. With "matroska,webm" start goes 0,
    // 9, 14, and 14 is past the length of 13, which ends the loop.
    while (start <= formatName.size()) {
        const size_t end = std::min(formatName.find(',', start), formatName.size());
        if (formatName.compare(start, end - start, demuxer) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

AVRational sourceRate(const VideoInfo &video)
{
    // A missing or implausible rate is replaced by 25 frames a second, so that the plan's
    // divisions and halvings start from a usable value.
    if (video.frameRate.num > 0 && video.frameRate.den > 0 && video.fps() >= 1.0 && video.fps() <= 240.0)
        return video.frameRate;
    return AVRational{25, 1};
}

}  // namespace

const ProfileSpec *findProfile(int32_t profile)
{
    for (const ProfileSpec &spec : profiles())
        if (spec.profile == profile)
            return &spec;
    return nullptr;
}

bool playsUnchanged(const ProfileSpec &spec, const MediaInfo &info)
{
    if (!containerMatches(info.formatName, spec.playableDemuxer) || info.video.size() != 1)
        return false;
    const VideoInfo &v = info.video.front();
    // None of the profiles' containers or players turns a picture by a display matrix.
    if (!v.orientation.upright())
        return false;
    // Players decode 8-bit 4:2:0 pictures of even size.
    if (v.codec != spec.videoCodec || v.pixelFormat != AV_PIX_FMT_YUV420P || (v.width & 1) || (v.height & 1))
        return false;
    if (!spec.videoProfiles.empty() &&
        std::find(spec.videoProfiles.begin(), spec.videoProfiles.end(), v.codecProfile) == spec.videoProfiles.end())
        return false;
    // Where the profile sets a limit, an unknown level (0 or less) counts as not playable.
    if (spec.maxLevel > 0 && (v.codecLevel <= 0 || v.codecLevel > spec.maxLevel))
        return false;
    const double fps = v.fps();
    if (fps <= 0 || fps > maxFpsFor(spec, v.width, v.height) + kFpsSlack)
        return false;
    if (v.bitRate > spec.maxVideoBitRate)
        return false;
    for (const AudioInfo &a : info.audio) {
        if (std::find(spec.playableAudio.begin(), spec.playableAudio.end(), a.codec) == spec.playableAudio.end())
            return false;
        // MP3 is held to two channels even where the profile allows more, as the Matroska one does
        // with 6.
        if (a.channels > (a.codec == AC_MP3 ? 2 : spec.maxAudioChannels))
            return false;
    }
    return true;
}

bool hasAspect(uint32_t width, uint32_t height, double aspect)
{
    // Rounding can move each side by up to 2 pixels, so the tolerance is the sum of both relative
    // errors. 720x404 passes for 16:9: 1.7822 is 0.0044 off and about 0.0137 is allowed.
    return width && height && std::abs(double(width) / height - aspect) <= aspect * (2.0 / width + 2.0 / height);
}

void fitFrame(double displayWidth, double displayHeight, uint32_t boxWidth, uint32_t boxHeight, uint32_t *width,
              uint32_t *height)
{
    if (displayWidth <= 0 || displayHeight <= 0 || boxWidth < 2 || boxHeight < 2) {
        *width = *height = 0;
        return;
    }
    // A box that already has the display aspect, up to the rounding to even sizes, is the answer itself:
    // a planned frame given back stays as it is.
    const double aspect = displayWidth / displayHeight;
    const bool evenBox = !(boxWidth & 1) && !(boxHeight & 1);
    // Scaling again would shrink a planned frame. 1920x1080 fitted into 720x576 gives 720x404;
    // with that as the box, the scale below would be 404/1080 and the width would come out as 718.
    if (evenBox && boxWidth <= displayWidth + 1 && boxHeight <= displayHeight + 1 &&
        hasAspect(boxWidth, boxHeight, aspect)) {
        *width = boxWidth;
        *height = boxHeight;
        return;
    }
    const double scale = std::min({1.0, boxWidth / displayWidth, boxHeight / displayHeight});
    // Rounds down to an even number, at least 2. The small addition keeps a product such as
    // 719.9999999 from falling to 718.
    auto even = [](double v) { return std::max<uint32_t>(2, static_cast<uint32_t>(std::floor(v + 1e-6)) & ~1u); };
    *width = even(displayWidth * scale);
    *height = even(displayHeight * scale);
}

uint32_t defaultAudioBitRate(const ProfileSpec &spec, int channels)
{
    if (channels <= 1)
        return 96000;
    if (channels == 2)
        return spec.audioType == AT_MP3 ? 192000 : 160000;
    return 384000;
}

// Fills a local plan and moves it to the caller at the end, so on an error code *plan is left as
// it was.
int32_t makePlan(const MediaInfo &info, const SettingsValues &values, OutputPlan *plan)
{
    const ProfileSpec *spec = findProfile(values.profile);
    if (!spec)
        return ENG_OUTOFRANGE_ERR;
    if (info.video.empty())
        return ENG_INVALID_VID_STREAM;
    const VideoInfo &v = info.video.front();
    OutputPlan p;
    p.spec = spec;

    const SizeRule &box = spec->sizes.front();
    uint32_t boxW = box.width, boxH = box.height;
    // The caller's size can only narrow the profile's box, and counts only if both sides are
    // given.
    if (values.width >= 2 && values.height >= 2) {
        boxW = std::min(boxW, values.width);
        boxH = std::min(boxH, values.height);
    }
    fitFrame(v.shownWidth() * v.shownSampleAspect(), v.shownHeight(), boxW, boxH, &p.width, &p.height);
    if (p.width == 0)
        return ENG_INVALID_VID_STREAM;

    // Constant output rate: the source's or the caller's, halved until the devices take it.
    AVRational rate = sourceRate(v);
    if (values.frameRate > 0)
        rate = av_d2q(values.frameRate, 1001000);
    const double maxFps = maxFpsFor(*spec, p.width, p.height);
    // Halving keeps the pictures evenly spaced: 50 becomes 25 and 60000/1001 becomes 30000/1001
    // under a limit of 30. The loop ends because the fitted frame lies inside the first size rule,
    // so maxFps is above 0.
    while (av_q2d(rate) > maxFps + kFpsSlack) {
        rate = av_mul_q(rate, AVRational{1, 2});
    }
    // MPEG-4 Part 2 allows no more than 65535 for the time base denominator, which is this rate's
    // numerator.
    av_reduce(&rate.num, &rate.den, rate.num, rate.den, 65535);
    p.frameRate = rate;
    const double fps = av_q2d(rate);

    const double pixelRate = double(p.width) * p.height * fps;
    p.recommendedVideoBitRate =
        static_cast<uint64_t>(std::clamp(pixelRate * spec->bitsPerPixel, 300000.0, double(spec->maxVideoBitRate)));
    p.videoBitRate = values.videoBitRate > 0 ? std::min(values.videoBitRate, spec->maxVideoBitRate)
                                             : static_cast<uint32_t>(p.recommendedVideoBitRate);
    // Ten seconds of pictures unless the caller chose: 250 at 25 frames a second, and 300 at 60
    // because of the cap.
    p.keyFrameInterval = values.keyFrameInterval > 0 ? values.keyFrameInterval
                                                     : std::min(300, std::max(1, int(std::lround(fps * 10))));

    std::vector<int32_t> tracks = values.tracks;
    if (tracks.empty())
        tracks.push_back(0);
    // Unknown and repeated tracks are passed over without an error. A source without sound
    // therefore gets an empty audio list, even though track 0 was put in as the default.
    for (int32_t t : tracks) {
        if (t < 0 || t >= static_cast<int32_t>(info.audio.size()))
            continue;
        if (std::any_of(p.audio.begin(), p.audio.end(), [t](const AudioPlan &a) { return a.sourceTrack == t; }))
            continue;
        const AudioInfo &a = info.audio[t];
        AudioPlan ap;
        ap.sourceTrack = t;
        ap.channels = std::clamp(a.channels, 1, spec->audioType == AT_MP3 ? 2 : spec->maxAudioChannels);
        const bool common = a.sampleRate == 44100 || a.sampleRate == 48000 ||
                            (spec->audioType == AT_MP3 && a.sampleRate == 32000);
        ap.sampleRate = common ? a.sampleRate : 48000;
        ap.bitRate = values.audioBitRate > 0 ? values.audioBitRate : defaultAudioBitRate(*spec, ap.channels);
        p.audio.push_back(ap);
    }

    p.durationSeconds = v.durationSeconds > 0 ? v.durationSeconds : info.durationSeconds;
    double bits = p.videoBitRate;
    for (const AudioPlan &a : p.audio)
        bits += a.bitRate;
    // Adds 2 percent to the streams' own size: 100 seconds at 4192000 bits per second are 52400000
    // bytes, estimated as 53448000.
    p.estimatedBytes = static_cast<uint64_t>(p.durationSeconds * bits / 8.0 * 1.02);
    p.work = jobWork(p.durationSeconds, double(v.width) * v.height, av_q2d(sourceRate(v)), double(p.width) * p.height,
                     fps);
    p.estimatedSeconds = plannedSeconds(p.work, Engine::instance().pixelRate(spec->videoEncoder));
    *plan = std::move(p);
    return SUCCESS;
}

}  // namespace tvt::engine
