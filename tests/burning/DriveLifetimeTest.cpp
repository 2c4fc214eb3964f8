// How long drives stay held, the tray, rescans and rewritable discs, over image-file drives that
// behave as optical drives do where it matters.

#include "burning/TavoMediaBurner.h"
#include "engine/FerrioController.h"
#include "foundation/TavoSettings.h"
#include "tests/burning/BurnTestSupport.h"
#include "tests/burning/ImageDriveTest.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

using namespace burntest;

namespace {

uint32_t heldDrives()
{
    uint32_t count = 99;
    EXPECT_EQ(AS_GetHeldDriveCount(&count), AS_Ok);
    return count;
}

class DriveLifetime : public ImageDriveTest {};

// Open handles hold nothing: between operations no drive is held, whatever way the last one ended.
TEST_F(DriveLifetime, NoDriveStaysHeldBetweenOperations)
{
    useDrives({{"CD-R", 3000, 0, image("cd.iso")}, {"DVD+RW", 3000, 1, image("rw.img")}});
    TavoMediaBurner burner;
    std::vector<Drive> drives;
    ASSERT_EQ(burner.EnumerateDrives(3, drives), 0);
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(heldDrives(), 0u);

    ASSERT_EQ(burner.SetDrive(drives[0]), 0);
    DiscInfo disc;
    ASSERT_EQ(burner.GetDiscInfo(disc), 0);
    int speed = 0;
    burner.GetMaxWriteSpeed(speed);
    EXPECT_EQ(heldDrives(), 0u);

    // Held while a volume is open, free again once it closes.
    AS_StorageDevice device = drives[0].privateData()->device();
    uint32_t fileSystems = 0;
    AS_Volume volume = 0;
    ASSERT_EQ(AS_StorageDevice_OpenVolume(&device, &fileSystems, nullptr, nullptr, nullptr, &volume), AS_Ok);
    EXPECT_EQ(heldDrives(), 1u);
    AS_Volume_Close(volume);
    EXPECT_EQ(heldDrives(), 0u);

    EXPECT_EQ(burn(burner, {input("a.avi", 5000, 1)}), 11);
    EXPECT_EQ(heldDrives(), 0u);
    EXPECT_EQ(burn(burner, {input("b.avi", 5000, 2)}), 11);  // a second session
    EXPECT_EQ(heldDrives(), 0u);
    EXPECT_NE(burn(burner, {sandbox.file("missing.avi")}), 11);
    EXPECT_EQ(heldDrives(), 0u);

    ASSERT_EQ(burner.SetDrive(drives[1]), 0);
    burner.ClearFiles();
    burner.AddFile(input("big.avi", 4 * 1024 * 1024, 3).toStdU16String());
    burner.WriteToDisc(u"label");
    std::thread canceller([&] { burner.Cancel(); });
    EXPECT_EQ(burner.Run(), 14);
    canceller.join();
    EXPECT_EQ(heldDrives(), 0u);
    writeFile(image("rw.img"), 10 * 2048, 4);
    EXPECT_EQ(burner.Erase(), 0);
    EXPECT_EQ(heldDrives(), 0u);
}

TEST_F(DriveLifetime, TrayCommandsOpenCloseLockAndUnlock)
{
    writeFile(image("cd.iso"), 2048 * 20, 1);
    useDrives({{"CD-RW", 3000, 0, image("cd.iso")}});
    TavoMediaBurner burner;
    ASSERT_EQ(burner.SelectFirstDrive(3), 0);
    AS_StorageDevice device = burner.currentDrive().privateData()->device();
    auto trayStatus = [&] {
        uint32_t status = 0, size = 0;
        EXPECT_EQ(AS_StorageDevice_GetDeviceProperty(&device, AS_DeviceTrayStatus, 4, &status, &size, 0, nullptr, 0),
                  AS_Ok);
        return status;
    };
    EXPECT_EQ(trayStatus(), 3u);

    // An open tray holds no disc; closed again, the disc is back as it was.
    EXPECT_EQ(burner.OpenTray(), 0);
    EXPECT_EQ(trayStatus(), 2u);
    DiscInfo disc;
    EXPECT_EQ(burner.GetDiscInfo(disc), 7);
    EXPECT_EQ(burner.CloseTray(), 0);
    EXPECT_EQ(trayStatus(), 3u);
    ASSERT_EQ(burner.GetDiscInfo(disc), 0);
    EXPECT_EQ(disc.usedBlocks(), 20u);

    // A lock holds the drive until the unlock; opening the tray ends the lock with the eject.
    EXPECT_EQ(AS_StorageDevice_TrayControl(&device, AS_TrayLock), AS_Ok);
    EXPECT_EQ(heldDrives(), 1u);
    EXPECT_EQ(AS_StorageDevice_TrayControl(&device, AS_TrayUnlock), AS_Ok);
    EXPECT_EQ(heldDrives(), 0u);
    EXPECT_EQ(AS_StorageDevice_TrayControl(&device, AS_TrayLock), AS_Ok);
    EXPECT_EQ(burner.OpenTray(), 0);
    EXPECT_EQ(heldDrives(), 0u);
    EXPECT_EQ(burner.CloseTray(), 0);

    // The tray stays shut while an operation runs on the drive.
    uint32_t fileSystems = 0;
    AS_Volume volume = 0;
    ASSERT_EQ(AS_StorageDevice_OpenVolume(&device, &fileSystems, nullptr, nullptr, nullptr, &volume), AS_Ok);
    EXPECT_EQ(burner.OpenTray(), 39);
    EXPECT_EQ(trayStatus(), 3u);
    AS_Volume_Close(volume);
    EXPECT_EQ(burner.OpenTray(), 0);
    EXPECT_EQ(burner.CloseTray(), 0);
}

// A rewritable disc holding data is written only after an erase the caller allowed.
TEST_F(DriveLifetime, ARewritableDiscWithDataIsErasedOnlyWhenAllowed)
{
    writeFile(image("rw.img"), 64 * 2048, 5);
    useDrives({{"DVD-RW", 4000, 0, image("rw.img")}});
    auto log = tvtl::RefCountedPtr<RecordingCallback>(new RecordingCallback);
    TavoMediaBurner burner;
    burner.SetCallback(log.get());
    ASSERT_EQ(burner.SelectFirstDrive(2), 0);
    const QString clip = input("clip.avi", 9000, 6);

    EXPECT_EQ(burn(burner, {clip}), 3);
    EXPECT_EQ(readWholeFile(image("rw.img")), fileContent(64 * 2048, 5));

    burner.AllowErase(true);
    EXPECT_EQ(burn(burner, {clip}), 11);
    EXPECT_EQ(udfFileNames(image("rw.img")), QStringList{"clip.avi"});
    EXPECT_EQ(udfFileContent(image("rw.img"), "clip.avi"), fileContent(9000, 6));
    // The last report is the write's end, not the erase's.
    std::lock_guard lock(log->mutex);
    ASSERT_FALSE(log->reports.empty());
    EXPECT_NE(log->reports.back().second, 64u);
    EXPECT_EQ(log->reports.back().first, log->reports.back().second);
}

// A drive still there keeps its id from one listing to the next, while others come and go.
TEST_F(DriveLifetime, ADriveKeepsItsIdAcrossListings)
{
    useDrives({{"CD-R", 3000, 0, image("cd.iso")}});
    TavoMediaBurner burner;
    std::vector<Drive> first, second, third;
    ASSERT_EQ(burner.EnumerateDrives(3, first), 0);
    ASSERT_EQ(first.size(), 1u);
    useDrives({{"DVD-R", 3000, 0, image("dvd.img")}, {"CD-R", 3000, 0, image("cd.iso")}});
    ASSERT_EQ(burner.EnumerateDrives(3, second), 0);
    ASSERT_EQ(second.size(), 2u);
    const auto cd = std::find_if(second.begin(), second.end(),
                                 [&](const Drive &d) { return d.path() == first[0].path(); });
    ASSERT_NE(cd, second.end());
    EXPECT_EQ(cd->id(), first[0].id());
    EXPECT_NE(second[0].id(), second[1].id());
    useDrives({{"CD-R", 3000, 0, image("cd.iso")}});
    ASSERT_EQ(burner.EnumerateDrives(3, third), 0);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].id(), first[0].id());
}

TEST_F(DriveLifetime, ListingsSeeDrivesComeAndGoAndNameTheDisc)
{
    useDrives({{"CD-R", 3000, 0, image("cd.iso")}});
    FerrioController controller;
    QList<USBDriveData> drives;
    ASSERT_TRUE(controller.GetBurnerDrives(drives));
    ASSERT_EQ(drives.size(), 1);
    bool written = false;
    controller.writeVideoFileToBurner({input("a.avi", 4000, 1)}, drives[0].path, written);
    ASSERT_TRUE(written);

    writeFile(image("rw.img"), 30 * 2048, 2);
    useDrives({{"CD-R", 3000, 0, image("cd.iso")},
               {"DVD+RW", 5000, 0, image("rw.img")},
               {"DVD+R", 5000, 0, image("dvd.img")}});
    ASSERT_TRUE(controller.GetBurnerDrives(drives));
    ASSERT_EQ(drives.size(), 3);
    // A used CD is named after its volume, counts as CDFS and takes another session in the room
    // it has left.
    EXPECT_EQ(drives[0].displayName, QStringLiteral("TavoFerrio"));
    EXPECT_EQ(drives[0].fileSystems, int(USBDriveData::CDFS));
    EXPECT_EQ(drives[0].state, int(USBDriveData::Usable));
    EXPECT_FALSE(drives[0].holdsData);
    EXPECT_EQ(drives[0].freeBytes, 3000u * 2048 - uint64_t(QFileInfo(image("cd.iso")).size() + 2047) / 2048 * 2048);
    // A rewritable disc holding data (no file system here) is offered with the room an erase gives.
    EXPECT_EQ(drives[1].state, int(USBDriveData::Usable));
    EXPECT_TRUE(drives[1].holdsData);
    EXPECT_EQ(drives[1].freeBytes, 5000u * 2048);
    EXPECT_FALSE(drives[1].displayName.isEmpty());
    EXPECT_EQ(drives[1].fileSystems, 0);
    EXPECT_FALSE(drives[2].holdsData);

    controller.writeVideoFileToBurner({input("b.avi", 4000, 3)}, drives[2].path, written);
    ASSERT_TRUE(written);
    useDrives({{"DVD+R", 5000, 0, image("dvd.img")}});
    ASSERT_TRUE(controller.GetBurnerDrives(drives));
    ASSERT_EQ(drives.size(), 1);
    EXPECT_EQ(drives[0].displayName, QStringLiteral("TavoFerrio"));
    EXPECT_EQ(drives[0].fileSystems, 0);  // UDF
    EXPECT_EQ(heldDrives(), 0u);
}

}  // namespace
