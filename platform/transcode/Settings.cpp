/*
 * Stores the caller's choices for an output and answers what that output would be. The setters
 * check their range and store under lock_, where 0 or an empty track list leaves the choice to
 * makePlan. readSettings collects the choices through the public interface into one
 * SettingsValues, for a session's Start as well as for OutputProperties. OutputProperties keeps no
 * plan: each question reads the settings and plans again, so a later change of settings shows in
 * the next answer.
 */
#include "platform/transcode/Settings.h"

#include "platform/transcode/EngineUtil.h"
#include "platform/transcode/JobEstimate.h"

#include <cmath>

namespace tvt::engine {

// The profile must be one from the table, because spec_ is set from the entry found for it.
OutputSettings::OutputSettings(int32_t profile) : spec_(*findProfile(profile))
{
    values_.profile = profile;
}

int32_t OutputSettings::GetProfile(int32_t *profile) { return answer(profile, spec_.profile); }

int32_t OutputSettings::GetFileExtension(std::u16string *extension) { return answer(extension, spec_.extension); }

int32_t OutputSettings::GetAudioType(int32_t *type) { return answer(type, spec_.audioType); }

int32_t OutputSettings::SetAudioBitRate(uint32_t bitsPerSecond)
{
    // 0 is let through as "not chosen"; the plan then picks a rate by the channel count. Other
    // values must lie between 32000 and 640000, both included.
    if (bitsPerSecond != 0 && (bitsPerSecond < 32000 || bitsPerSecond > 640000))
        return ENG_OUTOFRANGE_ERR;
    std::lock_guard<std::mutex> guard(lock_);
    values_.audioBitRate = bitsPerSecond;
    return SUCCESS;
}

int32_t OutputSettings::GetAudioBitRate(uint32_t *bitsPerSecond)
{
    std::lock_guard<std::mutex> guard(lock_);
    return answer(bitsPerSecond, values_.audioBitRate);
}

int32_t OutputSettings::GetMaxResolution(uint32_t *width, uint32_t *height)
{
    if (!width || !height)
        return InvalidArgument;
    *width = spec_.sizes.front().width;
    *height = spec_.sizes.front().height;
    return SUCCESS;
}

int32_t OutputSettings::SetTrackList(const std::vector<int32_t> &tracks)
{
    std::lock_guard<std::mutex> guard(lock_);
    // The indexes aren't checked here, since no source is known yet. makePlan passes over those
    // the source lacks and takes track 0 for an empty list.
    values_.tracks = tracks;
    return SUCCESS;
}

int32_t OutputSettings::GetTrackList(std::vector<int32_t> *tracks)
{
    if (!tracks)
        return InvalidArgument;
    std::lock_guard<std::mutex> guard(lock_);
    *tracks = values_.tracks;
    return SUCCESS;
}

int32_t OutputSettings::SetFrameRate(double framesPerSecond)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(framesPerSecond >= 0) || framesPerSecond > 240)
        return ENG_OUTOFRANGE_ERR;
    std::lock_guard<std::mutex> guard(lock_);
    values_.frameRate = framesPerSecond;
    return SUCCESS;
}

int32_t OutputSettings::GetFrameRate(double *framesPerSecond)
{
    std::lock_guard<std::mutex> guard(lock_);
    return answer(framesPerSecond, values_.frameRate);
}

int32_t OutputSettings::GetMaxFrameRate(double *framesPerSecond)
{
    if (!framesPerSecond)
        return InvalidArgument;
    // The best rate at any size, not at the largest one: the Matroska profile gives 60, which it
    // allows up to 1280x720, though 1920x1080 stops at 30.
    double best = 0;
    for (const SizeRule &r : spec_.sizes)
        best = std::max(best, r.maxFps);
    *framesPerSecond = best;
    return SUCCESS;
}

int32_t OutputSettings::GetVideoCodec(int32_t *codec) { return answer(codec, spec_.videoCodec); }

int32_t OutputSettings::GetAcceleration(int32_t *acceleration) { return answer(acceleration, NO_ACCELERATION); }

int32_t OutputSettings::GetResolution(uint32_t *width, uint32_t *height)
{
    if (!width || !height)
        return InvalidArgument;
    std::lock_guard<std::mutex> guard(lock_);
    *width = values_.width;
    *height = values_.height;
    return SUCCESS;
}

int32_t OutputSettings::SetResolution(uint32_t width, uint32_t height)
{
    // Both sides are 0, for the profile's own box, or both lie between 16 and 16384. 0x480 is
    // refused because just one side is given. Odd sizes are accepted, as the plan rounds to even
    // ones.
    if ((width == 0) != (height == 0) || (width != 0 && (width < 16 || height < 16)) || width > 16384 ||
        height > 16384)
        return ENG_OUTOFRANGE_ERR;
    std::lock_guard<std::mutex> guard(lock_);
    values_.width = width;
    values_.height = height;
    return SUCCESS;
}

int32_t OutputSettings::SetKeyFrameInterval(int32_t frames)
{
    // 0 leaves the interval to the plan, which takes ten seconds of pictures but no more than 300.
    if (frames < 0 || frames > 600)
        return ENG_OUTOFRANGE_ERR;
    std::lock_guard<std::mutex> guard(lock_);
    values_.keyFrameInterval = frames;
    return SUCCESS;
}

int32_t OutputSettings::GetKeyFrameInterval(int32_t *frames)
{
    std::lock_guard<std::mutex> guard(lock_);
    return answer(frames, values_.keyFrameInterval);
}

int32_t OutputSettings::GetMaxVideoBitRate(uint32_t *bitsPerSecond)
{
    return answer(bitsPerSecond, spec_.maxVideoBitRate);
}

int32_t OutputSettings::GetMaxAudioChannels(int32_t *channels)
{
    // The same limit makePlan applies to a track's channels, so the two have to change together.
    return answer(channels, spec_.audioType == AT_MP3 ? 2 : spec_.maxAudioChannels);
}

int32_t OutputSettings::SetVideoBitRate(uint32_t bitsPerSecond)
{
    std::lock_guard<std::mutex> guard(lock_);
    // Stored without a range check because makePlan caps it at the profile's maximum. The getter
    // therefore returns the caller's value, which can be above the rate used.
    values_.videoBitRate = bitsPerSecond;
    return SUCCESS;
}

int32_t OutputSettings::GetVideoBitRate(uint32_t *bitsPerSecond)
{
    std::lock_guard<std::mutex> guard(lock_);
    return answer(bitsPerSecond, values_.videoBitRate);
}

// Gathers the values in a local copy and stops at the first getter that fails, so *values changes
// only on success. Each getter is a call of its own, so a setter on another thread can come
// between two of them.
int32_t readSettings(ITranscodeOutputSettings *settings, SettingsValues *values)
{
    if (!settings)
        return ENG_PROPERTYVALUE_NOTFOUND_ERR;
    SettingsValues v;
    int32_t code = settings->GetProfile(&v.profile);
    if (code == SUCCESS)
        code = settings->GetResolution(&v.width, &v.height);
    if (code == SUCCESS)
        code = settings->GetTrackList(&v.tracks);
    if (code == SUCCESS)
        code = settings->GetVideoBitRate(&v.videoBitRate);
    if (code == SUCCESS)
        code = settings->GetAudioBitRate(&v.audioBitRate);
    if (code == SUCCESS)
        code = settings->GetFrameRate(&v.frameRate);
    if (code == SUCCESS)
        code = settings->GetKeyFrameInterval(&v.keyFrameInterval);
    if (code != SUCCESS)
        return code;
    // The settings come through an interface, so the profile is checked here before anything is
    // planned with it.
    if (!findProfile(v.profile))
        return ENG_OUTOFRANGE_ERR;
    *values = std::move(v);
    return SUCCESS;
}

OutputProperties::OutputProperties(SourceMedia *source, ITranscodeOutputSettings *settings,
                                   std::shared_ptr<const JobCounters> counters)
    : source_(source), settings_(settings), counters_(std::move(counters))
{
}

int32_t OutputProperties::plan(OutputPlan *out)
{
    SettingsValues values;
    if (const int32_t code = readSettings(settings_, &values))
        return code;
    return makePlan(source_->info(), values, out);
}

// The shared path of the getters: placed says whether the caller's pointers are all there, and
// fill copies from the finished plan. It runs only after both steps succeed, so on an error the
// caller's variables keep their values.
template <typename Fill> int32_t OutputProperties::answerFromPlan(bool placed, Fill fill)
{
    if (!placed)
        return InvalidArgument;
    OutputPlan p;
    if (const int32_t code = plan(&p))
        return code;
    fill(p);
    return SUCCESS;
}

int32_t OutputProperties::GetOutputFileSize(uint64_t *bytes)
{
    return answerFromPlan(bytes != nullptr, [&](const OutputPlan &p) { *bytes = p.estimatedBytes; });
}

int32_t OutputProperties::GetOutputResolution(uint32_t *width, uint32_t *height)
{
    return answerFromPlan(width && height, [&](const OutputPlan &p) {
        *width = p.width;
        *height = p.height;
    });
}

int32_t OutputProperties::GetOutputFrameRate(double *framesPerSecond)
{
    return answerFromPlan(framesPerSecond != nullptr,
                          [&](const OutputPlan &p) { *framesPerSecond = av_q2d(p.frameRate); });
}

int32_t OutputProperties::GetTranscodeTime(int32_t *seconds)
{
    // With counters the planned time is combined with the job's elapsed time and percent done;
    // without them the plan's estimate is the answer.
    return answerFromPlan(seconds != nullptr, [&](const OutputPlan &p) {
        *seconds = counters_ ? jobSeconds(p.estimatedSeconds, jobElapsedSeconds(*counters_), counters_->percent,
                                          counters_->startupSeconds)
                             : p.estimatedSeconds;
    });
}

int32_t OutputProperties::GetRecommendedBitRates(uint64_t *videoKbps, std::vector<int32_t> *audioKbps)
{
    // A kilobit is 1024 bits here and the result is rounded: 192000 gives 187.5 and so 188, and
    // 160000 gives 156.
    return answerFromPlan(videoKbps && audioKbps, [&](const OutputPlan &p) {
        *videoKbps = static_cast<uint64_t>(std::llround(p.recommendedVideoBitRate / 1024.0));
        audioKbps->clear();
        // One entry for each planned track, in the plan's order. It is the default for the track's
        // channels, whatever audio rate the caller has set.
        for (const AudioPlan &a : p.audio)
            audioKbps->push_back(static_cast<int32_t>(std::lround(defaultAudioBitRate(*p.spec, a.channels) / 1024.0)));
    });
}

int32_t OutputProperties::GetOutputDuration(double *seconds)
{
    return answerFromPlan(seconds != nullptr, [&](const OutputPlan &p) { *seconds = p.durationSeconds; });
}

}  // namespace tvt::engine
