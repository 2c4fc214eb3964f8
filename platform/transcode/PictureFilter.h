#pragma once
// Readies decoded pictures for the scaler with libavfilter: interlaced ones made progressive with bwdif
// (yadif where bwdif is missing; one output frame per input frame, each keeping its timestamp), and
// pictures turned upright by the source's display matrix. Set up for one picture size and pixel format.

#include "platform/transcode/MediaInfo.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/frame.h>
}

namespace tvt::engine {

// What a filter or scaler is set up for; a picture of another shape needs it set up anew.
struct PictureShape {
    int width = 0;
    int height = 0;
    int format = -1;

    static PictureShape of(const AVFrame &frame) { return {frame.width, frame.height, frame.format}; }
    bool operator==(const PictureShape &) const = default;
};

class PictureFilter {
public:
    enum class Parity { Auto, TopFirst, BottomFirst };
    struct Steps {
        bool deinterlace = false;
        Parity parity = Parity::Auto;
        Orientation orientation;
    };

    PictureFilter() = default;
    ~PictureFilter();
    PictureFilter(const PictureFilter &) = delete;
    PictureFilter &operator=(const PictureFilter &) = delete;

    // False when a filter is missing or the graph can't be built.
    bool open(const AVFrame &first, AVRational timeBase, const Steps &steps, bool threaded);
    // Hands a picture to the filter (null: the end, so that the last one comes out); negative on error.
    int send(AVFrame *frame);
    // 0 with a picture in out, AVERROR(EAGAIN) when more input is needed, AVERROR_EOF after the end.
    int receive(AVFrame *out);

private:
    AVFilterGraph *graph_ = nullptr;
    AVFilterContext *source_ = nullptr;
    AVFilterContext *sink_ = nullptr;
};

}  // namespace tvt::engine
