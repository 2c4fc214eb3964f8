// The storage library's entry, file, format and track calls over real image-file drives:
// volumes read back from the disc after a burn, ISO trees with folders and written files, and
// the refusals of what a volume can't do.

#include "tests/burning/BurnTestSupport.h"
#include "tests/burning/ConsoleTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace burntest;

namespace {

// Lists the full paths of a folder's entries, sorted so that tests don't depend on the library's
// order. A failure returns a marker in angle brackets instead of an empty list, so it can't pass
// for an empty folder.
QStringList children(AS_Volume volume, const QString &folder)
{
    const Path p(folder);
    int32_t type = 0;
    uint64_t count = 0;
    QStringList out;
    if (AS_Volume_GetEntryInfo(volume, &p, &type, &count) != AS_Ok || type != AS_EntryFolder)
        return {QStringLiteral("<not a folder>")};
    // Entry indexes start at 0, unlike the drive indexes further down, which start at 1.
    for (uint64_t i = 0; i < count; ++i) {
        char16_t child[512] = {};
        uint32_t length = 0;
        // The capacity is given in characters here, while the property calls take the size of
        // their buffer in bytes.
        if (AS_Volume_GetEntry(volume, &p, i, child, 512, &length) != AS_Ok)
            return {QStringLiteral("<failed>")};
        out << QString::fromUtf16(child);
    }
    out.sort();
    return out;
}

// Reads a whole file through the library in pieces. An empty return can mean an empty file or a
// failure, so a test that cares passes result, which gets the error of the open or else of the
// last read. After a failed read the bytes read before it are still returned.
QByteArray readVolumeFile(AS_Volume volume, const QString &path, int32_t *result = nullptr)
{
    const Path p(path);
    AS_File file = 0;
    int32_t r = AS_Volume_OpenFile(volume, &p, AS_FileRead, &file);
    if (result)
        *result = r;
    if (r != AS_Ok)
        return {};
    QByteArray data;
    // 70000 is 34 blocks of 2048 and 368 bytes more, so from the second read on a piece starts
    // inside a block. A file of 307205 bytes takes four full pieces and one of 27205.
    char buffer[70000];
    for (;;) {
        uint32_t got = 0;
        r = AS_File_Read(file, sizeof buffer, buffer, &got);
        // Success with zero bytes is the end of the file, so a full read always takes one call
        // more than there are pieces.
        if (r != AS_Ok || got == 0)
            break;
        data.append(buffer, got);
    }
    AS_File_Close(file);
    if (result)
        *result = r;
    return data;
}

class StorageEntries : public ::testing::Test {
protected:
    void TearDown() override { setImageDrives({}); }

    QString image(const QString &name) const { return sandbox.file(name); }

    // Uses EXPECT because the ASSERT macros return without a value and don't compile in a function
    // that returns one. After a failure the test runs on with whatever handle createVolume left, 0
    // if it set none.
    AS_Volume create(const AS_StorageDevice &device, int32_t fileSystem)
    {
        AS_Volume volume = 0;
        EXPECT_EQ(createVolume(device, fileSystem, volume), AS_Ok);
        return volume;
    }

    // The source may be a file or a folder. A folder added at "/" puts its contents straight into
    // the root, without the folder's own name.
    int32_t addFromHD(AS_Volume volume, const QString &entry, const QString &source)
    {
        const Path e(entry), s(source);
        return AS_Volume_CreateEntryFromHD(volume, &e, &s, 3);
    }

    testsupport::Sandbox sandbox;
};

// Follows one volume through its three states: filled but unwritten, flushed and read from the
// disc, then closed and opened anew from the image. The same contents must come back in each.
TEST_F(StorageEntries, AFlushedUdfVolumeReadsBackThroughTheSameAndANewVolume)
{
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, image("dvd.img")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image("dvd.img"), device));
    // The sizes cover the block edges: 307205 bytes is 150 full blocks and 5 bytes in one more,
    // 100 bytes is part of a single block, and the empty file has no data at all.
    const QString big = writeFile(sandbox.file("in/big clip.avi"), 300 * 1024 + 5, 1);
    const QString small = writeFile(sandbox.file("in/small.txt"), 100, 2);
    const QString empty = writeFile(sandbox.file("in/empty.dat"), 0, 3);
    const AS_Volume volume = create(device, AS_FileSystemUdf15);
    for (const QString &file : {big, small, empty})
        ASSERT_EQ(addFromHD(volume, "/" + QFileInfo(file).fileName(), file), AS_Ok);

    // Before the flush the files are the volume's own, as added.
    EXPECT_EQ(children(volume, "/"), (QStringList{"/big clip.avi", "/empty.dat", "/small.txt"}));
    EXPECT_EQ(readVolumeFile(volume, "/small.txt"), fileContent(100, 2));
    // Each flush in these tests comes after a take of the device; keep that order in new ones.
    ASSERT_EQ(take(device), AS_Ok);
    ASSERT_EQ(AS_Volume_Flush(volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_Ok);

    // After it they are read from the disc.
    EXPECT_EQ(children(volume, "/"), (QStringList{"/big clip.avi", "/empty.dat", "/small.txt"}));
    EXPECT_EQ(readVolumeFile(volume, "/big clip.avi"), fileContent(300 * 1024 + 5, 1));
    EXPECT_EQ(readVolumeFile(volume, "/empty.dat"), QByteArray());
    uint64_t size = 0;
    uint32_t got = 0;
    const Path bigPath("/big clip.avi");
    ASSERT_EQ(AS_Volume_GetEntryProperty(volume, &bigPath, AS_EntrySize, 8, &size, &got), AS_Ok);
    EXPECT_EQ(size, 300u * 1024 + 5);
    uint32_t permissions = 0, block = 0;
    // Files are readable by everyone and nothing else: the UDF read bits are 0x4 for others, 0x80
    // for the group and 0x1000 for the owner, together 0x1084.
    ASSERT_EQ(AS_Volume_GetEntryProperty(volume, &bigPath, AS_EntryPermissions, 4, &permissions, &got), AS_Ok);
    EXPECT_EQ(permissions, 0x1084u);
    ASSERT_EQ(AS_Volume_GetEntryProperty(volume, &bigPath, AS_EntryStartBlock, 4, &block, &got), AS_Ok);
    // UDF has an anchor descriptor at block 256, and the data of this file must lie beyond it and
    // the block after it.
    EXPECT_GT(block, 257u);
    // The start block is where the data is in the image.
    QFile disc(image("dvd.img"));
    ASSERT_TRUE(disc.open(QIODevice::ReadOnly));
    // The block is widened before the multiplication; a 32-bit product would wrap for offsets from
    // 4 GiB on.
    ASSERT_TRUE(disc.seek(qint64(block) * 2048));
    EXPECT_EQ(disc.read(64), fileContent(300 * 1024 + 5, 1).left(64));
    AS_Date modified{};
    ASSERT_EQ(AS_Volume_GetEntryProperty(volume, &bigPath, AS_EntryModified, 8, &modified, &got), AS_Ok);
    // The date moves with the clock, so a lower bound is all that can be checked.
    EXPECT_GE(modified.year, 2024);
    uint32_t files = 0;
    ASSERT_EQ(AS_Volume_GetProperty(volume, AS_VolumeFiles, 4, &files, &got), AS_Ok);
    EXPECT_EQ(files, 3u);
    char name[64] = {};
    ASSERT_EQ(AS_Volume_GetProperty(volume, AS_VolumeName, sizeof name, name, &got), AS_Ok);
    EXPECT_STREQ(name, "TavoFerrio");
    EXPECT_EQ(AS_Volume_Close(volume), AS_Ok);

    // Opened again, the disc's file system mounts for reading only.
    uint32_t found = 0;
    AS_Volume again = 0;
    ASSERT_EQ(AS_StorageDevice_OpenVolume(&device, &found, nullptr, nullptr, nullptr, &again), AS_Ok);
    int32_t type = 0;
    const Path root("/");
    // Opening a volume finds its file system but doesn't mount it, and entry calls are refused
    // until Mount has succeeded.
    EXPECT_EQ(AS_Volume_GetEntryInfo(again, &root, &type, nullptr), AS_InvalidOperation);
    ASSERT_EQ(AS_Volume_Mount(again, AS_AccessReadOnly, nullptr, nullptr, nullptr), AS_Ok);
    EXPECT_EQ(readVolumeFile(again, "/small.txt"), fileContent(100, 2));
    int32_t result = 0;
    readVolumeFile(again, "/missing.txt", &result);
    EXPECT_EQ(result, AS_FileNotFound);
    const Path newFile("/new.txt");
    AS_File file = 0;
    // A volume mounted for reading refuses a write when the file is opened, before any data is
    // passed, and refuses a delete the same way.
    EXPECT_EQ(AS_Volume_OpenFile(again, &newFile, AS_FileWrite, &file), AS_InvalidAccess);
    EXPECT_EQ(AS_Volume_DeleteEntry(again, &bigPath, 1), AS_InvalidAccess);
    AS_Volume_Close(again);
    AS_StorageDevice_Close(&device);
}

// Builds one tree in four ways, from a folder on the hard disk, by creating entries, by writing
// through a file handle and from a stream, then reads it back through the library and through
// xorriso.
TEST_F(StorageEntries, AnIsoVolumeTakesFoldersWrittenFilesAndStreams)
{
    ASSERT_EQ(setImageDrives({{"CD-R", 4000, 0, image("cd.iso")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image("cd.iso"), device));
    writeFile(sandbox.file("tree/top.bin"), 3000, 1);
    writeFile(sandbox.file("tree/sub/deep.bin"), 5000, 2);
    const AS_Volume volume = create(device, AS_FileSystemIsoLevel2Long);
    ASSERT_EQ(addFromHD(volume, "/", sandbox.file("tree")), AS_Ok);
    const Path docs("/docs");
    ASSERT_EQ(AS_Volume_CreateEntry(volume, &docs, AS_EntryFolder, 1), AS_Ok);
    // Creating a folder twice is an error rather than a silent success, and a missing parent is
    // not made on the way, as the next case shows.
    EXPECT_EQ(AS_Volume_CreateEntry(volume, &docs, AS_EntryFolder, 1), AS_FileExists);
    const Path orphan("/nowhere/x.bin");
    EXPECT_EQ(AS_Volume_CreateEntry(volume, &orphan, AS_EntryFile, 1), AS_FolderNotFound);

    // A file written through the library, in two pieces with a seek back.
    const Path written("/docs/notes.txt");
    AS_File file = 0;
    ASSERT_EQ(AS_Volume_OpenFile(volume, &written, AS_FileWrite, &file), AS_Ok);
    AS_File twice = 0;
    // A file that is open for writing can't be opened for writing again until the first handle is
    // closed.
    EXPECT_EQ(AS_Volume_OpenFile(volume, &written, AS_FileWrite, &twice), AS_InvalidOperation);
    uint32_t done = 0;
    ASSERT_EQ(AS_File_Write(file, 6, "hello!", &done), AS_Ok);
    // The seek lands on the exclamation mark. The second write covers bytes 5 to 10, replacing it,
    // and the file ends as the 11 bytes "hello world".
    ASSERT_EQ(AS_File_Seek(file, 5), AS_Ok);
    ASSERT_EQ(AS_File_Write(file, 6, " world", &done), AS_Ok);
    ASSERT_EQ(AS_File_Close(file), AS_Ok);

    // A stream read at once through its callback.
    struct Stream {
        QByteArray data;
    } stream{fileContent(70000, 9)};
    // Hands out at most what is left of the data and reports the smaller count with AS_Ok. The
    // library therefore has to notice a short stream from the count, not from the return value.
    auto pull = [](void *context, uint64_t position, uint32_t size, void *buffer, uint32_t *read) -> int32_t {
        const auto *s = static_cast<Stream *>(context);
        const auto n = static_cast<uint32_t>(std::min<qint64>(size, s->data.size() - qint64(position)));
        std::memcpy(buffer, s->data.constData() + position, n);
        *read = n;
        return AS_Ok;
    };
    const Path streamed("/docs/stream.bin");
    ASSERT_EQ(AS_Volume_CreateFileFromStream(volume, &streamed, 70000, pull, &stream, 1), AS_Ok);
    const Path tooLong("/docs/short.bin");
    // The stream is announced as 80000 bytes but holds 70000, so it dries up 10000 bytes early and
    // the call fails.
    EXPECT_EQ(AS_Volume_CreateFileFromStream(volume, &tooLong, 80000, pull, &stream, 1), AS_StreamCallbackError);

    // Moving and deleting while mastering.
    const Path top("/top.bin"), moved("/docs/top.bin");
    const AS_String movedText = moved.text;
    // Setting the path of an entry moves it. The value is the AS_String itself, so the size passed
    // is that of the struct and not of the text.
    ASSERT_EQ(AS_Volume_SetEntryProperty(volume, &top, AS_EntryPath, sizeof movedText, &movedText), AS_Ok);
    EXPECT_EQ(AS_Volume_DeleteEntry(volume, &docs, 1), AS_InvalidOperation);  // not empty
    // The file moved into the other folder is gone from the root, and the refused delete has left
    // that folder in place.
    EXPECT_EQ(children(volume, "/"), (QStringList{"/docs", "/sub"}));
    EXPECT_EQ(children(volume, "/docs"), (QStringList{"/docs/notes.txt", "/docs/stream.bin", "/docs/top.bin"}));

    ASSERT_EQ(take(device), AS_Ok);
    ASSERT_EQ(AS_Volume_Flush(volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_Ok);
    EXPECT_EQ(children(volume, "/sub"), (QStringList{"/sub/deep.bin"}));
    EXPECT_EQ(readVolumeFile(volume, "/docs/notes.txt"), QByteArray("hello world"));
    EXPECT_EQ(readVolumeFile(volume, "/docs/stream.bin"), fileContent(70000, 9));
    EXPECT_EQ(readVolumeFile(volume, "/sub/deep.bin"), fileContent(5000, 2));
    uint32_t got = 0, permissions = 0;
    const Path deep("/sub/deep.bin");
    // The entries of this ISO volume have no permissions to report, so the property is refused
    // instead of answered with a made-up value.
    EXPECT_EQ(AS_Volume_GetEntryProperty(volume, &deep, AS_EntryPermissions, 4, &permissions, &got), AS_NotSupported);
    AS_Volume_Close(volume);

    // xorriso sees the same tree.
    EXPECT_EQ(isoFileContent(image("cd.iso"), "docs/top.bin", sandbox.path()), fileContent(3000, 1));
    EXPECT_EQ(isoFileContent(image("cd.iso"), "docs/notes.txt", sandbox.path()), QByteArray("hello world"));
    AS_StorageDevice_Close(&device);
}

// Every UDF revision the writer offers holds a tree of folders; libudfread, udfinfo and 7z read
// it back as written, and so does the library itself.
TEST_F(StorageEntries, UdfVolumesOfEachRevisionHoldFolders)
{
    // The file system bits rise with the revision but are not consecutive, so the table pairs each
    // with the text udfinfo must print.
    const struct {
        int32_t fileSystem;
        const char *revision;  // as udfinfo prints it
    } cases[] = {{0x400, "1.02"}, {0x800, "1.50"}, {0x1000, "2.00"}, {0x8000, "2.01"}};
    // The tree has a file to be moved, a file two folders deep whose data spans 35 blocks, and an
    // empty file beside a folder.
    writeFile(sandbox.file("tree/top.bin"), 3000, 1);
    writeFile(sandbox.file("tree/sub/deep/deepest.bin"), 70000, 2);
    writeFile(sandbox.file("tree/sub/side.bin"), 0, 3);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.revision);
        // Each revision gets an image of its own, so that a disc burnt in an earlier round can't
        // stand in for this one.
        const QString disc = image(QStringLiteral("udf-%1.img").arg(c.revision));
        ASSERT_EQ(setImageDrives({{"DVD+R", 20000, 0, disc}}), AS_Ok);
        AS_StorageDevice device{};
        ASSERT_TRUE(openDriveByPath(disc, device));
        const AS_Volume volume = create(device, c.fileSystem);
        ASSERT_EQ(addFromHD(volume, "/", sandbox.file("tree")), AS_Ok);
        const Path empty("/empty folder"), orphan("/nowhere/x.bin"), nested("/empty folder/written.txt");
        ASSERT_EQ(AS_Volume_CreateEntry(volume, &empty, AS_EntryFolder, 1), AS_Ok);
        EXPECT_EQ(AS_Volume_CreateEntry(volume, &orphan, AS_EntryFile, 1), AS_FolderNotFound);
        // Moved into a folder, then a folder moved under another.
        const Path top("/top.bin"), movedTop("/sub/top.bin");
        const AS_String movedTopText = movedTop.text;
        ASSERT_EQ(AS_Volume_SetEntryProperty(volume, &top, AS_EntryPath, sizeof movedTopText, &movedTopText), AS_Ok);
        // Created as an entry and never written to, this file must still reach the disc, with a
        // length of zero.
        ASSERT_EQ(AS_Volume_CreateEntry(volume, &nested, AS_EntryFile, 1), AS_Ok);
        ASSERT_EQ(take(device), AS_Ok);
        ASSERT_EQ(AS_Volume_Flush(volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_Ok);

        EXPECT_EQ(children(volume, "/"), (QStringList{"/empty folder", "/sub"}));
        EXPECT_EQ(children(volume, "/sub"), (QStringList{"/sub/deep", "/sub/side.bin", "/sub/top.bin"}));
        EXPECT_EQ(readVolumeFile(volume, "/sub/deep/deepest.bin"), fileContent(70000, 2));
        uint32_t permissions = 0, got = 0;
        const Path folder("/sub/deep");
        ASSERT_EQ(AS_Volume_GetEntryProperty(volume, &folder, AS_EntryPermissions, 4, &permissions, &got), AS_Ok);
        // Folders add the execute bits to the read bits: 0x5 for others, 0xa0 for the group and
        // 0x1400 for the owner make 0x14a5.
        EXPECT_EQ(permissions, 0x14a5u);
        AS_Volume_Close(volume);
        AS_StorageDevice_Close(&device);

        // From here on the image is read by other programs, after the volume and the device are
        // closed. Their paths have no leading slash, unlike the library's.
        EXPECT_EQ(udfFileContent(disc, "sub/deep/deepest.bin"), fileContent(70000, 2));
        EXPECT_EQ(udfFileContent(disc, "sub/top.bin"), fileContent(3000, 1));
        EXPECT_EQ(udfFileContent(disc, "empty folder/written.txt"), QByteArray(""));
        const QString info = QString::fromUtf8(runTool("udfinfo", {disc}));
        EXPECT_TRUE(info.contains(QStringLiteral("udfrev=%1").arg(c.revision))) << info.toStdString();
        // The root counts as a folder: root, "empty folder", "sub" and "sub/deep" are the four.
        // The four files are deepest.bin, side.bin, the moved top.bin and written.txt.
        EXPECT_TRUE(info.contains(QStringLiteral("numdirs=4"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("numfiles=4"))) << info.toStdString();
        const QString listing = QString::fromUtf8(runTool("7z", {"l", "-slt", disc}));
        for (const char *entry : {"Path = sub/deep/deepest.bin", "Path = empty folder/written.txt",
                                  "Path = sub/side.bin"})
            EXPECT_TRUE(listing.contains(QLatin1String(entry))) << entry << "\n" << listing.toStdString();
    }
}

// The ISO choices of the format menu, each read back by xorriso and 7z: level 1 keeps 8.3 names
// with versions, the longer levels keep more of a name, Joliet keeps it whole beside them.
TEST_F(StorageEntries, IsoVolumesOfEachLevelAndJolietReadBack)
{
    // One source name is burnt with each choice. Levels differ in how much of the name they keep,
    // in its case and in the version suffix, while blanks become underscores in all the ISO 9660
    // names. The last row combines a level with Joliet by joining their bits.
    const struct {
        uint32_t fileSystems;
        const char *isoName;  // of "sub/a long file name.bin" in the ISO 9660 tree
        bool versioned;       // the name recorded with ";1"
        bool joliet;
    } cases[] = {
        {0x2, "/SUB/A_LONG_F.BIN", true, false},
        {0x4, "/SUB/A_LONG_FILE_NAME.BIN", true, false},
        {0x8, "/sub/a_long_file_name.bin", false, false},
        {0x10, "/SUB/A_LONG_FILE_NAME.BIN", false, false},
        {0x20, "/SUB/A_LONG_F.BIN", true, true},
        {0x4 | 0x20, "/SUB/A_LONG_FILE_NAME.BIN", true, true},
    };
    writeFile(sandbox.file("tree/sub/a long file name.bin"), 5000, 4);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileSystems);
        const QString disc = image(QStringLiteral("iso-%1.iso").arg(c.fileSystems));
        ASSERT_EQ(setImageDrives({{"CD-R", 4000, 0, disc}}), AS_Ok);
        AS_StorageDevice device{};
        ASSERT_TRUE(openDriveByPath(disc, device));
        const AS_Volume volume = create(device, int32_t(c.fileSystems));
        ASSERT_EQ(addFromHD(volume, "/", sandbox.file("tree")), AS_Ok);
        ASSERT_EQ(take(device), AS_Ok);
        ASSERT_EQ(AS_Volume_Flush(volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_Ok);
        AS_Volume_Close(volume);
        AS_StorageDevice_Close(&device);

        // Restricting xorriso to ecma119 makes it ignore the Joliet tree, so the plain ISO 9660
        // name is seen even on discs that have both.
        const QString plain =
            QString::fromUtf8(runTool("xorriso", {"-read_fs", "ecma119", "-indev", disc, "-find", "/", "-type", "f"}));
        EXPECT_TRUE(plain.contains(QStringLiteral("'%1'").arg(QLatin1String(c.isoName)))) << plain.toStdString();
        // Readers hide the version; the directory record on the disc shows it.
        const QByteArray recorded = QByteArray(c.isoName).mid(5);
        // Comparing with the flag checks both directions, so a version where none belongs fails
        // too. Joliet names take two bytes a character and can't match this search by accident.
        EXPECT_EQ(readWholeFile(disc).contains(recorded + ";1"), c.versioned);
        // Without the restriction xorriso shows the Joliet tree if there is one. The name with its
        // blanks exists there alone, so on the other discs the search must fail.
        const QString joliet = QString::fromUtf8(runTool("xorriso", {"-indev", disc, "-find", "/", "-type", "f"}));
        EXPECT_EQ(joliet.contains(QLatin1String("/sub/a long file name.bin")), c.joliet) << joliet.toStdString();
        const QString listing = QString::fromUtf8(runTool("7z", {"l", "-slt", disc}));
        EXPECT_EQ(listing.contains(QLatin1String("Path = sub/a long file name.bin")), c.joliet) << listing.toStdString();
        // Opened again, the disc names its Joliet tree beside the ISO 9660 one.
        ASSERT_TRUE(openDriveByPath(disc, device));
        uint32_t found = 0;
        AS_Volume again = 0;
        ASSERT_EQ(AS_StorageDevice_OpenVolume(&device, &found, nullptr, nullptr, nullptr, &again), AS_Ok);
        // The level chosen for writing can't be told from the disc: each comes back as 0x8, joined
        // by 0x20 when a Joliet tree is present, which makes 0x28.
        EXPECT_EQ(found, c.joliet ? 0x28u : 0x8u);
        AS_Volume_Close(again);
        AS_StorageDevice_Close(&device);
    }
}

// Collects the volume's read errors as pairs of code and path. A failing property call ends the
// list as well, so an empty list means either no errors or no answer.
std::vector<std::pair<int32_t, QString>> readErrors(AS_Volume volume)
{
    std::vector<std::pair<int32_t, QString>> out;
    for (uint32_t index = 0;; ++index) {
        AS_ReadErrorEntry entry{};
        // The count field works both ways: it carries the index in and the total out, so it is set
        // anew for each call. With one error, index 0 returns a count of 1 and is kept, and index
        // 1 returns 1 again and ends the loop.
        entry.count = index;
        uint32_t size = 0;
        if (AS_Volume_GetProperty(volume, AS_VolumeReadErrors, sizeof entry, &entry, &size) != AS_Ok ||
            index >= entry.count)
            return out;
        out.emplace_back(entry.code, QString::fromUtf8(entry.path));
    }
}

// A verified flush reads the disc back: a good write passes; blocks changed behind the writer's
// back fail the flush, name the file they hold and leave no image posing as a disc.
TEST_F(StorageEntries, AVerifiedFlushComparesTheDiscWithWhatWasWritten)
{
    // The state the progress callback shares with the test. It travels through the context pointer
    // because a lambda that is passed as a plain function pointer can't capture.
    struct Watch {
        QString image;
        qint64 corruptAt = -1;  // byte of the image to change once written
        bool verified = false;
    };
    auto progress = [](int32_t, int32_t, const AS_ProgressRecord *record, const AS_DeviceList *,
                       void *context) -> int32_t {
        auto *watch = static_cast<Watch *>(context);
        if (record->first == AS_PhaseVerify)
            watch->verified = true;
        // Waits for the last successful record of the write phase. By then all blocks are written
        // and the verify hasn't read them yet, so the change hits a finished image and isn't
        // overwritten.
        if (record->first == AS_PhaseWrite && record->doneBlocks == record->totalBlocks && record->second == AS_Ok &&
            watch->corruptAt >= 0) {
            QFile disc(watch->image);
            if (disc.open(QIODevice::ReadWrite) && disc.seek(watch->corruptAt))
                disc.write("X");
            // Cleared so that the image is changed once, even if another record matches.
            watch->corruptAt = -1;
        }
        return AS_Ok;
    };
    for (int32_t fileSystem : {int32_t(AS_FileSystemUdf15), int32_t(AS_FileSystemIsoLevel2Long)}) {
        for (bool corrupt : {false, true}) {
            // The trace prints the file system's number, one higher for the corrupted round.
            SCOPED_TRACE(fileSystem + (corrupt ? 1 : 0));
            const QString disc = image(QStringLiteral("verify-%1-%2.img").arg(fileSystem).arg(corrupt));
            const QString plan = image(QStringLiteral("plan-%1-%2.img").arg(fileSystem).arg(corrupt));
            ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, disc}, {"DVD-R", 20000, 0, plan}}), AS_Ok);
            const QString keep = writeFile(sandbox.file("keep.bin"), 9000, 5);
            const QString hit = writeFile(sandbox.file("hit.bin"), 300000, 6);
            // The image to damage is the one pendingImage names and not the disc's own path, as
            // the flush is still under way when the callback changes it.
            Watch watch{pendingImage(disc)};
            if (corrupt) {
                // The same volume burnt beside it shows where hit.bin's data lands.
                BurntDisc planned;
                // The trial burn uses the same kind of drive, the same files and the same order.
                // If these differ from the real volume below, the start block no longer matches
                // and the damage lands somewhere else.
                burn(planned, plan, fileSystem, {{"/keep.bin", keep}, {"/hit.bin", hit}});
                ASSERT_EQ(planned.result, AS_Ok);
                uint32_t block = 0, got = 0;
                const Path hitPath("/hit.bin");
                ASSERT_EQ(AS_Volume_GetEntryProperty(planned.volume, &hitPath, AS_EntryStartBlock, 4, &block, &got),
                          AS_Ok);
                // 100000 bytes into the data is in its block 48, counted from 0, well inside the
                // 300000 bytes. The directory and keep.bin stay untouched, so hit.bin is the one
                // name that may be reported.
                watch.corruptAt = qint64(block) * 2048 + 100000;
            }
            AS_StorageDevice device{};
            ASSERT_TRUE(openDriveByPath(disc, device));
            const AS_Volume volume = create(device, fileSystem);
            ASSERT_EQ(addFromHD(volume, "/keep.bin", keep), AS_Ok);
            ASSERT_EQ(addFromHD(volume, "/hit.bin", hit), AS_Ok);
            ASSERT_EQ(take(device), AS_Ok);
            const int32_t flushed = AS_Volume_Flush(volume, progress, &watch, nullptr, AS_BorderOpen, 1);
            // Checked in both rounds, so a flush that failed for another reason before verifying
            // doesn't pass as a found miscompare.
            EXPECT_TRUE(watch.verified);
            if (!corrupt) {
                EXPECT_EQ(flushed, AS_Ok);
                EXPECT_TRUE(readErrors(volume).empty());
                EXPECT_EQ(readVolumeFile(volume, "/hit.bin"), fileContent(300000, 6));
            } else {
                EXPECT_EQ(flushed, AS_DataMiscompare);
                EXPECT_EQ(readErrors(volume), (std::vector<std::pair<int32_t, QString>>{
                                                  {AS_DataMiscompare, QStringLiteral("/hit.bin")}}));
                // QFileInfo gives a size of 0 for a missing file too, so it doesn't matter whether
                // the image is empty or gone.
                EXPECT_EQ(QFileInfo(disc).size(), 0);  // blank again
            }
            AS_Volume_Close(volume);
            AS_StorageDevice_Close(&device);
        }
    }
}

// Sources that went away after they were added are all named, and nothing is written.
TEST_F(StorageEntries, AFlushNamesEverySourceItCantReadAndWritesNothing)
{
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, image("dvd.img")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image("dvd.img"), device));
    const AS_Volume volume = create(device, AS_FileSystemUdf15);
    for (const char *name : {"a.bin", "b.bin", "c.bin"})
        ASSERT_EQ(addFromHD(volume, QStringLiteral("/") + name, writeFile(sandbox.file(name), 5000, 1)), AS_Ok);
    QFile::remove(sandbox.file("a.bin"));
    // The file shrinks from 5000 bytes to 10. It still opens, so it is reported as a read error
    // and not as a failed open.
    writeFile(sandbox.file("c.bin"), 10, 1);  // changed since it was added
    ASSERT_EQ(take(device), AS_Ok);
    EXPECT_EQ(AS_Volume_Flush(volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_ReadError);
    // The errors come in the order the files were added, each with its own code. The file b.bin is
    // still good and isn't listed.
    EXPECT_EQ(readErrors(volume), (std::vector<std::pair<int32_t, QString>>{{AS_FileOpenFailed, "/a.bin"},
                                                                            {AS_ReadError, "/c.bin"}}));
    EXPECT_FALSE(QFile::exists(image("dvd.img")));
    AS_Volume_Close(volume);
    AS_StorageDevice_Close(&device);
}

// El Torito boot images on ISO volumes, as xorriso reports them; the boot file stays out of the
// directory tree, and a file that can't be of the type is refused.
TEST_F(StorageEntries, AnIsoVolumeTakesABootImageOfEachKind)
{
    // The accepted rows cover two types without emulation and a floppy image of 1474560 bytes,
    // which is 2880 sectors of 512. The last row offers the same size under a type it doesn't fit.
    const struct {
        int32_t type;
        qint64 size;
        int32_t result;
        uint32_t readBack;    // the boot type of the written disc
        const char *xorriso;  // in xorriso's El Torito report
    } cases[] = {
        {5, 4096, AS_Ok, 5, "none"},
        {6, 2048, AS_Ok, 5, "none"},
        {2, 1474560, AS_Ok, 2, "fd1.4"},
        {1, 1474560, AS_InvalidParameter, 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const QString disc = image(QStringLiteral("boot-%1.iso").arg(c.type));
        ASSERT_EQ(setImageDrives({{"CD-R", 4000, 0, disc}}), AS_Ok);
        AS_StorageDevice device{};
        ASSERT_TRUE(openDriveByPath(disc, device));
        const AS_Volume volume = create(device, AS_FileSystemIsoLevel2Long);
        ASSERT_EQ(addFromHD(volume, "/readme.txt", writeFile(sandbox.file("readme.txt"), 100, 1)), AS_Ok);
        const Path boot(writeFile(sandbox.file(QStringLiteral("boot%1.img").arg(c.type)), c.size, 7));
        // The boot image is named by its path on the hard disk, not by an entry of the volume.
        EXPECT_EQ(AS_Volume_SetBootable(volume, &boot, c.type, uint64_t(c.size)), c.result);
        // Starts at 99 so that a call which succeeds without filling the value is noticed. After a
        // refusal the type must read as 0.
        uint32_t type = 99, got = 0;
        ASSERT_EQ(AS_Volume_GetProperty(volume, AS_VolumeBootType, 4, &type, &got), AS_Ok);
        EXPECT_EQ(type, c.result == AS_Ok ? uint32_t(c.type) : 0u);
        ASSERT_EQ(take(device), AS_Ok);
        // The refused row is flushed as well: a rejected boot image leaves the volume usable, and
        // it is written as a plain disc.
        ASSERT_EQ(AS_Volume_Flush(volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_Ok);
        // Read from the disc now, so type 6 comes back as 5. The boot info table is inside the
        // image, and the catalog shows both types as no emulation.
        ASSERT_EQ(AS_Volume_GetProperty(volume, AS_VolumeBootType, 4, &type, &got), AS_Ok);
        EXPECT_EQ(type, c.readBack);
        EXPECT_EQ(children(volume, "/"), QStringList{"/readme.txt"});
        AS_Volume_Close(volume);
        AS_StorageDevice_Close(&device);
        const QString report =
            QString::fromUtf8(runTool("xorriso", {"-indev", disc, "-report_el_torito", "plain"}));
        if (c.xorriso) {
            EXPECT_TRUE(report.contains(QLatin1String(c.xorriso))) << report.toStdString();
            // With a boot info table the image names the primary descriptor's block (16) at byte 8.
            const auto match = QRegularExpression(QStringLiteral("El Torito boot img :.*\\s(\\d+)\\n")).match(report);
            ASSERT_TRUE(match.hasMatch()) << report.toStdString();
            const QByteArray written = readWholeFile(disc).mid(match.captured(1).toLongLong() * 2048, 12);
            // The length is given because the bytes contain zeros, which would otherwise end the
            // array after the first. They are 16 as a little-endian 32-bit number, and must be
            // there for type 6 and absent for the other types.
            EXPECT_EQ(written.mid(8, 4) == QByteArray("\x10\0\0\0", 4), c.type == 6);
        } else
            EXPECT_FALSE(report.contains(QLatin1String("El Torito boot img"))) << report.toStdString();
        EXPECT_EQ(isoFileNames(disc), QStringList{"readme.txt"});
    }

    // UDF has no El Torito catalog.
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, image("dvd.img")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image("dvd.img"), device));
    const AS_Volume volume = create(device, AS_FileSystemUdf15);
    // The first row of the loop wrote this file at 4096 bytes and was accepted with it, so the
    // refusal here comes from the file system and not from the file.
    const Path boot(sandbox.file("boot5.img"));
    EXPECT_EQ(AS_Volume_SetBootable(volume, &boot, 5, 4096), AS_NotSupported);
    AS_Volume_Close(volume);
    AS_StorageDevice_Close(&device);
}

// A mirror on a UDF volume is an entry over runs of another file's data: it reads the same
// before and after the flush and through libudfread, and takes no blocks of its own.
TEST_F(StorageEntries, AUdfMirrorPointsAtTheDataOfAnotherFile)
{
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, image("dvd.img")},
                              {"DVD-R", 20000, 0, image("alone.img")},
                              {"CD-R", 4000, 0, image("cd.iso")}}),
              AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image("dvd.img"), device));
    // 20580 bytes: ten full blocks and 100 bytes in an eleventh, so runs can be tried against an
    // end that is not on a block boundary.
    const qint64 size = 10 * 2048 + 100;
    const QByteArray data = fileContent(size, 8);
    const AS_Volume volume = create(device, AS_FileSystemUdf15);
    ASSERT_EQ(addFromHD(volume, "/movie.bin", writeFile(sandbox.file("movie.bin"), size, 8)), AS_Ok);
    const Path movie("/movie.bin");
    // Each extent gives a start block in the source and a length in bytes. Blocks 2 and 6 begin at
    // bytes 4096 and 12288. The tail starts at 18432 and its 2148 bytes end exactly at 20580.
    // Block 10 has 100 bytes left, too few for 4096, and a run that isn't the last must fill whole
    // blocks, which 1000 bytes don't.
    const struct {
        const char *mirror;
        std::vector<AS_Extent> extents;
        int32_t result;
        QByteArray content;
    } cases[] = {
        {"/two runs.bin", {{2, 0, 4096}, {6, 0, 4096}}, AS_Ok, data.mid(4096, 4096) + data.mid(12288, 4096)},
        {"/tail.bin", {{9, 0, 2048 + 100}}, AS_Ok, data.mid(9 * 2048)},
        {"/past the end.bin", {{10, 0, 4096}}, AS_InvalidParameter, {}},
        {"/ragged middle.bin", {{0, 0, 1000}, {1, 0, 2048}}, AS_InvalidParameter, {}},
        {"/movie.bin", {{0, 0, 2048}}, AS_FileExists, {}},
        {"/nowhere/x.bin", {{0, 0, 2048}}, AS_FolderNotFound, {}},
    };
    for (const auto &c : cases) {
        const Path mirror(QString::fromUtf8(c.mirror));
        EXPECT_EQ(AS_Volume_CreateMirrorFile(volume, &mirror, &movie, uint32_t(c.extents.size()), c.extents.data(), 1),
                  c.result)
            << c.mirror;
    }
    const Path missing("/missing.bin"), twoRuns("/two runs.bin");
    const AS_Extent one{0, 0, 2048};
    // The mirror's name is already taken at this point, yet the answer is about the missing
    // source.
    EXPECT_EQ(AS_Volume_CreateMirrorFile(volume, &twoRuns, &missing, 1, &one, 1), AS_FileNotFound);
    EXPECT_EQ(AS_Volume_DeleteEntry(volume, &movie, 1), AS_InvalidOperation);  // its mirrors point at it
    // Moving the source takes its mirrors along.
    const Path folder("/films"), moved("/films/movie.bin");
    ASSERT_EQ(AS_Volume_CreateEntry(volume, &folder, AS_EntryFolder, 1), AS_Ok);
    const AS_String movedText = moved.text;
    ASSERT_EQ(AS_Volume_SetEntryProperty(volume, &movie, AS_EntryPath, sizeof movedText, &movedText), AS_Ok);
    // The mirror was defined by the old path of the movie and must still find the data after the
    // move.
    EXPECT_EQ(readVolumeFile(volume, "/two runs.bin"), cases[0].content);
    uint32_t got = 0;

    ASSERT_EQ(take(device), AS_Ok);
    ASSERT_EQ(AS_Volume_Flush(volume, nullptr, nullptr, nullptr, AS_BorderOpen, 1), AS_Ok);
    for (const auto &c : cases) {
        // Refused mirrors never became entries, so there is nothing of them to read back.
        if (c.result != AS_Ok)
            continue;
        EXPECT_EQ(readVolumeFile(volume, QString::fromUtf8(c.mirror)), c.content) << c.mirror;
        EXPECT_EQ(udfFileContent(image("dvd.img"), QString::fromUtf8(c.mirror).mid(1)), c.content) << c.mirror;
    }
    EXPECT_EQ(udfFileContent(image("dvd.img"), "films/movie.bin"), data);
    uint32_t movieBlock = 0, mirrorBlock = 0;
    ASSERT_EQ(AS_Volume_GetEntryProperty(volume, &moved, AS_EntryStartBlock, 4, &movieBlock, &got), AS_Ok);
    ASSERT_EQ(AS_Volume_GetEntryProperty(volume, &twoRuns, AS_EntryStartBlock, 4, &mirrorBlock, &got), AS_Ok);
    // The first run starts at block 2 of the movie, so the mirror's start block is inside the
    // movie's own data.
    EXPECT_EQ(mirrorBlock, movieBlock + 2);
    AS_Volume_Close(volume);
    AS_StorageDevice_Close(&device);
    // The movie's eleven blocks are on the disc once: beside the movie alone there are only the
    // folder's entry and identifiers and the mirrors' two entries.
    {
        BurntDisc alone;
        burn(alone, image("alone.img"), AS_FileSystemUdf15, {{"/movie.bin", sandbox.file("movie.bin")}});
        ASSERT_EQ(alone.result, AS_Ok);
    }
    // Copied data would show here: the two mirrors read 8192 and 2148 bytes, which would take six
    // more blocks.
    EXPECT_EQ(QFileInfo(image("dvd.img")).size(), QFileInfo(image("alone.img")).size() + 4 * 2048);

    // ISO 9660 gives every file data of its own.
    ASSERT_TRUE(openDriveByPath(image("cd.iso"), device));
    const AS_Volume iso = create(device, AS_FileSystemIsoLevel2Long);
    ASSERT_EQ(addFromHD(iso, "/movie.bin", sandbox.file("movie.bin")), AS_Ok);
    EXPECT_EQ(AS_Volume_CreateMirrorFile(iso, &twoRuns, &movie, 1, &one, 1), AS_NotSupported);
    AS_Volume_Close(iso);
    AS_StorageDevice_Close(&device);
}

// Device notifications reach the handler from the library's own thread: an image drive's disc
// goes with its folder and comes back with it, a new drive changes the list, and after
// unregistering nothing more arrives.
TEST_F(StorageEntries, DeviceNotificationsReachTheHandlerUntilUnregistered)
{
    // The library's thread appends events while the test thread waits for them, so both go through
    // the mutex.
    struct Heard {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::pair<int32_t, QString>> events;  // change, the drive's path
    } heard;
    auto handler = [](int32_t change, const AS_StorageDevice *device, void *context) -> int32_t {
        auto *h = static_cast<Heard *>(context);
        QString path;
        // A change to the drive list arrives without a device, and its path stays empty in the
        // record.
        if (device) {
            char16_t text[512] = {};
            uint32_t size = 0;
            // The path is asked for before the lock is taken, so the mutex isn't held during a
            // call into the library.
            if (AS_StorageDevice_GetDeviceProperty(device, AS_DeviceDrivePath, sizeof text, text, &size, 0, nullptr,
                                                   0) == AS_Ok)
                path = QString::fromUtf16(text);
        }
        std::lock_guard lock(h->mutex);
        h->events.emplace_back(change, path);
        h->changed.notify_all();
        return AS_Ok;
    };
    auto waitFor = [&](size_t count) {
        std::unique_lock lock(heard.mutex);
        // The predicate counts all events so far, so one that arrived before the wait began isn't
        // missed. After 30 seconds the wait gives up and returns false, and the test fails instead
        // of hanging.
        return heard.changed.wait_for(lock, std::chrono::seconds(30), [&] { return heard.events.size() >= count; });
    };
    const QString folder = sandbox.file("discs");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString disc = folder + "/dvd.img";
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, disc}}), AS_Ok);
    // Registering needs a handler. The first argument is 1 to register and 2 to unregister, and
    // the second form takes none.
    EXPECT_EQ(AS_SetStorageDeviceCallback(1, 0, nullptr, nullptr, 0), AS_InvalidParameter);
    ASSERT_EQ(AS_SetStorageDeviceCallback(1, 0, handler, &heard, 0), AS_Ok);

    ASSERT_TRUE(QDir(folder).removeRecursively());
    // Each change is waited for before the next one is made. Removing and remaking the folder
    // between two polls could otherwise go unseen.
    ASSERT_TRUE(waitFor(1));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(waitFor(2));
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, disc}, {"CD-R", 4000, 0, image("cd.iso")}}), AS_Ok);
    ASSERT_TRUE(waitFor(3));
    {
        std::lock_guard lock(heard.mutex);
        EXPECT_EQ(heard.events, (std::vector<std::pair<int32_t, QString>>{
                                    {AS_ChangeMediaRemoved, disc}, {AS_ChangeMediaArrived, disc}, {AS_ChangeDevices, {}}}));
    }

    ASSERT_EQ(AS_SetStorageDeviceCallback(2, 0, nullptr, nullptr, 0), AS_Ok);
    const size_t before = heard.events.size();
    // Repeats both sorts of change that were heard before, a disc going away and a new drive list,
    // so the silence afterwards means something.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, disc}}), AS_Ok);
    std::this_thread::sleep_for(std::chrono::seconds(1));  // a poll or more of nothing
    std::lock_guard lock(heard.mutex);
    EXPECT_EQ(heard.events.size(), before);
}

// What no writer offers is still refused before anything is written.
TEST_F(StorageEntries, AVolumeRefusesWhatItsWriterCantRecord)
{
    ASSERT_EQ(setImageDrives({{"DVD+R", 20000, 0, image("dvd.img")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image("dvd.img"), device));
    uint32_t found = 0;
    AS_Volume refused = 0;
    ASSERT_EQ(AS_StorageDevice_OpenVolume(&device, &found, nullptr, nullptr, nullptr, &refused), AS_Ok);
    // The length of 11 counts the terminating zero after the ten letters.
    const AS_String label{AS_StringAnsi, 11, "TavoFerrio"};
    // The third value asks for ISO 9660 and UDF 1.50 on one disc; each is accepted alone in the
    // tests above, but not the two together.
    for (int32_t fileSystem : {0x2000, 0x4000, 0x2 | 0x800, 0x40})
        EXPECT_EQ(AS_Volume_Create(refused, fileSystem, &label, AS_AccessMastering, nullptr, nullptr, nullptr),
                  AS_NotSupported)
            << fileSystem;
    AS_Volume_Close(refused);
    writeFile(sandbox.file("flat/a.bin"), 10, 1);
    const AS_Volume volume = create(device, AS_FileSystemUdf15);
    EXPECT_EQ(addFromHD(volume, "/", sandbox.file("flat")), AS_Ok);
    // UDF stores the length of a name in a single byte, so 300 characters can't be recorded.
    const QString longName(300, QLatin1Char('x'));
    const Path tooLong("/" + longName);
    EXPECT_EQ(AS_Volume_CreateEntry(volume, &tooLong, AS_EntryFolder, 1), AS_InvalidParameter);
    // Again a mix of an ISO 9660 bit, 0x2, and a UDF bit, 0x400, this time set as a property on a
    // volume that already exists.
    uint32_t fileSystems = 0x402;
    EXPECT_EQ(AS_Volume_SetProperty(volume, AS_VolumeFileSystems, 4, &fileSystems), AS_NotSupported);
    uint32_t allowed = 1;
    EXPECT_EQ(AS_Volume_SetProperty(volume, AS_VolumeReadFailuresAllowed, 4, &allowed), AS_NotSupported);
    // Preparing succeeds without a take of the device, as it plans the layout and leaves the disc
    // alone.
    EXPECT_EQ(AS_Volume_Prepare(volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_Ok);
    EXPECT_FALSE(QFile::exists(image("dvd.img")));  // planned, nothing written
    AS_Volume_Close(volume);
    AS_StorageDevice_Close(&device);
}

TEST_F(StorageEntries, AnImageFileOpensByItsPathWithAKindOfItsChoosing)
{
    // A relative path with a blank, from the working folder.
    const QString folder = sandbox.file("my discs");
    QDir().mkpath(folder);
    const QString previous = QDir::currentPath();
    // The working folder belongs to the whole process. It is put back right after the open and
    // before the result is asserted, so a failure doesn't leave later tests in this sandbox.
    ASSERT_TRUE(QDir::setCurrent(folder));
    const std::u16string relative = u"disc one.img";
    const AS_String name = asText(relative);
    AS_StorageDevice device{};
    // Index 0 with a name opens an image file by its path; the drives in the list have indexes
    // from 1.
    const int32_t opened = AS_OpenStorageDevice(0, &device, &name);
    QDir::setCurrent(previous);
    ASSERT_EQ(opened, AS_Ok);
    char16_t path[512] = {};
    uint32_t size = 0;
    ASSERT_EQ(AS_StorageDevice_GetDeviceProperty(&device, AS_DeviceDrivePath, sizeof path, path, &size, 0, nullptr, 0),
              AS_Ok);
    // The working folder has been restored by now, so the full path shows that the name was
    // resolved when the device was opened.
    EXPECT_EQ(QString::fromUtf16(path), folder + "/disc one.img");
    uint64_t kind = 0, free = 0;
    ASSERT_EQ(AS_StorageDevice_GetMediaProperty(&device, AS_MediaKind, 8, &kind, &size, 0, nullptr, 0), AS_Ok);
    EXPECT_EQ(kind, uint64_t(AS_KindDvdR));
    kind = AS_KindCdRw;
    ASSERT_EQ(AS_StorageDevice_SetMediaProperty(&device, AS_MediaKind, 8, &kind, 0, nullptr, 0), AS_Ok);
    ASSERT_EQ(AS_StorageDevice_GetMediaProperty(&device, AS_MediaBytesFree, 8, &free, &size, 0, nullptr, 0), AS_Ok);
    // Changing the kind changes the capacity with it: 359844 blocks are 736960512 bytes, close to
    // 80 minutes at the CD's 75 blocks a second.
    EXPECT_EQ(free, 359844ull * 2048);
    kind = AS_KindCdRw | AS_KindCdR;
    // A disc is of one kind, so a value with two kind bits is refused.
    EXPECT_EQ(AS_StorageDevice_SetMediaProperty(&device, AS_MediaKind, 8, &kind, 0, nullptr, 0), AS_InvalidMediaType);
    // Not in any listing.
    uint32_t count = 0;
    // Emptying the list leaves the open device valid; it is still compared and closed below.
    ASSERT_EQ(setImageDrives({}), AS_Ok);
    ASSERT_EQ(AS_GetStorageDeviceCount(AS_ClassAll, &count), AS_Ok);
    for (uint32_t index = 1; index <= count; ++index) {
        AS_StorageDevice other{};
        ASSERT_EQ(AS_OpenStorageDevice(index, &other, nullptr), AS_Ok);
        EXPECT_NE(other.words[0], device.words[0]);
        AS_StorageDevice_Close(&other);
    }
    EXPECT_EQ(AS_StorageDevice_Close(&device), AS_Ok);
    const std::u16string none;
    const AS_String empty = asText(none);
    EXPECT_EQ(AS_OpenStorageDevice(0, &device, &empty), AS_NotSupported);
}

// Asks for tracks and formats on a blank disc and again after a burn through the same device
// handle, which must show the new contents without being reopened.
TEST_F(StorageEntries, TracksAndFormatFollowWhatTheDiscHolds)
{
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, image("dvd.img")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image("dvd.img"), device));
    // The 99 makes sure that the 0 expected for a blank disc was really written by the call.
    uint32_t value = 0, size = 0, fileSystems = 99;
    EXPECT_EQ(AS_StorageDevice_GetTrackProperty(&device, 1, AS_TrackLength, 4, &value, &size, 0, nullptr, 0),
              AS_InvalidIndex);
    AS_Format format = 0;
    ASSERT_EQ(AS_StorageDevice_OpenFormat(&device, &fileSystems, nullptr, nullptr, nullptr, &format), AS_Ok);
    EXPECT_EQ(fileSystems, 0u);
    EXPECT_EQ(AS_Format_Close(format), AS_Ok);
    // A closed handle is recognised as invalid, so closing it twice is reported.
    EXPECT_EQ(AS_Format_Close(format), AS_InvalidHandle);

    const AS_Volume volume = create(device, AS_FileSystemUdf15);
    ASSERT_EQ(addFromHD(volume, "/a.bin", writeFile(sandbox.file("a.bin"), 5000, 1)), AS_Ok);
    ASSERT_EQ(take(device), AS_Ok);
    ASSERT_EQ(AS_Volume_Flush(volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_Ok);
    AS_Volume_Close(volume);
    ASSERT_EQ(AS_StorageDevice_GetTrackProperty(&device, 1, AS_TrackLength, 4, &value, &size, 0, nullptr, 0), AS_Ok);
    // The length is in blocks, and the single track spans the whole image file from its first byte
    // to its last.
    EXPECT_EQ(uint64_t(value) * 2048, uint64_t(QFileInfo(image("dvd.img")).size()));
    EXPECT_EQ(AS_StorageDevice_GetTrackProperty(&device, 2, AS_TrackLength, 4, &value, &size, 0, nullptr, 0),
              AS_InvalidIndex);
    ASSERT_EQ(AS_StorageDevice_OpenFormat(&device, &fileSystems, nullptr, nullptr, nullptr, &format), AS_Ok);
    EXPECT_EQ(fileSystems, uint32_t(AS_FileSystemUdf15));
    ASSERT_EQ(AS_Format_GetProperty(format, AS_VolumeType, 4, &value, &size), AS_Ok);
    EXPECT_EQ(value, 1u);
    AS_Format_Close(format);
    AS_StorageDevice_Close(&device);
}

// A UDF image of another maker: mkudffs's empty file system reads as an empty root.
TEST_F(StorageEntries, AnotherMakersUdfImageMountsWithAnEmptyRoot)
{
    const QString path = image("other.udf");
    {
        QFile file(path);
        // mkudffs needs the file to exist at its full size, here 2048 blocks of 2048 bytes. The
        // inner scope closes it before the tool writes to it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(4 * 1024 * 1024));
    }
    // Starts at -1 so that a tool which never ran can't look like a success.
    int exitCode = -1;
    runTool("mkudffs", {"--media-type=hd", "--blocksize=2048", "--udfrev=0x0201", "--label=Other", path}, &exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(setImageDrives({{"DVD+RW", 20000, 0, path}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(path, device));
    uint32_t found = 0;
    AS_Volume volume = 0;
    ASSERT_EQ(AS_StorageDevice_OpenVolume(&device, &found, nullptr, nullptr, nullptr, &volume), AS_Ok);
    // The image was made as revision 2.01 but is found as 0x1000, the bit of 2.00: both revisions
    // carry the same NSR03 mark, and the search goes by that.
    EXPECT_EQ(found, 0x1000u);  // NSR03
    ASSERT_EQ(AS_Volume_Mount(volume, AS_AccessReadOnly, nullptr, nullptr, nullptr), AS_Ok);
    EXPECT_EQ(children(volume, "/"), QStringList{});
    char name[64] = {};
    uint32_t size = 0;
    ASSERT_EQ(AS_Volume_GetProperty(volume, AS_VolumeName, sizeof name, name, &size), AS_Ok);
    EXPECT_STREQ(name, "Other");
    AS_Volume_Close(volume);
    AS_StorageDevice_Close(&device);
}

}  // namespace
