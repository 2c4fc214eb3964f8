#pragma once
// What the analysis of a file found, kept after the file is closed again.

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/rational.h>
}

#include <cstdint>
#include <string>
#include <vector>

namespace tvt::engine {

// How a player turns the coded picture to show it, from the stream's display matrix: transposed first,
// then mirrored.
struct Orientation {
    bool transpose = false;
    bool mirrorX = false;  // left and right swapped
    bool mirrorY = false;  // top and bottom swapped

    bool upright() const { return !transpose && !mirrorX && !mirrorY; }
};

struct VideoInfo {
    int streamIndex = -1;
    int32_t codec = -1;  // VideoCodec
    AVCodecID codecId = AV_CODEC_ID_NONE;
    uint32_t width = 0;
    uint32_t height = 0;
    AVRational frameRate{0, 1};
    double sampleAspect = 1.0;  // pixel width / pixel height
    double durationSeconds = 0;
    uint64_t bitRate = 0;
    int codecProfile = -99;
    int codecLevel = -99;
    int pixelFormat = -1;
    bool interlaced = false;
    Orientation orientation;
    std::string profileName;

    double fps() const { return frameRate.num > 0 && frameRate.den > 0 ? av_q2d(frameRate) : 0.0; }
    // The picture as shown, turned upright: its pixel size and its pixels' shape.
    uint32_t shownWidth() const { return orientation.transpose ? height : width; }
    uint32_t shownHeight() const { return orientation.transpose ? width : height; }
    double shownSampleAspect() const { return orientation.transpose ? 1.0 / sampleAspect : sampleAspect; }
    double displayAspect() const { return shownHeight() ? shownWidth() * shownSampleAspect() / shownHeight() : 0.0; }
};

struct AudioInfo {
    int streamIndex = -1;
    int32_t codec = -1;  // AudioCodec
    AVCodecID codecId = AV_CODEC_ID_NONE;
    int channels = 0;
    int sampleRate = 0;
    uint64_t bitRate = 0;
    std::string language;
};

struct SubtitleInfo {
    int32_t codec = -1;  // SubtitleCodec
    std::string language;
};

struct MediaInfo {
    std::u16string path;
    std::string pathUtf8;
    std::string formatName;
    std::string title;
    uint64_t fileSize = 0;
    double durationSeconds = 0;
    uint64_t bitRate = 0;
    int streamCount = 0;
    std::vector<VideoInfo> video;
    std::vector<AudioInfo> audio;
    std::vector<SubtitleInfo> subtitles;
};

}  // namespace tvt::engine
