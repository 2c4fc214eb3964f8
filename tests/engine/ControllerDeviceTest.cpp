#include "devices/TransferDevices.h"
#include "engine/FerrioController.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using TransferDevicesLibrary::TransferDevices;

namespace {

struct StoredCase {
    const char *name;
    int type;
    int storedProfile;
    int method;
    QByteArray drive;
    int wizardProfile;
    int driveType;
    QString caption;
};

class ControllerStoredDevice : public ::testing::TestWithParam<StoredCase> {};

}  // namespace

TEST_P(ControllerStoredDevice, StartsWithTheRememberedChoices)
{
    testsupport::Sandbox sandbox;
    const StoredCase &c = GetParam();
    uint32_t id = 0;
    {
        auto device = TransferDevices::getInstance("Ferrio")->createDevice(c.type, "Living room");
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(device->setProfile(c.storedProfile));
        ASSERT_TRUE(device->setLastUsedMethod(c.method));
        ASSERT_TRUE(device->setLastUsedDriveName(c.drive));
        ASSERT_TRUE(device->setDataRateOfLastUsedDrive(1234567));
        id = device->id();
        TransferDevices::destroyInstance();
    }
    FerrioController controller;
    controller.showWizard({}, id);
    const WizardStartSettings &s = controller.startSettings();
    EXPECT_EQ(s.profile, c.wizardProfile);
    EXPECT_EQ(s.driveType, c.driveType);
    EXPECT_EQ(s.driveLetter, QString::fromUtf8(c.drive));
    EXPECT_EQ(s.deviceKind, c.caption);
    EXPECT_EQ(controller.device().name, QByteArray("Living room"));
    EXPECT_EQ(controller.device().deviceType, c.type);
    EXPECT_EQ(controller.device().dataRate, 1234567);
}

// The id 10000 is the first one handed out, so its type comes from the record, not the id.
INSTANTIATE_TEST_SUITE_P(
    Table, ControllerStoredDevice,
    ::testing::Values(StoredCase{"HomeTheaterBurner", 2, 1, 1, "/dev/sr0", 3, 0, "TV"},
                      StoredCase{"HdUsb", 1, 2, 2, "/media/stick", 1, 1, "Blu-ray Player"},
                      StoredCase{"PrimeHdNoMethod", 4, 3, 0, "", 4, -1, "Mobile Phone"},
                      StoredCase{"UnknownProfile", 0, 7, 9, "/x", 0, -1, "DVD Player"},
                      StoredCase{"PlayStationForcesHomeTheater", 3, 2, 2, "/media/ps3", 3, 1, "Playstation 3"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ControllerDevice, UnknownLibraryIdTakesItsTypeFromTheId)
{
    testsupport::Sandbox sandbox;
    ASSERT_NE(TransferDevices::getInstance("Ferrio")->createDevice(0, "other"), nullptr);
    TransferDevices::destroyInstance();
    FerrioController controller;
    controller.showWizard({}, 10002);
    EXPECT_EQ(controller.startSettings().deviceKind, "TV");
    EXPECT_EQ(controller.startSettings().profile, 0);
    EXPECT_EQ(controller.startSettings().driveType, -1);
    EXPECT_TRUE(controller.device().name.isEmpty());
}
