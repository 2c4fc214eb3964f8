// The burner over real image-file drives named in the settings: drive lists, disc state, burns
// read back with xorriso, cancel, failures that must end the wait, and the faults it mends.

#include "burning/BurnThread.h"
#include "burning/StorageCallbacks.h"
#include "burning/StorageText.h"
#include "burning/TavoMediaBurner.h"
#include "foundation/TavoSettings.h"
#include "foundation/UnicodeConversion.h"
#include "tests/burning/BurnTestSupport.h"
#include "tests/burning/ImageDriveTest.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

using namespace burntest;

namespace {

// Each test gets a fresh burner already wired to a recorder of its progress reports. A test names
// its image-file drives with useDrives, selects one on the burner, burns, and then reads the image
// file back with outside tools, so the checks do not rest on the burner's own word.
class MediaBurner : public ImageDriveTest {
protected:
    void SetUp() override
    {
        // The raw pointer is for reading reports in the tests; callbackRef holds the reference
        // that keeps the recorder alive as long as the fixture.
        callback = new RecordingCallback;
        callbackRef.reset(callback);
        burner.SetCallback(callback);
    }
    void TearDown() override { setImageDrives({}); }

    // Selects the drive of this image file.
    void select(const QString &path)
    {
        std::vector<Drive> drives;
        ASSERT_EQ(burner.EnumerateDrives(3, drives), 0);
        for (const Drive &drive : drives)
            if (QString::fromStdU16String(drive.path()) == path) {
                ASSERT_EQ(burner.SetDrive(drive), 0);
                return;
            }
        FAIL() << "no drive for " << path.toStdString();
    }

    // This name hides the two-argument burn of the base class, so the call has to be qualified to
    // reach it.
    int burn(const QStringList &files) { return ImageDriveTest::burn(burner, files); }

    RecordingCallback *callback = nullptr;
    tvtl::RefCountedPtr<RecordingCallback> callbackRef;
    // Declared after callbackRef, so it is destroyed first and the recorder outlives the burner
    // that reports to it.
    TavoMediaBurner burner;
};

// A media filter and the image names it must list, in the order the drives were set up. An empty
// list also stands for the return code 2.
struct FilterCase {
    int filter;
    QStringList expected;
};

class DriveFilter : public MediaBurner, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(DriveFilter, ListsTheWritersOfTheMedia)
{
    useDrives({{"CD-R", 1000, 0, image("cd.iso")}, {"DVD-R", 1000, 0, image("dvd.img")}});
    std::vector<Drive> drives;
    // Filter 0 matches neither drive and must return 2 rather than succeed with an empty list;
    // filters 1, 2 and 3 return 0.
    EXPECT_EQ(burner.EnumerateDrives(GetParam().filter, drives), GetParam().expected.isEmpty() ? 2 : 0);
    QStringList paths;
    for (const Drive &drive : drives) {
        EXPECT_NE(drive.id(), 0);
        EXPECT_FALSE(drive.description().empty());
        // Only the file name is compared, because the sandbox folder is part of the full path.
        paths << QFileInfo(QString::fromStdU16String(drive.path())).fileName();
    }
    EXPECT_EQ(paths, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Filters, DriveFilter,
                         ::testing::Values(FilterCase{1, {"cd.iso"}}, FilterCase{2, {"dvd.img"}},
                                           FilterCase{3, {"cd.iso", "dvd.img"}}, FilterCase{0, {}}));

TEST_F(MediaBurner, DriveIdsComeFromTheLibraryTable)
{
    // Two files whose paths start alike still get two ids.
    useDrives({{"CD-R", 1000, 0, image("a.iso")}, {"CD-R", 1000, 0, image("b.iso")}});
    std::vector<Drive> drives;
    ASSERT_EQ(burner.EnumerateDrives(3, drives), 0);
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_NE(drives[0].id(), drives[1].id());
}

TEST_F(MediaBurner, WithoutWritersNothingIsSelected)
{
    useDrives({});
    EXPECT_EQ(burner.SelectFirstDrive(3), 2);
    // The list starts with a stale entry, so the check for emptiness shows that a failed listing
    // still clears what the caller passed in.
    std::vector<Drive> drives{Drive(5, u"x")};
    EXPECT_EQ(burner.EnumerateDrives(3, drives), 2);
    EXPECT_TRUE(drives.empty());
    // A default-constructed Drive is refused with 9, which is a different answer from the 2 that
    // means there is no drive to work on.
    EXPECT_EQ(burner.SetDrive(Drive()), 9);
    DiscInfo info;
    EXPECT_EQ(burner.GetDiscInfo(info), 2);
}

TEST_F(MediaBurner, ReadsABlankDisc)
{
    useDrives({{"DVD-R", 5000, 4, image("dvd.img")}});
    ASSERT_EQ(burner.SelectFirstDrive(2), 0);
    const Drive kept = burner.currentDrive();
    // A refused SetDrive must not disturb the selection: the drive chosen before stays current,
    // and the queries below still read it.
    EXPECT_EQ(burner.SetDrive(Drive()), 9);
    EXPECT_EQ(burner.currentDrive().id(), kept.id());

    DiscInfo info;
    ASSERT_EQ(burner.GetDiscInfo(info), 0);
    EXPECT_EQ(info.usedBlocks(), 0u);
    EXPECT_EQ(info.freeBlocks(), 5000u);
    EXPECT_TRUE(info.isWritable());
    EXPECT_FALSE(info.isErasable());
    uint64_t free = 0;
    EXPECT_EQ(burner.GetFreeSpace(free), 0);
    // Free space is counted in bytes, free blocks in blocks of 2048: 5000 blocks make 10,240,000
    // bytes.
    EXPECT_EQ(free, 5000u * 2048);
    int speed = 0;
    EXPECT_EQ(burner.GetMaxWriteSpeed(speed), 0);
    EXPECT_EQ(speed, 4);
    EXPECT_TRUE(burner.IsDiscBlank());
    // Starting at -1 shows that CheckMedia writes the code on success too, and does not just leave
    // it alone.
    int code = -1;
    EXPECT_TRUE(burner.CheckMedia(code));
    EXPECT_EQ(code, 0);
}

TEST_F(MediaBurner, AFullDiscHasNoFreeSpace)
{
    // 100 blocks of 2048 bytes fill the 100-block disc to the last block.
    writeFile(image("full.iso"), 100 * 2048, 1);
    useDrives({{"CD-R", 100, 0, image("full.iso")}});
    ASSERT_EQ(burner.SelectFirstDrive(3), 0);
    // The value starts at 99 so that the 0 below proves the output is set even though the call
    // returns the error 5.
    uint64_t free = 99;
    EXPECT_EQ(burner.GetFreeSpace(free), 5);
    EXPECT_EQ(free, 0u);
    int code = 0;
    EXPECT_FALSE(burner.CheckMedia(code));
    // CheckMedia has its own code for a full disc, 4, where GetFreeSpace returns 5; the two are
    // not interchangeable.
    EXPECT_EQ(code, 4);
}

TEST_F(MediaBurner, FreeSpaceAfterFilesNeverWrapsAround)
{
    // The disc has 10 * 2048 = 20,480 bytes and the queue holds 102,400. A plain unsigned
    // subtraction would give a huge number, so the remainder has to stop at 0.
    useDrives({{"CD-R", 10, 0, image("cd.iso")}});
    ASSERT_EQ(burner.SelectFirstDrive(3), 0);
    burner.AddFile(input("big.avi", 100 * 1024, 1).toStdU16String());
    burner.AddFile(sandbox.file("missing.avi").toStdU16String());  // queued all the same, counts 0
    EXPECT_EQ(burner.GetFileCount(), 2);
    uint64_t size = 0, after = 99;
    EXPECT_EQ(burner.GetFilesSize(size), 0);
    EXPECT_EQ(size, 100u * 1024);
    EXPECT_EQ(burner.GetFreeSpaceAfterFiles(after), 0);
    EXPECT_EQ(after, 0u);
}

TEST_F(MediaBurner, BurnsFilesToACdThatXorrisoReadsBack)
{
    useDrives({{"CD-R", 3000, 0, image("disc.iso")}});
    ASSERT_EQ(burner.SelectFirstDrive(1), 0);
    // 204,805 bytes are 100 full blocks and 5 bytes more, so the last block is only partly filled
    // and the read-back also checks the exact length. The two inputs lie in different folders, one
    // with a space in its name, yet reach the disc under their bare file names.
    const QString a = input("in/first.avi", 200 * 1024 + 5, 1);
    const QString b = input("in/other folder/second.avi", 64 * 1024, 2);
    EXPECT_EQ(burn({a, b}), 11);
    {
        // The recorder appends under this mutex, so reading takes it as well. The inner scope
        // releases it before the burner is used again.
        std::lock_guard lock(callback->mutex);
        ASSERT_FALSE(callback->reports.empty());
        EXPECT_EQ(callback->reports.back().first, callback->reports.back().second);
        // The comparison is strict: a repeated report fails the test just as one that goes
        // backwards does.
        for (size_t i = 1; i < callback->reports.size(); ++i)
            EXPECT_GT(callback->reports[i].first, callback->reports[i - 1].first);
    }
    EXPECT_EQ(burner.GetBurnStatus(), 11);
    EXPECT_EQ(isoFileNames(image("disc.iso")), (QStringList{"first.avi", "second.avi"}));
    // The volume is named TavoFerrio although the burn passes "label" to WriteToDisc.
    EXPECT_EQ(isoVolumeId(image("disc.iso")), QStringLiteral("TavoFerrio"));
    EXPECT_EQ(isoFileContent(image("disc.iso"), "first.avi", sandbox.path()), fileContent(200 * 1024 + 5, 1));
    EXPECT_EQ(isoFileContent(image("disc.iso"), "second.avi", sandbox.path()), fileContent(64 * 1024, 2));
    // The files stay queued after a burn.
    EXPECT_EQ(burner.GetFileCount(), 2);

    // The disc holds data now and reads so; its session left it open for another.
    DiscInfo info;
    ASSERT_EQ(burner.GetDiscInfo(info), 0);
    // The two files alone need 101 + 32 = 133 blocks, so a count above 100 shows that their data
    // is included.
    EXPECT_GT(info.usedBlocks(), 100u);
    EXPECT_TRUE(info.isWritable());
    // Used and free blocks together may not exceed the disc's 3000; the test leaves open how far
    // they stay below it.
    EXPECT_LE(info.freeBlocks(), 3000u - info.usedBlocks());
}

TEST_F(MediaBurner, TwoFilesOfOneNameBothReachTheDisc)
{
    useDrives({{"CD-R", 3000, 0, image("disc.iso")}});
    ASSERT_EQ(burner.SelectFirstDrive(1), 0);
    // The inputs differ in size and seed, so the contents tell which file ended up under which
    // name.
    const QString a = input("a/clip.avi", 3000, 1);
    const QString b = input("b/clip.avi", 5000, 2);
    ASSERT_EQ(burn({a, b}), 11);
    const QStringList names = isoFileNames(image("disc.iso"));
    ASSERT_EQ(names.size(), 2);
    // Only the first name is fixed. The second may take any form, as long as it is there and holds
    // the second file's bytes.
    EXPECT_EQ(names.first(), QStringLiteral("clip.avi"));
    EXPECT_EQ(isoFileContent(image("disc.iso"), names[0], sandbox.path()), fileContent(3000, 1));
    EXPECT_EQ(isoFileContent(image("disc.iso"), names[1], sandbox.path()), fileContent(5000, 2));
}

TEST_F(MediaBurner, ADvdGetsUdfWithBothFilesOfOneNameUnderDistinctNames)
{
    useDrives({{"DVD+R", 20000, 0, image("dvd.img")}});
    ASSERT_EQ(burner.SelectFirstDrive(2), 0);
    const QString a = input("a/my clip.avi", 3000, 1);
    const QString b = input("b/my clip.avi", 5000, 2);
    ASSERT_EQ(burn({a, b}), 11);
    // The numbered name stands first because a space (0x20) sorts before a dot (0x2E), although
    // its file was queued second.
    EXPECT_EQ(udfFileNames(image("dvd.img")), (QStringList{"my clip (2).avi", "my clip.avi"}));
    EXPECT_EQ(udfFileContent(image("dvd.img"), "my clip.avi"), fileContent(3000, 1));
    EXPECT_EQ(udfFileContent(image("dvd.img"), "my clip (2).avi"), fileContent(5000, 2));
    int exitCode = -1;
    // An independent tool has to accept the file system too, not only the helpers used above. The
    // start value of -1 keeps an exit code that was never set from passing.
    runTool("udfinfo", {image("dvd.img")}, &exitCode);
    EXPECT_EQ(exitCode, 0);
}

TEST_F(MediaBurner, CancelStopsTheBurnAndLeavesNoImage)
{
    // At twice the CD base rate, about 300 KB a second, 2 MiB would take some seven seconds, so
    // the cancel has time to arrive before the write is through.
    useDrives({{"CD-R", 4000, 2, image("disc.iso")}});
    ASSERT_EQ(burner.SelectFirstDrive(1), 0);
    burner.AddFile(input("big.avi", 2 * 1024 * 1024, 3).toStdU16String());
    burner.WriteToDisc(u"label");
    // The thread starts after WriteToDisc but before Run, so the cancel may land before Run begins
    // to wait or in the middle of it. Either order must end in 14.
    std::thread canceller([this] { burner.Cancel(); });
    EXPECT_EQ(burner.Run(), 14);
    canceller.join();
    EXPECT_EQ(burner.GetBurnStatus(), 14);
    // A blank disc is one without an image file, so a cancelled first burn must leave no file at
    // all, not a short or empty one.
    EXPECT_FALSE(QFile::exists(image("disc.iso")));
    EXPECT_TRUE(burner.IsDiscBlank());

    // The next burn on the same burner starts afresh.
    burner.ClearFiles();
    // An 11 here shows that the earlier cancel is not carried over into the next burn.
    EXPECT_EQ(burn({input("small.avi", 4096, 4)}), 11);
}

// One way for a burn to fail. With missingFile set no input is written and fileSize is not used;
// with holdDevice set another client has the drive before the burn starts.
struct FailureCase {
    const char *name;
    uint32_t blocks;
    qint64 fileSize;
    bool missingFile;
    bool holdDevice;
    int expected;
};

class BurnFailure : public MediaBurner, public ::testing::WithParamInterface<FailureCase> {};

// Each failure ends Run with an error, quickly, and leaves the disc as it was.
TEST_P(BurnFailure, EndsTheWaitWithAnError)
{
    const FailureCase &c = GetParam();
    useDrives({{"CD-R", c.blocks, 0, image("disc.iso")}});
    ASSERT_EQ(burner.SelectFirstDrive(1), 0);
    AS_StorageDevice other{};
    if (c.holdDevice) {
        // A second handle to the same drive takes exclusive access under another client name, so
        // the burner's own attempt has to fail.
        ASSERT_TRUE(openDriveByPath(image("disc.iso"), other));
        const std::u16string client = u"someone else";
        const AS_String name = asText(client);
        char16_t owner[128] = {};
        ASSERT_EQ(AS_StorageDevice_ExclusiveAccess(&other, AS_AccessTake, &name, owner, 128), AS_Ok);
    }
    const QString file = c.missingFile ? sandbox.file("gone.avi") : input("f.avi", c.fileSize, 1);
    EXPECT_EQ(burn({file}), c.expected);
    EXPECT_FALSE(QFile::exists(image("disc.iso")));
    // The handle was opened only in this case; in the others it is still all zeros.
    if (c.holdDevice)
        AS_StorageDevice_Close(&other);
}

// DiscTooSmall offers 100 * 2048 = 204,800 bytes to a file of 409,600. The lambda names each test
// after its case, so a failure shows the name and not an index; gtest wants such names unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(Failures, BurnFailure,
                         ::testing::Values(FailureCase{"DiscTooSmall", 100, 400 * 1024, false, false, 39},
                                           FailureCase{"MissingFile", 1000, 0, true, false, 32},
                                           FailureCase{"NoExclusiveAccess", 1000, 1000, false, true, 39}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MediaBurner, ARewritableDiscWithDataIsNeverErasedByABurn)
{
    // 50 of the 1000 blocks are in use. The other 950 count as free, yet the disc is not writable,
    // only erasable, so free blocks alone do not say that a burn can go ahead.
    writeFile(image("rw.img"), 50 * 2048, 7);
    useDrives({{"DVD+RW", 1000, 0, image("rw.img")}});
    ASSERT_EQ(burner.SelectFirstDrive(2), 0);
    DiscInfo info;
    ASSERT_EQ(burner.GetDiscInfo(info), 0);
    EXPECT_EQ(info.usedBlocks(), 50u);
    EXPECT_EQ(info.freeBlocks(), 950u);
    EXPECT_FALSE(info.isWritable());
    EXPECT_TRUE(info.isErasable());
    EXPECT_FALSE(burner.IsDiscBlank());

    // Nothing here has called AllowErase, so the burn is refused with 3 and the old bytes stay
    // exactly as they were.
    EXPECT_EQ(burn({input("f.avi", 1000, 1)}), 3);
    EXPECT_EQ(readWholeFile(image("rw.img")), fileContent(50 * 2048, 7));

    // Erasing is asked for explicitly.
    EXPECT_EQ(burner.Erase(), 0);
    EXPECT_TRUE(burner.IsDiscBlank());
}

TEST(DriveRecord, CopiesShareOneOpenDeviceAndTheLastClosesIt)
{
    testsupport::Sandbox sandbox;
    ASSERT_EQ(setImageDrives({{"CD-R", 100, 0, sandbox.file("cd.iso")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(sandbox.file("cd.iso"), device));
    auto *holder = new DrivePrivateData(device);
    {
        // The Drive now holds the single reference to holder, which is why the test never deletes
        // it.
        Drive drive(static_cast<int>(device.words[0]), u"/x", u"d", holder);
        EXPECT_EQ(holder->GetRefCount(), 1);
        {
            Drive copy(drive);
            Drive other;
            // The copy makes two references and this assignment three. The self-assignment that
            // follows must neither add one nor drop the last one while it is still needed.
            other = copy;
            other = other;
            EXPECT_EQ(holder->GetRefCount(), 3);
        }
        EXPECT_EQ(holder->GetRefCount(), 1);
        // An id of 0 is ignored, and the drive keeps the one it was built with.
        drive.setId(0);
        EXPECT_EQ(drive.id(), static_cast<int>(device.words[0]));
    }
    // The last Drive has gone and closed the device. The local variable still holds the old handle
    // value, which the library must now reject.
    int32_t state = 0;
    EXPECT_EQ(AS_StorageDevice_GetState(&device, &state), AS_InvalidHandle);
    setImageDrives({});
}

// A source path, the entry name made from it, and the name it gets as number 2 when the first is
// taken.
struct NameCase {
    const char16_t *path;
    const char16_t *entry;
    const char16_t *second;
};

class EntryNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(EntryNames, TakeTheLastComponentAndNumberATakenName)
{
    const std::u16string entry = CBurnThread::entryName(GetParam().path);
    EXPECT_EQ(entry, GetParam().entry);
    EXPECT_EQ(CBurnThread::alternativeName(entry, 2), GetParam().second);
}

// The number goes before the extension. The leading dot of .hidden does not start an extension, so
// the number goes at the end there, as it does for README.
INSTANTIATE_TEST_SUITE_P(Names, EntryNames,
                         ::testing::Values(NameCase{u"clip.avi", u"clip.avi", u"clip (2).avi"},
                                           NameCase{u"/home/u/My Videos/clip one.mkv", u"clip one.mkv",
                                                    u"clip one (2).mkv"},
                                           NameCase{u"/v/README", u"README", u"README (2)"},
                                           NameCase{u"/v/.hidden", u".hidden", u".hidden (2)"}));

struct ErrorTextCase {
    int32_t code;
    const char *text;
};

class ErrorTexts : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(ErrorTexts, NameTheCode) { EXPECT_EQ(ASErrorText(GetParam().code), GetParam().text); }

// Codes without a text of their own, such as -97047 right beside the known -97046, give a fallback
// that quotes the number, so the log still tells which error it was.
INSTANTIATE_TEST_SUITE_P(Codes, ErrorTexts,
                         ::testing::Values(ErrorTextCase{0, "None"}, ErrorTextCase{-97120, "UserCancelled"},
                                           ErrorTextCase{-97081, "FileNotFound"}, ErrorTextCase{-97010, "BufferOverflow"},
                                           ErrorTextCase{-97046, "InvalidLayerBreak"},
                                           ErrorTextCase{-97071, "DeviceSenseError (could not retrieve sense error)"},
                                           ErrorTextCase{-97047, "Missing error text in app: [-97047]"},
                                           ErrorTextCase{-5, "Missing error text in app: [-5]"}));

TEST(StorageTexts, FileSystemsAndVolumeTypes)
{
    EXPECT_EQ(ASFileSystemText(0), "None");
    // Two bits are set, 0x400 and 0x2, and each adds one name with a space in front. The media
    // types below put the space after each name instead, and both spaces are part of the expected
    // text.
    EXPECT_EQ(ASFileSystemText(0x402), " ISO Level 1 UDF 1.02");
    EXPECT_EQ(ASVolumeTypeText(16), "Error: Unrecognized volume type identifier");
    EXPECT_EQ(ASVolumeTypeText(1), "Data");
    EXPECT_EQ(ASDevicePropertyText(18, 0), "Property not found");
    EXPECT_EQ(ASOperationName(4), "Write");
    EXPECT_EQ(ASOperationName(9), "Undefined");
    EXPECT_EQ(ASMediaTypesText(0x41), "CD-ROM DVD-ROM ");
}

// A Qt message handler is a plain function without user data, so the list to fill is reached
// through this pointer. While it is null, messages are dropped.
QStringList *burningMessages = nullptr;

void catchBurningMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The category can be null, so it is tested before it is compared; messages of other
    // categories are left out of the list.
    if (burningMessages && context.category && QLatin1String(context.category) == QLatin1String("tavo.burning"))
        burningMessages->append(message);
}

// The wizard's burns keep their log in the trace log, never on the standard output; only a sink
// such as the console's prints it.
TEST(StorageTexts, TheLogGoesToTheBurningCategoryUnlessASinkPrintsIt)
{
    QStringList messages;
    std::ostringstream out;
    // The standard output is redirected into a local stream. Its old buffer has to be put back
    // before that stream is destroyed, or cout would keep a dangling pointer.
    std::streambuf *const oldOut = std::cout.rdbuf(out.rdbuf());
    burningMessages = &messages;
    const testsupport::TracesOn traces;
    const QtMessageHandler oldHandler = qInstallMessageHandler(catchBurningMessage);
    burnLog("No file system detected. Use AS_Volume_Create.");
    // The sink is in place for the middle line only. That line must appear on the output and not
    // in the trace log, and the lines before and after it the other way round.
    const BurnLogSink oldSink = setBurnLogSink(printBurnLogLine);
    burnLog(u"Mount volume");
    setBurnLogSink(oldSink);
    burnLog("Done Mount volume");
    // The handler, the pointer and the output are restored before the checks, so a failing check
    // prints normally and nothing leaks into later tests.
    qInstallMessageHandler(oldHandler);
    burningMessages = nullptr;
    std::cout.rdbuf(oldOut);

    EXPECT_EQ(messages, (QStringList{"No file system detected. Use AS_Volume_Create.", "Done Mount volume"}));
    EXPECT_EQ(out.str(), "Mount volume\n");
}

TEST(StorageCallbacks, AHookThatCancelsStopsTheOperationAtOnce)
{
    // It is static because the hook is a lambda without captures, which can still reach a static
    // local.
    static int calls = 0;
    installProgressHook([](int32_t, int32_t, const AS_ProgressRecord *, CBurnThread *) -> int32_t {
        ++calls;
        return AS_UserCancelled;
    }, nullptr);
    AS_ProgressRecord record{};
    record.size = 24;
    // The hook's result comes back unchanged as the callback's own, and a single call is enough to
    // stop the operation.
    EXPECT_EQ(generalProgressCallback(AS_EventProgress, 10, &record, nullptr, nullptr), AS_UserCancelled);
    EXPECT_EQ(calls, 1);
    removeProgressHook();
    // With the hook removed, progress simply goes on, even when there is no record to read.
    EXPECT_EQ(generalProgressCallback(AS_EventProgress, 10, nullptr, nullptr, nullptr), AS_Ok);
    // No prompt waits for an answer nobody can give.
    EXPECT_EQ(generalProgressCallback(AS_EventInsertMedia, 0, nullptr, nullptr, nullptr), AS_UserCancelled);
}

}  // namespace
