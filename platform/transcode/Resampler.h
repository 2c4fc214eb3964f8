#pragma once
// Converts decoded sound into the encoder's layout, rate and sample format. A source's layout, rate or
// format may change from one frame to the next (a broadcast whose 5.1 film gives way to a stereo
// advert): a frame unlike those before sets the conversion up anew from its own layout, so that a
// downmix never drops a channel that carries sound.

#include "platform/transcode/EngineUtil.h"

namespace tvt::engine {

class Resampler {
public:
    Resampler() = default;
    ~Resampler();
    Resampler(Resampler &&other) noexcept;
    Resampler(const Resampler &) = delete;
    Resampler &operator=(const Resampler &) = delete;
    Resampler &operator=(Resampler &&) = delete;

    // Sets the conversion up from sound of this layout, format and rate into the encoder's; false when
    // it can't be. A layout that only counts its channels is taken in the usual order for that count.
    bool open(const AVChannelLayout &layout, int format, int rate, const AVCodecContext &encoder);
    // Whether the frame is sound of the layout, format and rate the conversion was set up for.
    bool takes(const AVFrame &frame) const
    {
        return frame.format == format_ && frame.sample_rate == rate_ &&
               av_channel_layout_compare(&frame.ch_layout, &layout_) == 0;
    }
    SwrContext *get() const { return swr_.get(); }

private:
    SwrPtr swr_;
    AVChannelLayout layout_{};
    int format_ = AV_SAMPLE_FMT_NONE;
    int rate_ = 0;
};

}  // namespace tvt::engine
