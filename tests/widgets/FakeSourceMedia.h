/*
 * Stands in for the engine's analysed media: a source with a chosen path, size and duration, and
 * video tracks with a chosen size, rate and duration. Values that can't be chosen are fixed, and
 * there are no audio or subtitle tracks. Both types are reference counted: a source holds one
 * reference to each track added to it and gives callers of GetVideoTrack another, which they must
 * release.
 */
#pragma once
// Source media with values the test chooses, for the parts that only read what the engine's
// analysis found (path, size, tracks).

#include "platform/transcode/TavoTranscode.h"

#include <QString>

#include <utility>
#include <vector>

namespace testmedia {

class FakeVideoTrack : public tvtl::RefCountedObject<tvt::ISourceMediaVideoTrack> {
public:
    // The duration is in seconds here, while FakeSource takes milliseconds. The two are
    // independent, so a test has to set both if it needs them to agree.
    FakeVideoTrack(uint32_t width, uint32_t height, double rate, double duration = 0)
        : width_(width), height_(height), rate_(rate), duration_(duration)
    {
    }
    // The comma operator stores the value first and then yields SUCCESS as the return value; the
    // getters below use the same form.
    int32_t GetIndex(int32_t *index) override { return *index = 0, tvt::SUCCESS; }
    int32_t GetDuration(double *seconds) override { return *seconds = duration_, tvt::SUCCESS; }
    int32_t GetBitRate(uint64_t *rate) override { return *rate = 0, tvt::SUCCESS; }
    int32_t GetCodec(int32_t *codec) override { return *codec = tvt::VC_H264, tvt::SUCCESS; }
    // Fixed at 1 whatever width and height are, so it can't be used to test aspect ratio handling.
    int32_t GetDisplayAspectRatio(double *ratio) override { return *ratio = 1, tvt::SUCCESS; }
    int32_t GetWidth(uint32_t *width) override { return *width = width_, tvt::SUCCESS; }
    int32_t GetHeight(uint32_t *height) override { return *height = height_, tvt::SUCCESS; }
    int32_t GetFrameRate(double *rate) override { return *rate = rate_, tvt::SUCCESS; }
    int32_t GetCodecProfileName(std::u16string *name) override { return name->clear(), tvt::SUCCESS; }
    int32_t GetFrameCount(uint64_t *frames) override { return *frames = 0, tvt::SUCCESS; }

private:
    uint32_t width_;
    uint32_t height_;
    double rate_;
    double duration_;
};

class FakeSource : public tvtl::RefCountedObject<tvt::ISourceMedia> {
public:
    FakeSource(const QString &path, uint64_t size, uint64_t durationMs = 0) : size_(size), duration_(durationMs)
    {
        path_ = path.toStdU16String();
    }
    // Gives back the references taken in addTrack. A track that someone else still holds outlives
    // the source.
    ~FakeSource() override
    {
        for (FakeVideoTrack *track : tracks_)
            track->Release();
    }

    // The source keeps one reference to each track it hands out.
    FakeVideoTrack *addTrack(FakeVideoTrack *track)
    {
        // A new track starts without references, so this makes the count 1 and the source its
        // owner. The returned pointer adds no reference and is good only as long as the source, or
        // another holder, keeps the track.
        track->AddRef();
        tracks_.push_back(track);
        return track;
    }

    int32_t GetPath(std::u16string *path) override { return *path = path_, tvt::SUCCESS; }
    int32_t GetFormatName(std::u16string *name) override { return *name = u"avi", tvt::SUCCESS; }
    int32_t GetDuration(uint64_t *ms) override { return *ms = duration_, tvt::SUCCESS; }
    int32_t GetAudioTrackCount(int32_t *count) override { return *count = 0, tvt::SUCCESS; }
    int32_t GetBitRate(uint64_t *rate) override { return *rate = 0, tvt::SUCCESS; }
    int32_t GetSubtitleTrackCount(int32_t *count) override { return *count = 0, tvt::SUCCESS; }
    // With an audio track count of 0 every index is out of range, so the output is left unwritten.
    int32_t GetAudioTrackCodec(int32_t, int32_t *) override { return tvt::ENG_OUTOFRANGE_ERR; }
    int32_t GetAudioTrackChannels(int32_t, int32_t *) override { return tvt::ENG_OUTOFRANGE_ERR; }
    int32_t GetAudioTrackSampleRate(int32_t, int32_t *) override { return tvt::ENG_OUTOFRANGE_ERR; }
    int32_t GetVideoTrackCount(int32_t *count) override
    {
        return *count = static_cast<int32_t>(tracks_.size()), tvt::SUCCESS;
    }
    int32_t GetVideoTrack(int32_t track, tvt::ISourceMediaVideoTrack **out) override
    {
        // The size is cast to a signed type so that a negative index is compared correctly; on
        // failure *out isn't touched.
        if (track < 0 || track >= static_cast<int32_t>(tracks_.size()))
            return tvt::ENG_OUTOFRANGE_ERR;
        // This reference belongs to the caller. Without it, the caller's Release would use up the
        // source's own reference and the destructor would release a track that is already gone.
        tracks_[track]->AddRef();
        *out = tracks_[track];
        return tvt::SUCCESS;
    }
    int32_t GetTitle(std::u16string *title) override { return title->clear(), tvt::SUCCESS; }
    int32_t GetAudioTrackLanguage(int32_t, std::u16string *) override { return tvt::ENG_OUTOFRANGE_ERR; }
    int32_t GetFileSize(uint64_t *bytes) override { return *bytes = size_, tvt::SUCCESS; }
    int32_t GetSubtitleTrack(int32_t, int32_t *, std::u16string *) override { return tvt::ENG_OUTOFRANGE_ERR; }
    // Video tracks are the only streams a fake source has, so both counts agree.
    int32_t GetStreamCount(int32_t *count) override
    {
        return *count = static_cast<int32_t>(tracks_.size()), tvt::SUCCESS;
    }
    int32_t IsPlayableUnchanged(int32_t, bool *playable) override { return *playable = false, tvt::SUCCESS; }
    bool IsChainedPart() override { return false; }
    bool IsInterlaced() override { return false; }

private:
    std::u16string path_;
    uint64_t size_;
    uint64_t duration_;
    std::vector<FakeVideoTrack *> tracks_;
};

}  // namespace testmedia
