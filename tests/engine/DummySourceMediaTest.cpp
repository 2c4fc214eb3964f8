/*
 * Checks the source object that answers only for its path and file size. The tests reach it
 * through the ISourceMedia interface and reference-counted holders, as an engine caller would.
 * Output values are preset to recognisable contents, so a test can tell a written result from an
 * untouched one.
 */
#include "engine/ControllerRecords.h"
#include "engine/DummySourceMedia.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(DummySourceMedia, ReportsPathAndSizeOfLargeFile)
{
    testsupport::Sandbox sandbox;
    const QString path = sandbox.file("big movie.avi");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(Q_INT64_C(3221225472)));  // sparse: 3 GiB, beyond 32 bits
    file.close();

    tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia> source(new DummySourceMedia(path));
    EXPECT_EQ(source->GetRefCount(), 1);
    uint64_t size = 0;
    EXPECT_EQ(source->GetFileSize(&size), tvt::SUCCESS);
    // The size lies above 2147483647, so passing it through a signed 32-bit integer would turn it
    // into -1073741824 and fail here.
    EXPECT_EQ(size, 3221225472ull);
    std::u16string reported;
    EXPECT_EQ(source->GetPath(&reported), tvt::SUCCESS);
    EXPECT_EQ(QString::fromStdU16String(reported), path);
    EXPECT_EQ(source->GetPath(nullptr), tvt::InvalidArgument);
    EXPECT_EQ(source->GetFileSize(nullptr), tvt::InvalidArgument);
}

TEST(DummySourceMedia, VanishedFileHasSizeZero)
{
    tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia> source(new DummySourceMedia(QStringLiteral("/nowhere/gone.mkv")));
    // Starts at 7 so that the zero below can only come from the call, which reports success even
    // though the path does not exist.
    uint64_t size = 7;
    EXPECT_EQ(source->GetFileSize(&size), tvt::SUCCESS);
    EXPECT_EQ(size, 0u);
}

// Every other question is not answered, and the caller's values stay as they were.
TEST(DummySourceMedia, OtherQuestionsAnswerNotImplementedAndLeaveOutputs)
{
    tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia> s(new DummySourceMedia(QStringLiteral("/v/a.avi")));
    const std::u16string marker = u"untouched";
    std::u16string text = marker, text2 = marker;
    uint64_t u64 = 42;
    int32_t i32 = 42;
    bool playable = true;
    // A marker address that is only compared, never dereferenced; a call that stored a null or a
    // real track would change it.
    tvt::ISourceMediaVideoTrack *track = reinterpret_cast<tvt::ISourceMediaVideoTrack *>(0x1);

    EXPECT_EQ(s->GetFormatName(&text), tvt::ENG_NOTIMPL_ERR);
    EXPECT_EQ(s->GetDuration(&u64), tvt::ENG_NOTIMPL_ERR);
    EXPECT_EQ(s->GetAudioTrackCount(&i32), tvt::ENG_NOTIMPL_ERR);
    EXPECT_EQ(s->GetBitRate(&u64), tvt::ENG_NOTIMPL_ERR);
    EXPECT_EQ(s->GetSubtitleTrackCount(&i32), tvt::ENG_NOTIMPL_ERR);
    EXPECT_EQ(s->GetAudioTrackCodec(0, &i32), tvt::ENG_NOTIMPL_ERR);
    EXPECT_EQ(s->GetAudioTrackChannels(0, &i32), tvt::ENG_NOTIMPL_ERR);
    EXPECT_EQ(s->GetAudioTrackSampleRate(0, &i32), tvt::ENG_NOTIMPL_ERR);
    EXPECT_EQ(s->GetVideoTrackCount(&i32), tvt::ENG_NOTIMPL_ERR);
    EXPECT_EQ(s->GetVideoTrack(0, &track), tvt::ENG_NOTIMPL_ERR);
    EXPECT_EQ(s->GetTitle(&text), tvt::ENG_NOTIMPL_ERR);
    EXPECT_EQ(s->GetAudioTrackLanguage(0, &text), tvt::ENG_NOTIMPL_ERR);
    EXPECT_EQ(s->GetSubtitleTrack(0, &i32, &text2), tvt::ENG_NOTIMPL_ERR);
    EXPECT_EQ(s->GetStreamCount(&i32), tvt::ENG_NOTIMPL_ERR);
    EXPECT_EQ(s->IsPlayableUnchanged(tvt::DP_TavoPrimeHD, &playable), tvt::ENG_NOTIMPL_ERR);
    // These two return a plain bool with no room for an error code, so the expected answer is
    // false.
    EXPECT_FALSE(s->IsChainedPart());
    EXPECT_FALSE(s->IsInterlaced());

    EXPECT_EQ(text, marker);
    EXPECT_EQ(text2, marker);
    EXPECT_EQ(u64, 42u);
    EXPECT_EQ(i32, 42);
    EXPECT_TRUE(playable);
    EXPECT_EQ(track, reinterpret_cast<tvt::ISourceMediaVideoTrack *>(0x1));
}

// Held by the lists that carry it: copies share it, the last holder deletes it (LeakSanitizer checks).
TEST(DummySourceMedia, LivesAsLongAsItsHolders)
{
    SourceMediaList first;
    first.append(new DummySourceMedia(QStringLiteral("/v/a.avi")));
    // A bare pointer adds no reference, so the counts below come from the lists alone.
    tvt::ISourceMedia *raw = first.first();
    {
        SourceMediaList copy = first;
        // Qt lists share their storage when copied, so the copy alone would leave the count at 1.
        // Detaching duplicates the element and its holder, which raises it to 2.
        copy.detach();  // a list of its own, holding its own references
        EXPECT_EQ(raw->GetRefCount(), 2);
    }
    // The copy's storage went with the inner scope and released its reference, leaving the one
    // held by the first list.
    EXPECT_EQ(raw->GetRefCount(), 1);
}
