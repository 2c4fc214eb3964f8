// The transcoder inside the controller: set up at construction, driven through the service interface.

#include "engine/FerrioController.h"
#include "tests/engine/VideoFileTranscoderTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace transcodertest;

namespace {

// Googletest builds a new fixture for each test, so the sandbox, its work folder and the
// two-second clip are made afresh. A fatal failure in SetUp keeps the test body from running.
class ControllerTranscoder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(sandbox.file("work")));
        clipPath = sandbox.file("phone.mp4");
        ASSERT_TRUE(makeClip(clipPath, kH264Mp4, 2.0));
    }
    // Goes straight to the transcoder on the calling thread, past the controller's own analysis
    // loop. A success leaves one job behind, which is what the callers need; the other results are
    // dropped. The output name is fixed, so it suits one file per test.
    int analyse(FerrioController &controller, const QString &file)
    {
        SourceMediaList sources;
        int seconds = 0, downloadResult = 0;
        quint64 size = 0;
        bool needsTranscode = true;
        return controller.transcoder().analyzeFile(file, sandbox.file("work/phone.mkv"), ProfilePrimeHD, sources,
                                                   seconds, size, needsTranscode, downloadResult);
    }

    testsupport::Sandbox sandbox;
    QString clipPath;
};

}  // namespace

TEST_F(ControllerTranscoder, EngineFactsAreKeptForTheDialog)
{
    FerrioController controller;
    ASSERT_TRUE(controller.transcoder().engineReady());
    EXPECT_EQ(controller.engineTitleTag(), controller.transcoder().engineTitleTag());
    // Two empty strings would also be equal, so the comparison above needs this check beside it.
    // The file filters below are paired in the same way.
    EXPECT_FALSE(controller.engineTitleTag().isEmpty());
    EXPECT_EQ(controller.fileFilters(), controller.transcoder().supportedFileTypes());
    EXPECT_FALSE(controller.fileFilters().isEmpty());
}

TEST_F(ControllerTranscoder, StartWithoutJobsChangesNothing)
{
    FerrioController controller;
    QSignalSpy finished(&controller.transcoder(), &VideoFileTranscoder::transcoderAllFinished);
    // The clip exists but was never analysed, so it has no job and nothing is started. The
    // controller then leaves its state alone and lets no allFinished out.
    EXPECT_EQ(controller.startTranscode({clipPath}, ProfilePrimeHD), 0);
    EXPECT_EQ(controller.state(), StateFresh);
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(ControllerTranscoder, JobsThroughTheServiceInterface)
{
    FerrioController controller;
    ASSERT_EQ(analyse(controller, clipPath), tvt::SUCCESS);
    FerrioServericeInterface &service = controller;
    SourceMediaList sources;
    EXPECT_TRUE(service.getJobSources(clipPath, sources));
    EXPECT_EQ(sources.size(), 1);
    // The result is 2 although just one of the two files has a job, so it can't be read as the
    // number of jobs dropped. The job count below tells that.
    EXPECT_EQ(service.removeJobs({clipPath, sandbox.file("other.avi")}, ProfilePrimeHD), 2);
    EXPECT_FALSE(service.getJobSources(clipPath, sources));
    EXPECT_EQ(controller.transcoder().jobCount(), 0);
}

TEST_F(ControllerTranscoder, TranscodeRunsToTheEnd)
{
    FerrioController controller;
    ASSERT_EQ(analyse(controller, clipPath), tvt::SUCCESS);
    QSignalSpy finished(&controller.transcoder(), &VideoFileTranscoder::transcoderAllFinished);
    EXPECT_EQ(controller.startTranscode({clipPath}, ProfilePrimeHD), 1);
    EXPECT_EQ(controller.state(), StateTranscoding);
    // The wait turns the event loop, through which the run reports its end. The spy has to exist
    // before the start, or an early signal would be missed.
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_TRUE(QFileInfo(sandbox.file("work/phone.mkv")).size() > 0);
}

// After a failed job the dialog lets the run go on; the next job runs.
TEST_F(ControllerTranscoder, ContinueAfterAnErrorRunsTheNextJob)
{
    // A regular file used as a parent folder: no output can be created below it, so the first job
    // is bound to fail when it runs.
    const QString blocker = sandbox.file("blocker");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    FerrioController controller;
    VideoFileTranscoder &t = controller.transcoder();
    SourceMediaList sources;
    int seconds = 0, downloadResult = 0;
    quint64 size = 0;
    bool needsTranscode = true;
    // Succeeds in spite of the impossible output path, because the path isn't tried until the job
    // runs.
    ASSERT_EQ(t.analyzeFile(clipPath, blocker + "/phone.mkv", ProfilePrimeHD, sources, seconds, size, needsTranscode,
                            downloadResult),
              tvt::SUCCESS);
    const QString second = sandbox.file("asp.avi");
    ASSERT_TRUE(makeClip(second, kAspAvi));
    ASSERT_EQ(t.analyzeFile(second, sandbox.file("work/asp.mkv"), ProfilePrimeHD, sources, seconds, size,
                            needsTranscode, downloadResult),
              tvt::SUCCESS);
    Recorder events(t);
    ASSERT_EQ(controller.startTranscode({clipPath, second}, ProfilePrimeHD), 2);
    ASSERT_TRUE(waitUntil([&] { return events.count(QStringLiteral("fatal")) > 0; }));
    // After a fatal error the queue stands still until it is told to go on. Passing true does
    // that, and the job for the second file starts.
    controller.transcodeStopped(true);
    ASSERT_TRUE(waitUntil([&] { return events.count(QStringLiteral("allFinished")) > 0; }));
    // The failed job is neither reported as done nor run again.
    EXPECT_EQ(events.files(QStringLiteral("done")), QStringList{second});
    EXPECT_EQ(controller.state(), StateTranscoding);
}

// A cancel during transcoding only tells the transcoder, which ends the run with one cancel.
TEST_F(ControllerTranscoder, CancelTransferCancelsTheTranscode)
{
    FerrioController controller;
    ASSERT_EQ(analyse(controller, clipPath), tvt::SUCCESS);
    Recorder events(controller.transcoder());
    QSignalSpy cancelTranscode(&controller, &FerrioController::cancelTranscode);
    ASSERT_EQ(controller.startTranscode({clipPath}, ProfilePrimeHD), 1);
    controller.cancelTransfer();
    // Read right after the call, before the event loop turns: the state has to change within
    // cancelTransfer itself, while the end of the run is waited for below.
    EXPECT_EQ(controller.state(), StateStopped);
    EXPECT_EQ(cancelTranscode.count(), 1);
    ASSERT_TRUE(waitUntil([&] { return events.count(QStringLiteral("cancel")) > 0; }));
    // A condition that never holds turns this into a plain pause, in which a second cancel or a
    // late done could still show up.
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(events.count(QStringLiteral("cancel")), 1);
    EXPECT_EQ(events.count(QStringLiteral("done")), 0);
    EXPECT_FALSE(QFile::exists(sandbox.file("work/phone.mkv")));
}

TEST_F(ControllerTranscoder, RestartDropsTheJobs)
{
    FerrioController controller;
    controller.showWizard({}, 10002);
    ASSERT_EQ(analyse(controller, clipPath), tvt::SUCCESS);
    controller.cancelTransfer();  // state 1: the next command line restarts the wizard
    controller.appendTransferFiles(QStringList{}, 10002);
    // Delivers what the call above may have posted, before the job count and the state are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.transcoder().jobCount(), 0);
    EXPECT_EQ(controller.state(), StateFresh);
}

// The controller's analysis loop on the worker judges each file through the transcoder: a file the
// profile plays is copied (with a pass-through source, its job dropped), the other keeps its job.
TEST_F(ControllerTranscoder, AnalysisThroughTheTranscoder)
{
    const QString played = sandbox.file("asp.avi");
    ASSERT_TRUE(makeClip(played, kAspAvi));
    const QString gone = sandbox.file("gone.avi");
    FerrioController controller;
    ASSERT_TRUE(controller.analyzeFiles({played, clipPath, gone}, ProfileHomeTheater));
    // A zero timeout makes waitForWork answer at once, so polling it doesn't block the test's
    // thread while the worker analyses.
    ASSERT_TRUE(waitUntil([&] { return controller.waitForWork(0); }));
    QList<TransferEstimate> estimates;
    QStringList outputNames, copiedFiles;
    QList<SourceMediaList> sources;
    QList<int> resultCodes, downloadResults;
    ASSERT_TRUE(controller.getAnalysisResults(estimates, outputNames, sources, copiedFiles, resultCodes,
                                              downloadResults));
    // The vanished file gets 0 as well. It is handed on with a pass-through source instead of
    // failing the whole analysis, yet it isn't listed among the copied files.
    EXPECT_EQ(resultCodes, QList<int>({0, 0, 0}));
    EXPECT_EQ(copiedFiles, QStringList{played});
    ASSERT_EQ(estimates.size(), 3);
    // A copied file needs no conversion time, so its estimate is 0; the two-second clip that is
    // converted gets at least 1.
    EXPECT_EQ(estimates[0].seconds, 0);
    EXPECT_GE(estimates[1].seconds, 1);
    ASSERT_EQ(sources.size(), 3);
    for (const SourceMediaList &list : sources)
        ASSERT_FALSE(list.isEmpty());
    std::u16string path;
    ASSERT_EQ(sources[2].last()->GetPath(&path), tvt::SUCCESS);  // the vanished file's pass-through source
    EXPECT_EQ(QString::fromStdU16String(path), gone);

    SourceMediaList jobSources;
    EXPECT_FALSE(controller.getJobSources(played, jobSources));
    EXPECT_TRUE(controller.getJobSources(clipPath, jobSources));
    // Three files went in and one job is left: the played file's was dropped and the vanished file
    // has none.
    EXPECT_EQ(controller.transcoder().jobCount(), 1);
}

// The work event reads busy while the queue runs, and idle again once it ends, however it ends.
TEST_F(ControllerTranscoder, WorkEventCoversTheTranscodeRun)
{
    // The first round runs to the end, the second is cancelled. Both share the sandbox, so the
    // second starts with the first one's output in place.
    for (const bool cancel : {false, true}) {
        FerrioController controller;
        ASSERT_EQ(analyse(controller, clipPath), tvt::SUCCESS);
        ASSERT_TRUE(controller.waitForWork(0));
        ASSERT_EQ(controller.startTranscode({clipPath}, ProfilePrimeHD), 1);
        // Asked straight after the start, with no event handled in between, so the event has to be
        // reset inside startTranscode.
        EXPECT_FALSE(controller.waitForWork(0)) << cancel;
        if (cancel)
            controller.cancelTransfer();
        EXPECT_TRUE(waitUntil([&] { return controller.waitForWork(0); })) << cancel;
    }
}
