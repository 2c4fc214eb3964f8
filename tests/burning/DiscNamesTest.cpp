// Names and sizes on the disc: long and non-Latin names cut to what the file system stores,
// characters UDF's names can't hold, and files too large for a CD or past 4 GiB on a DVD/BD.

#include "burning/DiscNames.h"
#include "burning/TavoMediaBurner.h"
#include "engine/FerrioController.h"
#include "foundation/TavoSettings.h"
#include "foundation/UnicodeConversion.h"
#include "tests/burning/BurnTestSupport.h"
#include "tests/burning/ImageDriveTest.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QStorageInfo>

#include <gtest/gtest.h>

using namespace burntest;

namespace {

constexpr int32_t kIso = AS_FileSystemIsoLevel2Long;
constexpr int32_t kUdf = AS_FileSystemUdf15;

QString repeat(const QString &text, int times) { return text.repeated(times); }

struct NameCase {
    const char *name;
    QString input;
    int n;
    int32_t fileSystem;
    QString expected;
};

class EntryNameRules : public ::testing::TestWithParam<NameCase> {};

TEST_P(EntryNameRules, FitTheFileSystem)
{
    const NameCase &c = GetParam();
    const std::u16string got = discnames::entryName(c.input.toStdU16String(), c.n, c.fileSystem);
    EXPECT_EQ(QString::fromStdU16String(got), c.expected);
    EXPECT_TRUE(discnames::fits(got, c.fileSystem));
}

INSTANTIATE_TEST_SUITE_P(
    Names, EntryNameRules,
    ::testing::Values(
        NameCase{"ShortStaysAsItIs", "clip.avi", 1, kUdf, "clip.avi"},
        NameCase{"SecondGetsItsNumber", "clip.avi", 2, kUdf, "clip (2).avi"},
        // 8-bit form up to U+00FF: 254 characters.
        NameCase{"LatinOneKeeps254", repeat("\u00e9", 300) + ".avi", 1, kUdf, repeat("\u00e9", 250) + ".avi"},
        // One character above U+00FF switches to 16 bits: 127 characters.
        NameCase{"CyrillicKeeps127", repeat("\u0416", 200) + ".mkv", 1, kUdf, repeat("\u0416", 123) + ".mkv"},
        NameCase{"NumberFitsInTheCut", repeat("\u0416", 200) + ".mkv", 12, kUdf,
                 repeat("\u0416", 118) + " (12).mkv"},
        // UDF 1.50 holds no character beyond the BMP.
        NameCase{"EmojiBecomesAnUnderscore", QString::fromUtf8("party \xf0\x9f\x8e\x89.avi"), 1, kUdf,
                 "party _.avi"},
        NameCase{"IsoKeepsTheEmoji", QString::fromUtf8("party \xf0\x9f\x8e\x89.avi"), 1, kIso,
                 QString::fromUtf8("party \xf0\x9f\x8e\x89.avi")},
        // ISO: 255 bytes of UTF-8, never half a character.
        NameCase{"IsoCutsByBytes", repeat("\u65e5", 100) + ".avi", 1, kIso, repeat("\u65e5", 83) + ".avi"},
        NameCase{"IsoCutsNoSurrogatePair", repeat(QString::fromUtf8("\xf0\x9f\x8e\x89"), 80), 1, kIso,
                 repeat(QString::fromUtf8("\xf0\x9f\x8e\x89"), 63)}),
    [](const auto &info) { return std::string(info.param.name); });

class DiscNames : public ImageDriveTest {};

// A few hundred long names with non-Latin words (so UDF stores them in 16 bits, 127 characters),
// some sharing what fits, some with emoji: every file reaches the disc under a name of its own
// that libudfread and 7z read back alike.
TEST_F(DiscNames, ARootOfLongNonLatinNamesReadsBackWithBothReaders)
{
    useDrives({{"DVD+R", 20000, 0, sandbox.file("dvd.img")}});
    const QStringList scripts = {"\u0416\u0438\u0437\u043d\u044c", "\u65e5\u672c\u8a9e\u306e\u540d\u524d",
                                 "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac",
                                 QString::fromUtf8("\xf0\x9f\x8e\xac film ")};
    QStringList files;
    for (int i = 0; i < 300; ++i) {
        const QString script = scripts[i % scripts.size()];
        // Every tenth name differs only past the part that fits, so only the number tells them apart.
        const QString title = repeat("long title ", 16);
        const QString name = i % 10 == 0 ? script + " " + title + QString::number(i) + ".avi"
                                         : QString::number(i) + " " + script + " " + title + ".avi";
        files << writeFile(sandbox.file(QString("in/%1/").arg(i) + name), 1 + i % 7, uint32_t(i));
    }
    TavoMediaBurner burner;
    ASSERT_EQ(burner.SelectFirstDrive(2), 0);
    ASSERT_EQ(burn(burner, files), 11);

    const QStringList udf = udfFileNames(sandbox.file("dvd.img"));
    ASSERT_EQ(udf.size(), files.size());
    EXPECT_EQ(QSet<QString>(udf.begin(), udf.end()).size(), files.size());
    for (const QString &name : udf) {
        const bool wide = std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() > 0xff; });
        EXPECT_LE(name.size(), wide ? 127 : 254) << name.toStdString();
        EXPECT_TRUE(name.endsWith(".avi")) << name.toStdString();
        EXPECT_FALSE(name.contains(QChar::ReplacementCharacter)) << name.toStdString();
        for (QChar c : name)
            EXPECT_FALSE(c.isSurrogate()) << name.toStdString();
    }
    EXPECT_EQ(sevenZipNames(sandbox.file("dvd.img")), udf);
    // The files behind the names are the right ones.
    const QString first = QString::fromStdU16String(
        discnames::entryName(QFileInfo(files[1]).fileName().toStdU16String(), 1, kUdf));
    EXPECT_EQ(udfFileContent(sandbox.file("dvd.img"), first), fileContent(2, 1));
}

TEST_F(DiscNames, TwoLongNamesOfOneKindOnACdBothArrive)
{
    useDrives({{"CD-R", 3000, 0, sandbox.file("cd.iso")}});
    const QString name = repeat("\u0416", 120) + ".avi";
    TavoMediaBurner burner;
    ASSERT_EQ(burner.SelectFirstDrive(1), 0);
    const QString a = writeFile(sandbox.file("a/" + name), 100, 1);
    const QString b = writeFile(sandbox.file("b/" + name), 100, 2);
    ASSERT_EQ(burn(burner, {a, b}), 11);
    EXPECT_EQ(isoFileNames(sandbox.file("cd.iso")).size(), 2);
}

// A CD's ISO 9660 level 2 volume holds no file of 4 GiB: the burn says so before anything is
// written, and the disc stays blank.
TEST_F(DiscNames, AFileOfFourGibIsTooLargeForACd)
{
    useDrives({{"CD-R", 3000000, 0, sandbox.file("cd.iso")}});
    const QString big = sandbox.file("in/big film.avi");
    QDir().mkpath(sandbox.file("in"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(4) << 30));  // sparse
    }
    const QString small = writeFile(sandbox.file("in/small.avi"), 1000, 1);
    TavoMediaBurner burner;
    ASSERT_EQ(burner.SelectFirstDrive(1), 0);
    EXPECT_EQ(burn(burner, {small, big}), 40);
    EXPECT_FALSE(QFile::exists(sandbox.file("cd.iso")));

    FerrioController controller;
    QList<USBDriveData> drives;
    ASSERT_TRUE(controller.GetBurnerDrives(drives));
    QSignalSpy failed(&controller, &FerrioController::transferFailed);
    QSignalSpy cancelled(&controller, &FerrioController::fileSaveCanceled);
    bool written = true;
    controller.writeVideoFileToBurner({small, big}, drives[0].path, written);
    EXPECT_FALSE(written);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("The file big film.avi is too large for a CD."));
    EXPECT_EQ(cancelled.count(), 2);
    EXPECT_FALSE(QFile::exists(sandbox.file("cd.iso")));
}

// A file past 4.5 GiB on a BD-R: several extents of at most 1 GiB, read back across the 4 GiB
// boundary and every extent split by libudfread and by 7z.
TEST_F(DiscNames, AFileBeyondFourGibReadsBackAcrossEveryExtent)
{
    const qint64 size = (qint64(9) << 29) + 12345;  // 4.5 GiB and a bit
    const QString big = sandbox.file("in/big.mkv");
    QDir().mkpath(sandbox.file("in"));
    // The image holds the whole file; a machine without the room can't show anything here.
    if (QStorageInfo(sandbox.file("in")).bytesAvailable() < size + (qint64(1) << 30))
        GTEST_SKIP() << "needs 5.5 GiB free beside the test's files";
    QList<qint64> offsets;
    for (qint64 gib = 1; gib <= 4; ++gib)
        offsets << (gib << 30) - 8;
    offsets << size - 16;
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(size));  // sparse but for the marks
        for (int i = 0; i < offsets.size(); ++i) {
            ASSERT_TRUE(file.seek(offsets[i]));
            ASSERT_EQ(file.write(QByteArray(16, char('A' + i))), 16);
        }
    }
    useDrives({{"BD-R", 2400000, 0, sandbox.file("bd.img")}});
    TavoMediaBurner burner;
    ASSERT_EQ(burner.SelectFirstDrive(2), 0);
    ASSERT_EQ(burn(burner, {big}), 11);

    for (int i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(udfFileRange(sandbox.file("bd.img"), "big.mkv", offsets[i], 16), QByteArray(16, char('A' + i)))
            << offsets[i];
    EXPECT_EQ(udfFileRange(sandbox.file("bd.img"), "big.mkv", (qint64(4) << 30) + 100, 4), QByteArray(4, '\0'));
    const QList<QByteArray> ranges = sevenZipRanges(sandbox.file("bd.img"), "big.mkv", offsets, 16);
    ASSERT_EQ(ranges.size(), offsets.size());
    for (int i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(ranges[i], QByteArray(16, char('A' + i))) << offsets[i];
    QFile::remove(sandbox.file("bd.img"));
}

}  // namespace
