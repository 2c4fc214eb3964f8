// Comparing a burnt disc with the folder it was made from: every item matched, a change in the
// last piece, a change of size, a file missing from the disc, a read method that opens nothing,
// and a tree with folders on an ISO disc.

#include "burning/console/StorageCompare.h"
#include "burning/console/StorageConsoleInput.h"
#include "burning/console/StorageHDFiles.h"
#include "tests/burning/BurnTestSupport.h"
#include "tests/burning/ConsoleTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace burntest;

namespace {

// Burns three files to an image-file drive before each test, then compares the source folder with
// the volume that the burn left in disc. A test brings about a difference by changing the source
// folder after the burn, so the disc stays the fixed side. The outcome is read three ways: the
// returned code, the counts, and the printed lines, which a CapturedLog made before the comparison
// collects.
class DiscCompare : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The drive must be listed before the burn, which finds it by this same image path.
        ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, sandbox.file("dvd.img")}}), AS_Ok);
        writeFile(source("movie one.avi"), 100000, 1);  // four pieces, the last a short one
        writeFile(source("notes.txt"), 700, 2);
        writeFile(source("empty.dat"), 0, 3);
        burn(disc, sandbox.file("dvd.img"), AS_FileSystemUdf15,
             {{"/movie one.avi", source("movie one.avi")},
              {"/notes.txt", source("notes.txt")},
              {"/empty.dat", source("empty.dat")}});
        ASSERT_EQ(disc.result, AS_Ok);
    }
    void TearDown() override { setImageDrives({}); }

    // Names a file in the folder that compare() walks, so whatever a test writes through here
    // joins the next comparison.
    QString source(const QString &name) const { return sandbox.file("source/" + name); }

    // Sets the source folder against the root of the disc. Only the way of reading the source
    // varies; the disc side is read through ASReadStorage.
    int32_t compare(ASCompareCounts &counts, int sourceMethod = ASReadHandle)
    {
        ASCompareOptions options;
        options.source = sandbox.file("source").toStdString();
        options.destination = "/";
        options.sourceMethod = sourceMethod;
        options.destinationMethod = ASReadStorage;
        return ASCompare(&disc.volume, options, counts);
    }

    testsupport::Sandbox sandbox;
    // Declared after sandbox and so destroyed before it, while the image file's folder still
    // exists.
    BurntDisc disc;
};

TEST_F(DiscCompare, EveryItemMatchesItsSource)
{
    for (int method : {ASReadStream, ASReadHandle}) {
        // A new log and new counts for each method, so the lines of the first pass can't satisfy
        // the checks of the second.
        CapturedLog log;
        ASCompareCounts counts;
        EXPECT_EQ(compare(counts, method), AS_Ok) << log.text();
        EXPECT_EQ(counts.compared, 3u);
        EXPECT_EQ(counts.matched, 3u);
        EXPECT_TRUE(log.has("        Total number compared: 3"));
        EXPECT_TRUE(log.has("          Number that matched: 3"));
        EXPECT_TRUE(log.has("Comparing: [" + source("movie one.avi").toStdString() + "]"));
        EXPECT_TRUE(log.has("       to: [/movie one.avi]"));
    }
}

TEST_F(DiscCompare, AChangeInTheLastPieceDoesNotMatchAndIsNoSuccess)
{
    QByteArray data = fileContent(100000, 1);
    // Flips one bit of the last byte and keeps the length at 100000, so equal sizes can't reveal
    // the change and the comparison has to read to the very end.
    data[99999] = char(data[99999] ^ 0x40);
    QFile file(source("movie one.avi"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    CapturedLog log;
    ASCompareCounts counts;
    EXPECT_EQ(compare(counts), AS_DataMiscompare);
    EXPECT_EQ(counts.matched, 2u);
    EXPECT_EQ(counts.mismatched, 1u);
    EXPECT_TRUE(log.has("    Number that did not match: 1")) << log.text();
}

TEST_F(DiscCompare, ADifferentSizeIsNamed)
{
    // One byte more than the 700 that were burnt.
    writeFile(source("notes.txt"), 701, 2);
    CapturedLog log;
    ASCompareCounts counts;
    EXPECT_EQ(compare(counts), AS_DataMiscompare);
    EXPECT_EQ(counts.mismatched, 1u);
    EXPECT_TRUE(log.has("Matching file sizes failed: Src Size = 701 Dest Size is = 700")) << log.text();
}

TEST_F(DiscCompare, AFileMissingFromTheDiscFailsWithItsCode)
{
    // Written after the burn, so it exists in the source folder only.
    writeFile(source("extra.bin"), 10, 5);
    ASCompareCounts counts;
    CapturedLog log;
    EXPECT_EQ(compare(counts), AS_FileNotFound);
    // The missing file counts as compared as well as failed: 3 matched + 1 failed = 4.
    EXPECT_EQ(counts.compared, 4u);
    EXPECT_EQ(counts.matched, 3u);
    EXPECT_EQ(counts.failed, 1u);
}

TEST_F(DiscCompare, AnExternalProgramIsNeverStartedAndEveryFileFails)
{
    CapturedLog log;
    ASCompareCounts counts;
    // The refusal doesn't stop the run at the first file: all three are counted as failed, and the
    // code is still returned.
    EXPECT_EQ(compare(counts, ASReadExternal), AS_InvalidParameter);
    EXPECT_EQ(counts.failed, 3u);
    EXPECT_TRUE(log.has("Number that failed to process: 3")) << log.text();
}

TEST_F(DiscCompare, TheCommandAsksItsOptionsWithPathsThatHoldBlanks)
{
    // One answer a line, which is what lets a path hold blanks. The empty lines at the end take
    // the defaults, and with those permissions aren't compared.
    std::istringstream answers(sandbox.file("source").toStdString() + "\n/\n1\n0\n\n\n");
    ConsoleInput input(answers);
    CapturedLog log;
    EXPECT_EQ(ASCompareCommand(&disc.volume, input), AS_Ok) << log.text();
    EXPECT_TRUE(log.has("          Number that matched: 3"));
    EXPECT_TRUE(log.has("Please enter '0' to skip matching permissions:"));

    // Permissions asked for: the disc's files are read-only, the sources are not.
    std::istringstream strict(sandbox.file("source").toStdString() + "\n/\n2\n0\n1\n1\n");
    ConsoleInput again(strict);
    EXPECT_EQ(ASCompareCommand(&disc.volume, again), AS_DataMiscompare);
    EXPECT_TRUE(log.has("Failed to match permissions: [0x7800] -> [0x1084]")) << log.text();
}

TEST(DiscCompareTree, FoldersCompareAsFoldersOnAnIsoDisc)
{
    testsupport::Sandbox sandbox;
    ASSERT_EQ(setImageDrives({{"CD-R", 3000, 0, sandbox.file("cd.iso")}}), AS_Ok);
    writeFile(sandbox.file("tree/top.bin"), 3000, 1);
    writeFile(sandbox.file("tree/sub/deep.bin"), 40000, 2);
    {
        // The inner block ends the disc's life before the drive list is emptied below.
        BurntDisc disc;
        burn(disc, sandbox.file("cd.iso"), AS_FileSystemIsoLevel2Long, {{"/", sandbox.file("tree")}});
        ASSERT_EQ(disc.result, AS_Ok);
        ASCompareOptions options;
        options.source = sandbox.file("tree").toStdString();
        options.destination = "/";
        CapturedLog log;
        ASCompareCounts counts;
        EXPECT_EQ(ASCompare(&disc.volume, options, counts), AS_Ok) << log.text();
        // Two files and the folder "sub" make three; the root itself isn't counted.
        EXPECT_EQ(counts.compared, 3u);
        EXPECT_EQ(counts.matched, 3u);
        EXPECT_TRUE(log.has("       to: [/sub/deep.bin]"));
    }
    setImageDrives({});
}

}  // namespace
