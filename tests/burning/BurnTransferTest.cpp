// A burn started through the service interface, as the dialog starts it: the worker hands the files
// to the burner and the run ends by what was written.

#include "engine/FerrioController.h"
#include "foundation/TavoSettings.h"
#include "tests/burning/BurnTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

using namespace burntest;

namespace {

// Waits in slices of 20 ms and handles this thread's events between them, so that calls the worker
// queues to this thread are served while the run goes on. The limit is looked at after each slice
// that didn't end the wait; false means the run was still going when ms had passed.
bool waitForRun(FerrioController &controller, int ms = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!controller.waitForWork(20)) {
        QCoreApplication::processEvents();
        if (timer.elapsed() > ms)
            return false;
    }
    // Events posted just before the work ended are still waiting here. Without this pass the
    // caller could check the state and the signal counts too early.
    QCoreApplication::processEvents();
    return true;
}

// Two runs share one controller and one set of spies, which are never cleared, so the counts in
// the second half include those of the first.
TEST(BurnTransfer, MethodZeroBurnsTheFilesOnTheWorker)
{
    testsupport::Sandbox sandbox;
    // 20 sectors of 2048 bytes, 40960 bytes in all, make the second drive's disc a used one.
    writeFile(sandbox.file("used.img"), 20 * 2048, 1);
    // The order here is the order of the drives listed below. The blank CD has 3000 sectors of
    // 2048 bytes, 6144000 bytes, ample for the 57000 bytes of the two files.
    ASSERT_TRUE(TavoSettings::setStringA(
        "Storage", "ImageDrives",
        imageDrivesSpec({{"CD-R", 3000, 8, sandbox.file("cd.iso")}, {"DVD+RW", 3000, 0, sandbox.file("used.img")}})
            .toStdString()));
    {
        // The inner block ends the controller before the drive setting is cleared at the end of
        // the test.
        FerrioController controller;
        QList<USBDriveData> drives;
        ASSERT_TRUE(controller.GetBurnerDrives(drives));
        ASSERT_EQ(drives.size(), 2);
        const QList<QFileInfo> files{QFileInfo(writeFile(sandbox.file("in/a.avi"), 50000, 2)),
                                     QFileInfo(writeFile(sandbox.file("in/b.avi"), 7000, 3))};
        QSignalSpy finished(&controller, &FerrioController::fileSaveFinished);
        QSignalSpy done(&controller, &FerrioController::fileSaveDone);
        QSignalSpy failed(&controller, &FerrioController::transferFailed);

        ASSERT_TRUE(controller.transferFiles(files, drives[0], 0));
        // No event is handled between the call and this check, so the state must be set by the
        // time transferFiles returns.
        EXPECT_EQ(controller.state(), StateBurning);
        ASSERT_TRUE(waitForRun(controller));
        EXPECT_EQ(controller.state(), StateFinished);
        // One finished signal for each file, but a single done signal for the run.
        EXPECT_EQ(finished.count(), 2);
        EXPECT_EQ(done.count(), 1);
        EXPECT_EQ(failed.count(), 0);
        EXPECT_EQ(isoFileNames(sandbox.file("cd.iso")), (QStringList{"a.avi", "b.avi"}));
        EXPECT_EQ(isoFileContent(sandbox.file("cd.iso"), "a.avi", sandbox.path()), fileContent(50000, 2));

        // A disc that holds data takes nothing: the run fails and says so.
        ASSERT_TRUE(controller.transferFiles(files, drives[1], 0));
        ASSERT_TRUE(waitForRun(controller));
        EXPECT_EQ(controller.state(), StateStopped);
        // Still the 1 of the first run: a failed run adds no done signal.
        EXPECT_EQ(done.count(), 1);
        ASSERT_EQ(failed.count(), 1);
        EXPECT_FALSE(failed.first().at(0).toString().isEmpty());
    }
    setImageDrives({});
}

TEST(BurnTransfer, AFailedBurnFailsItsFilesAndLeavesTheDrivesToTheNextRun)
{
    testsupport::Sandbox sandbox;
    testsupport::ModalCloser closer;
    writeFile(sandbox.file("used.img"), 20 * 2048, 1);
    // The used disc comes first this time, so drives[0] is the one that fails and drives[1] the
    // blank CD for the second run.
    ASSERT_TRUE(TavoSettings::setStringA(
        "Storage", "ImageDrives",
        imageDrivesSpec({{"DVD+RW", 3000, 0, sandbox.file("used.img")}, {"CD-R", 3000, 8, sandbox.file("cd.iso")}})
            .toStdString()));
    {
        FerrioController controller;
        controller.showWizard({}, 10002);
        QList<USBDriveData> drives;
        ASSERT_TRUE(controller.GetBurnerDrives(drives));
        ASSERT_EQ(drives.size(), 2);
        const QList<QFileInfo> files{QFileInfo(writeFile(sandbox.file("in/a.avi"), 50000, 2)),
                                     QFileInfo(writeFile(sandbox.file("in/b.avi"), 7000, 3))};
        QSignalSpy finished(&controller, &FerrioController::fileSaveFinished);
        QSignalSpy canceled(&controller, &FerrioController::fileSaveCanceled);
        QSignalSpy fileFailed(&controller, &FerrioController::fileSaveFailed);
        QSignalSpy runFailed(&controller, &FerrioController::transferFailed);
        QSignalSpy done(&controller, &FerrioController::fileSaveDone);

        ASSERT_TRUE(controller.transferFiles(files, drives[0], 0));
        ASSERT_TRUE(waitForRun(controller));
        EXPECT_EQ(controller.state(), StateStopped);
        // Nothing reached the disc, and nothing was cancelled: both files failed.
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(canceled.count(), 0);
        ASSERT_EQ(fileFailed.count(), 2);
        // The first argument is the file's position in the list passed to transferFiles, the
        // second the message.
        EXPECT_EQ(fileFailed[0].at(0).toInt(), 0);
        EXPECT_EQ(fileFailed[1].at(0).toInt(), 1);
        EXPECT_FALSE(fileFailed[0].at(1).toString().isEmpty());
        EXPECT_EQ(runFailed.count(), 1);
        EXPECT_EQ(done.count(), 0);

        // A later launch starts over; the drive listed before the restart still takes the burn.
        QSignalSpy restarted(&controller, &FerrioController::restart);
        controller.appendTransferFiles({}, 10002);
        // The restart signal must come within the call itself, while the fresh state is checked
        // only after the events have been handled.
        ASSERT_EQ(restarted.count(), 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(controller.state(), StateFresh);
        ASSERT_TRUE(controller.transferFiles(files, drives[1], 0));
        ASSERT_TRUE(waitForRun(controller));
        EXPECT_EQ(controller.state(), StateFinished);
        // The failed run added nothing to this spy, so both signals belong to the second run.
        EXPECT_EQ(finished.count(), 2);
        EXPECT_EQ(done.count(), 1);
        EXPECT_EQ(isoFileNames(sandbox.file("cd.iso")), (QStringList{"a.avi", "b.avi"}));
    }
    setImageDrives({});
}

}  // namespace

namespace {

TEST(BurnTransfer, DestroyingTheControllerCancelsItsBurnInsteadOfFinishingIt)
{
    testsupport::Sandbox sandbox;
    ASSERT_TRUE(TavoSettings::setStringA("Storage", "ImageDrives",
                                         imageDrivesSpec({{"CD-R", 3000, 8, sandbox.file("cd.iso")}}).toStdString()));
    {
        auto controller = std::make_unique<FerrioController>();
        QList<USBDriveData> drives;
        ASSERT_TRUE(controller->GetBurnerDrives(drives));
        // One file gives one started signal, which matches the single permit released below. A
        // second signal would leave the worker waiting for another.
        const QList<QFileInfo> files{QFileInfo(writeFile(sandbox.file("in/a.avi"), 50000, 2))};
        // The worker is held as it hands the file to the burner, until the destruction has begun.
        QSemaphore reached, go;
        // The direct connection runs the lambda on the emitting worker, so the worker is what
        // blocks in acquire. A queued call would need this thread's event loop, which tryAcquire
        // doesn't run.
        QObject::connect(
            controller.get(), &FerrioController::fileSaveStarted, controller.get(),
            [&](int) {
                reached.release();
                go.acquire();
            },
            Qt::DirectConnection);
        ASSERT_TRUE(controller->transferFiles(files, drives[0], 0));
        ASSERT_TRUE(reached.tryAcquire(1, 30000));
        // reset() clears the unique_ptr before it deletes the controller, so the other thread
        // needs a pointer of its own.
        FerrioController *raw = controller.get();
        // This thread will be stuck in the destructor until the worker ends, so another one has to
        // let the worker go.
        std::unique_ptr<QThread> releaser(QThread::create([raw, &go] {
            // The controller lives until its worker has ended, and the worker waits for this.
            QElapsedTimer timer;
            timer.start();
            // StateStopped shows that the destruction is under way. After 30 seconds the worker is
            // let go regardless, so the test can't hang here.
            while (raw->state() != StateStopped && timer.elapsed() < 30000)
                QThread::msleep(5);
            go.release();
        }));
        releaser->start();
        controller.reset();
        // The thread uses the semaphore of this block and must have ended before either is
        // destroyed.
        releaser->wait();
    }
    // The disc was never written.
    EXPECT_TRUE(isoFileNames(sandbox.file("cd.iso")).isEmpty());
    setImageDrives({});
}

}  // namespace

namespace {

// What takes the place of the second file, and the words its error must contain. The name also
// ends the test's name.
struct SourceCase {
    const char *name;
    enum Kind { Missing, Pipe, Device } kind;
    const char *message;
};

void PrintTo(const SourceCase &c, std::ostream *os) { *os << c.name; }

class BurnSourceGone : public ::testing::TestWithParam<SourceCase> {};

}  // namespace

// A source that went after its analysis, or that something else took the place of, fails its own
// file; the others reach the disc and the run ends as failed, as a copy's does.
TEST_P(BurnSourceGone, FailsItsFileAndTheRun)
{
    const SourceCase &c = GetParam();
    testsupport::Sandbox sandbox;
    testsupport::ModalCloser closer;
    const QString image = sandbox.file("cd.iso");
    ASSERT_TRUE(
        TavoSettings::setStringA("Storage", "ImageDrives", imageDrivesSpec({{"CD-R", 3000, 8, image}}).toStdString()));
    {
        FerrioController controller;
        controller.showWizard({}, 10002);
        QList<USBDriveData> drives;
        ASSERT_TRUE(controller.GetBurnerDrives(drives));
        const QList<QFileInfo> files{QFileInfo(writeFile(sandbox.file("in/a.avi"), 50000, 2)),
                                     QFileInfo(writeFile(sandbox.file("in/b.avi"), 7000, 3)),
                                     QFileInfo(writeFile(sandbox.file("in/c.avi"), 9000, 4))};
        const QString gone = files[1].absoluteFilePath();
        std::optional<testsupport::SwappedPipe> pipe;
        // The file goes in all three cases, after its QFileInfo was made; Missing leaves it at
        // that.
        QFile::remove(gone);
        if (c.kind == SourceCase::Pipe) {
            pipe.emplace(gone);
            ASSERT_TRUE(pipe->made());
        } else if (c.kind == SourceCase::Device) {
            // Reading through this link would never reach an end, as /dev/zero supplies bytes
            // without limit.
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), gone));
        }
        QSignalSpy finished(&controller, &FerrioController::fileSaveFinished);
        QSignalSpy fileFailed(&controller, &FerrioController::fileSaveFailed);
        QSignalSpy runFailed(&controller, &FerrioController::transferFailed);
        QSignalSpy done(&controller, &FerrioController::fileSaveDone);

        ASSERT_TRUE(controller.transferFiles(files, drives.value(0), 0));
        // The result is kept so that the pipe is gone before an assertion can leave the test. A
        // run stuck on its source is given up after 10 seconds instead of 60.
        const bool ended = waitForRun(controller, 10000);
        pipe.reset();
        ASSERT_TRUE(ended);
        EXPECT_EQ(controller.state(), StateStopped);
        ASSERT_EQ(finished.count(), 2);
        // The positions are those in the list handed over, 0 and 2: the failed file between them
        // doesn't shift the third one.
        EXPECT_EQ(finished[0].at(0).toInt(), 0);
        EXPECT_EQ(finished[1].at(0).toInt(), 2);
        ASSERT_EQ(fileFailed.count(), 1);
        EXPECT_EQ(fileFailed[0].at(0).toInt(), 1);
        const QString message = fileFailed[0].at(1).toString();
        EXPECT_TRUE(message.contains(gone) && message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        ASSERT_EQ(runFailed.count(), 1);
        // The run reports the very message of its failed file, not a general one.
        EXPECT_EQ(runFailed[0].at(0).toString(), message);
        EXPECT_EQ(done.count(), 0);
        EXPECT_EQ(isoFileNames(image), (QStringList{"a.avi", "c.avi"}));
    }
    setImageDrives({});
}

// The last argument names the tests after their case, as in
// Table/BurnSourceGone.FailsItsFileAndTheRun/Pipe, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, BurnSourceGone,
                         ::testing::Values(SourceCase{"Missing", SourceCase::Missing, "no longer exists"},
                                           SourceCase{"Pipe", SourceCase::Pipe, "is a pipe, not a file"},
                                           SourceCase{"Device", SourceCase::Device, "is a device, not a file"}),
                         [](const auto &info) { return std::string(info.param.name); });
