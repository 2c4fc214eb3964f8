#include "platform/transcode/Pipeline.h"

#include "platform/transcode/Engine.h"
#include "platform/transcode/EngineUtil.h"
#include "platform/transcode/Media.h"
#include "platform/transcode/PictureFilter.h"
#include "platform/transcode/PictureScaler.h"
#include "platform/transcode/Resampler.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tvt::engine {
namespace {

using Clock = std::chrono::steady_clock;

const size_t kQueueFrames = 8;
// Audio further off its timestamp than this (a 25 fps frame) is moved back into place.
const double kAudioTolerance = 0.04;
// The longest stretch one picture or a silence fills; a larger jump of the timestamps is a discontinuity.
const double kLongestFill = 60.0;
// A packet this far from its stream's pace and from where the file is read is damage, not a pause.
const double kLongestLeap = 10.0;

int64_t frameDuration(const AVFrame *frame)
{
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(57, 30, 100)
    return frame->duration;
#else
    return frame->pkt_duration;
#endif
}

int64_t frameTimestamp(const AVFrame *frame)
{
    return frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
}

// Decoded frames between the reading and the encoding thread, bounded so that memory stays small.
// Waits look at the stop test every few milliseconds, so a cancel never waits for the other side.
class FrameQueue {
public:
    explicit FrameQueue(std::function<bool()> stopped) : stopped_(std::move(stopped)) {}
    ~FrameQueue()
    {
        for (AVFrame *f : frames_)
            av_frame_free(&f);
    }
    // Takes the frame; false when the job stops.
    bool push(FramePtr frame)
    {
        std::unique_lock<std::mutex> guard(lock_);
        while (frames_.size() >= kQueueFrames && !stopped_())
            notFull_.wait_for(guard, kPoll);
        if (stopped_())
            return false;
        frames_.push_back(frame.release());
        notEmpty_.notify_one();
        return true;
    }
    void finish()
    {
        std::lock_guard<std::mutex> guard(lock_);
        ended_ = true;
        notEmpty_.notify_all();
    }
    // Null at the end of the stream or when the job stops.
    FramePtr pop()
    {
        std::unique_lock<std::mutex> guard(lock_);
        while (frames_.empty() && !ended_ && !stopped_())
            notEmpty_.wait_for(guard, kPoll);
        if (stopped_() || frames_.empty())
            return nullptr;
        FramePtr f(frames_.front());
        frames_.pop_front();
        notFull_.notify_one();
        return f;
    }

private:
    static constexpr std::chrono::milliseconds kPoll{5};
    std::function<bool()> stopped_;
    std::mutex lock_;
    std::condition_variable notFull_, notEmpty_;
    std::deque<AVFrame *> frames_;
    bool ended_ = false;
};

// Keeps each stream on its own clock where a packet's timestamps leap far from it: forward beyond its
// stream's next packet and everything read so far, or back before its stream's last one. The stream is
// re-based there so that it goes on at its own pace; a single damaged packet thus costs nothing, and a
// clock that jumps for good is followed from its new point.
class StreamClocks {
public:
    explicit StreamClocks(const AVFormatContext *input) : input_(input), streams_(input->nb_streams) {}

    void place(AVPacket *packet)
    {
        int64_t ts = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
        if (ts == AV_NOPTS_VALUE || packet->stream_index < 0 || packet->stream_index >= int(streams_.size()))
            return;
        Stream &s = streams_[packet->stream_index];
        const AVRational tb = input_->streams[packet->stream_index]->time_base;
        const auto leap = static_cast<int64_t>(kLongestLeap / av_q2d(tb));
        ts += s.offset;
        if (s.seen) {
            const int64_t ahead =
                ts - std::max(s.next, readEnd_ == AV_NOPTS_VALUE ? s.next : av_rescale_q(readEnd_, AV_TIME_BASE_Q, tb));
            if (ahead > leap || s.next - ts > leap) {
                s.offset += s.next - ts;
                ts = s.next;
                rebased_ = true;
            }
        }
        if (s.offset != 0) {
            if (packet->pts != AV_NOPTS_VALUE)
                packet->pts += s.offset;
            if (packet->dts != AV_NOPTS_VALUE)
                packet->dts += s.offset;
        }
        const int64_t step = packet->duration > 0 ? packet->duration : s.seen && ts > s.last ? ts - s.last : 0;
        s.seen = true;
        s.last = ts;
        s.next = std::max(s.next, ts + step);
        const int64_t end = av_rescale_q(ts + std::max<int64_t>(packet->duration, 0), tb, AV_TIME_BASE_Q);
        readEnd_ = readEnd_ == AV_NOPTS_VALUE ? end : std::max(readEnd_, end);
    }
    // Whether any stream was re-based: the length the file claims may have come from the damage.
    bool rebased() const { return rebased_; }

private:
    struct Stream {
        bool seen = false;
        int64_t offset = 0;  // added to the stream's timestamps, in its time base
        int64_t last = 0;    // the last packet's decoding time, re-based
        int64_t next = 0;    // where the stream's next packet belongs
    };
    const AVFormatContext *input_;
    std::vector<Stream> streams_;
    int64_t readEnd_ = AV_NOPTS_VALUE;  // the furthest end read, re-based, in AV_TIME_BASE
    bool rebased_ = false;
};

// The output file: created under a unique temporary name with O_EXCL beside the target, written through
// FFmpeg's I/O layer, renamed over the target only when complete.
class OutputFile {
public:
    ~OutputFile()
    {
        if (io_) {
            av_freep(&io_->buffer);
            avio_context_free(&io_);
        }
        if (fd_ >= 0)
            ::close(fd_);
        if (!temp_.empty() && !committed_)
            ::unlink(temp_.c_str());
        if (lockFd_ >= 0)
            ::close(lockFd_);
    }

    bool create(const std::string &target)
    {
        target_ = target;
        const size_t slash = target.rfind('/');
        const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash);
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        std::string pattern = dir + "/." + name + ".XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        fd_ = ::mkostemp(buffer.data(), O_CLOEXEC);
        if (fd_ < 0) {
            error_ = errno;
            return false;
        }
        temp_ = buffer.data();
        ::fchmod(fd_, 0644);
        // Locked until renamed (through a descriptor of its own, which outlives the checked close), so
        // that a later run tells it from what a killed conversion left.
        lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        while (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX) != 0 && errno == EINTR) {
        }
        const int size = 256 * 1024;
        auto *data = static_cast<unsigned char *>(av_malloc(size));
        if (!data)
            return false;
        io_ = avio_alloc_context(data, size, 1, this, nullptr, &OutputFile::write, &OutputFile::seek);
        if (!io_) {
            av_free(data);
            return false;
        }
        return true;
    }

    AVIOContext *io() const { return io_; }
    bool failed() const { return error_ != 0; }

    bool commit()
    {
        avio_flush(io_);
        if (error_ || io_->error < 0)
            return false;
        if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
            fd_ = -1;
            return false;
        }
        fd_ = -1;
        if (::rename(temp_.c_str(), target_.c_str()) != 0)
            return false;
        committed_ = true;
        if (lockFd_ >= 0)
            ::close(std::exchange(lockFd_, -1));
        return true;
    }

private:
    static int write(void *opaque, uint8_t *data, int size)  // FFmpeg 5 passes the data non-const
    {
        auto *self = static_cast<OutputFile *>(opaque);
        int done = 0;
        while (done < size) {
            const ssize_t n = ::write(self->fd_, data + done, static_cast<size_t>(size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                self->error_ = n < 0 ? errno : ENOSPC;
                return AVERROR(self->error_);
            }
            done += static_cast<int>(n);
        }
        return size;
    }
    static int64_t seek(void *opaque, int64_t offset, int whence)
    {
        auto *self = static_cast<OutputFile *>(opaque);
        if (whence & AVSEEK_SIZE) {
            struct stat st {};
            return ::fstat(self->fd_, &st) == 0 ? st.st_size : AVERROR(errno);
        }
        const off_t r = ::lseek(self->fd_, offset, whence & ~AVSEEK_FORCE);
        return r < 0 ? AVERROR(errno) : r;
    }

    std::string target_, temp_;
    int fd_ = -1;
    int lockFd_ = -1;
    int error_ = 0;
    bool committed_ = false;
    AVIOContext *io_ = nullptr;
};

struct AudioTrack {
    int inputStream = -1;
    CodecPtr decoder;
    CodecPtr encoder;
    Resampler resampler;
    FifoPtr fifo;
    AVStream *output = nullptr;
    int64_t nextPts = 0;
    int64_t written = 0;      // samples put into the fifo, silence included: the output's clock
    int64_t dropSamples = 0;  // samples still to cut from what the resampler gives
    const AudioPlan *plan = nullptr;
};

class Pipeline {
public:
    Pipeline(const JobInput &input, JobCounters &counters, const ProgressFunction &progress)
        : in_(input), plan_(input.plan), counters_(counters), progress_(progress),
          queue_([this] { return stopping(); })
    {
    }
    ~Pipeline()
    {
        if (out_) {
            out_->pb = nullptr;  // owned by file_
            avformat_free_context(out_);
        }
    }

    int32_t run();

private:
    bool stopping() const
    {
        return stop_.load(std::memory_order_relaxed) || counters_.cancel.load(std::memory_order_relaxed);
    }
    void fail(int32_t code)
    {
        int32_t expected = SUCCESS;
        error_.compare_exchange_strong(expected, code);
        stop_ = true;
    }
    int32_t openInput();
    int32_t openOutput();
    int32_t openVideoEncoder();
    int32_t openAudioTrack(AudioTrack &track);
    int32_t writePacket(AVPacket *packet, AVCodecContext *encoder, AVStream *stream);
    int32_t drainEncoder(AVCodecContext *encoder, AVStream *stream);
    int32_t handleAudioFrame(AudioTrack &track, AVFrame *frame);
    int32_t resample(AudioTrack &track, const AVFrame *frame);
    int32_t placeAudio(AudioTrack &track, double seconds);
    int32_t writeSamples(AudioTrack &track, uint8_t **data, int count);
    int32_t writeSilence(AudioTrack &track, int64_t count);
    int32_t encodeAudio(AudioTrack &track, bool final);
    int32_t decodeVideo(AVPacket *packet);
    int32_t decodeAudio(AudioTrack &track, AVPacket *packet);
    void videoStage();
    int32_t filterVideoFrame(AVFrame *frame);
    int32_t openFilter(const AVFrame &frame);
    int32_t drainFilter();
    int32_t pullFiltered();
    int32_t encodeVideoFrame(AVFrame *frame);
    int32_t sendPicture(AVFrame *picture);
    int32_t holdLastPicture();
    bool sourceCutShort() const;
    void reportProgress(bool force);

    const JobInput &in_;
    const OutputPlan &plan_;
    JobCounters &counters_;
    const ProgressFunction &progress_;

    std::atomic<bool> stop_{false};
    std::atomic<int32_t> error_{SUCCESS};
    FrameQueue queue_;

    InputPtr input_;
    CodecPtr videoDecoder_;
    int videoStream_ = -1;
    int64_t startPts_ = 0;
    double startSeconds_ = 0;
    AVRational videoTimeBase_{1, 1};
    double readVideoEnd_ = 0;  // end of the last video packet read, seconds from the video's start
    double readEnd_ = 0;       // end of the last packet of any stream read, seconds on the file's clock
    std::unique_ptr<StreamClocks> clocks_;
    std::vector<AudioTrack> audio_;

    OutputFile file_;
    AVFormatContext *out_ = nullptr;
    std::mutex muxLock_;
    CodecPtr videoEncoder_;
    AVStream *videoOut_ = nullptr;
    std::unique_ptr<PictureScaler> scaler_;
    PictureShape filtered_;  // the pictures the filter stage is set up for
    std::unique_ptr<PictureFilter> filter_;
    FramePtr last_;             // the picture last encoded, repeated where the source holds it
    double slotShift_ = 0;      // output frames skipped over at a jump of the timestamps
    double videoEnd_ = 0;       // end of the last picture, seconds from the video's start
    int64_t lastTs_ = AV_NOPTS_VALUE;
    int64_t lastStep_ = 0;      // the source's last frame interval, for frames without a duration
    int64_t nextFrame_ = 0;
    bool sawVideo_ = false;
    Clock::time_point lastProgress_{};
    double lastPercent_ = -1;
};

int interrupted(void *opaque)
{
    const auto *counters = static_cast<const JobCounters *>(opaque);
    return counters->cancel.load(std::memory_order_relaxed) ? 1 : 0;
}

int32_t Pipeline::openInput()
{
    AVFormatContext *raw = avformat_alloc_context();
    if (!raw)
        return ENG_ERR;
    raw->interrupt_callback.callback = interrupted;
    raw->interrupt_callback.opaque = &counters_;
    const std::string url = "file:" + in_.source->pathUtf8;
    int err = avformat_open_input(&raw, url.c_str(), nullptr, nullptr);
    if (err < 0) {
        if (err == AVERROR_EXIT)
            return Aborted;
        return err == AVERROR(ENOENT) ? CRTL_FILE_DOES_NOT_EXIST
               : err == AVERROR(EACCES) ? CRTL_FILE_PERMISSION_DENIED
                                        : ENG_INVALID_STREAM;
    }
    input_.reset(raw);
    err = avformat_find_stream_info(input_.get(), nullptr);
    if (err == AVERROR_EXIT)
        return Aborted;
    if (err < 0)
        return ENG_INVALID_STREAM;

    const VideoInfo &v = in_.source->video.front();
    if (v.streamIndex < 0 || v.streamIndex >= static_cast<int>(input_->nb_streams))
        return ENG_INVALID_VID_STREAM;
    videoStream_ = v.streamIndex;
    AVStream *vs = input_->streams[videoStream_];
    if (const int32_t code = missingVideoDecoder(vs->codecpar->codec_id))
        return code;
    const AVCodec *dec = avcodec_find_decoder(vs->codecpar->codec_id);
    videoDecoder_.reset(avcodec_alloc_context3(dec));
    if (!videoDecoder_ || avcodec_parameters_to_context(videoDecoder_.get(), vs->codecpar) < 0)
        return ENG_DECODER_CONN_ERR;
    videoDecoder_->thread_count = 0;
    videoDecoder_->pkt_timebase = vs->time_base;
    if (avcodec_open2(videoDecoder_.get(), dec, nullptr) < 0)
        return ENG_DECODER_CONN_ERR;
    videoTimeBase_ = vs->time_base;
    startPts_ = vs->start_time != AV_NOPTS_VALUE ? vs->start_time : 0;
    startSeconds_ = startPts_ * av_q2d(videoTimeBase_);

    audio_.resize(plan_.audio.size());
    for (size_t i = 0; i < plan_.audio.size(); ++i) {
        const AudioInfo &a = in_.source->audio[plan_.audio[i].sourceTrack];
        AudioTrack &t = audio_[i];
        t.plan = &plan_.audio[i];
        t.inputStream = a.streamIndex;
        if (t.inputStream < 0 || t.inputStream >= static_cast<int>(input_->nb_streams))
            return ENG_INVALID_AUD_STREAM;
        AVStream *as = input_->streams[t.inputStream];
        if (const int32_t code = missingAudioDecoder(as->codecpar->codec_id))
            return code;
        const AVCodec *adec = avcodec_find_decoder(as->codecpar->codec_id);
        t.decoder.reset(avcodec_alloc_context3(adec));
        if (!t.decoder || avcodec_parameters_to_context(t.decoder.get(), as->codecpar) < 0)
            return ENG_DECODER_CONN_ERR;
        t.decoder->pkt_timebase = as->time_base;
        if (avcodec_open2(t.decoder.get(), adec, nullptr) < 0)
            return ENG_DECODER_CONN_ERR;
    }
    // Only the streams used are read.
    for (unsigned i = 0; i < input_->nb_streams; ++i) {
        const bool used = static_cast<int>(i) == videoStream_ ||
                          std::any_of(audio_.begin(), audio_.end(), [i](const AudioTrack &t) {
                              return t.inputStream == static_cast<int>(i);
                          });
        input_->streams[i]->discard = used ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    return SUCCESS;
}

int32_t Pipeline::openVideoEncoder()
{
    const ProfileSpec &spec = *plan_.spec;
    const ProfileEncoder *need = findProfileEncoder(spec.profile);
    const AVCodec *enc = avcodec_find_encoder_by_name(spec.videoEncoder);
    if (!need || !enc || !Engine::instance().plugin(need->plugin).available)
        return need ? need->missingCode : ENG_OUTOFRANGE_ERR;
    const bool h264 = spec.videoCodec == VC_H264;
    const int32_t configError = h264 ? ENG_PLUG_CONFIG_ERR : ENG_TAVO_ENC_CONFIG_ERR;
    videoEncoder_.reset(avcodec_alloc_context3(enc));
    if (!videoEncoder_)
        return configError;
    AVCodecContext *c = videoEncoder_.get();
    c->width = static_cast<int>(plan_.width);
    c->height = static_cast<int>(plan_.height);
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->sample_aspect_ratio = AVRational{1, 1};
    c->framerate = plan_.frameRate;
    c->time_base = av_inv_q(plan_.frameRate);
    c->bit_rate = plan_.videoBitRate;
    c->gop_size = plan_.keyFrameInterval;
    c->thread_count = in_.encoderThreads ? 0 : 1;
    AVDictionary *options = nullptr;
    if (h264) {
        const int64_t maxRate = std::min<int64_t>(std::max<int64_t>(2 * c->bit_rate, c->bit_rate + 1000000),
                                                  spec.maxVideoBitRate);
        c->rc_max_rate = maxRate;
        c->rc_buffer_size = static_cast<int>(maxRate);
        av_dict_set(&options, "preset", "faster", 0);
        av_dict_set(&options, "profile", "high", 0);
        av_dict_set(&options, "level", "4.1", 0);
    } else {
        c->max_b_frames = 0;
        c->codec_tag = MKTAG('X', 'V', 'I', 'D');
    }
    if (out_->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int opened = avcodec_open2(c, enc, &options);
    av_dict_free(&options);
    if (opened < 0)
        return configError;
    videoOut_ = avformat_new_stream(out_, nullptr);
    if (!videoOut_ || avcodec_parameters_from_context(videoOut_->codecpar, c) < 0)
        return ENG_MUX_ADD_ERR;
    videoOut_->time_base = c->time_base;
    videoOut_->avg_frame_rate = plan_.frameRate;
    videoOut_->sample_aspect_ratio = c->sample_aspect_ratio;
    scaler_ = std::make_unique<PictureScaler>(c->width, c->height, in_.encoderThreads);
    return SUCCESS;
}

int32_t Pipeline::openAudioTrack(AudioTrack &t)
{
    const ProfileSpec &spec = *plan_.spec;
    const bool mp3 = spec.audioType == AT_MP3;
    const int32_t configError = mp3 ? ENG_MP3_ENC_CONFIG_ERR : ENG_AAC_ENC_CONFIG_ERR;
    const AVCodec *enc = avcodec_find_encoder_by_name(spec.audioEncoder);
    if (!enc)
        return spec.missingAudioEncoder;
    t.encoder.reset(avcodec_alloc_context3(enc));
    if (!t.encoder)
        return configError;
    AVCodecContext *c = t.encoder.get();
    c->sample_rate = t.plan->sampleRate;
    av_channel_layout_default(&c->ch_layout, t.plan->channels);
    c->sample_fmt = enc->sample_fmts ? enc->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    for (const AVSampleFormat *f = enc->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
        if (*f == AV_SAMPLE_FMT_FLTP)
            c->sample_fmt = *f;
    c->bit_rate = t.plan->bitRate;
    c->time_base = AVRational{1, c->sample_rate};
    if (out_->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(c, enc, nullptr) < 0)
        return configError;
    t.output = avformat_new_stream(out_, nullptr);
    if (!t.output || avcodec_parameters_from_context(t.output->codecpar, c) < 0)
        return ENG_MUX_ADD_ERR;
    t.output->time_base = c->time_base;
    const AudioInfo &a = in_.source->audio[t.plan->sourceTrack];
    if (!a.language.empty())
        av_dict_set(&t.output->metadata, "language", a.language.c_str(), 0);

    if (!t.resampler.open(t.decoder->ch_layout, t.decoder->sample_fmt, t.decoder->sample_rate, *c))
        return ENG_RESYNC_CONFIG_ERR;
    t.fifo.reset(av_audio_fifo_alloc(c->sample_fmt, c->ch_layout.nb_channels, 4096));
    return t.fifo ? SUCCESS : ENG_RESYNC_CREATE_ERR;
}

int32_t Pipeline::openOutput()
{
    if (!file_.create(in_.outputPath))
        return ENG_WRITING_ERROR;
    if (avformat_alloc_output_context2(&out_, nullptr, plan_.spec->muxer, nullptr) < 0 || !out_)
        return ENG_MUX_CREATE_ERR;
    out_->pb = file_.io();
    out_->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (const int32_t code = openVideoEncoder())
        return code;
    for (AudioTrack &t : audio_)
        if (const int32_t code = openAudioTrack(t))
            return code;
    if (avformat_write_header(out_, nullptr) < 0)
        return file_.failed() ? ENG_WRITING_ERROR : ENG_MUX_CONFIG_ERR;
    return SUCCESS;
}

int32_t Pipeline::writePacket(AVPacket *packet, AVCodecContext *encoder, AVStream *stream)
{
    av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
    packet->stream_index = stream->index;
    std::lock_guard<std::mutex> guard(muxLock_);
    if (av_interleaved_write_frame(out_, packet) < 0)
        return ENG_WRITING_ERROR;
    return SUCCESS;
}

int32_t Pipeline::drainEncoder(AVCodecContext *encoder, AVStream *stream)
{
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        return ENG_ERR;
    for (;;) {
        const int r = avcodec_receive_packet(encoder, packet.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return SUCCESS;
        if (r < 0)
            return ENG_ENC_CONN_ERR;
        if (const int32_t code = writePacket(packet.get(), encoder, stream))
            return code;
    }
}

int32_t Pipeline::encodeAudio(AudioTrack &t, bool final)
{
    AVCodecContext *c = t.encoder.get();
    const int frameSize = c->frame_size > 0 ? c->frame_size : 1024;
    while (av_audio_fifo_size(t.fifo.get()) >= frameSize || (final && av_audio_fifo_size(t.fifo.get()) > 0)) {
        const int n = std::min(frameSize, av_audio_fifo_size(t.fifo.get()));
        FramePtr frame(av_frame_alloc());
        if (!frame)
            return ENG_ERR;
        frame->nb_samples = n;
        frame->format = c->sample_fmt;
        frame->sample_rate = c->sample_rate;
        if (av_channel_layout_copy(&frame->ch_layout, &c->ch_layout) < 0 || av_frame_get_buffer(frame.get(), 0) < 0)
            return ENG_ERR;
        if (av_audio_fifo_read(t.fifo.get(), reinterpret_cast<void **>(frame->data), n) != n)
            return ENG_RESYNC_CONN_ERR;
        frame->pts = t.nextPts;
        t.nextPts += n;
        counters_.audioSamples += static_cast<uint64_t>(n);
        if (avcodec_send_frame(c, frame.get()) < 0)
            return ENG_ENC_CONN_ERR;
        if (const int32_t code = drainEncoder(c, t.output))
            return code;
    }
    return SUCCESS;
}

int32_t Pipeline::writeSamples(AudioTrack &t, uint8_t **data, int count)
{
    AVCodecContext *c = t.encoder.get();
    int skip = static_cast<int>(std::min<int64_t>(t.dropSamples, count));
    t.dropSamples -= skip;
    if (skip == count)
        return SUCCESS;
    const int channels = c->ch_layout.nb_channels;
    const bool planar = av_sample_fmt_is_planar(c->sample_fmt);
    const int step = av_get_bytes_per_sample(c->sample_fmt) * (planar ? 1 : channels);
    std::vector<uint8_t *> planes(planar ? channels : 1);
    for (size_t i = 0; i < planes.size(); ++i)
        planes[i] = data[i] + static_cast<ptrdiff_t>(skip) * step;
    const int n = count - skip;
    if (av_audio_fifo_write(t.fifo.get(), reinterpret_cast<void **>(planes.data()), n) < n)
        return ENG_RESYNC_CONN_ERR;
    t.written += n;
    return SUCCESS;
}

int32_t Pipeline::writeSilence(AudioTrack &t, int64_t count)
{
    AVCodecContext *c = t.encoder.get();
    const int chunk = 4096;
    FramePtr silence(av_frame_alloc());
    if (!silence)
        return ENG_ERR;
    silence->nb_samples = chunk;
    silence->format = c->sample_fmt;
    if (av_channel_layout_copy(&silence->ch_layout, &c->ch_layout) < 0 || av_frame_get_buffer(silence.get(), 0) < 0)
        return ENG_ERR;
    av_samples_set_silence(silence->data, 0, chunk, c->ch_layout.nb_channels, c->sample_fmt);
    while (count > 0) {
        const int n = static_cast<int>(std::min<int64_t>(count, chunk));
        if (av_audio_fifo_write(t.fifo.get(), reinterpret_cast<void **>(silence->data), n) < n)
            return ENG_RESYNC_CONN_ERR;
        t.written += n;
        count -= n;
        if (const int32_t code = encodeAudio(t, false))  // a long gap never piles up in memory
            return code;
    }
    return SUCCESS;
}

// Sound belongs where its timestamp says on the picture's clock: a gap or a late start is filled with
// silence, what overlaps sound already placed is cut. A jump far beyond the file's length is taken as
// a broken clock and the sound is left where it is.
int32_t Pipeline::placeAudio(AudioTrack &t, double seconds)
{
    const int rate = t.encoder->sample_rate;
    const int64_t expected = static_cast<int64_t>(std::llround(seconds * rate));
    const int64_t placed = t.written + swr_get_delay(t.resampler.get(), rate) - t.dropSamples;
    const int64_t off = expected - placed;
    const auto tolerance = static_cast<int64_t>(kAudioTolerance * rate);
    if (off > tolerance) {
        if (seconds > plan_.durationSeconds + 1.0 && off > kLongestFill * rate)
            return SUCCESS;
        const int64_t undrop = std::min(off, t.dropSamples);
        t.dropSamples -= undrop;
        return writeSilence(t, off - undrop);
    }
    if (off < -tolerance)
        t.dropSamples += -off;
    return SUCCESS;
}

// Converts a frame's sound into the fifo (null: what the conversion still holds).
int32_t Pipeline::resample(AudioTrack &t, const AVFrame *frame)
{
    AVCodecContext *c = t.encoder.get();
    const int capacity = swr_get_out_samples(t.resampler.get(), frame ? frame->nb_samples : 0);
    if (capacity <= 0)
        return SUCCESS;
    uint8_t **data = nullptr;
    if (av_samples_alloc_array_and_samples(&data, nullptr, c->ch_layout.nb_channels, capacity, c->sample_fmt, 0) < 0)
        return ENG_ERR;
    const int got = swr_convert(t.resampler.get(), data, capacity,
                                frame ? const_cast<const uint8_t **>(frame->extended_data) : nullptr,
                                frame ? frame->nb_samples : 0);
    int32_t code = got < 0 ? ENG_RESYNC_CONN_ERR : SUCCESS;
    if (got > 0)
        code = writeSamples(t, data, got);
    av_freep(&data[0]);
    av_freep(&data);
    return code;
}

int32_t Pipeline::handleAudioFrame(AudioTrack &t, AVFrame *frame)
{
    if (frame && !t.resampler.takes(*frame)) {
        // The sound changed its layout, rate or format: what the old conversion holds comes first.
        if (const int32_t code = resample(t, nullptr))
            return code;
        if (!t.resampler.open(frame->ch_layout, frame->format, frame->sample_rate, *t.encoder))
            return ENG_RESYNC_CONFIG_ERR;
    }
    if (frame) {
        const int64_t ts = frameTimestamp(frame);
        if (ts != AV_NOPTS_VALUE)
            if (const int32_t code = placeAudio(t, ts * av_q2d(t.decoder->pkt_timebase) - startSeconds_))
                return code;
    }
    if (const int32_t code = resample(t, frame))
        return code;
    if (!frame && readVideoEnd_ > 0) {
        // Sound that stops before the picture is carried to its end with silence.
        t.dropSamples = 0;
        if (const int32_t code = placeAudio(t, readVideoEnd_))
            return code;
    }
    return encodeAudio(t, frame == nullptr);
}

int32_t Pipeline::decodeAudio(AudioTrack &t, AVPacket *packet)
{
    const int sent = avcodec_send_packet(t.decoder.get(), packet);
    if (sent < 0 && sent != AVERROR_EOF && sent != AVERROR(EAGAIN) && packet == nullptr)
        return ENG_DECODER;
    FramePtr frame(av_frame_alloc());
    if (!frame)
        return ENG_ERR;
    for (;;) {
        const int r = avcodec_receive_frame(t.decoder.get(), frame.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            break;
        if (r < 0)
            break;  // a damaged packet loses its sound only
        if (const int32_t code = handleAudioFrame(t, frame.get()))
            return code;
        av_frame_unref(frame.get());
    }
    if (packet)
        return SUCCESS;
    // End of stream: flush the resampler and the encoder.
    if (const int32_t code = handleAudioFrame(t, nullptr))
        return code;
    if (avcodec_send_frame(t.encoder.get(), nullptr) < 0)
        return ENG_ENC_CONN_ERR;
    return drainEncoder(t.encoder.get(), t.output);
}

int32_t Pipeline::decodeVideo(AVPacket *packet)
{
    avcodec_send_packet(videoDecoder_.get(), packet);  // a damaged packet is skipped, as players do
    for (;;) {
        FramePtr frame(av_frame_alloc());
        if (!frame)
            return ENG_ERR;
        const int r = avcodec_receive_frame(videoDecoder_.get(), frame.get());
        if (r < 0)
            return SUCCESS;
        sawVideo_ = true;
        // The container's pixel shape holds over the coded one, as players take it.
        frame->sample_aspect_ratio =
            av_guess_sample_aspect_ratio(input_.get(), input_->streams[videoStream_], frame.get());
        if (!queue_.push(std::move(frame)))
            return SUCCESS;
    }
}

void Pipeline::reportProgress(bool force)
{
    const double fps = av_q2d(plan_.frameRate);
    double percent = plan_.durationSeconds > 0 ? nextFrame_ / fps / plan_.durationSeconds * 100.0 : 0.0;
    percent = std::clamp(percent, 0.0, force ? 100.0 : 99.9);
    counters_.percent = percent;
    if (counters_.startupSeconds < 0)
        counters_.startupSeconds = jobElapsedSeconds(counters_);
    const auto now = Clock::now();
    if (!force && (now - lastProgress_ < std::chrono::milliseconds(100) || percent - lastPercent_ < 0.1))
        return;
    lastProgress_ = now;
    lastPercent_ = percent;
    if (progress_ && !stopping())
        progress_(percent);
}

// Sets the filter stage up for pictures like this one: none when they need neither deinterlacing nor a
// turn. Interlaced by the stream's field order or by the frames' own flags; frames that say which field
// comes first are trusted over the stream.
int32_t Pipeline::openFilter(const AVFrame &frame)
{
    filtered_ = PictureShape::of(frame);
    const VideoInfo &v = in_.source->video.front();
    const AVFieldOrder order = input_->streams[videoStream_]->codecpar->field_order;
    const bool fields = order != AV_FIELD_UNKNOWN && order != AV_FIELD_PROGRESSIVE;
    PictureFilter::Steps steps;
    steps.deinterlace = fields || frame.interlaced_frame || v.interlaced;
    steps.parity = frame.interlaced_frame                         ? PictureFilter::Parity::Auto
                   : order == AV_FIELD_BB || order == AV_FIELD_BT ? PictureFilter::Parity::BottomFirst
                                                                  : PictureFilter::Parity::TopFirst;
    steps.orientation = v.orientation;
    filter_.reset();
    if (!steps.deinterlace && steps.orientation.upright())
        return SUCCESS;
    filter_ = std::make_unique<PictureFilter>();
    return filter_->open(frame, videoTimeBase_, steps, in_.encoderThreads) ? SUCCESS : ENG_TAVOIMAGESCALER_CREATE_ERR;
}

// Encodes what the filter gives until it wants more.
int32_t Pipeline::pullFiltered()
{
    for (;;) {
        FramePtr out(av_frame_alloc());
        if (!out)
            return ENG_ERR;
        const int r = filter_->receive(out.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return SUCCESS;
        if (r < 0)
            return ENG_TAVOIMAGESCALER_CONN_ERR;
        out->interlaced_frame = 0;
        out->top_field_first = 0;
        if (const int32_t code = encodeVideoFrame(out.get()))
            return code;
    }
}

// Ends the filter stage: the pictures it still holds are encoded.
int32_t Pipeline::drainFilter()
{
    if (!filter_)
        return SUCCESS;
    if (filter_->send(nullptr) < 0)
        return ENG_TAVOIMAGESCALER_CONN_ERR;
    const int32_t code = pullFiltered();
    filter_.reset();
    return code;
}

int32_t Pipeline::filterVideoFrame(AVFrame *frame)
{
    if (!frame)
        return drainFilter();
    if (!(PictureShape::of(*frame) == filtered_)) {
        // A picture of another size or pixel format: the pictures before it leave the old filter first.
        if (const int32_t code = drainFilter())
            return code;
        if (const int32_t code = openFilter(*frame))
            return code;
    }
    if (!filter_)
        return encodeVideoFrame(frame);
    if (filter_->send(frame) < 0)
        return ENG_TAVOIMAGESCALER_CONN_ERR;
    return pullFiltered();
}

int32_t Pipeline::sendPicture(AVFrame *picture)
{
    picture->pts = nextFrame_++;
    if (avcodec_send_frame(videoEncoder_.get(), picture) < 0)
        return ENG_ENC_CONN_ERR;
    counters_.videoFrames++;
    if (const int32_t code = drainEncoder(videoEncoder_.get(), videoOut_))
        return code;
    reportProgress(false);
    return SUCCESS;
}

int32_t Pipeline::encodeVideoFrame(AVFrame *decoded)
{
    AVCodecContext *c = videoEncoder_.get();
    const double fps = av_q2d(plan_.frameRate);
    const double tb = av_q2d(videoTimeBase_);
    // Constant output rate on the source's clock: where the source holds a picture longer than one output
    // frame the last one repeats, a picture far behind its slot is dropped, and the last one keeps its
    // own duration (see holdLastPicture).
    const int64_t ts = frameTimestamp(decoded);
    if (ts != AV_NOPTS_VALUE) {
        if (lastTs_ != AV_NOPTS_VALUE && ts > lastTs_)
            lastStep_ = ts - lastTs_;
        lastTs_ = ts;
        int64_t duration = frameDuration(decoded);
        if (duration <= 0)
            duration = lastStep_ > 0 ? lastStep_ : static_cast<int64_t>(std::llround(1.0 / fps / tb));
        double slot = (ts - startPts_) * tb * fps - slotShift_;
        if (last_ && slot - nextFrame_ > kLongestFill * fps) {
            slotShift_ += slot - nextFrame_;  // a jump of the clock, not a held picture
            slot = nextFrame_;
        }
        videoEnd_ = std::max(videoEnd_, (ts - startPts_ + duration) * tb - slotShift_ / fps);
        if (slot < nextFrame_ - 0.5 && nextFrame_ > 0)
            return SUCCESS;
        while (last_ && nextFrame_ + 0.5 < slot && !stopping())
            if (const int32_t code = sendPicture(last_.get()))
                return code;
    }
    AVFrame *picture = nullptr;
    FramePtr scaled;
    if (const int32_t code = scaler_->fit(decoded, &scaled, &picture))
        return code;
    picture->pict_type = AV_PICTURE_TYPE_NONE;
    picture->sample_aspect_ratio = c->sample_aspect_ratio;
    picture->interlaced_frame = 0;
    picture->top_field_first = 0;
    if (!last_)
        last_.reset(av_frame_alloc());
    if (!last_)
        return ENG_ERR;
    av_frame_unref(last_.get());
    if (av_frame_ref(last_.get(), picture) < 0)
        return ENG_ERR;
    return stopping() ? SUCCESS : sendPicture(last_.get());
}

int32_t Pipeline::holdLastPicture()
{
    const double fps = av_q2d(plan_.frameRate);
    const auto end = static_cast<int64_t>(std::llround(videoEnd_ * fps));
    while (last_ && nextFrame_ < end && !stopping())
        if (const int32_t code = sendPicture(last_.get()))
            return code;
    return SUCCESS;
}

void Pipeline::videoStage()
{
    int32_t code = SUCCESS;
    while (code == SUCCESS && !stopping()) {
        FramePtr frame = queue_.pop();
        if (!frame)
            break;
        code = filterVideoFrame(frame.get());
    }
    if (code == SUCCESS && !stopping())
        code = filterVideoFrame(nullptr);
    if (code == SUCCESS && !stopping())
        code = holdLastPicture();
    if (code == SUCCESS && !stopping() && avcodec_send_frame(videoEncoder_.get(), nullptr) < 0)
        code = ENG_ENC_CONN_ERR;
    if (code == SUCCESS && !stopping())
        code = drainEncoder(videoEncoder_.get(), videoOut_);
    if (code != SUCCESS)
        fail(code);
}

// The input ended well before the length the file claims: a cut-short file, not a short video.
// A length estimated from the bit rate is no measure.
bool Pipeline::sourceCutShort() const
{
    const double claimed = in_.source->durationSeconds;  // counted from the first timestamp
    if (claimed <= 0 || input_->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE || clocks_->rebased())
        return false;
    const double start = input_->start_time != AV_NOPTS_VALUE ? input_->start_time / double(AV_TIME_BASE) : 0.0;
    const double missing = start + claimed - std::max(readEnd_, startSeconds_ + videoEnd_);
    return missing > std::max(1.0, 0.05 * claimed);
}

int32_t Pipeline::run()
{
    if (const int32_t code = openInput())
        return code;
    if (const int32_t code = openOutput())
        return counters_.cancel ? Aborted : code;

    clocks_ = std::make_unique<StreamClocks>(input_.get());
    std::thread video([this] { videoStage(); });
    PacketPtr packet(av_packet_alloc());
    int32_t code = packet ? SUCCESS : ENG_ERR;
    while (code == SUCCESS && !stopping()) {
        if (counters_.cancel) {
            fail(Aborted);
            break;
        }
        const int r = av_read_frame(input_.get(), packet.get());
        if (r == AVERROR(EAGAIN))
            continue;
        if (r < 0)
            break;  // the end, or the point where a damaged file stops
        clocks_->place(packet.get());
        const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (ts != AV_NOPTS_VALUE) {
            const AVStream *stream = input_->streams[packet->stream_index];
            const double end = (ts + std::max<int64_t>(packet->duration, 0)) * av_q2d(stream->time_base);
            readEnd_ = std::max(readEnd_, end);
            if (packet->stream_index == videoStream_)
                readVideoEnd_ = std::max(readVideoEnd_, end - startSeconds_);
        }
        if (packet->stream_index == videoStream_) {
            code = decodeVideo(packet.get());
        } else {
            for (AudioTrack &t : audio_)
                if (t.inputStream == packet->stream_index)
                    code = decodeAudio(t, packet.get());
        }
        av_packet_unref(packet.get());
    }
    if (code == SUCCESS && !stopping())
        code = decodeVideo(nullptr);
    queue_.finish();
    for (AudioTrack &t : audio_)
        if (code == SUCCESS && !stopping())
            code = decodeAudio(t, nullptr);
    if (code != SUCCESS)
        fail(code);
    video.join();

    if (counters_.cancel)
        return Aborted;
    if (error_ != SUCCESS)
        return error_;
    if (!sawVideo_)
        return ENG_DECODER;
    if (sourceCutShort())
        return ENG_INVALID_STREAM;
    {
        std::lock_guard<std::mutex> guard(muxLock_);
        if (av_write_trailer(out_) < 0)
            return ENG_WRITING_ERROR;
    }
    if (!file_.commit())
        return ENG_WRITING_ERROR;
    reportProgress(true);
    // The work done, as planned, for as much of the picture as was really there, over the time from the
    // first picture: the start-up of a short job would otherwise make a long one look slow.
    const double seconds = jobElapsedSeconds(counters_) - std::max(0.0, counters_.startupSeconds.load());
    const double plannedFrames = plan_.durationSeconds * av_q2d(plan_.frameRate);
    const double done = plannedFrames > 0 ? std::min(nextFrame_ / plannedFrames, 2.0) : 0.0;
    if (seconds > 0.5 && done > 0)
        Engine::instance().recordPixelRate(plan_.spec->videoEncoder, plan_.work * done / seconds);
    return SUCCESS;
}

}  // namespace

double jobElapsedSeconds(const JobCounters &counters)
{
    const double final = counters.finalSeconds.load();
    if (final >= 0)
        return final;
    const int64_t started = counters.startedNs.load();
    if (started == 0)
        return 0;
    return std::chrono::duration<double>(Clock::now().time_since_epoch() - std::chrono::nanoseconds(started)).count();
}

int32_t runTranscode(const JobInput &input, JobCounters &counters, const ProgressFunction &progress)
{
    Pipeline pipeline(input, counters, progress);
    const int32_t code = pipeline.run();
    Engine::instance().log(code == SUCCESS ? TAVO_INFO_MSG : TAVO_ERROR_MSG,
                           "transcode " + input.source->pathUtf8 + " -> " + input.outputPath + ": " +
                               std::to_string(code));
    return code;
}

}  // namespace tvt::engine
