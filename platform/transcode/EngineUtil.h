#pragma once
// Small helpers inside the engine: UTF-16 text, FFmpeg object ownership, result codes of system errors,
// the answer of an interface getter.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/transcode/TranscodeTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tvt::engine {

// Strict conversions: a lone surrogate or an invalid byte sequence gives nothing.
std::optional<std::string> toUtf8(const std::u16string &text);
std::optional<std::u16string> toUtf16(const std::string &text);
std::u16string toUtf16Lossy(const std::string &text);

struct FormatInputCloser {
    void operator()(AVFormatContext *c) const { avformat_close_input(&c); }
};
struct CodecContextFree {
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};
struct SwrFree {
    void operator()(SwrContext *s) const { swr_free(&s); }
};
struct SwsFree {
    void operator()(SwsContext *s) const { sws_freeContext(s); }
};
struct FifoFree {
    void operator()(AVAudioFifo *f) const { av_audio_fifo_free(f); }
};

using InputPtr = std::unique_ptr<AVFormatContext, FormatInputCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using SwrPtr = std::unique_ptr<SwrContext, SwrFree>;
using SwsPtr = std::unique_ptr<SwsContext, SwsFree>;
using FifoPtr = std::unique_ptr<AVAudioFifo, FifoFree>;

std::string ffmpegError(int err);

// Number of processor cores the encoders may use.
int coreCount();

// A getter's answer: InvalidArgument when the caller gave no place for it.
template <typename T, typename V> int32_t answer(T *out, V &&value)
{
    if (!out)
        return InvalidArgument;
    *out = std::forward<V>(value);
    return SUCCESS;
}

}  // namespace tvt::engine
