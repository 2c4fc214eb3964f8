// Volumes of ISO 9660 level 1 and UDF 1.02 over one set of file data, burnt to image-file drives
// and read back by xorriso, udfinfo, libudfread and 7z; and what level 1 can't hold, refused before
// anything is written.

#include "tests/burning/BurnTestSupport.h"
#include "tests/burning/ConsoleTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <udfread/udfread.h>

#include <functional>

using namespace burntest;

namespace {

constexpr int32_t kBridge = 0x402;

struct IsoFile {
    qint64 lba = -1;
    qint64 bytes = -1;
};

// Every file of the ISO 9660 tree with the block and size its directory record gives.
QMap<QString, IsoFile> isoFiles(const QString &image)
{
    const QString out = QString::fromUtf8(
        runTool("xorriso", {"-indev", image, "-find", "/", "-type", "f", "-exec", "report_lba", "--"}));
    QMap<QString, IsoFile> files;
    static const QRegularExpression line(QStringLiteral("^File data "
                                                        "lba:\\s*\\d+\\s*,\\s*(\\d+)\\s*,\\s*\\d+\\s*,\\s*(\\d+)"
                                                        "\\s*,\\s*'/(.*)'$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(out); it.hasNext();) {
        const auto match = it.next();
        files[match.captured(3)] = {match.captured(1).toLongLong(), match.captured(2).toLongLong()};
    }
    // Empty files have no data and so no line of their own.
    for (const QString &name : isoFileNames(image))
        files.insert(name, files.value(name, {0, 0}));
    return files;
}

// The disc block of the first byte of a UDF file, read with libudfread; -1 when it has none.
qint64 udfFirstBlock(const QString &image, const QString &name)
{
    udfread *udf = udfread_init();
    qint64 block = -1;
    if (udf && udfread_open(udf, image.toUtf8().constData()) >= 0) {
        if (UDFFILE *file = udfread_file_open(udf, ("/" + name).toUtf8().constData())) {
            if (udfread_file_size(file) > 0)
                block = udfread_file_lba(file, 0);
            udfread_file_close(file);
        }
    }
    if (udf)
        udfread_close(udf);
    return block;
}

class StorageBridge : public ::testing::Test {
protected:
    void TearDown() override { setImageDrives({}); }
    testsupport::Sandbox sandbox;
};

// One disc of DVD-Video folders, long and clashing names, a nested folder, an empty file and a
// mirror: each UDF file and its ISO record name the same blocks, whose bytes both readers give.
TEST_F(StorageBridge, BothFileSystemsDescribeTheSameData)
{
    const QString image = sandbox.file("dvd.img");
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, image}}), AS_Ok);
    const struct {
        const char *udf;  // path on the disc as added
        const char *iso;  // what the level 1 tree records
        qint64 size;
    } files[] = {
        {"VIDEO_TS/VIDEO_TS.IFO", "VIDEO_TS/VIDEO_TS.IFO", 12288},
        {"VIDEO_TS/VIDEO_TS.BUP", "VIDEO_TS/VIDEO_TS.BUP", 12288},
        {"VIDEO_TS/VTS_01_1.VOB", "VIDEO_TS/VTS_01_1.VOB", 1536 * 1024 + 5},
        {"A holiday in the mountains.avi", "A_HOLID1.AVI", 40000},
        {"a holiday in the hills.avi", "A_HOLID2.AVI", 3000},
        {"A_HOLIDA.AVI", "A_HOLIDA.AVI", 100},  // a level 1 name keeps it; the long names give way
        {"Extras/Behind the scenes/Ünïcode clip.mpeg", "EXTRAS/BEHIND_T/_N_CODE_.MPE", 70001},
        {"Extras/notes", "EXTRAS/NOTES", 7},
        {"Extras/archive.tar.gz", "EXTRAS/ARCHIVE_.GZ", 2049},
        {"empty.dat", "EMPTY.DAT", 0},
        {".profile", "_PROFILE", 5},
        {"extras", "EXTRAS1", 11},  // readers show it as the folder "EXTRAS" is shown
    };
    std::vector<std::pair<QString, QString>> entries;
    uint32_t seed = 1;
    qint64 dataBlocks = 0;
    for (const auto &file : files) {
        const QString source = writeFile(sandbox.file("in/" + QString::number(seed)), file.size, seed);
        ++seed;
        entries.push_back({"/" + QString::fromUtf8(file.udf), source});
        dataBlocks += (file.size + 2047) / 2048;
    }

    BurntDisc disc;
    uint32_t estimatedBlocks = 0;
    {
        ASSERT_TRUE(openDriveByPath(image, disc.device));
        ASSERT_EQ(createVolume(disc.device, kBridge, disc.volume), AS_Ok);
        for (const char *folder : {"/VIDEO_TS", "/AUDIO_TS", "/Extras", "/Extras/Behind the scenes"})
            ASSERT_EQ(AS_Volume_CreateEntry(disc.volume, &Path(QString::fromUtf8(folder)), AS_EntryFolder, 1), AS_Ok);
        for (const auto &[entry, source] : entries)
            ASSERT_EQ(AS_Volume_CreateEntryFromHD(disc.volume, &Path(entry), &Path(source), 3), AS_Ok)
                << entry.toStdString();
        const AS_Extent run{2, 0, 4096};  // blocks 2 and 3 of the VOB
        ASSERT_EQ(AS_Volume_CreateMirrorFile(disc.volume, &Path("/VIDEO_TS/VTS_01_0.VOB"),
                                             &Path("/VIDEO_TS/VTS_01_1.VOB"), 1, &run, 1),
                  AS_Ok);
        uint32_t size = 0;
        ASSERT_EQ(AS_Volume_GetProperty(disc.volume, AS_VolumeEstimatedUsed, 4, &estimatedBlocks, &size), AS_Ok);
        ASSERT_EQ(take(disc.device), AS_Ok);
        ASSERT_EQ(AS_Volume_Flush(disc.volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_Ok);
        uint32_t fileSystems = 0;
        ASSERT_EQ(AS_Volume_GetProperty(disc.volume, AS_VolumeFileSystems, 4, &fileSystems, &size), AS_Ok);
        EXPECT_EQ(fileSystems, uint32_t(kBridge));
    }

    const QString info = QString::fromUtf8(runTool("udfinfo", {image}));
    EXPECT_TRUE(info.contains("udfrev=1.02")) << info.toStdString();
    EXPECT_EQ(udfVolumeId(image), QStringLiteral("TavoFerrio"));
    EXPECT_EQ(isoVolumeId(image), QStringLiteral("TAVOFERRIO"));

    const QMap<QString, IsoFile> iso = isoFiles(image);
    QStringList expectedIso{"VIDEO_TS/VTS_01_0.VOB"};
    for (const auto &file : files)
        expectedIso << QString::fromUtf8(file.iso);
    expectedIso.sort();
    EXPECT_EQ(QStringList(iso.keys()), expectedIso);
    static const QRegularExpression level1(
        QStringLiteral("^([A-Z0-9_]{1,8}/){0,7}[A-Z0-9_]{1,8}(\\.[A-Z0-9_]{1,3})?$"));
    for (const QString &name : iso.keys())
        EXPECT_TRUE(level1.match(name).hasMatch()) << name.toStdString();

    seed = 1;
    for (const auto &file : files) {
        SCOPED_TRACE(file.udf);
        const QString udfName = QString::fromUtf8(file.udf), isoName = QString::fromUtf8(file.iso);
        const QByteArray content = fileContent(file.size, seed++);
        EXPECT_EQ(udfFileContent(image, udfName), content);
        EXPECT_EQ(isoFileContent(image, isoName, sandbox.path()), content);
        EXPECT_EQ(iso.value(isoName).bytes, file.size);
        if (file.size > 0) {
            EXPECT_EQ(iso.value(isoName).lba, udfFirstBlock(image, udfName));
        }
    }
    const QByteArray vob = fileContent(1536 * 1024 + 5, 3);
    EXPECT_EQ(udfFileContent(image, "VIDEO_TS/VTS_01_0.VOB"), vob.mid(4096, 4096));
    EXPECT_EQ(isoFileContent(image, "VIDEO_TS/VTS_01_0.VOB", sandbox.path()), vob.mid(4096, 4096));
    EXPECT_EQ(iso.value("VIDEO_TS/VTS_01_0.VOB").lba, udfFirstBlock(image, "VIDEO_TS/VTS_01_1.VOB") + 2);
    EXPECT_EQ(udfFirstBlock(image, "VIDEO_TS/VTS_01_0.VOB"), udfFirstBlock(image, "VIDEO_TS/VTS_01_1.VOB") + 2);

    // Every byte of data once: the image is the data and a little metadata.
    const qint64 imageBlocks = QFileInfo(image).size() / 2048;
    EXPECT_GT(imageBlocks, dataBlocks);
    EXPECT_LT(imageBlocks, dataBlocks + 400);
    EXPECT_EQ(imageBlocks, estimatedBlocks);

    // 7z reads each side on its own.
    const QStringList udfSide = sevenZipNames(image, "udf"), isoSide = sevenZipNames(image, "iso");
    EXPECT_TRUE(udfSide.contains("Extras/Behind the scenes/Ünïcode clip.mpeg")) << udfSide.join(", ").toStdString();
    EXPECT_TRUE(udfSide.contains("AUDIO_TS")) << udfSide.join(", ").toStdString();
    EXPECT_TRUE(isoSide.contains("EXTRAS/BEHIND_T/_N_CODE_.MPE")) << isoSide.join(", ").toStdString();
    EXPECT_TRUE(isoSide.contains("AUDIO_TS")) << isoSide.join(", ").toStdString();
    EXPECT_FALSE(isoSide.contains("Extras")) << isoSide.join(", ").toStdString();

    // The library reads the disc back as both.
    AS_Volume_Close(disc.volume);
    disc.volume = 0;
    uint32_t found = 0;
    AS_Volume again = 0;
    ASSERT_EQ(AS_StorageDevice_OpenVolume(&disc.device, &found, nullptr, nullptr, nullptr, &again), AS_Ok);
    EXPECT_TRUE(found & 0x0e) << found;
    EXPECT_TRUE(found & 0xfc00) << found;
    AS_Volume_Close(again);
}

// A folder of names that all cut to the same 8.3 name: every one gets its own, the numbers
// growing into the name, and the directory spans several blocks without a record across an edge.
TEST_F(StorageBridge, ManyClashingNamesStayUnique)
{
    const QString image = sandbox.file("dvd.img");
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, image}}), AS_Ok);
    constexpr int kFiles = 120;
    std::vector<std::pair<QString, QString>> entries;
    for (int n = 1; n <= kFiles; ++n) {
        const QString name = QStringLiteral("holiday clip %1.avi").arg(n);
        entries.push_back({"/clips/" + name, writeFile(sandbox.file("in/" + name), n, n)});
    }
    ASSERT_TRUE(QDir().mkpath(sandbox.file("empty")));
    entries.insert(entries.begin(), {"/clips", sandbox.file("empty")});
    BurntDisc disc;
    burn(disc, image, kBridge, entries);
    ASSERT_EQ(disc.result, AS_Ok);

    const QMap<QString, IsoFile> iso = isoFiles(image);
    ASSERT_EQ(iso.size(), kFiles);
    for (const char *name : {"CLIPS/HOLIDAY_.AVI", "CLIPS/HOLIDAY9.AVI", "CLIPS/HOLIDA10.AVI", "CLIPS/HOLIDA99.AVI",
                             "CLIPS/HOLID100.AVI", "CLIPS/HOLID119.AVI"})
        EXPECT_TRUE(iso.contains(QString::fromUtf8(name))) << name;
    QMap<qint64, IsoFile> bySize;
    for (const IsoFile &file : iso)
        bySize[file.bytes] = file;
    ASSERT_EQ(bySize.size(), kFiles);
    for (int n = 1; n <= kFiles; ++n)
        EXPECT_EQ(bySize.value(n).lba, udfFirstBlock(image, QStringLiteral("clips/holiday clip %1.avi").arg(n))) << n;
}

// What level 1 can't hold is refused as it is added; what a move made too deep fails the flush with
// each entry named, and the drive is left without a disc.
TEST_F(StorageBridge, RefusesWhatLevelOneCantHoldBeforeWriting)
{
    const QString image = sandbox.file("dvd.img");
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, image}}), AS_Ok);
    BurntDisc disc;
    ASSERT_TRUE(openDriveByPath(image, disc.device));
    ASSERT_EQ(createVolume(disc.device, kBridge, disc.volume), AS_Ok);

    auto sparse = [&](const QString &name, qint64 size) {
        QFile file(sandbox.file(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return file.fileName();
    };
    const QString small = writeFile(sandbox.file("small.bin"), 5000, 1);
    const QString deepTree = sandbox.file("deep");
    writeFile(deepTree + "/1/2/3/4/5/6/7/8/too deep.bin", 10, 2);
    for (const char *folder : {"/a", "/a/b", "/a/b/c", "/a/b/c/d", "/a/b/c/d/e", "/a/b/c/d/e/f"})
        ASSERT_EQ(AS_Volume_CreateEntry(disc.volume, &Path(QString::fromUtf8(folder)), AS_EntryFolder, 1), AS_Ok);
    const struct {
        const char *what;
        std::function<int32_t()> add;
        int32_t expected;
    } cases[] = {
        {"the seventh folder below the root",
         [&] { return AS_Volume_CreateEntry(disc.volume, &Path("/a/b/c/d/e/f/g"), AS_EntryFolder, 1); }, AS_Ok},
        {"a file in the eighth level",
         [&] { return AS_Volume_CreateEntryFromHD(disc.volume, &Path("/a/b/c/d/e/f/g/file"), &Path(small), 3); },
         AS_Ok},
        {"an eighth folder below the root",
         [&] { return AS_Volume_CreateEntry(disc.volume, &Path("/a/b/c/d/e/f/g/h"), AS_EntryFolder, 1); },
         AS_NotSupported},
        {"a hard-disk tree deeper than eight levels",
         [&] { return AS_Volume_CreateEntryFromHD(disc.volume, &Path("/deep"), &Path(deepTree), 3); }, AS_NotSupported},
        {"a file of one byte short of 4 GiB",
         [&] {
             return AS_Volume_CreateEntryFromHD(disc.volume, &Path("/largest.vob"),
                                                &Path(sparse("largest.vob", 0xffffffffLL)), 3);
         },
         AS_Ok},
        {"a file of 4 GiB",
         [&] {
             return AS_Volume_CreateEntryFromHD(disc.volume, &Path("/huge.vob"),
                                                &Path(sparse("huge.vob", 0x100000000LL)), 3);
         },
         AS_NotSupported},
        {"a stream of 4 GiB",
         [&] {
             return AS_Volume_CreateFileFromStream(
                 disc.volume, &Path("/stream.vob"), 0x100000000ULL,
                 [](void *, uint64_t, uint32_t, void *, uint32_t *) { return int32_t(AS_Fatal); }, nullptr, 1);
         },
         AS_NotSupported},
        {"a mirror of two runs",
         [&] {
             const AS_Extent runs[] = {{0, 0, 2048}, {1, 0, 2048}};
             return AS_Volume_CreateMirrorFile(disc.volume, &Path("/mirror"), &Path("/a/b/c/d/e/f/g/file"), 2, runs, 1);
         },
         AS_NotSupported},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.add(), c.expected) << c.what;

    // A move takes a folder with a file in it below the deepest one.
    ASSERT_EQ(AS_Volume_DeleteEntry(disc.volume, &Path("/largest.vob"), 1), AS_Ok);
    ASSERT_EQ(AS_Volume_CreateEntry(disc.volume, &Path("/x"), AS_EntryFolder, 1), AS_Ok);
    ASSERT_EQ(AS_Volume_CreateEntryFromHD(disc.volume, &Path("/x/inside"), &Path(small), 3), AS_Ok);
    const Path target("/a/b/c/d/e/f/g/x");
    ASSERT_EQ(AS_Volume_SetEntryProperty(disc.volume, &Path("/x"), AS_EntryPath, sizeof(AS_String), &target), AS_Ok);
    ASSERT_EQ(take(disc.device), AS_Ok);
    EXPECT_EQ(AS_Volume_Prepare(disc.volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_NotSupported);
    EXPECT_EQ(AS_Volume_Flush(disc.volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_NotSupported);
    QStringList named;
    AS_ReadErrorEntry entry{};
    uint32_t size = 0;
    for (uint32_t i = 0;; ++i) {
        entry.count = i;
        ASSERT_EQ(AS_Volume_GetProperty(disc.volume, AS_VolumeReadErrors, sizeof entry, &entry, &size), AS_Ok);
        if (i >= entry.count)
            break;
        EXPECT_EQ(entry.code, AS_NotSupported);
        EXPECT_STRNE(entry.text, "");
        named << QString::fromUtf8(entry.path);
    }
    EXPECT_EQ(named, (QStringList{"/a/b/c/d/e/f/g/x", "/a/b/c/d/e/f/g/x/inside"}));
    EXPECT_FALSE(QFileInfo::exists(image) && QFileInfo(image).size() > 0);
    uint32_t media = 0;
    ASSERT_EQ(
        AS_StorageDevice_GetMediaProperty(&disc.device, AS_MediaState, sizeof media, &media, &size, 0, nullptr, 0),
        AS_Ok);
    EXPECT_TRUE(media & AS_MediaBlank) << media;

    // Once the folder is back where level 1 holds it, the same volume is written.
    const Path back("/x");
    ASSERT_EQ(AS_Volume_SetEntryProperty(disc.volume, &target, AS_EntryPath, sizeof(AS_String), &back), AS_Ok);
    ASSERT_EQ(AS_Volume_Flush(disc.volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_Ok);
    EXPECT_EQ(isoFileContent(image, "A/B/C/D/E/F/G/FILE", sandbox.path()), fileContent(5000, 1));
    EXPECT_EQ(udfFileContent(image, "x/inside"), fileContent(5000, 1));
}

}  // namespace
