#include "platform/transcode/Resampler.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>

namespace tvt::engine {

Resampler::~Resampler() { av_channel_layout_uninit(&layout_); }

Resampler::Resampler(Resampler &&other) noexcept :
    swr_(std::move(other.swr_)), layout_(other.layout_), format_(other.format_), rate_(other.rate_)
{
    other.layout_ = AVChannelLayout{};
}

bool Resampler::open(const AVChannelLayout &layout, int format, int rate, const AVCodecContext &encoder)
{
    swr_.reset();
    av_channel_layout_uninit(&layout_);
    if (av_channel_layout_copy(&layout_, &layout) < 0)
        return false;
    format_ = format;
    rate_ = rate;
    AVChannelLayout from{};
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC || layout.nb_channels == 0)
        av_channel_layout_default(&from, std::max(1, layout.nb_channels));
    else if (av_channel_layout_copy(&from, &layout) < 0)
        return false;
    SwrContext *swr = nullptr;
    // FFmpeg 5 takes the output layout non-const but only reads it.
    const int err =
        swr_alloc_set_opts2(&swr, const_cast<AVChannelLayout *>(&encoder.ch_layout), encoder.sample_fmt,
                            encoder.sample_rate, &from, static_cast<AVSampleFormat>(format), rate, 0, nullptr);
    av_channel_layout_uninit(&from);
    swr_.reset(swr);
    if (err < 0)
        return false;
    // Where the output has no bass channel, the bass is mixed in at the centre's level instead of lost.
    av_opt_set_double(swr, "lfe_mix_level", M_SQRT1_2, 0);
    return swr_init(swr) >= 0;
}

}  // namespace tvt::engine
