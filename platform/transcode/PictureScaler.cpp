/*
 * Works out where a picture sits in the fixed output frame and scales it there. fit compares each
 * picture with the shape last set up and calls setUp only on a change; setUp leaves behind the
 * target rectangle and either a scaler context or null, which fit reads as "pass the picture
 * through".
 */
#include "platform/transcode/PictureScaler.h"

#include "platform/transcode/Profiles.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tvt::engine {
namespace {

// A picture's pixel shape, {0, 1} where it has none.
AVRational shapeOf(const AVFrame &picture)
{
    const AVRational sar = picture.sample_aspect_ratio;
    // One fixed value for every unusable shape keeps av_cmp_q in fit meaningful, as 0/0 would not
    // compare.
    return sar.num > 0 && sar.den > 0 ? sar : AVRational{0, 1};
}

// Rounds down to an even number, at least 2. The small addition absorbs floating-point error:
// 719.9999999 gives 720, not 718.
int even(double v) { return std::max(2, static_cast<int>(std::floor(v + 1e-6)) & ~1); }

// Black in limited-range 4:2:0.
void fillBlack(AVFrame *frame)
{
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane ? (frame->height + 1) / 2 : frame->height;
        std::memset(frame->data[plane], plane ? 128 : 16, static_cast<size_t>(frame->linesize[plane]) * rows);
    }
}

}  // namespace

int32_t PictureScaler::setUp(const AVFrame &picture)
{
    in_ = PictureShape::of(picture);
    inShape_ = shapeOf(picture);
    const double shape = inShape_.num > 0 ? av_q2d(inShape_) : 1.0;
    const double aspect = picture.height > 0 ? picture.width * shape / picture.height : 1.0;
    x_ = y_ = 0;
    w_ = width_;
    h_ = height_;
    if (!hasAspect(width_, height_, aspect)) {
        // A wider picture gets bars above and below, a narrower one at the sides. In a 1280x720
        // frame, 640x480 with square pixels has aspect 1.333, so w_ is 960 and x_ is 160. Offsets
        // are kept even because the chroma planes have half the resolution.
        if (aspect > double(width_) / height_) {
            h_ = std::min(height_, even(width_ / aspect));
            y_ = ((height_ - h_) / 2) & ~1;
        } else {
            w_ = std::min(width_, even(height_ * aspect));
            x_ = ((width_ - w_) / 2) & ~1;
        }
    }
    // Dropped before the early return below, since a context left from the previous shape would
    // make fit scale a picture that already suits.
    sws_.reset();
    if (w_ == width_ && h_ == height_ && picture.width == width_ && picture.height == height_ &&
        picture.format == AV_PIX_FMT_YUV420P)
        return SUCCESS;
    SwsContext *sws = sws_alloc_context();
    if (!sws)
        return ENG_TAVOIMAGESCALER_CREATE_ERR;
    sws_.reset(sws);
    // The options have to be in place before sws_init_context, which builds the scaler from them.
    av_opt_set_int(sws, "srcw", picture.width, 0);
    av_opt_set_int(sws, "srch", picture.height, 0);
    av_opt_set_int(sws, "src_format", picture.format, 0);
    av_opt_set_int(sws, "dstw", w_, 0);
    av_opt_set_int(sws, "dsth", h_, 0);
    av_opt_set_int(sws, "dst_format", AV_PIX_FMT_YUV420P, 0);
    av_opt_set_int(sws, "sws_flags", SWS_BICUBIC, 0);
    av_opt_set_int(sws, "threads", threaded_ ? 0 : 1, 0);
    return sws_init_context(sws, nullptr, nullptr) < 0 ? ENG_TAVOIMAGESCALER_CONFIG_ERR : SUCCESS;
}

int32_t PictureScaler::fit(AVFrame *picture, FramePtr *scaled, AVFrame **out)
{
    // in_ starts with format -1 and no size, so the first decoded picture leads to setUp.
    if (!(PictureShape::of(*picture) == in_) || av_cmp_q(shapeOf(*picture), inShape_) != 0)
        if (const int32_t code = setUp(*picture))
            return code;
    // *out is then the caller's own frame and *scaled stays untouched, so whatever the caller
    // changes in *out changes its input picture.
    if (!sws_) {
        *out = picture;
        return SUCCESS;
    }
    scaled->reset(av_frame_alloc());
    AVFrame *frame = scaled->get();
    if (!frame)
        return ENG_ERR;
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width_;
    frame->height = height_;
    if (av_frame_get_buffer(frame, 0) < 0)
        return ENG_ERR;
    AVFrame *target = frame;
    FramePtr inner;
    if (w_ != width_ || h_ != height_) {
        // The scaler writes into the part of the frame between the bars.
        fillBlack(frame);
        // inner shares frame's buffer; only its size and plane pointers differ. The line sizes
        // stay those of the whole frame, so each row lands below the last. With x_ 160 and y_ 0,
        // luma starts 160 bytes in and chroma 80.
        inner.reset(av_frame_alloc());
        if (!inner || av_frame_ref(inner.get(), frame) < 0)
            return ENG_ERR;
        inner->width = w_;
        inner->height = h_;
        inner->data[0] += static_cast<ptrdiff_t>(y_) * frame->linesize[0] + x_;
        for (int plane = 1; plane < 3; ++plane)
            inner->data[plane] += static_cast<ptrdiff_t>(y_ / 2) * frame->linesize[plane] + x_ / 2;
        target = inner.get();
    }
    if (sws_scale_frame(sws_.get(), target, picture) < 0)
        return ENG_TAVOIMAGESCALER_CONN_ERR;
    *out = frame;
    // inner gives up its reference on return, while *scaled keeps the buffer that *out points
    // into.
    return SUCCESS;
}

}  // namespace tvt::engine
