// Media settings of the storage library on libburn image-file drives: test writes done as libburn's
// simulation, the emulated write speed read back, and the sense data of a drive, with libburn's own
// message texts read for their sense codes.

#include "platform/storage/SenseText.h"
#include "tests/burning/BurnTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace burntest;

namespace {

uint32_t media32(const AS_StorageDevice &device, int32_t id, int32_t *result = nullptr)
{
    uint32_t value = ~0u, size = 0;
    const int32_t got = AS_StorageDevice_GetMediaProperty(&device, id, sizeof value, &value, &size, 0, nullptr, 0);
    if (result)
        *result = got;
    else
        EXPECT_EQ(got, AS_Ok) << id;
    return value;
}

int32_t set32(const AS_StorageDevice &device, int32_t id, uint32_t value)
{
    return AS_StorageDevice_SetMediaProperty(&device, id, sizeof value, &value, 0, nullptr, 0);
}

AS_Volume masterVolume(const AS_StorageDevice &device, int32_t fileSystem, const QString &file)
{
    AS_Volume volume = 0;
    EXPECT_EQ(createVolume(device, fileSystem, volume), AS_Ok);
    EXPECT_EQ(AS_Volume_CreateEntryFromHD(volume, &Path(QFileInfo(file).fileName()), &Path(file), 3), AS_Ok);
    return volume;
}

struct LastProgress {
    AS_ProgressRecord record{};
    int calls = 0;
};

int32_t keepLast(int32_t event, int32_t, const AS_ProgressRecord *record, const AS_DeviceList *, void *context)
{
    auto *last = static_cast<LastProgress *>(context);
    if (event == AS_EventProgress && record) {
        last->record = *record;
        ++last->calls;
    }
    return AS_Ok;
}

class MediaSettings : public ::testing::Test {
protected:
    void TearDown() override { setImageDrives({}); }
    testsupport::Sandbox sandbox;
};

struct SimulatedCase {
    const char *name;
    int32_t fileSystem;
    bool imageExists;  // an empty file is a blank disc too
    int32_t verify;
    int32_t recordMode;  // libburn's write type for both writes
};

void PrintTo(const SimulatedCase &c, std::ostream *os) { *os << c.name; }

class SimulatedWrite : public MediaSettings, public ::testing::WithParamInterface<SimulatedCase> { };

// A test write runs the whole write through libburn and reports success, but the image stays as it
// was and the volume can then be written for real, in the record mode set.
TEST_P(SimulatedWrite, ReportsSuccessAndLeavesTheImageAsItWas)
{
    const SimulatedCase &c = GetParam();
    const QString image = sandbox.file("disc.img");
    if (c.imageExists)
        writeFile(image, 0, 0);
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, image}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image, device));
    const QString clip = writeFile(sandbox.file("in/clip.avi"), 700 * 1024 + 3, 7);
    const AS_Volume volume = masterVolume(device, c.fileSystem, clip);
    ASSERT_EQ(take(device), AS_Ok);
    ASSERT_EQ(set32(device, AS_MediaRecordMode, uint32_t(c.recordMode)), AS_Ok);
    EXPECT_EQ(media32(device, AS_MediaRecordMode), uint32_t(c.recordMode));

    EXPECT_EQ(media32(device, AS_MediaTestWrite), 0u);
    ASSERT_EQ(set32(device, AS_MediaTestWrite, 1), AS_Ok);
    EXPECT_EQ(media32(device, AS_MediaTestWrite), 1u);
    LastProgress progress;
    ASSERT_EQ(AS_Volume_Flush(volume, keepLast, &progress, nullptr, AS_BorderClose, c.verify), AS_Ok);
    EXPECT_EQ(progress.record.second, AS_Ok);
    EXPECT_GT(progress.record.totalBlocks, 300u);
    EXPECT_EQ(progress.record.doneBlocks, progress.record.totalBlocks);
    EXPECT_EQ(QFile::exists(image), c.imageExists);
    EXPECT_EQ(QFileInfo(image).size(), 0);
    EXPECT_TRUE(media32(device, AS_MediaState) & AS_MediaBlank);

    ASSERT_EQ(set32(device, AS_MediaTestWrite, 0), AS_Ok);
    ASSERT_EQ(AS_Volume_Flush(volume, nullptr, nullptr, nullptr, AS_BorderClose, c.verify), AS_Ok);
    EXPECT_EQ(sevenZipNames(image), QStringList{"clip.avi"});
    AS_Volume_Close(volume);
    AS_StorageDevice_Close(&device);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, SimulatedWrite,
    ::testing::Values(SimulatedCase{"IsoNoFileTao", AS_FileSystemIsoLevel2Long, false, 0, AS_RecordTao},
                      SimulatedCase{"UdfEmptyFileVerifiedSao", AS_FileSystemUdf15, true, 1, AS_RecordSao}),
    [](const auto &info) { return std::string(info.param.name); });

// Test writes and an optical drive's speeds last while the drive is open: the next user of the
// drive writes for real.
TEST_F(MediaSettings, TestWritesEndWhenTheLastHandleCloses)
{
    const QString image = sandbox.file("cd.iso");
    ASSERT_EQ(setImageDrives({{"CD-R", 2000, 0, image}}), AS_Ok);
    AS_StorageDevice first{}, second{};
    ASSERT_TRUE(openDriveByPath(image, first));
    ASSERT_TRUE(openDriveByPath(image, second));
    ASSERT_EQ(set32(first, AS_MediaTestWrite, 7), AS_Ok);
    EXPECT_EQ(media32(second, AS_MediaTestWrite), 1u);
    AS_StorageDevice_Close(&first);
    EXPECT_EQ(media32(second, AS_MediaTestWrite), 1u);
    AS_StorageDevice_Close(&second);
    ASSERT_TRUE(openDriveByPath(image, first));
    EXPECT_EQ(media32(first, AS_MediaTestWrite), 0u);
    AS_StorageDevice_Close(&first);
}

// The write speed set is what is read back, in kB per second and in hundredths of 1x; an image
// drive has no read speed to set, and a value of the wrong size is refused.
TEST_F(MediaSettings, WriteSpeedReadsBackAsSet)
{
    const QString image = sandbox.file("cd.iso");
    ASSERT_EQ(setImageDrives({{"CD-R", 2000, 0, image}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image, device));
    EXPECT_EQ(media32(device, AS_MediaWriteSpeed),
              48u * 150);  // an unpaced CD drive says 48x
    const struct {
        int32_t id;
        uint32_t value;
        uint32_t kbps;
        uint32_t hundredths;
    } cases[] = {
        {AS_MediaWriteSpeed, 4 * 150, 4 * 150, 400},
        {AS_MediaWriteSpeedHundredths, 1600, 16 * 150, 1600},
        {AS_MediaWriteSpeed, 150, 150, 100},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(set32(device, c.id, c.value), AS_Ok) << c.id << " " << c.value;
        EXPECT_EQ(media32(device, AS_MediaWriteSpeed), c.kbps) << c.value;
        EXPECT_EQ(media32(device, AS_MediaWriteSpeedHundredths), c.hundredths) << c.value;
        uint32_t list[128] = {}, size = 0;
        ASSERT_EQ(
            AS_StorageDevice_GetMediaProperty(&device, AS_MediaWriteSpeeds, sizeof list, list, &size, 0, nullptr, 0),
            AS_Ok);
        EXPECT_EQ(list[0], c.hundredths);
    }
    EXPECT_EQ(set32(device, AS_MediaWriteSpeed, 100),
              AS_InvalidParameter);  // slower than 1x
    EXPECT_EQ(set32(device, AS_MediaReadSpeed, 1000), AS_NotSupported);
    EXPECT_EQ(set32(device, AS_MediaReadSpeedHundredths, 400), AS_NotSupported);
    const uint64_t wide = 1;
    EXPECT_EQ(AS_StorageDevice_SetMediaProperty(&device, AS_MediaTestWrite, sizeof wide, &wide, 0, nullptr, 0),
              AS_InvalidParameter);
    EXPECT_EQ(media32(device, AS_MediaTestWrite), 0u);
    AS_StorageDevice_Close(&device);
}

// An image drive sends no SCSI command, so it never has sense data: zeros and success; a buffer too
// small for the sense data or a closed drive is refused.
TEST_F(MediaSettings, AnImageDriveHasNoSenseData)
{
    const QString image = sandbox.file("cd.iso");
    ASSERT_EQ(setImageDrives({{"CD-R", 2000, 0, image}}), AS_Ok);
    AS_StorageDevice device{};
    ASSERT_TRUE(openDriveByPath(image, device));
    uint8_t sense[21];
    std::memset(sense, 0xee, sizeof sense);
    ASSERT_EQ(AS_StorageDevice_GetError(&device, sense, sizeof sense), AS_Ok);
    EXPECT_EQ(std::count(sense, sense + sizeof sense, 0), 21);
    EXPECT_EQ(AS_StorageDevice_GetError(&device, sense, 20), AS_InvalidParameter);
    EXPECT_EQ(AS_StorageDevice_GetError(&device, nullptr, 21), AS_InvalidParameter);
    AS_StorageDevice closed = device;
    AS_StorageDevice_Close(&device);
    EXPECT_EQ(AS_StorageDevice_GetError(&closed, sense, sizeof sense), AS_InvalidHandle);
}

struct SenseCase {
    const char *text;
    bool found;
    uint8_t key, asc, ascq;
};

void PrintTo(const SenseCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class SenseTexts : public ::testing::TestWithParam<SenseCase> { };

TEST_P(SenseTexts, GiveTheSenseCodesOfAFailedCommand)
{
    asstorage::SenseCode sense;
    ASSERT_EQ(asstorage::parseSenseText(GetParam().text, sense), GetParam().found);
    if (GetParam().found) {
        EXPECT_EQ(sense.key, GetParam().key);
        EXPECT_EQ(sense.asc, GetParam().asc);
        EXPECT_EQ(sense.ascq, GetParam().ascq);
    }
}

// Texts as libburn's releases word them.
INSTANTIATE_TEST_SUITE_P(
    Libburn, SenseTexts,
    ::testing::Values(SenseCase{"SCSI error condition on command 2Ah WRITE(10): [5 21 00] "
                                "Illegal request. Lba out of range.",
                                true, 0x5, 0x21, 0x00},
                      SenseCase{"SCSI error on write(0,16): [3 0C 00] Write error", true, 0x3, 0x0c, 0x00},
                      SenseCase{"SCSI error condition on command 43h READ TOC/PMA/ATIP: [5 "
                                "24 00] Invalid field in cdb",
                                true, 0x5, 0x24, 0x00},
                      SenseCase{"Asynchromous SCSI error on CLOSE TRACK SESSION: [5 72 03] "
                                "Session fixation error, incomplete track "
                                "in session",
                                true, 0x5, 0x72, 0x03},
                      SenseCase{"SCSI error condition on command 2Ah : key=5h asc=24h ascq=00h", true, 0x5, 0x24, 0x00},
                      SenseCase{"Asynchromous SCSI error on SYNCHRONIZE CACHE: key=3 asc=0Ch "
                                "ascq=09h",
                                true, 0x3, 0x0c, 0x09},
                      SenseCase{"SCSI error on write(656,16): See MMC specs: Sense Key 3 "
                                "\"Medium error\", ASC 10 ASCQ 00",
                                true, 0x3, 0x10, 0x00},
                      SenseCase{"SCSI error condition on command 2Ah WRITE(10): See MMC "
                                "specs: Sense Key B \"Command aborted\", ASC "
                                "00 ASCQ 00.",
                                true, 0xb, 0x00, 0x00},
                      // libburn prints codes it could not decode as -1
                      SenseCase{"SCSI error condition on command 00h TEST UNIT READY: "
                                "[FFFFFFFF FFFFFFFF FFFFFFFF] ",
                                false, 0, 0, 0},
                      SenseCase{"SCSI error condition on command 51h READ DISC INFORMATION: "
                                "[0 00 00] (No error reported by SCSI "
                                "transaction)",
                                false, 0, 0, 0},
                      SenseCase{"Drive is busy on attempt to write random access [5 21 00]", false, 0, 0, 0},
                      SenseCase{"SCSI error on write: [5 2", false, 0, 0, 0}, SenseCase{"", false, 0, 0, 0}));

}  // namespace
