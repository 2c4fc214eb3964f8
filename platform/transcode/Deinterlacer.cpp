/*
 * Runs pictures through a libavfilter graph of three filters: a buffer source, the deinterlacer
 * and a buffer sink. open builds it from the first picture and must have succeeded before send or
 * receive, which use the two ends unchecked. Pictures can come out later than they went in, so a
 * caller sends, receives until told to send more, and drains after the final null.
 */
#include "platform/transcode/Deinterlacer.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/opt.h>
}

#include <string>

namespace tvt::engine {

Deinterlacer::~Deinterlacer()
{
    // Freeing the graph frees its filters too, source_ and sink_ included; a null graph is fine.
    avfilter_graph_free(&graph_);
}

bool Deinterlacer::open(const AVFrame &first, AVRational timeBase, Parity parity, bool threaded)
{
    const AVFilter *deinterlace = avfilter_get_by_name("bwdif");
    if (!deinterlace)
        deinterlace = avfilter_get_by_name("yadif");
    const AVFilter *buffer = avfilter_get_by_name("buffer");
    const AVFilter *sink = avfilter_get_by_name("buffersink");
    if (!deinterlace || !buffer || !sink)
        return false;
    graph_ = avfilter_graph_alloc();
    if (!graph_)
        return false;
    // 0 lets libavfilter choose the number of threads. It has to be set before filters are added.
    graph_->nb_threads = threaded ? 0 : 1;

    // An unknown aspect ratio has a numerator of 0; square pixels stand in for it.
    const AVRational sar = first.sample_aspect_ratio.num > 0 ? first.sample_aspect_ratio : AVRational{1, 1};
    const std::string bufferArgs = "video_size=" + std::to_string(first.width) + "x" + std::to_string(first.height) +
                                   ":pix_fmt=" + std::to_string(first.format) + ":time_base=" +
                                   std::to_string(timeBase.num) + "/" + std::to_string(timeBase.den) +
                                   ":pixel_aspect=" + std::to_string(sar.num) + "/" + std::to_string(sar.den);
    // Every frame is deinterlaced: a stream marked as interlaced doesn't always flag its frames.
    const char *parityName = parity == Parity::TopFirst ? "tff" : parity == Parity::BottomFirst ? "bff" : "auto";
    const std::string filterArgs = std::string("mode=send_frame:deint=all:parity=") + parityName;
    AVFilterContext *filter = nullptr;
    if (avfilter_graph_create_filter(&source_, buffer, "in", bufferArgs.c_str(), nullptr, graph_) < 0 ||
        avfilter_graph_create_filter(&filter, deinterlace, "deinterlace", filterArgs.c_str(), nullptr, graph_) < 0 ||
        avfilter_graph_create_filter(&sink_, sink, "out", nullptr, nullptr, graph_) < 0)
        return false;
    // Holds the output to the input's pixel format, so the graph can't settle on another one.
    const enum AVPixelFormat formats[] = {static_cast<AVPixelFormat>(first.format), AV_PIX_FMT_NONE};
    if (av_opt_set_int_list(sink_, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN) < 0)
        return false;
    return avfilter_link(source_, 0, filter, 0) == 0 && avfilter_link(filter, 0, sink_, 0) == 0 &&
           avfilter_graph_config(graph_, nullptr) >= 0;
}

int Deinterlacer::send(AVFrame *frame)
{
    // The flag leaves the caller its own reference to the frame; without it the source would take
    // the frame over and reset it.
    return av_buffersrc_add_frame_flags(source_, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
}

int Deinterlacer::receive(AVFrame *out)
{
    return av_buffersink_get_frame(sink_, out);
}

}  // namespace tvt::engine
