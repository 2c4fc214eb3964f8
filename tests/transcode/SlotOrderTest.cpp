/*
 * Pins the virtual-table position of the engine functions that callers reach by number. Each test
 * hands member pointers to slotOf, which reads the position out of the pointer itself, so no
 * engine object is created and no engine function runs. A declaration added, removed or moved
 * ahead of a checked function changes its number and fails the test that names it.
 */
#include "platform/transcode/TavoTranscode.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The wizard reaches the engine by slot number; a reordered declaration breaks it silently. On the
// Itanium ABI a pointer to a virtual member holds 1 + its byte offset in the virtual table, and the
// virtual destructor fills two entries, so slot n sits at entry n + 1.
template <class C, class M>
int slotOf(M C::*member)
{
    struct {
        uintptr_t ptr;
        ptrdiff_t adj;
    } rep;
    // Copying the bytes is only meaningful where a member pointer is exactly these two words;
    // elsewhere the build stops here.
    static_assert(sizeof(member) == sizeof(rep));
    std::memcpy(&rep, &member, sizeof(rep));
    // With 8-byte pointers slot 4 sits at entry 5, so ptr is 1 + 40 = 41; (41 - 1) / 8 = 5, less
    // one is 4. The adj word plays no part.
    return static_cast<int>((rep.ptr - 1) / sizeof(void *)) - 1;
}

TEST(EngineSlots, CountingOperationsComeFirst)
{
    // The counting operations take slots 1 to 3, which is why the lowest slot checked in the tests
    // below is 4.
    EXPECT_EQ(1, slotOf(&tvt::ISourceMedia::AddRef));
    EXPECT_EQ(2, slotOf(&tvt::ISourceMedia::Release));
    EXPECT_EQ(3, slotOf(&tvt::ITranscodeProgressCB::GetRefCount));
}

TEST(EngineSlots, SessionSlotsTheWizardCalls)
{
    using S = tvt::ITranscodeSession;
    EXPECT_EQ(4, slotOf(&S::AddSource));
    EXPECT_EQ(16, slotOf(&S::SetOutputSettings));
    EXPECT_EQ(17, slotOf(&S::SetProgressCallback));
    EXPECT_EQ(18, slotOf(&S::GetOutputProperties));
    EXPECT_EQ(19, slotOf(&S::Start));
    EXPECT_EQ(20, slotOf(&S::SetEncoderThreading));
    EXPECT_EQ(21, slotOf(&S::GetState));
    EXPECT_EQ(22, slotOf(&S::Cancel));
    EXPECT_EQ(23, slotOf(&S::CreateMediaSource));
}

TEST(EngineSlots, SourceSlotsTheWizardCalls)
{
    using M = tvt::ISourceMedia;
    // Slots left out are still guarded in part: a function inserted between 7 and 13 would push
    // GetVideoTrackCount off 13.
    EXPECT_EQ(4, slotOf(&M::GetPath));
    EXPECT_EQ(6, slotOf(&M::GetDuration));
    EXPECT_EQ(7, slotOf(&M::GetAudioTrackCount));
    EXPECT_EQ(13, slotOf(&M::GetVideoTrackCount));
    EXPECT_EQ(14, slotOf(&M::GetVideoTrack));
    EXPECT_EQ(17, slotOf(&M::GetFileSize));
    EXPECT_EQ(20, slotOf(&M::IsPlayableUnchanged));
    EXPECT_EQ(21, slotOf(&M::IsChainedPart));
    EXPECT_EQ(22, slotOf(&M::IsInterlaced));

    using T = tvt::ISourceMediaVideoTrack;
    EXPECT_EQ(5, slotOf(&T::GetDuration));
    EXPECT_EQ(7, slotOf(&T::GetCodec));
    EXPECT_EQ(9, slotOf(&T::GetWidth));
    EXPECT_EQ(10, slotOf(&T::GetHeight));
    EXPECT_EQ(11, slotOf(&T::GetFrameRate));
}

TEST(EngineSlots, SettingsPropertiesInfoAndCallbackSlots)
{
    using O = tvt::ITranscodeOutputSettings;
    EXPECT_EQ(10, slotOf(&O::SetTrackList));
    EXPECT_EQ(11, slotOf(&O::GetTrackList));
    EXPECT_EQ(18, slotOf(&O::SetResolution));
    EXPECT_EQ(23, slotOf(&O::SetVideoBitRate));
    EXPECT_EQ(24, slotOf(&O::GetVideoBitRate));

    using P = tvt::ITranscodeOutputProperties;
    EXPECT_EQ(4, slotOf(&P::GetOutputFileSize));
    EXPECT_EQ(5, slotOf(&P::GetOutputResolution));
    EXPECT_EQ(7, slotOf(&P::GetTranscodeTime));
    EXPECT_EQ(8, slotOf(&P::GetRecommendedBitRates));

    using I = tvt::IVaverozevAzividInfo;
    EXPECT_EQ(4, slotOf(&I::GetTitleTag));
    EXPECT_EQ(6, slotOf(&I::GetSupportedFileTypes));
    EXPECT_EQ(9, slotOf(&I::GetPlugins));

    using C = tvt::ITranscodeProgressCB;
    EXPECT_EQ(4, slotOf(&C::OnProgress));
    EXPECT_EQ(5, slotOf(&C::OnDone));
    EXPECT_EQ(6, slotOf(&C::OnCancel));
    EXPECT_EQ(7, slotOf(&C::OnFatalError));
}

}  // namespace
