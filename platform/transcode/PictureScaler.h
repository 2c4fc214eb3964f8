#pragma once
// Scales pictures into the output's frame: 4:2:0 with square pixels, of the size fixed at the start.
// Each picture keeps its display aspect; where that differs from the frame's (a recording that changes
// size mid-stream), it is centred between black bars. A picture of another size, pixel format or pixel
// shape than the one before sets the scaler up anew.

#include "platform/transcode/EngineUtil.h"
#include "platform/transcode/PictureFilter.h"

namespace tvt::engine {

class PictureScaler {
public:
    PictureScaler(int width, int height, bool threaded) : width_(width), height_(height), threaded_(threaded) { }

    // Sets *out to the picture in the output's frame: the picture itself when it already is one, else the
    // new frame *scaled. SUCCESS or the scaler's error code.
    int32_t fit(AVFrame *picture, FramePtr *scaled, AVFrame **out);

private:
    int32_t setUp(const AVFrame &picture);

    const int width_, height_;
    const bool threaded_;
    // What the scaler is set up for.
    PictureShape in_;
    AVRational inShape_{0, 1};           // the pixels' shape
    SwsPtr sws_;                         // null: pictures pass as they are
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;  // where in the frame the picture goes
};

}  // namespace tvt::engine
