// Hard-disk file operations of the console: scanning trees with long paths and blanks, the
// failures each operation reports, the read methods' open items, and files read back from a
// burnt disc in ranges or copied to the hard disk.

#include "burning/console/StorageHDFiles.h"
#include "tests/burning/BurnTestSupport.h"
#include "tests/burning/ConsoleTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace burntest;

namespace {

// Exercises the hard-disk side of the console's storage calls, using real files in a sandbox and,
// for some cases, discs burnt to image files. The fixture supplies that sandbox and turns short
// names into the std::string paths the calls take. Tests write seeded content, call one operation,
// then check its result code together with the captured log text, the bytes read back or the
// process's open descriptors. Those that need a disc register image drives first, burn to one, and
// pass the resulting volume to the calls being checked.
std::string local(const QString &path) { return path.toStdString(); }

class HardDiskFiles : public ::testing::Test {
protected:
    // The drive list is set through a free function and not held by the fixture, so it is emptied
    // here, while the sandbox holding the image files still exists: TearDown runs before the
    // fixture's members are destroyed.
    void TearDown() override { setImageDrives({}); }
    std::string path(const QString &name) const { return local(sandbox.file(name)); }

    // GoogleTest builds a new fixture object for each test, so file names such as one.bin can
    // recur without clashing.
    testsupport::Sandbox sandbox;
};

TEST_F(HardDiskFiles, AScanListsATreeInPreOrderWithLongPathsAndBlanksWhole)
{
    // A folder chain that takes the full path well past 511 characters.
    QString deep = sandbox.file("tree/sub folder");
    // Each pass adds 36 characters, a slash and a 35-character name ending in 00 to 15, so the
    // chain alone contributes 16 * 36 = 576. The length comes from depth, with each single name
    // staying short.
    for (int i = 0; i < 16; ++i)
        deep += QStringLiteral("/a rather long folder name number %1").arg(i, 2, 10, QLatin1Char('0'));
    // The deepest file is written before its siblings, so the order expected below has to come
    // from the scan and not from the order of creation.
    writeFile(deep + "/last file.bin", 10, 1);
    writeFile(sandbox.file("tree/a.bin"), 10, 2);
    writeFile(sandbox.file("tree/z.bin"), 10, 3);
    ASSERT_GT(deep.size(), 520);

    CapturedLog log;
    ASPathList list;
    ASSERT_EQ(ASScanFolder(list, path("tree")), AS_Ok);
    ASSERT_EQ(list.size(), 20u);  // a, sub folder, its chain of 16, last file, z
    EXPECT_EQ(list[0], path("tree/a.bin"));
    EXPECT_EQ(list[1], path("tree/sub folder"));
    EXPECT_EQ(list[2], path("tree/sub folder/a rather long folder name number 00"));
    EXPECT_EQ(list[list.size() - 2], local(deep + "/last file.bin"));
    EXPECT_EQ(list.back(), path("tree/z.bin"));
    // The logged count covers direct children only: a.bin, sub folder and z.bin make 3, although
    // the list holds 20 entries.
    EXPECT_TRUE(log.has("Found 3 items in directory " + path("tree"))) << log.text();

    QDir().mkpath(sandbox.file("empty"));
    ASPathList none, single;
    ASSERT_EQ(ASScanFolder(none, path("empty")), AS_Ok);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(log.has("Found 0 items in directory " + path("empty")));
    // Scanning a path that is itself a file succeeds and yields just that path, whereas an empty
    // folder yields nothing and a missing path is an error.
    ASSERT_EQ(ASScanFolder(single, path("tree/a.bin")), AS_Ok);
    EXPECT_EQ(single, ASPathList{path("tree/a.bin")});
    ASPathList missing;
    EXPECT_EQ(ASScanFolder(missing, path("nowhere")), AS_FileNotFound);
}

TEST_F(HardDiskFiles, EachOperationReportsItsOwnFailure)
{
    writeFile(sandbox.file("short.bin"), 100, 1);
    QDir().mkpath(sandbox.file("existing"));
    CapturedLog log;
    int handle = -1;
    EXPECT_EQ(ASOpenHDFile(path("no such file.bin"), handle), AS_FileNotFound);
    EXPECT_TRUE(log.has("Failed to open file: " + path("no such file.bin")));
    EXPECT_EQ(ASCreateHDFile(path("no folder/new.bin"), handle), AS_Fatal);
    EXPECT_TRUE(log.has("Failed to create file: " + path("no folder/new.bin")));
    EXPECT_EQ(ASCreateHDFolder(path("existing")), AS_FileExists);
    // This has to come before the next creation, which logs the same text into the same capture;
    // only here does a count of 0 show that the refused folder was not reported as made.
    EXPECT_EQ(log.count("Succeeded to create dir: "), 0);
    EXPECT_EQ(ASCreateHDFolder(path("new folder")), AS_Ok);
    EXPECT_TRUE(log.has("Succeeded to create dir: " + path("new folder")));
    EXPECT_FALSE(ASIsHDFolder(path("gone")));
    EXPECT_TRUE(log.has("Failed to find file " + path("gone")));
    // Both queries return a plain value with no result code, so a missing path gives 0; for the
    // size, that is also what an empty file would have.
    EXPECT_EQ(ASHDFileSize(path("gone")), 0u);
    EXPECT_EQ(ASHDPermissions(path("gone")), 0u);
    EXPECT_TRUE(log.has("Problem getting path info for: " + path("gone")));

    ASSERT_EQ(ASOpenHDFile(path("short.bin"), handle), AS_Ok);
    char buffer[200];
    EXPECT_EQ(ASReadHDFile(buffer, handle, 200, false), AS_ReadError);  // fewer bytes than asked
    EXPECT_EQ(ASCloseHDFile(handle), AS_Ok);
    // Closing resets the caller's variable to -1, so the second close fails on an invalid handle
    // and cannot hit a descriptor number the system has since given to another file.
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(ASCloseHDFile(handle), AS_Fatal);

    uint64_t size = 0;
    size_t index = 0;
    // The file exists, so the refusal concerns the method: ASReadExternal is rejected here, while
    // ASReadStream in the next check gets as far as looking for its file.
    EXPECT_EQ(ASOpenByMethod(ASReadExternal, nullptr, path("short.bin"), size, index), AS_InvalidParameter);
    EXPECT_EQ(ASOpenByMethod(ASReadStream, nullptr, path("gone"), size, index), AS_FileNotFound);
    EXPECT_EQ(ASCloseByMethod(7, 0), AS_InvalidParameter);
}

TEST_F(HardDiskFiles, PermissionsAreTheOwnersRightsAsUdfBits)
{
    writeFile(sandbox.file("rw.bin"), 1, 1);
    writeFile(sandbox.file("ro.bin"), 1, 1);
    // setPermissions replaces the whole set, so naming ReadOwner alone also takes away the owner's
    // write right.
    ASSERT_TRUE(QFile::setPermissions(sandbox.file("ro.bin"), QFile::ReadOwner));
    // Reading gives 0x1000 and being writable adds 0x6800, together 0x7800. The sandbox folder
    // adds 0x400 for the right to enter it, making 0x7C00.
    EXPECT_EQ(ASHDPermissions(path("rw.bin")), 0x1000u | 0x6800u);
    EXPECT_EQ(ASHDPermissions(path("ro.bin")), 0x1000u);
    EXPECT_EQ(ASHDPermissions(local(sandbox.path())), 0x1000u | 0x6800u | 0x400u);
}

// Only UDF records permissions: an ISO volume of several sets (Joliet with level 2 is 0x24, above
// every single ISO bit) matches any hard-disk file; a UDF file, read-only, differs from a writable one.
TEST_F(HardDiskFiles, PermissionsMatchOnlyWhereTheVolumeKeepsThem)
{
    ASSERT_EQ(setImageDrives({{"CD-R", 4000, 0, sandbox.file("cd.iso")}, {"DVD-R", 20000, 0, sandbox.file("dvd.img")}}),
              AS_Ok);
    const QString source = writeFile(sandbox.file("rw.bin"), 10, 1);
    const struct {
        const char *image;
        int32_t fileSystems;
        int32_t result;
    } cases[] = {{"cd.iso", 0x24, AS_Ok}, {"dvd.img", AS_FileSystemUdf15, AS_DataMiscompare}};
    for (const auto &c : cases) {
        BurntDisc disc;
        // The disc file is burnt from the writable rw.bin despite its name, so a mismatch on UDF
        // comes from what the volume records and not from the source's own rights.
        burn(disc, sandbox.file(c.image), c.fileSystems, {{"/ro.bin", source}});
        ASSERT_EQ(disc.result, AS_Ok) << c.image;
        EXPECT_EQ(ASMatchPermissions(source.toStdString(), "/ro.bin", ASReadStream, ASReadStorage, &disc.volume),
                  c.result)
            << c.image;
    }
}

TEST_F(HardDiskFiles, ClosingOneOpenItemKeepsTheOthersIndex)
{
    writeFile(sandbox.file("one.bin"), 100, 1);
    writeFile(sandbox.file("two.bin"), 100, 2);
    for (int method : {ASReadStream, ASReadHandle}) {
        uint64_t size = 0;
        size_t first = 0, second = 0;
        ASSERT_EQ(ASOpenByMethod(method, nullptr, path("one.bin"), size, first), AS_Ok);
        ASSERT_EQ(ASOpenByMethod(method, nullptr, path("two.bin"), size, second), AS_Ok);
        EXPECT_EQ(size, 100u);
        ASSERT_EQ(ASCloseByMethod(method, first), AS_Ok);
        QByteArray data(100, 0);
        // Content seeded with 2 shows that the index still leads to two.bin after the earlier item
        // was closed. This read also consumes all 100 bytes, which is why asking for more below
        // must fail.
        ASSERT_EQ(ASReadByMethod(method, second, data.data(), 100, 100), AS_Ok) << method;
        EXPECT_EQ(data, fileContent(100, 2));
        EXPECT_NE(ASReadByMethod(method, first, data.data(), 1, 100), AS_Ok);   // closed
        EXPECT_NE(ASReadByMethod(method, second, data.data(), 1, 100), AS_Ok);  // past its end
        EXPECT_EQ(ASCloseByMethod(method, second), AS_Ok);
    }
}

// How many of the process's open descriptors lead to the file.
int openHandlesTo(const QString &file)
{
    // The links under /proc/self/fd show resolved paths, so the target is resolved too; otherwise
    // a symbolic link in the sandbox's path would make the comparison miss. The file must exist,
    // as canonicalFilePath returns an empty string if it does not.
    const QString target = QFileInfo(file).canonicalFilePath();
    int count = 0;
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        count += fd.symLinkTarget() == target;
    return count;
}

// Closing an item of a read method gives its file back to the system, and its slot serves the
// next file.
TEST_F(HardDiskFiles, ClosedItemsReleaseTheirFiles)
{
    writeFile(sandbox.file("one.bin"), 100, 1);
    writeFile(sandbox.file("two.bin"), 100, 2);
    for (int method : {ASReadStream, ASReadHandle}) {
        uint64_t size = 0;
        size_t first = 0, again = 0;
        ASSERT_EQ(ASOpenByMethod(method, nullptr, path("one.bin"), size, first), AS_Ok);
        // Seeing exactly one descriptor while the item is open proves that the helper can find it,
        // which gives the 0 after closing its meaning.
        EXPECT_EQ(openHandlesTo(sandbox.file("one.bin")), 1) << method;
        ASSERT_EQ(ASCloseByMethod(method, first), AS_Ok);
        EXPECT_EQ(openHandlesTo(sandbox.file("one.bin")), 0) << method;
        ASSERT_EQ(ASOpenByMethod(method, nullptr, path("two.bin"), size, again), AS_Ok);
        EXPECT_EQ(again, first);
        ASSERT_EQ(ASCloseByMethod(method, again), AS_Ok);
        EXPECT_EQ(openHandlesTo(sandbox.file("two.bin")), 0) << method;
    }
}

TEST_F(HardDiskFiles, AFileOnADiscReadsInRangesAndCopiesToTheHardDisk)
{
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, sandbox.file("dvd.img")}}), AS_Ok);
    BurntDisc disc;
    burn(disc, sandbox.file("dvd.img"), AS_FileSystemUdf15,
         {{"/big.bin", writeFile(sandbox.file("big.bin"), 70000, 4)}});
    ASSERT_EQ(disc.result, AS_Ok);
    {
        CapturedLog log;
        // The end position comes before the start. An end of 90000 is cut to the size of 70000,
        // and the data arrives in pieces of up to 32768 bytes from 0, 32768 and 65536, the last
        // being 70000 - 65536 = 4464.
        EXPECT_EQ(ASReadRange(&disc.volume, "/big.bin", 90000, 0), AS_Ok);
        EXPECT_TRUE(log.has("Reading past End of file: size = 70000, endpos = 90000")) << log.text();
        EXPECT_TRUE(log.has("Read 32768 bytes from 0"));
        EXPECT_TRUE(log.has("Read 4464 bytes from 65536"));  // stops at the file's end
        // The trailing blank matters: it keeps the "Reading past End of file" message out of the
        // count.
        EXPECT_EQ(log.count("Read "), 3);
    }
    {
        CapturedLog log;
        // Start 30000 and end 40000 give 10000 bytes, which fit in a single piece.
        EXPECT_EQ(ASReadRange(&disc.volume, "/big.bin", 40000, 30000), AS_Ok);
        EXPECT_TRUE(log.has("Reading less than end of file: size = 70000, endpos = 40000")) << log.text();
        EXPECT_TRUE(log.has("Read 10000 bytes from 30000"));
    }
    EXPECT_EQ(ASReadRange(&disc.volume, "/missing.bin", 10, 0), AS_FileNotFound);

    const std::string copy = path("copied file.bin");
    ASSERT_EQ(ASCopyFileToHD(copy, &disc.volume, "/big.bin"), AS_Ok);
    EXPECT_EQ(readWholeFile(QString::fromStdString(copy)), fileContent(70000, 4));

    // A copy that fails leaves the destination as it was and no partial file beside it.
    writeFile(sandbox.file("kept.bin"), 10, 9);
    EXPECT_EQ(ASCopyFileToHD(path("kept.bin"), &disc.volume, "/missing.bin"), AS_FileNotFound);
    EXPECT_EQ(readWholeFile(sandbox.file("kept.bin")), fileContent(10, 9));
    EXPECT_EQ(ASCopyEntryToHD(AS_EntryFile, path("never.bin"), &disc.volume, "/missing.bin"), AS_FileNotFound);
    EXPECT_FALSE(QFile::exists(sandbox.file("never.bin")));
    // Checked after both failed copies, whose destinations lie directly in this folder, so a
    // leftover from either would show up.
    const QStringList partials = QDir(sandbox.path()).entryList({"*.part*"});
    EXPECT_TRUE(partials.isEmpty()) << partials.join(", ").toStdString();
    EXPECT_EQ(ASCopyEntryToHD(AS_EntryFolder, path("a folder"), &disc.volume, "/"), AS_Ok);
    EXPECT_TRUE(QFileInfo(sandbox.file("a folder")).isDir());
}

}  // namespace
