// The property dumps of media, tracks, volumes, entries and files as they read on image-file
// drives, blank and after a burn, and the words they print for the library's values.

#include "burning/StorageText.h"
#include "burning/console/StorageMediaText.h"
#include "burning/console/StoragePropertyDumps.h"
#include "tests/burning/BurnTestSupport.h"
#include "tests/burning/ConsoleTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace burntest;

namespace {

// Each text is computed while the parameter list is built, before a test body runs, so the call
// under test sits in the list below and the body merely compares. A new value to check needs just
// another row there.
struct TextCase {
    std::string text;
    std::string expected;
};

class ValueTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueTexts, NameTheValue) { EXPECT_EQ(GetParam().text, GetParam().expected); }

// Known values stand beside ones the library has no word for. 0x3 sets two bits at once and so
// names no single kind, and 0x200000000 lies beyond 32 bits, so a kind must stay 64 bits wide all
// the way. Flag texts end each word with its separator: 0x5 gives two words and a trailing slash
// with a blank. An unknown bus gives an empty text, not an error word.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValueTexts,
    ::testing::Values(TextCase{ASMediaKindName(0x1), "CD-ROM"}, TextCase{ASMediaKindName(0x3), "Unknown media type"},
                      TextCase{ASMediaKindName(0x200000000ull), "QFlixPro"},
                      TextCase{ASMediaPropertyText(0x400, AS_MediaKind), "DVD+RW"},
                      TextCase{ASMediaPropertyText(1, 11), "Invalid property type"},
                      TextCase{ASBookTypeText(14), "DVD+R9"}, TextCase{ASBookTypeText(5), "Book Type is invalid"},
                      TextCase{ASRecordModeText(11), "Incremental Borderless"}, TextCase{ASRecordModeText(0), "None"},
                      TextCase{ASFileFormatText(6), "GI"}, TextCase{ASFileFormatText(0), "Unknown format type"},
                      TextCase{ASDataModeText(3), "Blank"},
                      TextCase{ASProtectionTypeText(4), "Error: Unrecognized protection type identifier"},
                      TextCase{ASAuthenticationTypesText(0), "None / "},
                      TextCase{ASAuthenticationTypesText(0x5), "CSS/CPPM / AACS / "},
                      TextCase{ASTrackStateText(0x802), "Writable Expandable "},
                      TextCase{ASMediaFeaturesText(0x1), "None"},
                      TextCase{ASBusInfoText({28, 1, 2, 0, 1}), "USB - Adapter/Target/Lun:2/0/1"},
                      TextCase{ASBusInfoText({99, 0, 0, 0, 0}), ""},
                      TextCase{ASDateText({2024, 3, 7, 9, 5, 0, 0}), " 03/07/2024 on 09:05:00 0"}));

class PropertyDumps : public ::testing::Test {
protected:
    // TearDown also runs after a failed ASSERT, so the drives of one test don't stay listed for
    // the next. It runs before the sandbox member is destroyed.
    void TearDown() override { setImageDrives({}); }
    QString image(const QString &name) const { return sandbox.file(name); }

    testsupport::Sandbox sandbox;
};

TEST_F(PropertyDumps, ABlankDiscShowsItsKindLayerAndSpaceAndWhatTheDriveCantTell)
{
    // Neither image exists yet, but their folder does, and that is enough for a drive to report a
    // blank disc.
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, image("dvd.img")}, {"CD-R", 3000, 0, image("cd.iso")}}), AS_Ok);
    AS_StorageDevice dvd{}, cd{};
    ASSERT_TRUE(openDriveByPath(image("dvd.img"), dvd));
    ASSERT_TRUE(openDriveByPath(image("cd.iso"), cd));
    {
        CapturedLog log;
        EXPECT_EQ(ASDumpMediaWhenReady(dvd), AS_Ok);
        // Free space is 20000 blocks of 2048 bytes, 40960000. The two rate lines agree: 1600
        // hundredths is 16x, and 16 times the 1385 kB/s of single DVD speed is 22160. Properties
        // the drive can't tell give a failure line each, yet the dump goes on and still returns
        // AS_Ok.
        for (const char *line :
             {"RecordMode: None", "Failed to get AS_StorageDevice::MedProp_DataMode: NotSupported", "Layers: 1",
              "Layer #0 Capacity: 20000", "Layer #0 Start: 0", "Layer Type: None", "Media Kind: DVD-R",
              "Media File Format: Raw2048", "Media State: Writable Blank ", "Media Bytes used: 0",
              "Media Bytes free: 40960000", "Write rate list 100th's: 1600", "Write rates list(kBps): 22160",
              "Current media authentication support is: None / ",
              "Failed to get AS_StorageDevice::MedProp_Manufacturer: NotSupported",
              "Device does not report media quality.", "Media does not support software settable write protection"})
            EXPECT_TRUE(log.has(line)) << line << "\n" << log.text();
    }
    {
        // Each dump has a log of its own, so a line printed by an earlier dump can't satisfy these
        // checks.
        CapturedLog log;
        EXPECT_EQ(ASDumpMedia(cd), AS_Ok);
        EXPECT_TRUE(log.has("Media Vendor ID is not implemented for CD media.")) << log.text();
        EXPECT_TRUE(log.has("Media Kind: CD-R"));
    }
    {
        CapturedLog log;
        EXPECT_EQ(ASDumpTracks(dvd, true), AS_Ok);
        EXPECT_TRUE(log.has("Tracks: 0")) << log.text();
        EXPECT_EQ(log.count("Track # "), 0);
    }
    uint64_t free = 0;
    CapturedLog log;
    EXPECT_EQ(ASPrintMediaFreeBytes(dvd, free), AS_Ok);
    EXPECT_EQ(free, 20000u * 2048);
    EXPECT_TRUE(log.has("Currently 40960000 bytes free on media"));
    AS_StorageDevice_Close(&dvd);
    AS_StorageDevice_Close(&cd);
}

TEST_F(PropertyDumps, ADriveWithoutADiscAsksForOne)
{
    // The folder "gone" is never made. A missing image in an existing folder is a blank disc,
    // while a missing folder is a drive with no disc in it; opening the drive works either way.
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, sandbox.file("gone/dvd.img")}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(sandbox.file("gone/dvd.img"), device));
    CapturedLog log;
    // An empty drive is not an error for this dump: it prints the prompt, leaves out the property
    // lines and returns AS_Ok.
    EXPECT_EQ(ASDumpMediaWhenReady(device), AS_Ok);
    EXPECT_TRUE(log.has("Please insert a media.")) << log.text();
    EXPECT_EQ(log.count("Media Kind: "), 0);
    AS_StorageDevice_Close(&device);
}

TEST_F(PropertyDumps, AWrittenUdfDiscShowsItsTrackVolumeAndEntries)
{
    ASSERT_EQ(setImageDrives({{"DVD+R", 20000, 0, image("dvd.img")}}), AS_Ok);
    const QString clip = writeFile(sandbox.file("in/clip.avi"), 5000, 1);
    const QString notes = writeFile(sandbox.file("in/notes.txt"), 10, 2);
    BurntDisc disc;
    // Each pair is the path on the disc and its source. The helper leaves the outcome in
    // disc.result, and the device and volume it opened stay usable for all the dumps below.
    burn(disc, image("dvd.img"), AS_FileSystemUdf15, {{"/clip.avi", clip}, {"/notes.txt", notes}});
    ASSERT_EQ(disc.result, AS_Ok);
    {
        CapturedLog log;
        EXPECT_EQ(ASDumpTracks(disc.device, true), AS_Ok);
        for (const char *line : {"Tracks: 1", "Sessions: 1", "Track # 1", "            BlockSize: 2048",
                                 "              IOState: 0", "             IOStates: ", "            Session #: 1"})
            EXPECT_TRUE(log.has(line)) << line << "\n" << log.text();
        EXPECT_EQ(log.count("Failed to get AS_StorageDevice::TrackProp_Pregap"), 0);  // not read on a DVD
    }
    {
        CapturedLog log;
        EXPECT_EQ(ASDumpVolume(&disc.volume), AS_Ok);
        for (const char *line : {"Volume FS:  UDF 1.5", "Volume format: Data", "Content Protection: Unprotected",
                                 "Volume State: Mounted ", "Volume Name: TavoFerrio", "Block size: 2048",
                                 "Volume delimiter: /", "Number of files: 2", "Number of folders: 0"})
            EXPECT_TRUE(log.has(line)) << line << "\n" << log.text();
        EXPECT_EQ(log.count("Date Created:  "), 1);
    }
    {
        // An unknown property number is reported in the log, and the call still succeeds.
        CapturedLog log;
        EXPECT_EQ(ASDumpVolumeProperty(&disc.volume, 11), AS_Ok);
        EXPECT_TRUE(log.has("Invalid property: 11"));
    }
    {
        CapturedLog log;
        EXPECT_EQ(ASDumpEntry(&disc.volume, "/clip.avi"), AS_Ok);
        // 0x1084 is the UDF read bit for everyone: 0x4 for others, 0x80 for the group and 0x1000
        // for the owner.
        for (const char *line : {"    Name: /clip.avi", "    Size: 5000", "  Hidden: 0", "UDF Mask: 0x1084"})
            EXPECT_TRUE(log.has(line)) << line << "\n" << log.text();
        EXPECT_EQ(log.count("DVD CGMS: "), 0);  // a data disc, not DVD-Video
        EXPECT_EQ(log.count(std::string(50, '-')), 2);
    }
    {
        CapturedLog log;
        EXPECT_EQ(ASDumpFile(&disc.volume, "/clip.avi", true), AS_Ok);
        EXPECT_TRUE(log.has("Read 5000 bytes from 0")) << log.text();
    }
    CapturedLog log;
    // Unlike a property the drive can't tell, a missing entry ends in an error: the lookup of its
    // name fails and that result is returned.
    EXPECT_EQ(ASDumpEntry(&disc.volume, "/missing.avi"), AS_FileNotFound);
    EXPECT_TRUE(log.has("Failed to get AS_Volume::EntryProp_Name: FileNotFound")) << log.text();
}

TEST_F(PropertyDumps, AnEntryOnAnIsoDiscHasNoUdfMask)
{
    ASSERT_EQ(setImageDrives({{"CD-R", 3000, 0, image("cd.iso")}}), AS_Ok);
    BurntDisc disc;
    burn(disc, image("cd.iso"), AS_FileSystemIsoLevel2Long,
         {{"/clip.avi", writeFile(sandbox.file("clip.avi"), 700, 1)}});
    ASSERT_EQ(disc.result, AS_Ok);
    CapturedLog log;
    EXPECT_EQ(ASDumpEntry(&disc.volume, "/clip.avi"), AS_Ok);
    EXPECT_TRUE(log.has("    Size: 700")) << log.text();
    EXPECT_EQ(log.count("UDF Mask: "), 0);
    CapturedLog tracks;
    // On a CD the pregap is asked for, and the drive's refusal becomes a log line while the dump
    // still returns AS_Ok. The DVD test above checks that this line doesn't appear there.
    EXPECT_EQ(ASDumpTracks(disc.device, false), AS_Ok);
    EXPECT_TRUE(tracks.has("Failed to get AS_StorageDevice::TrackProp_Pregap: NotSupported")) << tracks.text();
}

}  // namespace
