#include "engine/DummySourceMedia.h"

using namespace tvt;

DummySourceMedia::DummySourceMedia(const QString &path) : file_(path) {}

int32_t DummySourceMedia::GetPath(std::u16string *path)
{
    if (!path)
        return InvalidArgument;
    *path = file_.filePath().toStdU16String();
    return SUCCESS;
}

int32_t DummySourceMedia::GetFileSize(uint64_t *bytes)
{
    if (!bytes)
        return InvalidArgument;
    *bytes = static_cast<uint64_t>(file_.size());
    return SUCCESS;
}

int32_t DummySourceMedia::GetFormatName(std::u16string *) { return ENG_NOTIMPL_ERR; }
int32_t DummySourceMedia::GetDuration(uint64_t *) { return ENG_NOTIMPL_ERR; }
int32_t DummySourceMedia::GetAudioTrackCount(int32_t *) { return ENG_NOTIMPL_ERR; }
int32_t DummySourceMedia::GetBitRate(uint64_t *) { return ENG_NOTIMPL_ERR; }
int32_t DummySourceMedia::GetSubtitleTrackCount(int32_t *) { return ENG_NOTIMPL_ERR; }
int32_t DummySourceMedia::GetAudioTrackCodec(int32_t, int32_t *) { return ENG_NOTIMPL_ERR; }
int32_t DummySourceMedia::GetAudioTrackChannels(int32_t, int32_t *) { return ENG_NOTIMPL_ERR; }
int32_t DummySourceMedia::GetAudioTrackSampleRate(int32_t, int32_t *) { return ENG_NOTIMPL_ERR; }
int32_t DummySourceMedia::GetVideoTrackCount(int32_t *) { return ENG_NOTIMPL_ERR; }
int32_t DummySourceMedia::GetVideoTrack(int32_t, ISourceMediaVideoTrack **) { return ENG_NOTIMPL_ERR; }
int32_t DummySourceMedia::GetTitle(std::u16string *) { return ENG_NOTIMPL_ERR; }
int32_t DummySourceMedia::GetAudioTrackLanguage(int32_t, std::u16string *) { return ENG_NOTIMPL_ERR; }
int32_t DummySourceMedia::GetSubtitleTrack(int32_t, int32_t *, std::u16string *) { return ENG_NOTIMPL_ERR; }
int32_t DummySourceMedia::GetStreamCount(int32_t *) { return ENG_NOTIMPL_ERR; }
int32_t DummySourceMedia::IsPlayableUnchanged(int32_t, bool *) { return ENG_NOTIMPL_ERR; }
bool DummySourceMedia::IsChainedPart() { return false; }
bool DummySourceMedia::IsInterlaced() { return false; }
