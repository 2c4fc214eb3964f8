// The estimate of a job's seconds: its arithmetic on given inputs, and the engine's property following the
// measured progress of a real job.

#include "platform/transcode/JobEstimate.h"
#include "tests/transcode/MediaSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numeric>
#include <thread>

namespace {

using tvtl::RefCountedPtr;
using namespace tvt::engine;

struct SecondsCase {
    int32_t planned;
    double elapsed;
    double percent;
    double startup;  // negative: not known yet
    int32_t expected;
};

// The plan holds until a few per cent are done; from then on the time spent so far, scaled up, with the
// start-up counted once.
const SecondsCase kSeconds[] = {
    {120, 0, 0, -1, 120},        // not started
    {120, 1.0, 2.9, 0.5, 120},   // too little done to tell
    {120, 0, 50, -1, 120},       // no time measured
    {120, 3.0, 3.0, -1, 100},    // from 3 %
    {120, 12.0, 10, 0, 120},
    {1700, 6.0, 10, 0, 60},      // a plan 28 times too long is corrected
    {120, 3.0, 10, 1.0, 21},     // 1 s to start, then 2 s for 10 %
    {120, 1.5, 10, 0.5, 65},     // 1 s of pace: half the plan, half the 10.5 s it says
    {2, 3.0, 10, 2.5, 3},        // never less than the time spent
    {120, 30.2, 50, 0, 60},      // to the nearest second
    {120, 12.6, 100, 3.0, 13},   // ended: the time it took
    {120, 12.4, 140, 0, 12},     // never more than all of it
    {0, 0.01, 50, 0, 1},         // at least a second
};

TEST(JobEstimate, SecondsFollowTheMeasuredPace)
{
    for (const SecondsCase &c : kSeconds)
        EXPECT_EQ(c.expected, jobSeconds(c.planned, c.elapsed, c.percent, c.startup))
            << c.planned << " planned, " << c.elapsed << " s at " << c.percent << " %, start-up " << c.startup;
}

TEST(JobEstimate, WorkCountsSourceAndOutputPictures)
{
    // 20 s of 1080p25 to 720x404 at 25: every source picture decoded, every output picture encoded.
    const double work = jobWork(20, 1920.0 * 1080, 25, 720.0 * 404, 25);
    EXPECT_DOUBLE_EQ(20 * 25 * (1920.0 * 1080 + 720.0 * 404), work);
    EXPECT_DOUBLE_EQ(20 * (1920.0 * 1080 * 50 + 720.0 * 404 * 25), jobWork(20, 1920.0 * 1080, 50, 720.0 * 404, 25));
    EXPECT_EQ(1, plannedSeconds(work, 1e9));  // 1.18 s
    EXPECT_EQ(2, plannedSeconds(work, 0.7e9));  // 1.69 s
    EXPECT_EQ(1, plannedSeconds(1, 1e9));  // any work takes a second
    EXPECT_EQ(0, plannedSeconds(0, 1e9));
    EXPECT_EQ(0, plannedSeconds(work, 0));
    EXPECT_EQ(0.0, jobWork(0, 1920.0 * 1080, 25, 720.0 * 404, 25));
}

// The speed kept in the quick-initialisation file for an encoder, 0 without.
double keptSpeed(const QString &file, const QString &encoder)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression line("^job-speed " + encoder + " (\\d+)$", QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

class JobEstimateOfAJob : public testing::Test {
protected:
    void TearDown() override { media::initEngine(); }

    // Sets a job up as the wizard's transcoder does; its estimate before the start in planned.
    void prepare(RefCountedPtr<tvt::ITranscodeSession> &session, RefCountedPtr<tvt::ITranscodeOutputProperties> &props,
                 int32_t &planned)
    {
        tvt::SourceMediaList sources;
        ASSERT_EQ(tvt::SUCCESS, media::analyse(media::clip("h264_1080_long"), &sources));
        RefCountedPtr<tvt::ITranscodeOutputSettings> settings;
        ASSERT_EQ(tvt::SUCCESS, CreateDefaultTranscodeOutputSettings(tvt::DP_TavoPrimeHD, &settings));
        ASSERT_EQ(tvt::SUCCESS, CreateTranscodeSession(&session));
        ASSERT_EQ(tvt::SUCCESS, session->AddSource(sources.front()));
        settings->SetTrackList({0});
        ASSERT_EQ(tvt::SUCCESS, session->SetOutputSettings(settings));
        ASSERT_EQ(tvt::SUCCESS, session->GetOutputProperties(&props));
        ASSERT_EQ(tvt::SUCCESS, props->GetTranscodeTime(&planned));
        session->SetEncoderThreading(1);
    }

    QTemporaryDir out_;
};

// The property the transcoder reads moves with the job: mid-way it is the time spent scaled up to the whole,
// at the end the time the job took; that speed is kept, so the next plan for the same work says as much.
TEST_F(JobEstimateOfAJob, PropertyMovesWithMeasuredProgress)
{
    const QString cache = out_.filePath("quick-init.txt");
    RefCountedPtr<tvt::IVaverozevAzividInfo> info;
    ASSERT_EQ(tvt::SUCCESS, InitVaverozevAzivid(media::u16(media::engineMarker()).c_str(), nullptr, &info,
                                                media::u16(cache).c_str()));
    const double calibrated = keptSpeed(cache, "libx264");
    ASSERT_GT(calibrated, 0);

    RefCountedPtr<tvt::ITranscodeSession> session;
    RefCountedPtr<tvt::ITranscodeOutputProperties> props;
    int32_t planned = 0;
    prepare(session, props, planned);
    ASSERT_GT(planned, 0);
    ASSERT_EQ(tvt::SUCCESS, session->Start(media::u16(out_.filePath("out.mkv")), nullptr));
    double percent = 0;
    while (session->Wait(10) == tvt::Working && percent < 20)
        session->GetProgress(&percent);
    ASSERT_GE(percent, 20) << "the job ended before it could be read mid-way";
    double elapsedBefore = 0, elapsedAfter = 0, percentBefore = 0, percentAfter = 0;
    int32_t midway = 0;
    session->GetElapsedSeconds(&elapsedBefore);
    session->GetProgress(&percentBefore);
    ASSERT_EQ(tvt::SUCCESS, props->GetTranscodeTime(&midway));
    session->GetElapsedSeconds(&elapsedAfter);
    session->GetProgress(&percentAfter);
    // Between the time spent and the plan or that time scaled up to the whole (the start-up counts once).
    EXPECT_GE(midway, std::floor(elapsedBefore));
    EXPECT_LE(midway, std::max<double>(planned, std::round(elapsedAfter * 100 / percentBefore)));

    ASSERT_EQ(tvt::SUCCESS, session->Wait(120000));
    int32_t result = -1;
    session->GetResult(&result);
    ASSERT_EQ(tvt::SUCCESS, result);
    double took = 0;
    session->GetElapsedSeconds(&took);
    int32_t atEnd = 0;
    ASSERT_EQ(tvt::SUCCESS, props->GetTranscodeTime(&atEnd));
    EXPECT_EQ(std::max(1, int32_t(std::round(took))), atEnd);

    // The job's speed is kept for the next start, and a new plan for the same work takes it.
    const double kept = keptSpeed(cache, "libx264");
    EXPECT_GT(kept, 0);
    EXPECT_NE(calibrated, kept);
    info.reset();
    ASSERT_EQ(tvt::SUCCESS, InitVaverozevAzivid(media::u16(media::engineMarker()).c_str(), nullptr, &info,
                                                media::u16(cache).c_str()));
    RefCountedPtr<tvt::ITranscodeSession> next;
    RefCountedPtr<tvt::ITranscodeOutputProperties> nextProps;
    int32_t replanned = 0;
    prepare(next, nextProps, replanned);
    EXPECT_NEAR(took, replanned, 1.0 + 0.1 * took);
}

}  // namespace
