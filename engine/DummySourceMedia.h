#pragma once

#include "platform/transcode/TavoTranscode.h"

#include <QFileInfo>
#include <QString>

// A source the engine never made: it stands for a file that is copied unchanged or has vanished, so that
// the file list shows it like the others. It knows the file's path and size; every other question answers
// ENG_NOTIMPL_ERR and leaves its outputs alone. Created with no reference; its holder keeps it alive.
class DummySourceMedia : public tvtl::RefCountedObject<tvt::ISourceMedia> {
public:
    explicit DummySourceMedia(const QString &path);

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
    int32_t GetVideoTrack(int32_t track, tvt::ISourceMediaVideoTrack **out) override;
    int32_t GetTitle(std::u16string *title) override;
    int32_t GetAudioTrackLanguage(int32_t track, std::u16string *language) override;
    int32_t GetFileSize(uint64_t *bytes) override;
    int32_t GetSubtitleTrack(int32_t track, int32_t *codec, std::u16string *language) override;
    int32_t GetStreamCount(int32_t *count) override;
    int32_t IsPlayableUnchanged(int32_t profile, bool *playable) override;
    bool IsChainedPart() override;
    bool IsInterlaced() override;

protected:
    ~DummySourceMedia() override = default;

private:
    QFileInfo file_;
};
