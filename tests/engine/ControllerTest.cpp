/*
 * Checks how a controller turns a device id into wizard start settings, and how it answers later
 * command lines and reference counting. A table test shows the wizard for one id per row and
 * compares the settings, while other tests take a controller through the fresh and stopped states
 * and watch its signals. A modal box would block the GUI thread, so its closing is arranged before
 * the call that may open it. The last test calls the controller from a second thread while the
 * wizard restarts on the first.
 */
#include "engine/FerrioController.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct StartCase {
    const char *name;
    uint32_t id;
    QString caption;
    int profile;
    int skipDeviceTypePage;
    int burnOnly;
    int requiredFileSystems;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartCase; failures then show the row's name instead of raw bytes.
void PrintTo(const StartCase &c, std::ostream *os) { *os << c.name; }

class ControllerStart : public ::testing::TestWithParam<StartCase> {};

// Closes the modal error box as soon as it is shown, remembering its text.
QString closeNextMessageBox()
{
    // Shared with the timer's lambda, which may still run after this function has returned.
    auto text = std::make_shared<QString>();
    QTimer::singleShot(0, [text] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                *text = box->windowTitle() + QLatin1Char('|') + box->text();
                box->accept();
            }
        }
    });
    QCoreApplication::processEvents();
    return *text;
}

}  // namespace

TEST_P(ControllerStart, AppliesTheDeviceFromItsId)
{
    testsupport::Sandbox sandbox;
    const StartCase &c = GetParam();
    FerrioController controller;
    controller.showWizard({}, c.id);
    const WizardStartSettings &s = controller.startSettings();
    EXPECT_EQ(s.deviceKind, c.caption);
    EXPECT_EQ(s.profile, c.profile);
    EXPECT_EQ(s.skipDeviceTypePage, c.skipDeviceTypePage);
    EXPECT_EQ(s.burnOnly, c.burnOnly);
    EXPECT_EQ(s.requiredFileSystems, c.requiredFileSystems);
    EXPECT_EQ(controller.device().deviceId, static_cast<int>(c.id));
    EXPECT_EQ(controller.state(), StateFresh);
}

// Id 1000 has the same caption as 10000 but sets burnOnly, and 10003 is the row that skips the
// device type page with a preset profile of 3.
INSTANTIATE_TEST_SUITE_P(Table, ControllerStart,
                         ::testing::Values(StartCase{"DvdPlayer", 10000, "DVD Player", 0, 0, 0, 63},
                                           StartCase{"BluRay", 10001, "Blu-ray Player", 0, 0, 0, 63},
                                           StartCase{"Tv", 10002, "TV", 0, 0, 0, 63},
                                           StartCase{"PlayStation", 10003, "Playstation 3", 3, 1, 0, 3},
                                           StartCase{"Phone", 10009, "Mobile Phone", 0, 0, 0, 63},
                                           StartCase{"BurnOnly", 1000, "DVD Player", 0, 0, 1, 63}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Controller, SecondCommandLineByState)
{
    testsupport::Sandbox sandbox;
    const QString clip = sandbox.file("a.avi");
    QFile(clip).open(QIODevice::WriteOnly);

    testsupport::ModalCloser closer;  // the dialog reports the files it can't add
    FerrioController controller;
    controller.showWizard({}, 10002);
    // The name is both a signal with a list and a method with a list and an id, so the overload
    // has to be chosen.
    QSignalSpy added(&controller, qOverload<const QStringList &>(&FerrioController::appendTransferFiles));
    QSignalSpy refused(&controller, &FerrioController::appendTransferFileError);
    QSignalSpy restarted(&controller, &FerrioController::restart);

    // Fresh, same device: the files join the current run.
    controller.appendTransferFiles({clip}, 10002);
    EXPECT_EQ(added.count(), 1);

    // Fresh, another device: refused with the one-transfer message.
    QTimer::singleShot(0, [] { closeNextMessageBox(); });
    // A modal box opened in this call runs its own event loop, in which the timer queued above
    // fires; queued afterwards it would come too late.
    controller.appendTransferFiles({clip}, 10005);
    ASSERT_EQ(refused.count(), 1);
    EXPECT_TRUE(refused.at(0).at(0).toString().startsWith("You can only perform one transfer at a time"));

    // Stopped: a new command line restarts the wizard for that device.
    controller.cancelTransfer();
    EXPECT_EQ(controller.state(), StateStopped);
    controller.appendTransferFiles({clip}, 10003);
    ASSERT_EQ(restarted.count(), 1);
    EXPECT_EQ(controller.state(), StateFresh);
    EXPECT_EQ(controller.device().deviceId, 10003);
    EXPECT_EQ(controller.startSettings().deviceKind, "Playstation 3");
}

TEST(Controller, StartTranscodeWithoutJobsLeavesTheState)
{
    testsupport::Sandbox sandbox;
    FerrioController controller;
    EXPECT_EQ(controller.startTranscode({"x.avi"}, 1), 0);
    EXPECT_EQ(controller.state(), StateFresh);
}

TEST(Controller, ReleaseNeverDestroysTheController)
{
    testsupport::Sandbox sandbox;
    FerrioController controller;
    // The starting count is read, not assumed. The controller lives on the stack, so a Release
    // that deleted it would free memory that never came from the heap.
    const int32_t before = controller.GetRefCount();
    controller.AddRef();
    EXPECT_EQ(controller.Release(), before);
    EXPECT_GE(controller.GetRefCount(), 1);
}

TEST(Controller, ALaunchOnAnotherThreadMeetsARestartSafely)
{
    // The launcher hands over on its own thread while the GUI thread restarts the wizard; the
    // device and the state are read together under the controller's lock (a race TSan shows).
    testsupport::ModalCloser closer;
    FerrioController controller;
    controller.showWizard({}, 10002);
    std::atomic<bool> done{false};
    std::atomic<int> calls{0};
    std::unique_ptr<QThread> launcher(QThread::create([&] {
        while (!done) {
            controller.appendTransferFiles({}, 10002);
            ++calls;
        }
    }));
    launcher->start();
    // Goes on until 50 restarts and 50 launcher calls have both happened, so neither thread can
    // finish before the other has begun.
    for (int i = 0; i < 50 || calls < 50; ++i) {
        controller.restartWizard({}, 10002);
        QCoreApplication::processEvents();
    }
    done = true;
    launcher->wait();
    // Handles what the launcher's last calls may have posted before the state is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.state(), StateFresh);
}
