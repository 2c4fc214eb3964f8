#pragma once
// Output settings of a profile and the output properties computed from them.

#include "platform/transcode/Media.h"
#include "platform/transcode/Pipeline.h"
#include "platform/transcode/Profiles.h"
#include "platform/transcode/TavoTranscode.h"

#include <mutex>

namespace tvt::engine {

class OutputSettings : public tvtl::RefCountedObject<ITranscodeOutputSettings> {
public:
    explicit OutputSettings(int32_t profile);

    int32_t GetProfile(int32_t *profile) override;
    int32_t GetFileExtension(std::u16string *extension) override;
    int32_t GetAudioType(int32_t *type) override;
    int32_t SetAudioBitRate(uint32_t bitsPerSecond) override;
    int32_t GetAudioBitRate(uint32_t *bitsPerSecond) override;
    int32_t GetMaxResolution(uint32_t *width, uint32_t *height) override;
    int32_t SetTrackList(const std::vector<int32_t> &tracks) override;
    int32_t GetTrackList(std::vector<int32_t> *tracks) override;
    int32_t SetFrameRate(double framesPerSecond) override;
    int32_t GetFrameRate(double *framesPerSecond) override;
    int32_t GetMaxFrameRate(double *framesPerSecond) override;
    int32_t GetVideoCodec(int32_t *codec) override;
    int32_t GetAcceleration(int32_t *acceleration) override;
    int32_t GetResolution(uint32_t *width, uint32_t *height) override;
    int32_t SetResolution(uint32_t width, uint32_t height) override;
    int32_t SetKeyFrameInterval(int32_t frames) override;
    int32_t GetKeyFrameInterval(int32_t *frames) override;
    int32_t GetMaxVideoBitRate(uint32_t *bitsPerSecond) override;
    int32_t GetMaxAudioChannels(int32_t *channels) override;
    int32_t SetVideoBitRate(uint32_t bitsPerSecond) override;
    int32_t GetVideoBitRate(uint32_t *bitsPerSecond) override;

private:
    const ProfileSpec &spec_;
    std::mutex lock_;
    SettingsValues values_;
};

// Reads a settings object through its interface, so any implementation serves.
int32_t readSettings(ITranscodeOutputSettings *settings, SettingsValues *values);

class OutputProperties : public tvtl::RefCountedObject<ITranscodeOutputProperties> {
public:
    // The counters are those of the session's job, whose measured pace the time estimate follows.
    OutputProperties(SourceMedia *source, ITranscodeOutputSettings *settings,
                     std::shared_ptr<const JobCounters> counters);

    int32_t GetOutputFileSize(uint64_t *bytes) override;
    int32_t GetOutputResolution(uint32_t *width, uint32_t *height) override;
    int32_t GetOutputFrameRate(double *framesPerSecond) override;
    int32_t GetTranscodeTime(int32_t *seconds) override;
    int32_t GetRecommendedBitRates(uint64_t *videoKbps, std::vector<int32_t> *audioKbps) override;
    int32_t GetOutputDuration(double *seconds) override;

private:
    int32_t plan(OutputPlan *out);
    // InvalidArgument when the caller gave no place for the answer, else the plan's failure, else
    // SUCCESS once fill wrote the answer from the plan.
    template <typename Fill> int32_t answerFromPlan(bool placed, Fill fill);
    tvtl::RefCountedPtr<SourceMedia> source_;
    tvtl::RefCountedPtr<ITranscodeOutputSettings> settings_;
    std::shared_ptr<const JobCounters> counters_;
};

}  // namespace tvt::engine
