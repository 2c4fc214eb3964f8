/*
 * Builds a libavfilter graph from a text chain, deinterlacing first and turning second, between a
 * buffer source and a buffer sink. After open succeeds, pictures go in through send and come out
 * through receive, which is called until it asks for more input. Pipeline makes a new object for
 * each new picture shape, because the graph is tied to the first picture's size and format.
 */
#include "platform/transcode/PictureFilter.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

#include <string>

namespace tvt::engine {
namespace {

// The filters that turn the picture: a transposition mirrored either way is one of transpose's four
// turns; without one, the mirrors alone.
std::string turnFilters(const Orientation &o)
{
    // transpose=cclock_flip is the bare transposition, and each mirror after it selects another
    // turn: with mirrorX alone it becomes clock, so a 1920x1080 picture leaves as 1080x1920.
    if (o.transpose)
        return std::string("transpose=") +
               (o.mirrorX ? (o.mirrorY ? "clock_flip" : "clock") : (o.mirrorY ? "cclock" : "cclock_flip"));
    std::string chain;
    if (o.mirrorX)
        chain = "hflip";
    if (o.mirrorY)
        chain += chain.empty() ? "vflip" : ",vflip";
    return chain;
}

}  // namespace

// Freeing the graph frees the filter contexts in it too, so source_ and sink_ need no release of
// their own.
PictureFilter::~PictureFilter() { avfilter_graph_free(&graph_); }

bool PictureFilter::open(const AVFrame &first, AVRational timeBase, const Steps &steps, bool threaded)
{
    std::string chain;
    if (steps.deinterlace) {
        const char *name = avfilter_get_by_name("bwdif") ? "bwdif" : avfilter_get_by_name("yadif") ? "yadif" : nullptr;
        if (!name)
            return false;
        // Every frame is deinterlaced: a stream marked as interlaced doesn't always flag its frames.
        const char *parity = steps.parity == Parity::TopFirst      ? "tff"
                             : steps.parity == Parity::BottomFirst ? "bff"
                                                                   : "auto";
        chain = std::string(name) + "=mode=send_frame:deint=all:parity=" + parity;
    }
    // The turn has to follow the deinterlacer: once transposed, the two fields would lie in
    // alternate columns instead of rows. A full chain reads
    // "bwdif=mode=send_frame:deint=all:parity=tff,transpose=clock".
    const std::string turn = turnFilters(steps.orientation);
    if (!turn.empty())
        chain += (chain.empty() ? "" : ",") + turn;
    const AVFilter *buffer = avfilter_get_by_name("buffer");
    const AVFilter *sink = avfilter_get_by_name("buffersink");
    // Steps that ask for nothing also end here with false, so Pipeline::openFilter creates no
    // filter for them.
    if (chain.empty() || !buffer || !sink)
        return false;
    graph_ = avfilter_graph_alloc();
    if (!graph_)
        return false;
    // 0 lets libavfilter choose the number of threads.
    graph_->nb_threads = threaded ? 0 : 1;

    const AVRational sar = first.sample_aspect_ratio.num > 0 ? first.sample_aspect_ratio : AVRational{1, 1};
    const std::string bufferArgs = "video_size=" + std::to_string(first.width) + "x" + std::to_string(first.height) +
                                   ":pix_fmt=" + std::to_string(first.format) +
                                   ":time_base=" + std::to_string(timeBase.num) + "/" + std::to_string(timeBase.den) +
                                   ":pixel_aspect=" + std::to_string(sar.num) + "/" + std::to_string(sar.den);
    if (avfilter_graph_create_filter(&source_, buffer, "in", bufferArgs.c_str(), nullptr, graph_) < 0 ||
        avfilter_graph_create_filter(&sink_, sink, "out", nullptr, nullptr, graph_) < 0)
        return false;
    // Pins the output to the input's pixel format; format negotiation could otherwise settle on
    // another one. The list ends at AV_PIX_FMT_NONE.
    const enum AVPixelFormat formats[] = {static_cast<AVPixelFormat>(first.format), AV_PIX_FMT_NONE};
    if (av_opt_set_int_list(sink_, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN) < 0)
        return false;
    AVFilterInOut *from = avfilter_inout_alloc();
    AVFilterInOut *to = avfilter_inout_alloc();
    bool linked = from && to;
    if (linked) {
        // The names are seen from the chain: its unlabelled first input connects to "in", the
        // source, and its unlabelled last output to "out", the sink. They are copied because
        // avfilter_inout_free frees them.
        from->name = av_strdup("in");
        from->filter_ctx = source_;
        to->name = av_strdup("out");
        to->filter_ctx = sink_;
        linked = from->name && to->name && avfilter_graph_parse_ptr(graph_, chain.c_str(), &to, &from, nullptr) >= 0;
    }
    avfilter_inout_free(&from);
    avfilter_inout_free(&to);
    return linked && avfilter_graph_config(graph_, nullptr) >= 0;
}

int PictureFilter::send(AVFrame *frame)
{
    // With KEEP_REF the graph takes a reference of its own, so the caller still owns its frame and
    // frees it as usual.
    return av_buffersrc_add_frame_flags(source_, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
}

int PictureFilter::receive(AVFrame *out) { return av_buffersink_get_frame(sink_, out); }

}  // namespace tvt::engine
