// A session added to an appendable disc, over image-file drives: through the storage library and
// through the burner, read back with xorriso and 7z; and the discs that take none.

#include "burning/BurnThread.h"
#include "burning/TavoMediaBurner.h"
#include "foundation/TavoSettings.h"
#include "tests/burning/BurnTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace burntest;

namespace {

uint32_t mediaState(const AS_StorageDevice &device)
{
    uint32_t bits = 0, size = 0;
    EXPECT_EQ(AS_StorageDevice_GetMediaProperty(&device, AS_MediaState, sizeof bits, &bits, &size, 0, nullptr, 0),
              AS_Ok);
    return bits;
}

uint64_t bytesFree(const AS_StorageDevice &device)
{
    uint64_t bytes = 0;
    uint32_t size = 0;
    EXPECT_EQ(AS_StorageDevice_GetMediaProperty(&device, AS_MediaBytesFree, sizeof bytes, &bytes, &size, 0, nullptr, 0),
              AS_Ok);
    return bytes;
}

int32_t addFile(AS_Volume volume, const QString &entry, const QString &source)
{
    const std::u16string name = utf16(entry), path = utf16(source);
    const AS_String nameText = asText(name), pathText = asText(path);
    return AS_Volume_CreateEntryFromHD(volume, &nameText, &pathText, 3);
}

// An ISO image made by xorrisofs whose one file's data is then moved right behind the root folder,
// into the first 32 blocks, as older mastering programs lay a small disc out; false on failure.
bool packedImage(const QString &path, const QString &file)
{
    if (runTool("xorrisofs", {"-o", path, file}).isNull())
        return false;
    QByteArray image = readWholeFile(path);
    if (image.size() < 40 * 2048)
        return false;
    const auto word = [&](qint64 at) {
        const auto *bytes = reinterpret_cast<const uchar *>(image.constData()) + at;
        return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    };
    const qint64 root = qint64(word(16 * 2048 + 156 + 2)) * 2048;
    for (qint64 at = root; at < root + 2048 && image[at] != 0; at += uchar(image[at])) {
        const uint32_t from = word(at + 2), to = 24, bytes = word(at + 10);
        if ((image[at + 25] & 2) || from < 32)
            continue;  // a folder, or "." and ".."
        image.replace(qint64(to) * 2048, bytes, image.mid(qint64(from) * 2048, bytes));
        const uint32_t big = (to >> 24) | ((to >> 8) & 0xff00) | ((to << 8) & 0xff0000) | (to << 24);
        std::memcpy(image.data() + at + 2, &to, 4);
        std::memcpy(image.data() + at + 6, &big, 4);
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(image) == image.size();
    }
    return false;
}

class StorageAppend : public ::testing::Test {
protected:
    void TearDown() override
    {
        TavoSettings::setStringA("Storage", "ImageDrives", "");
        setImageDrives({});
    }
    QString image(const QString &name) const { return sandbox.file(name); }
    QString input(const QString &name, qint64 size, uint32_t seed) { return writeFile(sandbox.file(name), size, seed); }

    // A first session with these files (entry name: source), flushed with this border.
    void firstSession(const AS_StorageDevice &device, int32_t fileSystem, const QStringList &files,
                      int32_t border = AS_BorderOpen)
    {
        ASSERT_EQ(take(device, AS_AccessTake), AS_Ok);
        AS_Volume volume = 0;
        ASSERT_EQ(createVolume(device, fileSystem, volume), AS_Ok);
        for (const QString &file : files)
            ASSERT_EQ(addFile(volume, QFileInfo(file).fileName(), file), AS_Ok);
        ASSERT_EQ(AS_Volume_Flush(volume, nullptr, nullptr, nullptr, border, 0), AS_Ok);
        AS_Volume_Close(volume);
        take(device, AS_AccessRelease);
    }

    // Mounts the disc's volume to add to it; the mount's result.
    int32_t mountForAdding(const AS_StorageDevice &device, AS_Volume &volume)
    {
        uint32_t found = 0;
        EXPECT_EQ(createVolume(device, AS_FileSystemIsoLevel2Long, volume, &found),
                  AS_InvalidOperation);  // a new file system goes only on a blank disc
        EXPECT_NE(found, 0u);
        return AS_Volume_Mount(volume, AS_AccessMastering, nullptr, nullptr, nullptr);
    }

    // A CD-R image drive holding a first session of one file, taken and its volume mounted to add
    // to; before gets the image as it was.
    void openWithFirstSession(const QString &disc, AS_StorageDevice &device, AS_Volume &volume, QByteArray &before)
    {
        ASSERT_EQ(setImageDrives({{"CD-R", 3000, 0, disc}}), AS_Ok);
        ASSERT_TRUE(openDriveByPath(disc, device));
        firstSession(device, AS_FileSystemIsoLevel2Long, {input("first.bin", 9000, 1)});
        before = readWholeFile(disc);
        ASSERT_EQ(take(device, AS_AccessTake), AS_Ok);
        ASSERT_EQ(mountForAdding(device, volume), AS_Ok);
    }

    // Every file is on the image with its bytes, as xorriso and 7z read it.
    void expectFiles(const QString &path, const std::map<QString, QByteArray> &files)
    {
        QStringList names;
        for (const auto &[name, bytes] : files)
            names << name;
        names.sort();
        EXPECT_EQ(isoFileNames(path), names);
        EXPECT_EQ(sevenZipNames(path), names);
        for (const auto &[name, bytes] : files) {
            EXPECT_EQ(isoFileContent(path, name, sandbox.path()), bytes) << name.toStdString();
            EXPECT_EQ(sevenZipRanges(path, name, {0}, bytes.size()), QList<QByteArray>{bytes}) << name.toStdString();
        }
    }

    testsupport::Sandbox sandbox;
};

TEST_F(StorageAppend, ASecondSessionHoldsTheOldFilesAndTheNew)
{
    const QString disc = image("cd.iso");
    ASSERT_EQ(setImageDrives({{"CD-R", 3000, 0, disc}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(disc, device));
    const uint64_t blank = bytesFree(device);
    firstSession(device, AS_FileSystemIsoLevel2Long | 0x20,
                 {input("first.bin", 70000, 1), input("A long name of the first session.dat", 5000, 2)});
    EXPECT_EQ(mediaState(device) & (AS_MediaAppendable | AS_MediaWritable | AS_MediaBlank),
              uint32_t(AS_MediaAppendable | AS_MediaWritable));
    const uint64_t afterFirst = bytesFree(device);
    EXPECT_LT(afterFirst, blank);

    ASSERT_EQ(take(device, AS_AccessTake), AS_Ok);
    AS_Volume volume = 0;
    ASSERT_EQ(mountForAdding(device, volume), AS_Ok);
    // The old tree is there while the new session is mastered, and its names are taken.
    const std::u16string root = u"/";
    const AS_String rootText = asText(root);
    int32_t type = 0;
    uint64_t children = 0;
    EXPECT_EQ(AS_Volume_GetEntryInfo(volume, &rootText, &type, &children), AS_Ok);
    EXPECT_EQ(children, 2u);
    EXPECT_EQ(addFile(volume, "first.bin", input("other.bin", 100, 3)), AS_FileExists);
    ASSERT_EQ(addFile(volume, "second.bin", input("second.bin", 300000, 4)), AS_Ok);
    EXPECT_EQ(AS_Volume_GetEntryInfo(volume, &rootText, &type, &children), AS_Ok);
    EXPECT_EQ(children, 3u);
    uint32_t files = 0, size = 0;
    EXPECT_EQ(AS_Volume_GetProperty(volume, AS_VolumeFiles, sizeof files, &files, &size), AS_Ok);
    EXPECT_EQ(files, 3u);
    ASSERT_EQ(AS_Volume_Flush(volume, nullptr, nullptr, nullptr, AS_BorderOpen, 1), AS_Ok);
    AS_Volume_Close(volume);
    take(device, AS_AccessRelease);

    expectFiles(disc, {{"first.bin", fileContent(70000, 1)},
                       {"A long name of the first session.dat", fileContent(5000, 2)},
                       {"second.bin", fileContent(300000, 4)}});
    EXPECT_EQ(isoVolumeId(disc), "TavoFerrio");
    EXPECT_NE(mediaState(device) & AS_MediaAppendable, 0u);  // still open for more
    EXPECT_LT(bytesFree(device), afterFirst - 300000);
    AS_StorageDevice_Close(&device);
}

int32_t cancelWrite(int32_t event, int32_t, const AS_ProgressRecord *record, const AS_DeviceList *, void *)
{
    return event == AS_EventProgress && record && record->first == AS_PhaseWrite ? AS_UserCancelled : AS_Ok;
}

// A session that isn't written to its end leaves the disc with the sessions it had.
TEST_F(StorageAppend, ACancelledSessionLeavesTheDiscAsItWas)
{
    const QString disc = image("cd.iso");
    AS_StorageDevice device{};
    AS_Volume volume = 0;
    QByteArray before;
    ASSERT_NO_FATAL_FAILURE(openWithFirstSession(disc, device, volume, before));
    ASSERT_EQ(addFile(volume, "second.bin", input("second.bin", 2000000, 2)), AS_Ok);
    EXPECT_EQ(AS_Volume_Flush(volume, cancelWrite, nullptr, nullptr, AS_BorderOpen, 0), AS_UserCancelled);
    AS_Volume_Close(volume);
    take(device, AS_AccessRelease);
    EXPECT_EQ(readWholeFile(disc), before);
    EXPECT_NE(mediaState(device) & AS_MediaAppendable, 0u);
    AS_StorageDevice_Close(&device);
}

// Blocks of the added session changed behind the writer's back fail the verified flush, name the
// file they hold and leave the disc with the session it had.
TEST_F(StorageAppend, AVerifiedSessionThatReadsBackWrongIsTakenAway)
{
    struct Watch {
        QString image;
        QByteArray content;  // of the file to hit, once written
    };
    const auto progress = [](int32_t event, int32_t, const AS_ProgressRecord *record, const AS_DeviceList *,
                             void *context) -> int32_t {
        auto *watch = static_cast<Watch *>(context);
        if (event != AS_EventProgress || !record || record->first != AS_PhaseWrite ||
            record->doneBlocks != record->totalBlocks || record->second != AS_Ok || watch->content.isEmpty())
            return AS_Ok;
        QFile disc(watch->image);
        if (disc.open(QIODevice::ReadWrite)) {
            const qint64 at = disc.readAll().indexOf(watch->content.mid(100000, 64));
            if (at > 0 && disc.seek(at))
                disc.write("X");
        }
        watch->content.clear();
        return AS_Ok;
    };
    const QString disc = image("cd.iso");
    AS_StorageDevice device{};
    AS_Volume volume = 0;
    QByteArray before;
    ASSERT_NO_FATAL_FAILURE(openWithFirstSession(disc, device, volume, before));
    ASSERT_EQ(addFile(volume, "keep.bin", input("keep.bin", 5000, 2)), AS_Ok);
    ASSERT_EQ(addFile(volume, "hit.bin", input("hit.bin", 300000, 3)), AS_Ok);
    Watch watch{pendingImage(disc), fileContent(300000, 3)};
    EXPECT_EQ(AS_Volume_Flush(volume, progress, &watch, nullptr, AS_BorderOpen, 1), AS_DataMiscompare);
    EXPECT_TRUE(watch.content.isEmpty());
    AS_ReadErrorEntry entry{};
    uint32_t size = 0;
    ASSERT_EQ(AS_Volume_GetProperty(volume, AS_VolumeReadErrors, sizeof entry, &entry, &size), AS_Ok);
    EXPECT_EQ(entry.count, 1u);
    EXPECT_EQ(entry.code, AS_DataMiscompare);
    EXPECT_STREQ(entry.path, "/hit.bin");
    AS_Volume_Close(volume);
    take(device, AS_AccessRelease);
    EXPECT_EQ(readWholeFile(disc), before);
    AS_StorageDevice_Close(&device);
}

// Discs holding data that take no new session: the mount says why and the disc stays as it was.
TEST_F(StorageAppend, ADiscThatTakesNoSessionIsLeftAsItWas)
{
    struct Case {
        const char *what;
        const char *kind;
        int32_t fileSystem;  // 0: a packed image
        int32_t border;
        bool appendable;
        int32_t mount;
    };
    const Case cases[] = {
        {"UDF", "DVD-R", AS_FileSystemUdf15, AS_BorderOpen, true, AS_NotSupported},
        {"closed", "CD-R", AS_FileSystemIsoLevel2Long, AS_BorderClose, false, AS_MediaFull},
        {"finalised", "CD-R", AS_FileSystemIsoLevel2Long, AS_BorderFinal, false, AS_MediaFull},
        // A header written over its first blocks would take its file's data.
        {"packed", "CD-R", 0, AS_BorderOpen, true, AS_NotSupported},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString disc = image(QString("%1.img").arg(c.what));
        const QString file = input("old.bin", 6000, 7);
        ASSERT_EQ(setImageDrives({{c.kind, 3000, 0, disc}}), AS_Ok);
        AS_StorageDevice device{};
        ASSERT_TRUE(openDriveByPath(disc, device));
        if (c.fileSystem == 0) {
            ASSERT_TRUE(packedImage(disc, file));
            ASSERT_EQ(isoFileContent(disc, "old.bin", sandbox.path()), fileContent(6000, 7));
        } else {
            firstSession(device, c.fileSystem, {file}, c.border);
        }
        EXPECT_EQ((mediaState(device) & AS_MediaAppendable) != 0, c.appendable);
        const QByteArray before = readWholeFile(disc);
        ASSERT_EQ(take(device, AS_AccessTake), AS_Ok);
        AS_Volume volume = 0;
        EXPECT_EQ(mountForAdding(device, volume), c.mount);
        EXPECT_EQ(addFile(volume, "new.bin", input("new.bin", 100, 8)), AS_InvalidOperation);
        EXPECT_EQ(AS_Volume_Flush(volume, nullptr, nullptr, nullptr, AS_BorderOpen, 0), AS_InvalidOperation);
        AS_Volume_Close(volume);
        take(device, AS_AccessRelease);
        EXPECT_EQ(readWholeFile(disc), before);
        AS_StorageDevice_Close(&device);
    }
}

class BurnerAppend : public StorageAppend {
protected:
    void useDrives(const std::vector<ImageDrive> &drives)
    {
        ASSERT_TRUE(TavoSettings::setStringA("Storage", "ImageDrives", imageDrivesSpec(drives).toStdString()));
    }
    int burn(TavoMediaBurner &burner, const QStringList &files)
    {
        burner.ClearFiles();
        for (const QString &file : files)
            burner.AddFile(file.toStdU16String());
        burner.WriteToDisc(u"label");
        return burner.Run();
    }
};

TEST_F(BurnerAppend, ASecondBurnAddsASession)
{
    const QString disc = image("cd.iso");
    useDrives({{"CD-R", 3000, 0, disc}});
    TavoMediaBurner burner;
    ASSERT_EQ(burner.SelectFirstDrive(1), 0);
    uint64_t blank = 0, afterFirst = 0, afterSecond = 0;
    ASSERT_EQ(burner.GetFreeSpace(blank), 0);
    ASSERT_EQ(burn(burner, {input("clip.avi", 90000, 1), input("notes.txt", 700, 2)}), 11);
    ASSERT_EQ(burner.GetFreeSpace(afterFirst), 0);
    EXPECT_LT(afterFirst, blank);

    // A name the disc already holds goes on under a name of its own.
    const QString second = sandbox.file("later");
    ASSERT_TRUE(QDir().mkpath(second));
    ASSERT_EQ(burn(burner, {writeFile(second + "/clip.avi", 40000, 3), input("more.avi", 50000, 4)}), 11);
    ASSERT_EQ(burner.GetFreeSpace(afterSecond), 0);
    EXPECT_LT(afterSecond, afterFirst - 90000);
    expectFiles(disc, {{"clip.avi", fileContent(90000, 1)},
                       {"notes.txt", fileContent(700, 2)},
                       {"clip__2_.avi", fileContent(40000, 3)},  // "clip (2).avi" as ISO 9660 records it
                       {"more.avi", fileContent(50000, 4)}});

    // Again: the files of the disc keep their names, the new one takes the next.
    const QString third = sandbox.file("third");
    ASSERT_TRUE(QDir().mkpath(third));
    ASSERT_EQ(burn(burner, {writeFile(third + "/clip.avi", 30000, 5)}), 11);
    EXPECT_EQ(isoFileNames(disc), (QStringList{"clip.avi", "clip__2_.avi", "clip__3_.avi", "more.avi", "notes.txt"}));
    EXPECT_EQ(isoFileContent(disc, "clip__2_.avi", sandbox.path()), fileContent(40000, 3));
    EXPECT_EQ(isoFileContent(disc, "clip__3_.avi", sandbox.path()), fileContent(30000, 5));
}

TEST_F(BurnerAppend, AUdfDiscEndsTheBurnUntouched)
{
    const QString disc = image("dvd.img");
    useDrives({{"DVD-R", 20000, 0, disc}});
    TavoMediaBurner burner;
    ASSERT_EQ(burner.SelectFirstDrive(2), 0);
    ASSERT_EQ(burn(burner, {input("clip.avi", 90000, 1)}), 11);
    const QByteArray before = readWholeFile(disc);
    EXPECT_EQ(burn(burner, {input("more.avi", 5000, 2)}), BurnerNotAppendable);
    EXPECT_EQ(readWholeFile(disc), before);
    EXPECT_EQ(udfFileNames(disc), QStringList{"clip.avi"});
}

}  // namespace
