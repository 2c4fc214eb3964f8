/*
 * Runs controllers against a local hint server and compares the request paths the server recorded
 * with the expected ones, order included. The fixture writes the server's address into the install
 * settings before a test body builds its controller; the tests then drive the last-page ping, the
 * finish pings and a folder copy. Requests may arrive after a call has returned, so a test either
 * pumps events with spinUntil or relies on a method that waits by itself. One test leaves the
 * fixture out to run with no hint server set, and another checks how long the ping queue lives.
 */
#include "devices/TransferDevices.h"
#include "engine/DestinationDrives.h"
#include "engine/FerrioController.h"
#include "engine/TransferFileThread.h"
#include "foundation/TavoSettings.h"
#include "online/PingManager.h"
#include "tests/support/HintServer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>

#include <thread>

namespace {

using testsupport::HintServer;

// Pumps the event loop in turns of about 20 ms until the condition holds or 10 seconds pass. The
// condition is evaluated once more for the result, so it must be free of side effects.
bool spinUntil(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

QString hint(const QString &text) { return QStringLiteral("/hint/k4-WindowFerrio") + text; }

class ControllerPings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TavoSettings::setInstallStringA("Ferrio", "HintServer", server.url().toString().toStdString()));
    }
    testsupport::Sandbox sandbox;
    HintServer server;
};

}  // namespace

TEST_F(ControllerPings, StartAndBurnOnlyFinishPingsInOrder)
{
    FerrioController controller;
    controller.showWizard({}, 1000);
    // The names cover an upper-case extension, none at all and two dots: they give MKV, an empty
    // suffix and avi, so case is kept and the last dot counts.
    controller.startTranscode({"/videos/clip.MKV", "/videos/noext", "/videos/a.b.avi"}, 1);
    controller.sendFinishPings();
    EXPECT_EQ(controller.state(), StateFinished);
    ASSERT_TRUE(spinUntil([&] { return server.paths().size() == 6; }));
    EXPECT_EQ(server.paths(),
              (QStringList{hint(controller.startPing()), hint("DeviceTypeAndMedium-FileBurningOnly-USB"),
                           hint("TranscodeProfile-"), hint("FileExtension-MKV"), hint("FileExtension-"),
                           hint("FileExtension-avi")}));
}

TEST_F(ControllerPings, LastPagePingIsWaitedFor)
{
    FerrioController controller;
    controller.sendLastPagePing();  // the dialog has shown no page yet: it stands on the welcome page
    // No events are pumped between the call and this check, so both requests must have arrived
    // before sendLastPagePing returned.
    EXPECT_EQ(server.paths(), (QStringList{hint("StartAfterInstall"), hint("LastPage-WELCOMEPAGE")})) << "a first start";
}

TEST_F(ControllerPings, FinishFromAWorkerRunsOnTheGuiThread)
{
    FerrioController controller;
    controller.showWizard({}, 1000);
    std::thread worker([&] { controller.sendFinishPings(); });
    worker.join();
    // Events have not been pumped since the worker ended, so a state other than fresh could come
    // only from the worker itself.
    EXPECT_EQ(controller.state(), StateFresh) << "posted, not run on the worker";
    // Nothing was transcoded, so no file extension pings are due and three requests complete the
    // run.
    ASSERT_TRUE(spinUntil([&] { return controller.state() == StateFinished && server.paths().size() == 3; }));
    EXPECT_EQ(server.paths().at(1), hint("DeviceTypeAndMedium-FileBurningOnly-USB"));
}

// The one ping queue of the process lives inside the controller that the entry runs: none before,
// none after, on the GUI thread while it lives.
TEST_F(ControllerPings, TheQueueLivesWithTheController)
{
    EXPECT_EQ(PingManager::instance(), nullptr);
    for (int run = 0; run < 2; ++run) {
        {
            FerrioController controller;
            PingManager *pings = PingManager::instance();
            ASSERT_NE(pings, nullptr);
            EXPECT_EQ(pings->thread(), QCoreApplication::instance()->thread());
            controller.sendLastPagePing();
            EXPECT_EQ(pings->pendingCount(), 0);
        }
        EXPECT_EQ(PingManager::instance(), nullptr);
    }
    EXPECT_EQ(server.paths().size(), 4);  // each run's pings reached the server, none after
}

TEST(ControllerPingsOff, WithoutHintServerNothingIsSent)
{
    testsupport::Sandbox sandbox;
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    FerrioController controller;
    QElapsedTimer clock;
    clock.start();
    controller.sendLastPagePing();
    // With no server set the call must return quickly rather than sit out a wait for delivery.
    EXPECT_LT(clock.elapsed(), 1000);
    QCoreApplication::processEvents();
    EXPECT_FALSE(listener.hasPendingConnections());
}

TEST_F(ControllerPings, FolderCopyForAStoredDeviceRemembersItsChoices)
{
    using TransferDevicesLibrary::TransferDevices;
    uint32_t id = 0;
    {
        auto device = TransferDevices::getInstance("Ferrio")->createDevice(2, "Living room");
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(device->setProfile(1));  // the home theatre profile
        id = device->id();
        // Dropping the library instance leaves the id as the link between the two halves of the
        // test: the controller has to find the stored device by it.
        TransferDevices::destroyInstance();
    }
    const QString source = sandbox.file("clip.Avi");
    QFile clip(source);
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.write(QByteArray(200000, 'v'));
    clip.close();
    const QString target = sandbox.file("target");
    ASSERT_TRUE(QDir().mkpath(target));

    FerrioController controller;
    controller.showWizard({}, id);
    EXPECT_EQ(controller.startSettings().profile, ProfileHomeTheater);
    // The start-up files load 5 ms after the wizard shows, as the user's run comes only after that.
    QElapsedTimer shown;
    shown.start();
    // The result is ignored because the condition just lets 50 ms pass with events running.
    spinUntil([&] { return shown.elapsed() > 50; });
    controller.startTranscode({source}, ProfileHomeTheater);
    ASSERT_TRUE(
        controller.transferFiles({QFileInfo(source)}, DestinationDrives().folderDestination(target), SaveToFolder));
    ASSERT_TRUE(spinUntil([&] { return controller.state() == StateFinished && server.paths().size() == 4; }));
    EXPECT_EQ(server.paths(), (QStringList{hint(controller.startPing()), hint("DeviceTypeAndMedium-TV-USB"),
                                         hint("TranscodeProfile-HomeTheater576"), hint("FileExtension-Avi")}));

    auto stored = TransferDevices::getInstance("Ferrio")->getDevice(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->hasBeenConfigured());
    EXPECT_EQ(stored->lastUsedMethod(), 2);
    EXPECT_EQ(stored->profile(), 1);
    EXPECT_EQ(stored->lastUsedDriveName(), controller.device().lastUsedDriveName);
}
