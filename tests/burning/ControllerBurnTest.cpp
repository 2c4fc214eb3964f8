// The controller's burner drives and its burn of files, over real image-file drives.

#include "engine/FerrioController.h"
#include "foundation/TavoSettings.h"
#include "tests/burning/BurnTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QSignalSpy>

#include <climits>

#include <gtest/gtest.h>

using namespace burntest;

namespace {

TEST(ControllerBurn, ListsBurnerDrivesAndBurnsToTheChosenOne)
{
    testsupport::Sandbox sandbox;
    writeFile(sandbox.file("used.img"), 20 * 2048, 1);
    ASSERT_TRUE(TavoSettings::setStringA("Storage", "ImageDrives",
                                         imageDrivesSpec({{"CD-R", 3000, 8, sandbox.file("cd.iso")},
                                                          {"DVD+RW", 3000, 4, sandbox.file("used.img")},
                                                          {"DVD-R", 3000, 0, sandbox.file("gone/x.img")},
                                                          {"DVD-R", 400000, 2000, sandbox.file("dvd.iso")}})
                                             .toStdString()));
    {
        FerrioController controller;
        QList<USBDriveData> drives;
        ASSERT_TRUE(controller.GetBurnerDrives(drives));
        ASSERT_EQ(drives.size(), 4);
        EXPECT_EQ(drives[0].path, sandbox.file("cd.iso"));
        EXPECT_EQ(drives[0].state, int(USBDriveData::Usable));
        EXPECT_EQ(drives[0].freeBytes, 3000u * 2048);
        EXPECT_EQ(drives[0].dataRate, 153600 * 8);
        // Named by the drive's own description: neither disc holds a named volume.
        EXPECT_EQ(drives[0].displayName, "Image file drive " + sandbox.file("cd.iso"));
        EXPECT_EQ(drives[1].displayName, "Image file drive " + sandbox.file("used.img"));
        // A rewritable disc holding data is offered with the room an erase gives; a drive without
        // a disc isn't ready.
        EXPECT_EQ(drives[1].state, int(USBDriveData::Usable));
        EXPECT_TRUE(drives[1].holdsData);
        EXPECT_EQ(drives[1].freeBytes, 3000u * 2048);
        EXPECT_EQ(drives[2].state, int(USBDriveData::NotReady));
        // Every listed rate is the estimate's rate for the disc and the drive's speed; beyond what
        // fits it is held at the largest rate, never wrapped.
        for (int i = 0; i < 4; ++i) {
            const auto &drive = drives[i];
            const int speed = i == 0 ? 8 : i == 1 ? 4 : i == 3 ? 2000 : 0;
            EXPECT_EQ(drive.dataRate,
                      DestinationDrives::burnerDataRate(drive.state == USBDriveData::Usable, drive.freeBytes, speed))
                << i;
        }
        EXPECT_EQ(drives[3].dataRate, INT_MAX);

        const QString a = writeFile(sandbox.file("in/a.avi"), 50000, 2);
        const QString b = writeFile(sandbox.file("in/b.avi"), 7000, 3);
        QSignalSpy finished(&controller, &FerrioController::fileSaveFinished);
        QSignalSpy cancelled(&controller, &FerrioController::fileSaveCanceled);
        bool written = false;
        controller.writeVideoFileToBurner({a, sandbox.file("in/missing.avi"), b}, drives[0].path, written);
        EXPECT_TRUE(written);
        EXPECT_EQ(finished.count(), 2);
        EXPECT_EQ(cancelled.count(), 0);
        EXPECT_EQ(isoFileNames(sandbox.file("cd.iso")), (QStringList{"a.avi", "b.avi"}));
        EXPECT_EQ(isoFileContent(sandbox.file("cd.iso"), "a.avi", sandbox.path()), fileContent(50000, 2));
        EXPECT_EQ(isoFileContent(sandbox.file("cd.iso"), "b.avi", sandbox.path()), fileContent(7000, 3));

        // The same disc again: it holds data now, so nothing is written and the files say so.
        QSignalSpy failed(&controller, &FerrioController::fileSaveFailed);
        controller.writeVideoFileToBurner({a}, drives[0].path, written);
        EXPECT_FALSE(written);
        EXPECT_EQ(cancelled.count(), 0);
        ASSERT_EQ(failed.count(), 1);
        EXPECT_EQ(failed[0].at(0).toInt(), 0);
        controller.writeVideoFileToBurner({a}, QStringLiteral("/no/such/drive"), written);
        EXPECT_FALSE(written);
    }
    setImageDrives({});
}

}  // namespace
