#pragma once
// The profiles the engine converts for, what their devices play unchanged, and the output a source gets.

#include "platform/transcode/MediaInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tvt::engine {

// A frame size a profile's devices play, up to the given frame rate.
struct SizeRule {
    uint32_t width;
    uint32_t height;
    double maxFps;
};

struct ProfileSpec {
    int32_t profile;
    const char *muxer;              // FFmpeg muxer of the output
    const char *playableDemuxer;    // a source plays unchanged only from this container
    const char16_t *extension;
    int32_t videoCodec;             // VideoCodec of the output
    const char *videoEncoder;
    int32_t audioType;              // AudioType
    const char *audioEncoder;
    // The plug-in of the video encoder and the code without it are in kProfileEncoders.
    int32_t missingAudioEncoder;
    std::vector<SizeRule> sizes;    // the first is the box
    std::vector<int> videoProfiles; // FFmpeg codec profiles played; empty: any
    int maxLevel;                   // FFmpeg codec level, 0: any
    uint32_t maxVideoBitRate;
    int32_t maxAudioChannels;
    std::vector<int32_t> playableAudio;  // AudioCodec values
    double bitsPerPixel;            // recommended video bit rate per pixel and frame
};

const ProfileSpec *findProfile(int32_t profile);

// The caller's choices held by the output settings.
struct SettingsValues {
    int32_t profile = 0;
    uint32_t videoBitRate = 0;
    uint32_t audioBitRate = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    double frameRate = 0;
    int32_t keyFrameInterval = 0;
    std::vector<int32_t> tracks;
};

// Whether a device of the profile plays the analysed file as it is.
bool playsUnchanged(const ProfileSpec &spec, const MediaInfo &info);

struct AudioPlan {
    int sourceTrack;       // index into MediaInfo::audio
    int channels;
    int sampleRate;
    uint32_t bitRate;
};

// What a source becomes under the settings.
struct OutputPlan {
    const ProfileSpec *spec = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    AVRational frameRate{25, 1};
    uint32_t videoBitRate = 0;
    int keyFrameInterval = 0;
    std::vector<AudioPlan> audio;
    double durationSeconds = 0;
    uint64_t estimatedBytes = 0;
    double work = 0;  // pixels decoded and encoded (jobWork)
    int32_t estimatedSeconds = 0;  // the work at the engine's measured speed
    uint64_t recommendedVideoBitRate = 0;
};

// Whether a frame of this size has the display aspect, up to the rounding to even sizes.
bool hasAspect(uint32_t width, uint32_t height, double aspect);

// Fits a display size into a box: square pixels, even sizes, never enlarged.
void fitFrame(double displayWidth, double displayHeight, uint32_t boxWidth, uint32_t boxHeight, uint32_t *width,
              uint32_t *height);

// Returns SUCCESS or the code that stops the plan (no video track).
int32_t makePlan(const MediaInfo &info, const SettingsValues &values, OutputPlan *plan);

uint32_t defaultAudioBitRate(const ProfileSpec &spec, int channels);

}  // namespace tvt::engine
