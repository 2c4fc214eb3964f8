#pragma once
// Turns interlaced pictures into progressive ones with libavfilter's bwdif (yadif where bwdif is missing),
// one output frame per input frame, keeping each frame's timestamp.

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/frame.h>
}

namespace tvt::engine {

class Deinterlacer {
public:
    enum class Parity { Auto, TopFirst, BottomFirst };

    Deinterlacer() = default;
    ~Deinterlacer();
    Deinterlacer(const Deinterlacer &) = delete;
    Deinterlacer &operator=(const Deinterlacer &) = delete;

    // False when no deinterlacing filter is available or the graph can't be built.
    bool open(const AVFrame &first, AVRational timeBase, Parity parity, bool threaded);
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
