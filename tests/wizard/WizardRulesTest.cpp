// The wizard window's rules that stand alone: destination warnings and space, remaining time, and
// the video file types.

#include "tests/support/TestSupport.h"
#include "wizard/DestinationCheck.h"
#include "wizard/MountWatcher.h"
#include "wizard/RemainingTime.h"
#include "wizard/VideoFileTypes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>

#include <memory>

#include <gtest/gtest.h>

namespace {

// One row of the table behind DestinationWarning. fileSystems holds the single bit of the
// destination's format and requiredFileSystems is a mask of the accepted ones, so 2 passes a mask
// of 3 while 4 does not. An empty warning means the destination is fine.
struct WarningCase {
    const char *name;
    int method;
    bool hasDestination;
    int state;
    quint64 freeBytes;
    int fileSystems;
    quint64 filesSize;
    int requiredFileSystems;
    const char *warning;
};

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of
// WarningCase. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const WarningCase &c, std::ostream *os) { *os << c.name; }

class DestinationWarning : public ::testing::TestWithParam<WarningCase> {};

constexpr quint64 MB = 1048576;

// The rows pin the order of the checks as well as the texts. SpaceWinsOverFormat breaks two rules
// at once, 20 MB of files on 10 MB free and format 4 against mask 3, and expects the space text.
// FilesFillTheStickExactly fixes the boundary: files as large as the free space already warn.
const WarningCase kWarningCases[] = {
    {"NoBurner", BurnDisc, false, 3, 0, 0, 0, 63, "No CD/DVD burner drive found."},
    {"NoUsbDrive", CopyToUsb, false, 3, 0, 0, 0, 63, "No USB drive found. Please insert USB drive."},
    {"NoDisc", BurnDisc, true, 5, 0, 8, 0, 63,
     "There is no disc detected.  Please insert a disc or select another drive to continue."},
    {"UsedDisc", BurnDisc, true, 4, 0, 8, 0, 63,
     "Unable to write to the disc that is inserted. Please insert another disc to continue."},
    {"UnwritableStick", CopyToUsb, true, 4, 10 * MB, 2, 0, 63,
     "Unable to write to the USB drive that is inserted. Please insert another USB drive to continue."},
    {"FullDisc", BurnDisc, true, 3, 0, 8, 0, 63, "Your Disc is full.  Please insert another disc to continue."},
    {"FullStick", CopyToUsb, true, 3, 0, 2, 0, 63,
     "Your USB Drive is full.  Please remove one or more videos to continue."},
    {"FullFolder", SaveToFolder, true, 0, 0, 0, 0, 63,
     "Your drive is full.  Please remove one or more videos to continue."},
    {"FilesFillTheStickExactly", CopyToUsb, true, 3, 10 * MB, 2, 10 * MB, 63,
     "Your USB drive does not have enough free space available for this transfer.  Please remove one or more videos "
     "or make room on your USB drive to continue."},
    {"FilesOverflowTheFolder", SaveToFolder, true, 0, 10 * MB, 0, 11 * MB, 63,
     "Your drive does not have enough free space available for this transfer.  Please remove one or more videos or "
     "make room on your hard drive to continue."},
    {"NtfsStickForAPlayStation", CopyToUsb, true, 3, 10 * MB, 4, MB, 3,
     "USB drive must be formatted FAT/FAT32.  Please insert another USB drive to continue."},
    {"SpaceWinsOverFormat", CopyToUsb, true, 3, 10 * MB, 4, 20 * MB, 3,
     "Your USB drive does not have enough free space available for this transfer.  Please remove one or more videos "
     "or make room on your USB drive to continue."},
    {"Fat32StickForAPlayStation", CopyToUsb, true, 3, 10 * MB, 2, MB, 3, ""},
    {"FolderIgnoresTheFormat", SaveToFolder, true, 0, 10 * MB, 4, MB, 3, ""},
    {"RoomOnTheDisc", BurnDisc, true, 3, 10 * MB, 8, MB, 63, ""},
};

}  // namespace

TEST_P(DestinationWarning, NamesTheFirstProblem)
{
    const WarningCase &c = GetParam();
    // freeBytes is passed both as the free and as the total size, so a row with 0 describes a
    // destination of size zero and no row has used space.
    const USBDriveData d(QStringLiteral("/media/stick"), c.freeBytes, 0, c.state, c.freeBytes, QStringLiteral("Stick"),
                         c.fileSystems);
    // A null pointer means that no destination exists. The NoBurner and NoUsbDrive rows depend on
    // that alone, as the state and sizes in d never reach the call.
    EXPECT_EQ(destinationcheck::warning(c.method, c.hasDestination ? &d : nullptr, c.filesSize, c.requiredFileSystems),
              QString::fromUtf8(c.warning));
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores only; gtest rejects others.
INSTANTIATE_TEST_SUITE_P(Table, DestinationWarning, ::testing::ValuesIn(kWarningCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DestinationSpace, BarAndRemainingNeverDivideByAZeroTotal)
{
    struct Case {
        quint64 free, total, files;
        int bar;
        quint64 remaining;
    };
    // The bar is the used space plus the files, as a percentage of the total: with 50 of 100 free
    // and 25 of files it is 50 + 25 = 75, and 50 - 25 = 25 remain. The sizes are unsigned, so 50 -
    // 80 would wrap to a huge number; remaining has to stop at 0 and the bar at 100.
    const Case cases[] = {
        {0, 0, 0, 0, 0},              // a used disc or an unread folder: no size at all
        {0, 0, 5, 100, 0},            // files but no room
        {50, 100, 0, 50, 50},         // half full
        {50, 100, 25, 75, 25},        // the files take a quarter more
        {50, 100, 50, 100, 0},        // exactly full
        {50, 100, 80, 100, 0},        // overflowing: full bar, nothing left
        {~0ULL, ~0ULL, 0, 0, ~0ULL},  // the largest volume stays in range
    };
    for (const Case &c : cases) {
        const USBDriveData d(QString(), c.free, 0, 3, c.total, QString(), 0);
        const destinationcheck::Space s = destinationcheck::space(d, c.files);
        // All rows share one test, so the message carries the sizes to tell which one failed.
        EXPECT_EQ(s.barValue, c.bar) << c.free << "/" << c.total << " + " << c.files;
        EXPECT_EQ(s.remaining, c.remaining) << c.free << "/" << c.total << " + " << c.files;
    }
}

TEST(DestinationSpace, FileSystemNamesInBitOrder)
{
    EXPECT_EQ(destinationcheck::fileSystemNames(3), QStringLiteral("FAT/FAT32"));
    EXPECT_EQ(destinationcheck::fileSystemNames(63), QStringLiteral("FAT/FAT32/NTFS/CDFS/HFS/HFS+"));
    // 0x24 is 4 + 32, the third and the sixth bit, which shows that gaps in the mask leave no
    // empty entries between the slashes.
    EXPECT_EQ(destinationcheck::fileSystemNames(0x24), QStringLiteral("NTFS/HFS+"));
}

TEST(RemainingTime, ScalesTheTimeSpentByTheWorkLeft)
{
    using remainingtime::FileTimes;
    // A file converting at 50 % (120 s + 60 s) and a waiting one with the same estimates: done 60,
    // left 60 + 60 + 180 = 300, so 60 s after Start 300 s are left.
    const QList<FileTimes> files{{120, 60, 3}, {120, 60, 2}};
    // The time spent comes in milliseconds: 60 s for 60 units done gives 60 * 300 / 60 = 300. In
    // the writing case below, 150 of 300 units are done after 15 s, so another 15 s are left.
    EXPECT_DOUBLE_EQ(remainingtime::secondsLeft(files, 50, 60000), 300);
    // Nothing done yet: the plain sum of the estimates, whatever the time spent.
    EXPECT_DOUBLE_EQ(remainingtime::secondsLeft({{120, 60, 2}, {0, 30, 5}}, 0, 99000), 210);
    // Writing: converted and finished files count as done.
    EXPECT_DOUBLE_EQ(remainingtime::secondsLeft({{0, 100, 8}, {0, 100, 6}, {0, 100, 2}}, 50, 15000), 15);
    // Failed and cancelled files count as work left.
    EXPECT_DOUBLE_EQ(remainingtime::secondsLeft({{10, 10, 4}, {10, 10, 7}}, 0, 0), 40);
    // An empty list has neither work done nor work left, and must give 0 rather than the result of
    // 0 / 0.
    EXPECT_DOUBLE_EQ(remainingtime::secondsLeft({}, 100, 1000), 0);
}

TEST(RemainingTime, TextKeepsCountingHoursFromADay)
{
    EXPECT_EQ(remainingtime::text(0), QStringLiteral("00:00:00"));
    // Fractions are cut off, not rounded: 3723.9 becomes 3600 + 2 * 60 + 3.
    EXPECT_EQ(remainingtime::text(3723.9), QStringLiteral("01:02:03"));
    EXPECT_EQ(remainingtime::text(86400), QStringLiteral("24:00:00"));
    // 90061 is 25 * 3600 + 60 + 1. A clock-time type such as QTime would wrap at 24 hours and lose
    // the day.
    EXPECT_EQ(remainingtime::text(90061), QStringLiteral("25:01:01"));
    EXPECT_EQ(remainingtime::text(-5), QStringLiteral("00:00:00"));
}

TEST(VideoFileTypes, EveryPairCounts)
{
    // The list alternates between a type's name and its space-separated patterns; "Orphan" has no
    // partner and tests an odd length.
    const VideoFileTypes types({QStringLiteral("AVI"), QStringLiteral("*.avi *.divx"), QStringLiteral("Matroska"),
                                QStringLiteral("*.MKV"), QStringLiteral("Orphan")});
    EXPECT_TRUE(types.accepts(QFileInfo(QStringLiteral("/v/a.avi"))));
    EXPECT_TRUE(types.accepts(QFileInfo(QStringLiteral("/v/b.mkv"))));  // the second pair, any case
    EXPECT_TRUE(types.accepts(QFileInfo(QStringLiteral("/v/C.DIVX"))));
    EXPECT_FALSE(types.accepts(QFileInfo(QStringLiteral("/v/notes.txt"))));
    EXPECT_FALSE(types.accepts(QFileInfo(QStringLiteral("/v/noext"))));
    // A name without its patterns at the end is left out.
    EXPECT_EQ(types.dialogFilter(), QStringLiteral("AVI files (*.avi *.divx);;Matroska files (*.MKV);;"));
    // With no types at all nothing is filtered out, so even a text file is accepted.
    EXPECT_TRUE(VideoFileTypes().accepts(QFileInfo(QStringLiteral("/v/notes.txt"))));
}

TEST(VideoFileTypes, DroppedFolderGivesVobsOfVideoTsAndVideosElsewhere)
{
    testsupport::Sandbox sandbox;
    QDir root(sandbox.file(QStringLiteral("drop")));
    // The folders come first because opening a QFile for writing does not create missing parent
    // folders.
    for (const char *folder : {"drop/DVD/VIDEO_TS", "drop/sub", "drop/empty"})
        QDir().mkpath(sandbox.file(QString::fromLatin1(folder)));
    for (const char *file :
         {"drop/movie.avi", "drop/notes.txt", "drop/DVD/VIDEO_TS/VTS_01_2.vob", "drop/DVD/VIDEO_TS/VTS_01_1.VOB",
          "drop/DVD/VIDEO_TS/VIDEO_TS.IFO", "drop/DVD/VIDEO_TS/extra.avi", "drop/sub/clip.mkv", "drop/sub/Clip2.MKV"}) {
        QFile f(sandbox.file(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A link back up the tree must not make the walk loop.
    QFile::link(root.absolutePath(), sandbox.file(QStringLiteral("drop/sub/loop")));

    const VideoFileTypes types({QStringLiteral("AVI"), QStringLiteral("*.avi"), QStringLiteral("Matroska"),
                                QStringLiteral("*.mkv"), QStringLiteral("DVD"), QStringLiteral("*.vob")});
    QStringList paths;
    types.collectDropped(QFileInfo(root.absolutePath()), paths);
    const QString base = root.absolutePath() + QLatin1Char('/');
    // Subfolders come before a folder's own files, hence movie.avi last. Names sort by case,
    // capitals first, so Clip2.MKV precedes clip.mkv. extra.avi is missing although *.avi is a
    // known type, because VIDEO_TS yields only its vob files.
    EXPECT_EQ(paths, QStringList({base + "DVD/VIDEO_TS/VTS_01_1.VOB", base + "DVD/VIDEO_TS/VTS_01_2.vob",
                                  base + "sub/Clip2.MKV", base + "sub/clip.mkv", base + "movie.avi"}));

    paths.clear();
    // notes.txt matches none of the patterns and was skipped in the folder walk above, yet dropped
    // directly it is kept.
    types.collectDropped(QFileInfo(base + "notes.txt"), paths);
    EXPECT_EQ(paths, QStringList({base + "notes.txt"}));  // a dropped file is taken as it is
}

// Mounting needs the right to do so; where the test runs without it, it is skipped.
TEST(MountWatcher, NoticesVolumesComingAndGoing)
{
    testsupport::Sandbox sandbox;
    const QString point = sandbox.file(QStringLiteral("mnt"));
    QDir().mkpath(point);
    MountWatcher watcher;
    ASSERT_TRUE(watcher.isWatching());
    // The spy must be connected before the mount, or the first signal could be missed.
    QSignalSpy changed(&watcher, &MountWatcher::mountsChanged);
    // A mount program that cannot be started also gives a nonzero result, so that case is skipped
    // too.
    if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=1m", "none", point}) != 0)
        GTEST_SKIP() << "no right to mount here";
    // Whatever fails below, the scratch volume goes again.
    const std::unique_ptr<const QString, void (*)(const QString *)> unmount(
        &point, [](const QString *p) { QProcess::execute(QStringLiteral("umount"), {*p}); });
    // wait() succeeds only on a signal emitted while it runs. QProcess::execute blocks without
    // running the event loop, so an event-driven notice is still pending here.
    EXPECT_TRUE(changed.wait(3000));  // mounted
    // The guard above runs umount once more when the test ends and ignores the result. Being
    // declared after sandbox, it is destroyed first, so the volume is released before the scratch
    // folder goes.
    ASSERT_EQ(QProcess::execute(QStringLiteral("umount"), {point}), 0);
    changed.clear();
    EXPECT_TRUE(changed.wait(3000));  // and gone again
}
