/*
 * Checks how a device's remembered choices travel from the database into the wizard's start
 * settings, and how a finished run is written back. The tests store a device through the
 * TransferDevices singleton, then let the controller or recordFinishedRun work on the same
 * database inside a sandbox. Stored profiles and wizard profiles are numbered differently, so the
 * tables cover the mapping in both directions. The last test holds the write lock from a second
 * connection and follows one device through a delayed read and a delayed write.
 */
#include "devices/TransferDevices.h"
#include "engine/FerrioController.h"
#include "engine/FinishedRun.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using TransferDevicesLibrary::TransferDevices;

namespace {

// Another program's connection holding the write lock of the device database.
class ExclusiveHolder {
public:
    // SQLite refuses BEGIN EXCLUSIVE while another connection holds a conflicting lock, so callers
    // check held() before relying on the block.
    explicit ExclusiveHolder(const QString &sandbox)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        database.setDatabaseName(sandbox + QStringLiteral("/data/Tavo/Ferrio/Devices"));
        held_ = database.open() && QSqlQuery(database).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    // The order matters: the transaction ends first, then the connection closes, and only then is
    // its name removed. Each QSqlDatabase handle here is a temporary that is gone by the end of
    // its statement, because Qt warns about removing a connection still in use.
    ~ExclusiveHolder()
    {
        release();
        QSqlDatabase::database(kName).close();
        QSqlDatabase::removeDatabase(kName);
    }
    bool held() const { return held_; }
    // Clearing held_ makes a second call do nothing, so a test can free the lock early and leave
    // the rest to the destructor.
    void release()
    {
        if (held_)
            QSqlQuery(QSqlDatabase::database(kName)).exec(QStringLiteral("ROLLBACK"));
        held_ = false;
    }

private:
    // All holders share this connection name, and Qt replaces a connection when its name is added
    // again, so only one holder may live at a time.
    static inline const QString kName = QStringLiteral("another-program");
    bool held_ = false;
};

// Runs the event loop while it waits, so timers and queued signals of the code under test get
// their turn. The condition is evaluated repeatedly and once more at the end, so it has to
// tolerate extra calls.
template <class Condition>
bool waitUntil(Condition condition, int ms = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}

// Returns 0 on failure, because googletest's ASSERT macros can't be used in a function that
// returns a value. The caller has to check the id.
uint32_t storeLivingRoom()
{
    auto device = TransferDevices::getInstance("Ferrio")->createDevice(1, "Living room");
    EXPECT_NE(device, nullptr);
    if (!device)
        return 0;
    EXPECT_TRUE(device->setProfile(2));
    EXPECT_TRUE(device->setLastUsedMethod(2));
    const uint32_t id = device->id();
    // Drops the singleton, so the test that follows starts with a new one.
    TransferDevices::destroyInstance();
    return id;
}

}  // namespace

namespace {

struct StoredCase {
    const char *name;
    int type;
    // Database numbering: 1, 2 and 3 become wizard profiles 3, 1 and 4, and the unknown 7 becomes
    // 0. Device type 3 gets wizard profile 3 although 2 is stored.
    int storedProfile;
    // Method 1 is expected as drive type 0 and method 2 as 1; the rows with 0 and 9 expect -1, no
    // choice.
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

// The one device created here gets id 10000, so 10002 has no record. The expected caption "TV" is
// the one type 2 has in the table above, which fits 10002 - 10000 = 2. Everything else stays at
// its unset value.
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

// --- the end of a run ---

namespace {

struct FinishCase {
    const char *name;
    uint32_t id;  // 0: the stored device
    // Decides what is stored: StateBurning gives method 1, StateCopying method 2, and
    // StateTranscoding leaves the record alone.
    int replacedState;
    int wizardProfile;
    // 0 means no rate was measured, and the stored 777 must then survive.
    int dataRate;
    const char *medium;
    const char *profile;
    bool updated;
    int storedProfile;  // expected afterwards (the device starts with 2)
    int storedMethod;
};

class FinishedRun : public ::testing::TestWithParam<FinishCase> {};

}  // namespace

// Each row records one finished run, then reads the stored device back. The device is read even
// when the run belonged to another id, which shows that such a run leaves it untouched.
TEST_P(FinishedRun, StoresTheChoicesAndNamesTheMedium)
{
    testsupport::Sandbox sandbox;
    const FinishCase &c = GetParam();
    uint32_t storedId = 0;
    {
        auto device = TransferDevices::getInstance("Ferrio")->createDevice(2, "TV");
        ASSERT_NE(device, nullptr);
        // Profile 2 and rate 777 are set beforehand so that a kept value can be told from an
        // overwritten one.
        ASSERT_TRUE(device->setProfile(2));
        ASSERT_TRUE(device->setDataRateOfLastUsedDrive(777));
        storedId = device->id();
    }
    CurrentDevice current;
    current.deviceId = static_cast<int>(c.id ? c.id : storedId);
    current.lastUsedDriveName = "/media/stick";
    current.dataRate = c.dataRate;
    const FinishedRunPings pings = recordFinishedRun(current, c.replacedState, c.wizardProfile);
    EXPECT_EQ(pings.medium, QString::fromLatin1(c.medium));
    EXPECT_EQ(pings.profile, QString::fromLatin1(c.profile));

    auto stored = TransferDevices::getInstance("Ferrio")->getDevice(storedId);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->hasBeenConfigured(), c.updated);
    EXPECT_EQ(stored->profile(), c.storedProfile);
    EXPECT_EQ(stored->lastUsedMethod(), c.storedMethod);
    EXPECT_EQ(stored->lastUsedDriveName(), c.updated ? QByteArray("/media/stick") : QByteArray());
    // With 5000 in the row the stored rate becomes 5000; with 0, or when nothing is updated, it is
    // still 777.
    EXPECT_EQ(stored->dataRateOfLastUsedDrive(), c.updated && c.dataRate ? uint32_t(c.dataRate) : 777u);
    TransferDevices::destroyInstance();
}

// Id 1000 names a medium but has no record to update. Wizard profile 0 keeps the stored 2 while
// the method is still written, so the two are independent. For 10002 the device part of the medium
// is empty, although the wizard derives a type from that same id.
INSTANTIATE_TEST_SUITE_P(
    Table, FinishedRun,
    ::testing::Values(
        FinishCase{"BurnOnlyBurner", 1000, StateBurning, 1, 0, "DeviceTypeAndMedium-FileBurningOnly-Burner",
                   "TranscodeProfile-", false, 2, 0},
        FinishCase{"BurnOnlyCopy", 1000, StateCopying, 4, 0, "DeviceTypeAndMedium-FileBurningOnly-USB",
                   "TranscodeProfile-", false, 2, 0},
        FinishCase{"StoredCopyHomeTheater", 0, StateCopying, 3, 5000, "DeviceTypeAndMedium-TV-USB",
                   "TranscodeProfile-HomeTheater576", true, 1, 2},
        FinishCase{"StoredBurnPrimeHd", 0, StateBurning, 4, 0, "DeviceTypeAndMedium-TV-Burner",
                   "TranscodeProfile-TavoPrimeHD1080", true, 3, 1},
        FinishCase{"StoredHd", 0, StateCopying, 1, 9, "DeviceTypeAndMedium-TV-USB", "TranscodeProfile-HD1080", true,
                   2, 2},
        FinishCase{"StoredNoProfileKeepsItsOwn", 0, StateCopying, 0, 0, "DeviceTypeAndMedium-TV-USB",
                   "TranscodeProfile-", true, 2, 2},
        FinishCase{"StoredButNothingWritten", 0, StateTranscoding, 3, 0, "DeviceTypeAndMedium--USB",
                   "TranscodeProfile-", false, 2, 0},
        FinishCase{"UnknownDevice", 10002, StateCopying, 3, 0, "DeviceTypeAndMedium--USB", "TranscodeProfile-",
                   false, 2, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Another program holds the database's write lock: the wizard starts without the device, says
// "in use" rather than forgetting it, and reads it (or stores the finished run) once it is free.
TEST(ControllerDevice, DatabaseInUseIsReadAndWrittenWhenFree)
{
    testsupport::Sandbox sandbox;
    const uint32_t id = storeLivingRoom();
    ASSERT_NE(id, 0u);
    FerrioController controller;
    {
        ExclusiveHolder other(sandbox.path());
        ASSERT_TRUE(other.held());
        controller.showWizard({}, id);
        EXPECT_TRUE(TransferDevices::getInstance("Ferrio")->isInUse());
        EXPECT_TRUE(controller.device().name.isEmpty());
        EXPECT_EQ(controller.startSettings().driveType, -1);
        other.release();
        // The device arrives only while events are processed, so this wait is what lets the
        // controller try again.
        EXPECT_TRUE(waitUntil([&] { return controller.device().name == "Living room"; }));
        // The stored profile 2 and method 2 show up as ProfileHD1080 and drive type 1.
        EXPECT_EQ(controller.startSettings().profile, ProfileHD1080);
        EXPECT_EQ(controller.startSettings().driveType, 1);
        EXPECT_TRUE(TransferDevices::getInstance("Ferrio")->isOpen());
    }

    // A copy that carries the id loaded above; changing its drive name leaves the controller's
    // device as it is.
    CurrentDevice finished = controller.device();
    finished.lastUsedDriveName = "/media/stick";
    {
        ExclusiveHolder other(sandbox.path());
        ASSERT_TRUE(other.held());
        // Starts as false here and as true in the second call, so recordFinishedRun has to set the
        // flag in both outcomes.
        bool deferred = false;
        const FinishedRunPings pings = recordFinishedRun(finished, StateBurning, ProfilePrimeHD, &deferred);
        EXPECT_TRUE(deferred);
        // The medium is named even though the write had to be put off.
        EXPECT_EQ(pings.medium, QStringLiteral("DeviceTypeAndMedium-BlueRayPlayer-Burner"));
    }
    bool deferred = true;
    // The same run is handed over again once the holder is gone. Now burning is stored as method 1
    // and ProfilePrimeHD as 3.
    recordFinishedRun(finished, StateBurning, ProfilePrimeHD, &deferred);
    EXPECT_FALSE(deferred);
    auto stored = TransferDevices::getInstance("Ferrio")->getDevice(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->lastUsedMethod(), 1);
    EXPECT_EQ(stored->profile(), 3);
    EXPECT_EQ(stored->lastUsedDriveName(), QByteArray("/media/stick"));
    EXPECT_TRUE(stored->hasBeenConfigured());
}
