/*
 * Tests the functions that turn media values into text and pictures for the user: sizes, times,
 * tool tips, version and codec names, and thumbnails. Fake sources supply durations, sizes and
 * tracks, and many checks preset the output variables to see whether a failed call clears them or
 * leaves them alone. Some tests work on state shared by the whole process, such as the
 * application's name and version, and put it back afterwards.
 */
#include "foundation/MediaPresentation.h"
#include "tests/support/TestSupport.h"
#include "tests/widgets/FakeSourceMedia.h"
#include "widgets/Thumbnail.h"
#include "widgets/WidgetResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>

#include "tests/widgets/QtPrinters.h"

#include <gtest/gtest.h>

using testmedia::FakeSource;
using testmedia::FakeVideoTrack;

namespace {

// A source holding one reference of its own for the test.
tvtl::RefCountedPtr<FakeSource> source(const QString &path = "/v/a.avi", uint64_t size = 1000, uint64_t ms = 0)
{
    return tvtl::RefCountedPtr<FakeSource>(new FakeSource(path, size, ms));
}

// The list holds its own reference to each source. A source fresh from new is therefore owned by
// the list alone, while one passed with get() stays alive in the test as well.
tvt::SourceMediaList sources(std::initializer_list<FakeSource *> items)
{
    tvt::SourceMediaList list;
    for (FakeSource *item : items)
        list.emplace_back(item);
    return list;
}

}  // namespace

struct SizeCase {
    uint64_t bytes;
    const char *text;
};

class FileSizeText : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FileSizeText, UsesThousandUnitThresholds)
{
    EXPECT_EQ(fileSizeText(GetParam().bytes), GetParam().text);
}

// The unit changes at 1000, though each unit is 1024 of the one before: 1024000 bytes are 1000 KB
// and show as 0.98 MB. KB values are cut, so 1023999 gives 999, with 1 KB as the least. MB and GB
// are rounded, which is how 1048575999 becomes 1000.00 MB.
INSTANTIATE_TEST_SUITE_P(Bounds, FileSizeText,
                         ::testing::Values(SizeCase{0, "1 KB"}, SizeCase{1023, "1 KB"}, SizeCase{2048, "2 KB"},
                                           SizeCase{1023999, "999 KB"}, SizeCase{1024000, "0.98 MB"},
                                           SizeCase{1048575999, "1000.00 MB"}, SizeCase{1048576000, "0.98 GB"},
                                           SizeCase{5368709120ULL, "5.00 GB"},
                                           SizeCase{UINT64_MAX, "17179869184.00 GB"}));

struct TimeCase {
    uint64_t milliseconds;
    const char *text;
};

class TimeText : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeText, ShowsFullHours)
{
    EXPECT_EQ(millisecondsToTimeText(GetParam().milliseconds), GetParam().text);
}

// Milliseconds are cut off, not rounded, so 999 is still zero. Hours don't wrap at a day: 86400000
// ms show as 24:00:00, and the field grows beyond two digits when needed.
INSTANTIATE_TEST_SUITE_P(Durations, TimeText,
                         ::testing::Values(TimeCase{0, "00:00:00"}, TimeCase{999, "00:00:00"},
                                           TimeCase{3723000, "01:02:03"}, TimeCase{86399999, "23:59:59"},
                                           TimeCase{86400000, "24:00:00"}, TimeCase{360000000000ULL, "100000:00:00"}));

TEST(SecondsToTimeText, NegativeIsZero)
{
    EXPECT_EQ(secondsToTimeText(-5), "00:00:00");
    EXPECT_EQ(secondsToTimeText(90061), "25:01:01");
}

TEST(GetDiskFreeSpace, ReadsTheVolumeOrLeavesTheValues)
{
    testsupport::Sandbox sandbox;
    uint64_t freeBytes = 7, totalBytes = 9;
    // A missing folder and an empty path both fail, and the preset 7 and 9 must survive.
    EXPECT_FALSE(getDiskFreeSpace(sandbox.file("no/such/folder").toStdU16String(), freeBytes, totalBytes));
    EXPECT_FALSE(getDiskFreeSpace(std::u16string(), freeBytes, totalBytes));
    EXPECT_EQ(freeBytes, 7u);
    EXPECT_EQ(totalBytes, 9u);
    ASSERT_TRUE(getDiskFreeSpace(sandbox.path().toStdU16String(), freeBytes, totalBytes));
    EXPECT_GT(totalBytes, 0u);
    EXPECT_LE(freeBytes, totalBytes);
}

TEST(AppDataFolder, PlainOrTheCreatedShaperFolder)
{
    testsupport::Sandbox sandbox;
    const QString data = sandbox.file("data");
    EXPECT_EQ(appDataFolder(true), data);
    // Must be checked before the next call, because appDataFolder(false) creates the folder it
    // returns.
    EXPECT_FALSE(QFileInfo::exists(data + "/Tavo/Shaper"));
    EXPECT_EQ(appDataFolder(false), data + "/Tavo/Shaper");
    EXPECT_TRUE(QFileInfo(data + "/Tavo/Shaper").isDir());
}

TEST(VideoResolution, NeedsExactlyOneTrackWithASize)
{
    // The preset 5 shows that a failed call sets the outputs to 0 and doesn't just leave them.
    uint32_t width = 5, height = 5;
    EXPECT_FALSE(videoResolution(nullptr, width, height));
    EXPECT_EQ(width, 0u);

    auto none = source();
    EXPECT_FALSE(videoResolution(none, width, height));

    auto two = source();
    two->addTrack(new FakeVideoTrack(640, 480, 25));
    two->addTrack(new FakeVideoTrack(640, 480, 25));
    // Two tracks are refused even though they have the same size, since it takes exactly one.
    EXPECT_FALSE(videoResolution(two, width, height));
    EXPECT_EQ(width, 0u);
    EXPECT_EQ(height, 0u);

    auto flat = source();
    // A height of 0 makes the size unusable, so the call fails although the width is good.
    flat->addTrack(new FakeVideoTrack(640, 0, 25));
    EXPECT_FALSE(videoResolution(flat, width, height));

    auto good = source();
    FakeVideoTrack *track = good->addTrack(new FakeVideoTrack(720, 576, 25));
    ASSERT_TRUE(videoResolution(good, width, height));
    EXPECT_EQ(width, 720u);
    EXPECT_EQ(height, 576u);
    // addTrack took one reference and GetVideoTrack another, so a count of 1 proves that
    // videoResolution released what it was given.
    EXPECT_EQ(track->GetRefCount(), 1);  // only the source's own reference is left
}

TEST(SourceValues, SumDurationsAndFailOnAnyMissingOne)
{
    uint64_t value = 1;
    EXPECT_FALSE(sourceValue64(nullptr, value));
    EXPECT_EQ(value, 0u);
    // The first call sums the parts of one file, 1500 + 2500 = 4000 ms; filesValue64 then sums
    // over files, 4000 + 1000 = 5000.
    tvt::SourceMediaList file = sources({new FakeSource("/v/a", 1, 1500), new FakeSource("/v/b", 1, 2500)});
    ASSERT_TRUE(fileValue64(file, value));
    EXPECT_EQ(value, 4000u);
    std::vector<tvt::SourceMediaList> files{file, sources({new FakeSource("/v/c", 1, 1000)})};
    ASSERT_TRUE(filesValue64(files, value));
    EXPECT_EQ(value, 5000u);

    // A duration of 0 counts as missing. One such source makes the whole sum fail and sets the
    // result to 0 instead of returning the partial 5000.
    files.push_back(sources({new FakeSource("/v/d", 1, 0)}));
    EXPECT_FALSE(filesValue64(files, value));
    EXPECT_EQ(value, 0u);
    EXPECT_FALSE(fileValue64({}, value));
    EXPECT_FALSE(filesValue64({}, value));
}

TEST(VideoTrackValues, DurationAndFrameRateOfTheFirstTrack)
{
    auto media = source();
    uint64_t seconds = 0;
    double rate = 0;
    EXPECT_FALSE(videoTrackValue(media, seconds));
    EXPECT_FALSE(videoFrameRate(media, rate));
    media->addTrack(new FakeVideoTrack(640, 480, 29.97, 12.9));
    ASSERT_TRUE(videoTrackValue(media, seconds));
    // The track's 12.9 seconds are cut to whole seconds, not rounded to 13.
    EXPECT_EQ(seconds, 12u);
    ASSERT_TRUE(videoFrameRate(media, rate));
    EXPECT_DOUBLE_EQ(rate, 29.97);

    auto still = source();
    still->addTrack(new FakeVideoTrack(640, 480, 0));
    rate = 3;
    EXPECT_FALSE(videoFrameRate(still, rate));
    // Unlike videoResolution, a failed videoFrameRate leaves the caller's value as it was.
    EXPECT_EQ(rate, 3);
}

TEST(FileToolTip, DescribesTheFileOrNothing)
{
    auto first = source("/videos/holiday.avi", 1000000);
    first->addTrack(new FakeVideoTrack(1280, 720, 25));
    auto second = source("/videos/holiday.avi", 48576);
    // The size is the sum of both parts, 1000000 + 48576 = 1048576 bytes, or 1.00 MB. Path,
    // resolution and frame rate come from the first part; the second has no track.
    EXPECT_EQ(fileToolTip(sources({first.get(), second.get()})),
              "File path:\t/videos/holiday.avi\nFile size:\t1.00 MB\nResolution:\t1280 x 720\nFrame rate:\t25.00 fps");

    auto empty = source("/videos/empty.avi", 0);
    // One part with size 0 is enough for an empty tool tip, even though the first part is
    // complete.
    EXPECT_EQ(fileToolTip(sources({first.get(), empty.get()})), QString());
    // This source has a path and a size but no video track, so there is no resolution to show and
    // the tool tip stays empty.
    EXPECT_EQ(fileToolTip(sources({new FakeSource("/v/a.avi", 1000)})), QString());
    EXPECT_EQ(fileToolTip(tvt::SourceMediaList()), QString());
}

// Place markers inside a path are text, not places for the other values.
class FileToolTipPath : public ::testing::TestWithParam<const char *> {};

TEST_P(FileToolTipPath, IsShownAsItIs)
{
    const QString path = QString::fromUtf8(GetParam());
    auto media = source(path, 2048);
    media->addTrack(new FakeVideoTrack(640, 480, 25));
    EXPECT_EQ(fileToolTip(sources({media.get()})),
              "File path:\t" + path + "\nFile size:\t2 KB\nResolution:\t640 x 480\nFrame rate:\t25.00 fps");
}

// These names contain what QString::arg would take for place markers. Filling in the values one
// after another would put the size or resolution into the path.
INSTANTIATE_TEST_SUITE_P(Names, FileToolTipPath,
                         ::testing::Values("/v/50%2off.mkv", "/v/%1%3%4%5.avi", "/v/100%%.avi", "/v/%L2 %99.avi"));

TEST(VersionTexts, BuildFromTheirParts)
{
    // The argument is a set of bits: 1 for the first number, 2 for the second, 4 for the third.
    // Each number needs the one before it, so 5 (1 + 4) gives only "10", and 6 (2 + 4) gives
    // nothing.
    EXPECT_EQ(builtInVersionText(7), "10.2.0");
    EXPECT_EQ(builtInVersionText(5), "10");
    EXPECT_EQ(builtInVersionText(3), "10.2");
    EXPECT_EQ(builtInVersionText(31), "10.2.0");
    EXPECT_EQ(builtInVersionText(6), "");

    const QString oldVersion = QCoreApplication::applicationVersion();
    const QString oldName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationVersion("3.1.4-77");
    QCoreApplication::setApplicationName("ferrio");
    EXPECT_EQ(applicationVersionText(31), "3.1.4-77 ferrio");
    // 9 is 1 + 8, the first number and the build after the dash, giving "3-77". The full set, 31,
    // adds the application name through bit 16.
    EXPECT_EQ(applicationVersionText(9), "3-77");
    // Name and version belong to the whole process, so they are restored for the tests that run
    // after this one.
    QCoreApplication::setApplicationVersion(oldVersion);
    QCoreApplication::setApplicationName(oldName);
}

TEST(AudioCodecShortName, DropsThePrefixOnly)
{
    EXPECT_EQ(audioCodecShortName(1), "MP3");
    EXPECT_EQ(audioCodecShortName(-1), "UNKNOWN");
    // This name has no codec prefix at its start, so it comes back unchanged, and a value outside
    // the enumeration gives a fixed text.
    EXPECT_EQ(audioCodecShortName(19), "_AC_count_");
    EXPECT_EQ(audioCodecShortName(99), "Invalid value");
}

TEST(RoundedThumbnail, RoundsTheImageOrShowsTheMissingFrame)
{
    // The replacement picture is read from a ":/" resource path, so the resources must be
    // registered first.
    initWidgetResources();
    testsupport::Sandbox sandbox;
    QLabel label;
    setRoundedThumbnail(sandbox.file("missing.png"), &label);
    const QImage fallback(":/DeviceFerrio/tile-thumb-frame-missing.png");
    ASSERT_FALSE(fallback.isNull());
    EXPECT_EQ(label.pixmap().size(), fallback.size());

    QImage red(40, 30, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(sandbox.file("red.png")));
    setRoundedThumbnail(sandbox.file("red.png"), &label);
    const QImage shown = label.pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(40, 30));
    // Rounding makes the corner fully transparent, while the centre keeps its red and the picture
    // its size of 40 x 30.
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(shown.pixel(20, 15), QColor(Qt::red).rgb());
}
