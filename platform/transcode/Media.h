/*
 * Gives callers a read-only view of an analysed file. The analysis function reports into a
 * MediaInfo, and the two classes each hold such a record through a shared_ptr to const, so they
 * can't alter it and it stays alive until its last holder is gone. Results come back through
 * out-parameters beside an int32_t code. The decoder checks serve the conversion as well, which
 * runs them on the streams it is about to open.
 */
#pragma once
// Analysis of a source file and the source objects that keep what it found.

#include "platform/transcode/MediaInfo.h"
#include "platform/transcode/TavoTranscode.h"

#include <atomic>
#include <memory>

namespace tvt::engine {

// Opens the file, reads its streams and closes it again. cancel, when set, stops the work (Aborted).
int32_t analyseFile(const std::u16string &path, const std::atomic<bool> &cancel, MediaInfo *info);

// The result code for a codec the engine can't decode, or SUCCESS when it can.
int32_t missingVideoDecoder(AVCodecID id);
// Pipeline::openInput tests the result as a condition and hands any non-zero one back as its own,
// so SUCCESS has to stay zero.
int32_t missingAudioDecoder(AVCodecID id);

class SourceMedia : public tvtl::RefCountedObject<ISourceMedia> {
public:
    explicit SourceMedia(std::shared_ptr<const MediaInfo> info);
    ~SourceMedia() override;

    // The reference is good only while this object or another holder of the same MediaInfo lives.
    const MediaInfo &info() const { return *info_; }

    int32_t GetPath(std::u16string *path) override;
    int32_t GetFormatName(std::u16string *name) override;
    int32_t GetDuration(uint64_t *milliseconds) override;
    int32_t GetAudioTrackCount(int32_t *count) override;
    int32_t GetBitRate(uint64_t *bitsPerSecond) override;
    int32_t GetSubtitleTrackCount(int32_t *count) override;
    int32_t GetAudioTrackCodec(int32_t track, int32_t *codec) override;
    int32_t GetAudioTrackChannels(int32_t track, int32_t *channels) override;
    int32_t GetAudioTrackSampleRate(int32_t track, int32_t *hertz) override;
    int32_t GetVideoTrackCount(int32_t *count) override;
    int32_t GetVideoTrack(int32_t track, ISourceMediaVideoTrack **out) override;
    int32_t GetTitle(std::u16string *title) override;
    int32_t GetAudioTrackLanguage(int32_t track, std::u16string *language) override;
    int32_t GetFileSize(uint64_t *bytes) override;
    int32_t GetSubtitleTrack(int32_t track, int32_t *codec, std::u16string *language) override;
    int32_t GetStreamCount(int32_t *count) override;
    int32_t IsPlayableUnchanged(int32_t profile, bool *playable) override;
    bool IsChainedPart() override;
    bool IsInterlaced() override;

private:
    const AudioInfo *audio(int32_t track) const;
    std::shared_ptr<const MediaInfo> info_;
};

class VideoTrack : public tvtl::RefCountedObject<ISourceMediaVideoTrack> {
public:
    VideoTrack(std::shared_ptr<const MediaInfo> info, size_t index);

    int32_t GetIndex(int32_t *streamIndex) override;
    int32_t GetDuration(double *seconds) override;
    int32_t GetBitRate(uint64_t *bitsPerSecond) override;
    int32_t GetCodec(int32_t *codec) override;
    int32_t GetDisplayAspectRatio(double *ratio) override;
    int32_t GetWidth(uint32_t *width) override;
    int32_t GetHeight(uint32_t *height) override;
    int32_t GetFrameRate(double *framesPerSecond) override;
    int32_t GetCodecProfileName(std::u16string *name) override;
    int32_t GetFrameCount(uint64_t *frames) override;

private:
    // Indexes without a range check, so the constructor needs an index below info->video.size().
    const VideoInfo &video() const { return info_->video[index_]; }
    std::shared_ptr<const MediaInfo> info_;
    // A position in info_->video, not the container's stream number: with sound as stream 0 and
    // the picture as stream 1, this is 0 while streamIndex is 1.
    size_t index_;
};

}  // namespace tvt::engine
