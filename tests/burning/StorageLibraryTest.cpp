// The storage library over real libburn image-file drives: listing, media state, ISO volumes
// read back with xorriso, exclusive access, cancel and a full disc.

#include "tests/burning/BurnTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace burntest;

namespace {

// Both readers start from all ones, a value none of the size or kind checks expects, so a failed
// call shows up in the caller's comparison too. EXPECT lets the test run on after a failure. The
// size passed must match the property: the kind and the byte counts are read here, as 64 bits.
uint64_t mediaValue64(const AS_StorageDevice &device, int32_t id)
{
    uint64_t value = ~0ull;
    uint32_t size = 0;
    EXPECT_EQ(AS_StorageDevice_GetMediaProperty(&device, id, sizeof value, &value, &size, 0, nullptr, 0), AS_Ok);
    return value;
}

// The state flags are read as 32 bits. After a failed call every flag bit would be set, so an
// EXPECT_TRUE on a flag would still pass, and it is the expectation in here that reports the
// failure.
uint32_t mediaValue32(const AS_StorageDevice &device, int32_t id)
{
    uint32_t value = ~0u;
    uint32_t size = 0;
    EXPECT_EQ(AS_StorageDevice_GetMediaProperty(&device, id, sizeof value, &value, &size, 0, nullptr, 0), AS_Ok);
    return value;
}

// Passed by address as the callback context, so it has to outlive the flush or erase call it is
// handed to.
struct Events {
    std::vector<AS_ProgressRecord> records;
    int cancelAfterDone = -1;  // answer "cancel" once done passes this
};

// The context is cast without a check and must point to an Events. Other events, and progress
// without a record, are answered with AS_Ok so that the operation goes on. AS_UserCancelled is the
// answer that stops it.
int32_t collect(int32_t event, int32_t, const AS_ProgressRecord *record, const AS_DeviceList *, void *context)
{
    auto *events = static_cast<Events *>(context);
    if (event == AS_EventProgress && record) {
        events->records.push_back(*record);
        // The record is stored before this test, so the one that triggers the cancel is kept as
        // well. With a limit of 16, the first record with 17 or more blocks done cancels; the
        // default of -1 never does.
        if (events->cancelAfterDone >= 0 && record->doneBlocks > uint32_t(events->cancelAfterDone))
            return AS_UserCancelled;
    }
    return AS_Ok;
}

class StorageLibrary : public ::testing::Test {
protected:
    // The drive list belongs to the library, not to the fixture, so it is emptied after each test.
    // TearDown runs before the members are destroyed, which means the sandbox folder still exists
    // at this point.
    void TearDown() override { setImageDrives({}); }

    QString image(const QString &name) const { return sandbox.file(name); }

    // A volume on the drive with these files at its root, created but not flushed.
    AS_Volume masterVolume(const AS_StorageDevice &device, int32_t fileSystem, const QStringList &files)
    {
        // Starts at a value other than the expected 0, so the check below also proves that the
        // call wrote it.
        uint32_t found = 99;
        AS_Volume volume = 0;
        EXPECT_EQ(createVolume(device, fileSystem, volume, &found), AS_Ok);
        EXPECT_EQ(found, 0u);
        for (const QString &file : files) {
            // Only the last part of the path becomes the entry name, which puts the files at the
            // root whatever folder they come from. AS_String carries a plain pointer, so both
            // strings stay in named locals until the call is over.
            const std::u16string entry = utf16(QFileInfo(file).fileName());
            const std::u16string source = utf16(file);
            const AS_String entryText = asText(entry), sourceText = asText(source);
            EXPECT_EQ(AS_Volume_CreateEntryFromHD(volume, &entryText, &sourceText, 3), AS_Ok) << file.toStdString();
        }
        return volume;
    }

    testsupport::Sandbox sandbox;
};

TEST_F(StorageLibrary, ListsImageDrivesWithPathKindAndCapacity)
{
    ASSERT_EQ(setImageDrives({{"CD-R", 1000, 0, image("cd.iso")}, {"DVD+RW", 5000, 0, image("dvd.img")}}), AS_Ok);
    AS_StorageDevice cd{}, dvd{};
    ASSERT_TRUE(openDriveByPath(image("cd.iso"), cd));
    ASSERT_TRUE(openDriveByPath(image("dvd.img"), dvd));
    EXPECT_NE(cd.words[0], dvd.words[0]);

    int32_t state = 0;
    ASSERT_EQ(AS_StorageDevice_GetState(&cd, &state), AS_Ok);
    EXPECT_EQ(state, AS_StateReady);
    EXPECT_EQ(mediaValue64(cd, AS_MediaKind), uint64_t(AS_KindCdR));
    EXPECT_EQ(mediaValue64(dvd, AS_MediaKind), uint64_t(AS_KindDvdPlusRw));
    EXPECT_EQ(mediaValue64(cd, AS_MediaBytesUsed), 0u);
    // Capacity is given in blocks of 2048 bytes: 1000 blocks make 2048000 free bytes on a blank
    // disc.
    EXPECT_EQ(mediaValue64(cd, AS_MediaBytesFree), 1000u * 2048);
    // The mask ignores other state bits, but keeps the erasable one so that it must be clear: a
    // CD-R is blank and writable, never erasable.
    EXPECT_EQ(mediaValue32(cd, AS_MediaState) & (AS_MediaBlank | AS_MediaWritable | AS_MediaErasable),
              uint32_t(AS_MediaBlank | AS_MediaWritable));

    uint64_t kinds = 0;
    uint32_t size = 0;
    // The device property is a set of bits for what the drive can take, while AS_MediaKind above
    // is one value for the disc in it. That is why this one is tested with & and that one with
    // equality.
    ASSERT_EQ(AS_StorageDevice_GetDeviceProperty(&cd, AS_DeviceMediaKinds, 8, &kinds, &size, 0, nullptr, 0), AS_Ok);
    EXPECT_TRUE(kinds & AS_KindCdRom);
    EXPECT_FALSE(kinds & AS_KindDvdRom);
    ASSERT_EQ(AS_StorageDevice_GetDeviceProperty(&dvd, AS_DeviceMediaKinds, 8, &kinds, &size, 0, nullptr, 0), AS_Ok);
    EXPECT_TRUE(kinds & AS_KindDvdRom);

    // Listed again, a drive keeps its id; one no longer listed goes once closed.
    const uint32_t cdId = cd.words[0];
    // Both drives are still open while the list is replaced. The dropped one keeps a handle that
    // can be closed once, and after that the handle is dead.
    ASSERT_EQ(setImageDrives({{"CD-R", 1000, 0, image("cd.iso")}}), AS_Ok);
    EXPECT_EQ(AS_StorageDevice_Close(&dvd), AS_Ok);
    EXPECT_EQ(AS_StorageDevice_GetState(&dvd, &state), AS_InvalidHandle);
    AS_StorageDevice again{};
    ASSERT_TRUE(openDriveByPath(image("cd.iso"), again));
    EXPECT_EQ(again.words[0], cdId);
    EXPECT_FALSE(openDriveByPath(image("dvd.img"), dvd));
    AS_StorageDevice_Close(&again);
    AS_StorageDevice_Close(&cd);
}

class BadImageDriveSpec : public ::testing::TestWithParam<const char *> {};

TEST_P(BadImageDriveSpec, IsRefused)
{
    const std::string text = GetParam();
    // The length counts the closing zero: "kind=CD-R;blocks=100" has 20 characters and is passed
    // as 21.
    const AS_String spec{AS_StringUtf8, static_cast<int32_t>(text.size() + 1), text.c_str()};
    EXPECT_EQ(AS_SetImageDrives(&spec), AS_InvalidParameter);
}

// In order: no path, an unknown kind, no capacity, a relative path, a number with a letter behind
// it, an unknown key (with kind and blocks absent too), and two drives, one on each line, that
// share a path.
INSTANTIATE_TEST_SUITE_P(Specs, BadImageDriveSpec,
                         ::testing::Values("kind=CD-R;blocks=100", "kind=CD-Q;blocks=100;path=/tmp/x",
                                           "kind=CD-R;blocks=0;path=/tmp/x", "kind=CD-R;blocks=100;path=relative",
                                           "kind=CD-R;blocks=12x;path=/tmp/x", "colour=red;path=/tmp/x",
                                           "kind=CD-R;blocks=9;path=/tmp/x\nkind=CD-R;blocks=9;path=/tmp/x"));

TEST_F(StorageLibrary, WritesAnIsoVolumeThatXorrisoReadsBack)
{
    ASSERT_EQ(setImageDrives({{"CD-R", 2000, 0, image("disc one.iso")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image("disc one.iso"), device));
    // 300 * 1024 + 17 bytes fill 150 blocks and 17 bytes of another, so this file alone needs 151,
    // which is where the lower bound on totalBlocks below comes from. The last argument seeds the
    // content, and the same size and seed rebuild it for the comparison.
    const QString first = writeFile(sandbox.file("in/movie.avi"), 300 * 1024 + 17, 1);
    const QString second = writeFile(sandbox.file("in/Holiday.Clip.mkv"), 5000, 2);
    const QString empty = writeFile(sandbox.file("in/empty.txt"), 0, 3);
    const AS_Volume volume = masterVolume(device, AS_FileSystemIsoLevel2Long, {first, second, empty});
    // The flush needs exclusive access, so the drive is taken after the volume is filled and
    // before it is written.
    ASSERT_EQ(take(device), AS_Ok);
    Events events;
    ASSERT_EQ(AS_Volume_Flush(volume, collect, &events, nullptr, AS_BorderOpen, 0), AS_Ok);
    ASSERT_FALSE(events.records.empty());
    const AS_ProgressRecord last = events.records.back();
    EXPECT_EQ(last.doneBlocks, last.totalBlocks);
    EXPECT_GT(last.totalBlocks, 150u);
    // In the closing record the second field carries the result of the whole burn; a cancelled
    // burn puts AS_UserCancelled there.
    EXPECT_EQ(last.second, AS_Ok);
    EXPECT_EQ(AS_Volume_Close(volume), AS_Ok);

    const QString iso = image("disc one.iso");
    // ISO 9660 allows one dot: the first becomes "_".
    EXPECT_EQ(isoFileNames(iso), (QStringList{"Holiday_Clip.mkv", "empty.txt", "movie.avi"}));
    EXPECT_EQ(isoVolumeId(iso), QStringLiteral("TavoFerrio"));
    EXPECT_EQ(isoFileContent(iso, "movie.avi", sandbox.path()), fileContent(300 * 1024 + 17, 1));
    EXPECT_EQ(isoFileContent(iso, "Holiday_Clip.mkv", sandbox.path()), fileContent(5000, 2));

    // The written disc holds data now: not blank, a new volume is refused, a session is taken.
    EXPECT_EQ(mediaValue64(device, AS_MediaBytesUsed), uint64_t(QFileInfo(iso).size()));
    EXPECT_FALSE(mediaValue32(device, AS_MediaState) & AS_MediaBlank);
    uint32_t found = 0;
    AS_Volume second_volume = 0;
    ASSERT_EQ(AS_StorageDevice_OpenVolume(&device, &found, nullptr, nullptr, nullptr, &second_volume), AS_Ok);
    EXPECT_EQ(found, uint32_t(AS_FileSystemIsoLevel2Long));
    // 11 is the ten letters of the label plus the closing zero.
    const AS_String label{AS_StringAnsi, 11, "TavoFerrio"};
    // Create is tried first on purpose: the refusal must leave the volume handle usable, as the
    // mount right after it shows.
    EXPECT_EQ(AS_Volume_Create(second_volume, AS_FileSystemIsoLevel2Long, &label, AS_AccessMastering, nullptr, nullptr,
                               nullptr),
              AS_InvalidOperation);
    EXPECT_EQ(AS_Volume_Mount(second_volume, AS_AccessMastering, nullptr, nullptr, nullptr), AS_Ok);
    AS_Volume_Close(second_volume);
    AS_StorageDevice_Close(&device);
}

TEST_F(StorageLibrary, RefusesADuplicateNameAndAMissingSource)
{
    ASSERT_EQ(setImageDrives({{"CD-R", 2000, 0, image("cd.iso")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image("cd.iso"), device));
    const QString a = writeFile(sandbox.file("a/clip.avi"), 100, 1);
    // The same file name in another folder: only the entry name counts for the clash, not the
    // source path.
    const QString b = writeFile(sandbox.file("b/clip.avi"), 200, 2);
    const AS_Volume volume = masterVolume(device, AS_FileSystemIsoLevel2Long, {a});
    const std::u16string entry = u"clip.avi", source = utf16(b), missing = utf16(sandbox.file("gone.avi"));
    const AS_String entryText = asText(entry), sourceText = asText(source), missingText = asText(missing);
    EXPECT_EQ(AS_Volume_CreateEntryFromHD(volume, &entryText, &sourceText, 3), AS_FileExists);
    // A name not yet in the volume, so the missing source is the only reason left for a refusal.
    const std::u16string other = u"other.avi";
    const AS_String otherText = asText(other);
    EXPECT_EQ(AS_Volume_CreateEntryFromHD(volume, &otherText, &missingText, 3), AS_FileNotFound);
    AS_Volume_Close(volume);
    AS_StorageDevice_Close(&device);
}

TEST_F(StorageLibrary, FlushNeedsExclusiveAccessHeldByOneClient)
{
    ASSERT_EQ(setImageDrives({{"CD-R", 2000, 0, image("cd.iso")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image("cd.iso"), device));
    const AS_Volume volume = masterVolume(device, AS_FileSystemIsoLevel2Long, {writeFile(sandbox.file("f.avi"), 10, 1)});
    // Without access the flush has to stop before it touches the disc, and the image file, which
    // comes into being only with a burn, must not appear.
    EXPECT_EQ(AS_Volume_Flush(volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_InvalidAccess);
    EXPECT_FALSE(QFile::exists(image("cd.iso")));

    ASSERT_EQ(take(device), AS_Ok);
    // Access doesn't nest: a second take is refused even though the same helper made the first
    // one.
    EXPECT_EQ(take(device), AS_DeviceInUse);
    const std::u16string client = u"AS_Storage";
    const AS_String name = asText(client);
    // The 128 passed with it is the number of elements, not the 256 bytes they occupy.
    char16_t owner[128] = {};
    EXPECT_EQ(AS_StorageDevice_ExclusiveAccess(&device, AS_AccessQuery, &name, owner, 128), AS_Ok);
    EXPECT_EQ(std::u16string(owner), client);
    EXPECT_EQ(AS_StorageDevice_ExclusiveAccess(&device, AS_AccessRelease, &name, owner, 128), AS_Ok);
    // Release works once. With no one holding the drive it is an error, not a silent success.
    EXPECT_EQ(AS_StorageDevice_ExclusiveAccess(&device, AS_AccessRelease, &name, owner, 128), AS_InvalidOperation);
    AS_Volume_Close(volume);
    AS_StorageDevice_Close(&device);
}

TEST_F(StorageLibrary, CancelMidBurnEndsCancelledAndLeavesNoImage)
{
    // 2x CD speed keeps the write going long enough to cancel it in the middle.
    ASSERT_EQ(setImageDrives({{"CD-R", 4000, 2, image("cd.iso")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image("cd.iso"), device));
    // 2 MiB are 1024 blocks of data. At 2x, or 150 blocks a second, that takes nearly seven
    // seconds, so the cancel after block 16 comes long before the end.
    const AS_Volume volume =
        masterVolume(device, AS_FileSystemIsoLevel2Long, {writeFile(sandbox.file("big.avi"), 2 * 1024 * 1024, 4)});
    ASSERT_EQ(take(device), AS_Ok);
    Events events;
    events.cancelAfterDone = 16;
    EXPECT_EQ(AS_Volume_Flush(volume, collect, &events, nullptr, AS_BorderOpen, 0), AS_UserCancelled);
    ASSERT_FALSE(events.records.empty());
    EXPECT_EQ(events.records.back().second, AS_UserCancelled);
    EXPECT_LT(events.records.back().doneBlocks, events.records.back().totalBlocks);
    EXPECT_FALSE(QFile::exists(image("cd.iso")));
    // The drive is idle again: the disc still reads as blank.
    EXPECT_TRUE(mediaValue32(device, AS_MediaState) & AS_MediaBlank);
    AS_Volume_Close(volume);
    AS_StorageDevice_Close(&device);
}

TEST_F(StorageLibrary, AVolumeLargerThanTheDiscIsRefusedBeforeWriting)
{
    // 100 blocks hold 204800 bytes, while the file below has 409600, or 200 blocks. It is too
    // large even before the file system's own blocks are added.
    ASSERT_EQ(setImageDrives({{"CD-R", 100, 0, image("small.iso")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image("small.iso"), device));
    const AS_Volume volume =
        masterVolume(device, AS_FileSystemIsoLevel2Long, {writeFile(sandbox.file("f.avi"), 400 * 1024, 5)});
    ASSERT_EQ(take(device), AS_Ok);
    EXPECT_EQ(AS_Volume_Flush(volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_MediaFull);
    EXPECT_FALSE(QFile::exists(image("small.iso")));
    AS_Volume_Close(volume);
    AS_StorageDevice_Close(&device);
}

TEST_F(StorageLibrary, EraseBlanksARewritableDiscButNotAWriteOnceOne)
{
    // An image file that already exists counts as a written disc. 10 * 2048 + 5 bytes are rounded
    // up to 11 blocks, which leaves 1000 - 11 = 989 free.
    writeFile(image("rw.img"), 10 * 2048 + 5, 1);
    writeFile(image("r.img"), 4096, 2);
    ASSERT_EQ(setImageDrives({{"CD-RW", 1000, 0, image("rw.img")}, {"DVD-R", 1000, 0, image("r.img")}}), AS_Ok);
    AS_StorageDevice rw{}, r{};
    ASSERT_TRUE(openDriveByPath(image("rw.img"), rw));
    ASSERT_TRUE(openDriveByPath(image("r.img"), r));
    EXPECT_EQ(mediaValue64(rw, AS_MediaBytesUsed), 11u * 2048);
    EXPECT_EQ(mediaValue64(rw, AS_MediaBytesFree), (1000u - 11) * 2048);
    EXPECT_TRUE(mediaValue32(rw, AS_MediaState) & AS_MediaErasable);
    EXPECT_FALSE(mediaValue32(r, AS_MediaState) & AS_MediaErasable);

    Events events;
    // Unlike a flush, the erase is called here without taking the drive first.
    EXPECT_EQ(AS_StorageDevice_EraseMedia(&rw, 0, collect, &events, nullptr), AS_Ok);
    EXPECT_EQ(mediaValue64(rw, AS_MediaBytesUsed), 0u);
    EXPECT_TRUE(mediaValue32(rw, AS_MediaState) & AS_MediaBlank);
    ASSERT_FALSE(events.records.empty());
    EXPECT_EQ(events.records.back().third, AS_OperationErasing);
    // Any error will do here. What matters is the next line: the write-once image keeps its 4096
    // bytes.
    EXPECT_NE(AS_StorageDevice_EraseMedia(&r, 0, nullptr, nullptr, nullptr), AS_Ok);
    EXPECT_EQ(QFileInfo(image("r.img")).size(), 4096);
    AS_StorageDevice_Close(&rw);
    AS_StorageDevice_Close(&r);
}

TEST_F(StorageLibrary, AFolderThatIsMissingMeansNoDisc)
{
    ASSERT_EQ(setImageDrives({{"DVD-R", 1000, 0, sandbox.file("nowhere/disc.img")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(sandbox.file("nowhere/disc.img"), device));
    int32_t state = 0;
    ASSERT_EQ(AS_StorageDevice_GetState(&device, &state), AS_Ok);
    EXPECT_EQ(state, AS_StateNotReady);
    uint64_t value = 0;
    uint32_t size = 0;
    // Called directly because mediaValue64 expects AS_Ok. The drive itself can be listed and
    // opened; only questions about its disc fail.
    EXPECT_EQ(AS_StorageDevice_GetMediaProperty(&device, AS_MediaKind, 8, &value, &size, 0, nullptr, 0), AS_NoMedia);
    AS_StorageDevice_Close(&device);
}

TEST(StorageLibraryHandles, RefusesHandlesItDidNotGive)
{
    AS_StorageDevice forged{};
    // A nonzero first word, where real handles carry their drive id, must not be enough to pass as
    // an opened device.
    forged.words[0] = 1;
    int32_t state = 0;
    EXPECT_EQ(AS_StorageDevice_GetState(&forged, &state), AS_InvalidHandle);
    EXPECT_EQ(AS_StorageDevice_Close(&forged), AS_InvalidHandle);
    uint32_t count = 0;
    EXPECT_EQ(AS_GetStorageDeviceCount(7, &count), AS_InvalidParameter);
    AS_StorageDevice device{};
    EXPECT_EQ(AS_OpenStorageDevice(100000, &device, nullptr), AS_InvalidIndex);
    EXPECT_EQ(AS_Volume_Close(12345), AS_InvalidHandle);
}

}  // namespace

namespace {

TEST_F(StorageLibrary, WritesAUdfVolumeThatUdfToolsAndLibudfreadReadBack)
{
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, image("dvd.img")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image("dvd.img"), device));
    // The sizes cover block borders: 350 full blocks and 3 bytes, exactly one block, less than
    // one, and none. The names have two dots, spaces, brackets and letters outside ASCII, and UDF
    // must keep them unchanged where the ISO volume replaced a dot.
    const std::vector<std::pair<QString, qint64>> files = {
        {"Holiday.Clip.mkv", 700 * 1024 + 3}, {"clip one (2).avi", 2048}, {QString::fromUtf8("Überraschung ✓.avi"), 10},
        {"empty.txt", 0}};
    QStringList paths;
    uint32_t seed = 1;
    for (const auto &[name, size] : files)
        paths << writeFile(sandbox.file("in/" + name), size, seed++);
    const AS_Volume volume = masterVolume(device, AS_FileSystemUdf15, paths);
    ASSERT_EQ(take(device), AS_Ok);
    Events events;
    ASSERT_EQ(AS_Volume_Flush(volume, collect, &events, nullptr, AS_BorderOpen, 0), AS_Ok);
    ASSERT_FALSE(events.records.empty());
    EXPECT_EQ(events.records.back().doneBlocks, events.records.back().totalBlocks);
    AS_Volume_Close(volume);

    int exitCode = -1;
    const QString info = QString::fromUtf8(runTool("udfinfo", {image("dvd.img")}, &exitCode));
    EXPECT_EQ(exitCode, 0) << info.toStdString();
    EXPECT_TRUE(info.contains("label=TavoFerrio")) << info.toStdString();
    EXPECT_TRUE(info.contains("udfrev=1.50")) << info.toStdString();

    QStringList names;
    // Seeds were handed out in list order from 1, so the count restarts and the list is walked in
    // the same order; otherwise each file would be compared with another one's content.
    seed = 1;
    for (const auto &[name, size] : files)
        EXPECT_EQ(udfFileContent(image("dvd.img"), name), fileContent(size, seed++)) << name.toStdString();
    // The expected names are in character order, not in the order of burning: the capital H comes
    // first and the Ü last.
    EXPECT_EQ(udfFileNames(image("dvd.img")),
              (QStringList{"Holiday.Clip.mkv", "clip one (2).avi", "empty.txt", QString::fromUtf8("Überraschung ✓.avi")}));
    EXPECT_EQ(udfVolumeId(image("dvd.img")), QStringLiteral("TavoFerrio"));

    uint32_t found = 0;
    AS_Volume again = 0;
    ASSERT_EQ(AS_StorageDevice_OpenVolume(&device, &found, nullptr, nullptr, nullptr, &again), AS_Ok);
    EXPECT_EQ(found, uint32_t(AS_FileSystemUdf15));
    AS_Volume_Close(again);
    AS_StorageDevice_Close(&device);
}

}  // namespace
