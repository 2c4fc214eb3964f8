/*
 * Runs whole conversions of sample clips through the engine and examines what they leave behind. A
 * test usually prepares a Job from a clip and a profile, starts it into a temporary folder, waits
 * for its end, and then compares the recorded callback events, the session's state and the
 * measured output file. Failing jobs are held to the same standard: one error code and no leftover
 * output. The engine's initialisation is shared by the whole process, so the fixture renews it
 * around every test.
 */
#include "tests/transcode/JobSupport.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <condition_variable>
#include <future>
#include <thread>

namespace {

using tvtl::RefCountedPtr;

using media::Job;
using media::runToEnd;

::testing::AssertionResult prepare(const QString &clip, int32_t profile, Job *job)
{
    // Adds the clip's name to the result, so a failed ASSERT_TRUE in a test with several clips
    // tells which one could not be prepared.
    return media::prepareJob(media::clip(clip), profile, job) << " (" << clip.toStdString() << ")";
}

// Threads of this process.
int threadCount()
{
    // Takes the kernel's own count, which includes threads started by libraries. Returns -1 if the
    // file cannot be read or has no such line.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files under /proc report a size of 0, so the text is read in one go instead of looping until
    // atEnd(). For "Threads:\t5", mid(8) drops the label and trimmed() the tab, leaving 5.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    return -1;
}

// Base of all engine tests. A failed initialisation in SetUp is fatal, so the test body is then
// not run at all.
class EngineTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(media::initEngine()); }
    // Initialises once more because a test may have left the engine set up without one of its
    // codecs, which must not leak into the next test.
    void TearDown() override { media::initEngine(); }
    // New for each test, so a check of the folder's entries sees only what this test wrote. It is
    // removed with the fixture, after the locals of the test body are gone.
    QTemporaryDir out_;
};

// A clip, the profile to convert it to and what the output must look like. Width and height are
// those of the output frame, not of the source.
struct TranscodeCase {
    const char *clip;
    int32_t profile;
    const char *format;
    const char *videoCodec;
    const char *audioCodec;
    int width;
    int height;
};

// The frame keeps its shape inside the profile's box and gets even sides: 1920x1080 at a width of
// 720 would be 405 high, so the HomeTheater row expects 404. Frames that already fit are not
// enlarged, as the 320x240 rows for DP_HD1080 show.
const TranscodeCase kTranscodes[] = {
    {"mpeg4_avi", tvt::DP_TavoPrimeHD, "matroska,webm", "h264", "aac", 320, 240},
    {"h264_1080_mkv", tvt::DP_HD1080, "avi", "mpeg4", "mp3", 1920, 1080},
    {"h264_1080_mkv", tvt::DP_HomeTheater, "avi", "mpeg4", "mp3", 720, 404},
    {"h264_720_mp4", tvt::DP_TavoPrimeHD, "matroska,webm", "h264", "aac", 1280, 720},
    {"mpeg2_vob", tvt::DP_HomeTheater, "avi", "mpeg4", "mp3", 720, 576},
    {"hevc_mkv", tvt::DP_TavoPrimeHD, "matroska,webm", "h264", "aac", 640, 360},
    {"vp9_webm", tvt::DP_HD1080, "avi", "mpeg4", "mp3", 320, 240},
    {"wmv_asf", tvt::DP_HomeTheater, "avi", "mpeg4", "mp3", 320, 240},
    {"odd_size", tvt::DP_TavoPrimeHD, "matroska,webm", "h264", "aac", 320, 240},
};

// EngineTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class Transcode : public EngineTest, public testing::WithParamInterface<TranscodeCase> {};

// The output is what the profile's devices play: container, codecs, frame inside the box, the whole length,
// sound, and a clean decode; the engine reported progress up to 100 and one end.
TEST_P(Transcode, OutputPlaysOnTheProfile)
{
    const TranscodeCase &c = GetParam();
    Job job;
    ASSERT_TRUE(prepare(c.clip, c.profile, &job));
    // The frame size is settled while the job is prepared. The same numbers are compared with the
    // finished file below, so the announced and the written size cannot drift apart.
    EXPECT_EQ(uint32_t(c.width), job.width);
    EXPECT_EQ(uint32_t(c.height), job.height);
    RefCountedPtr<media::RecordingCallback> callback(new media::RecordingCallback);
    std::u16string extension;
    job.settings->GetFileExtension(&extension);
    // The settings choose the extension, so one test body serves profiles with different
    // containers. No dot is added here.
    const QString output = out_.filePath("out" + media::qs(extension));
    ASSERT_EQ(tvt::SUCCESS, job.session->Start(media::u16(output), callback));
    // Start returns while the job is still running. The callback's totals and the output file are
    // final only after Wait has succeeded, hence the fatal check.
    ASSERT_EQ(tvt::SUCCESS, job.session->Wait(120000));

    {
        // The callback may be called from the engine's threads, so its fields are read under its
        // lock. The block releases the lock before the session is used again.
        std::lock_guard<std::mutex> guard(callback->lock);
        EXPECT_EQ(1, callback->done);
        EXPECT_EQ(0, callback->cancels);
        // The streamed part is evaluated only when the check fails, so front() is not reached with
        // an empty list.
        EXPECT_TRUE(callback->errors.empty()) << callback->errors.front();
        EXPECT_EQ(0, callback->eventsAfterEnd);
        ASSERT_FALSE(callback->progress.empty());
        // Repeated values are allowed, a step back is not: 40, 40, 100 passes and 40, 30, 100
        // fails.
        EXPECT_TRUE(std::is_sorted(callback->progress.begin(), callback->progress.end()));
        EXPECT_DOUBLE_EQ(100.0, callback->progress.back());
        EXPECT_EQ(media::clip(c.clip), media::qs(callback->sourcePath));
    }
    int32_t state = -1;
    ASSERT_EQ(tvt::SUCCESS, job.session->GetState(&state));
    EXPECT_EQ(tvt::TS_Done, state);
    // Exactly one entry: a temporary or partial file left beside the output would fail this.
    EXPECT_EQ(QStringList{QFileInfo(output).fileName()}, media::folderEntries(out_.path()));

    const media::Probe p = media::probe(output);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(c.format, p.format);
    EXPECT_EQ(c.videoCodec, p.videoCodec);
    if (QString(c.videoCodec) == "h264") {
        EXPECT_EQ("High", p.videoProfile);
        // The probe gives the level times ten, so 41 is H.264 level 4.1.
        EXPECT_LE(p.level, 41);
    }
    EXPECT_EQ(c.width, p.width);
    EXPECT_EQ(c.height, p.height);
    EXPECT_EQ(0, p.width % 2);
    EXPECT_EQ(0, p.height % 2);
    EXPECT_NEAR(2.0, p.duration, 0.5);
    // Comparing lists also checks the number of sound tracks: exactly one is expected.
    EXPECT_EQ(QStringList{c.audioCodec}, p.audioCodecs);
    EXPECT_EQ("", media::decodeErrors(output).toStdString());
}

// Builds names such as h264_1080_mkv_to_HomeTheater. GoogleTest accepts only letters, digits and
// underscores and requires unique names, so the profile has to be part of it where a clip appears
// twice. A profile other than the two tested here is labelled PrimeHD, so a row with a new one
// needs its own branch.
std::string transcodeName(const testing::TestParamInfo<TranscodeCase> &info)
{
    const int32_t p = info.param.profile;
    return std::string(info.param.clip) + "_to_" +
           (p == tvt::DP_HD1080 ? "HD" : p == tvt::DP_HomeTheater ? "HomeTheater" : "PrimeHD");
}

INSTANTIATE_TEST_SUITE_P(Files, Transcode, testing::ValuesIn(kTranscodes), transcodeName);

// Cancels a job that has demonstrably begun and checks that its threads, its files and its reports
// all stop. The order matters: the thread count is taken before Start, the cancel waits for the
// first progress report, and the final counts are read only after Wait.
TEST_F(EngineTest, CancelMidwayLeavesNothingAndEndsOnce)
{
    Job job;
    ASSERT_TRUE(prepare("h264_1080_long", tvt::DP_TavoPrimeHD, &job));
    job.session->SetEncoderThreading(0);  // slow enough to be caught mid-way
    RefCountedPtr<media::RecordingCallback> callback(new media::RecordingCallback);
    std::promise<void> first;
    // A promise can be fulfilled once; a second set_value would throw. The hook therefore has to
    // fire for the first report only.
    callback->onFirstProgress = [&] { first.set_value(); };
    std::thread([] {}).join();  // a sanitizer starts its own helper with the first thread, not later
    const int threadsBefore = threadCount();
    ASSERT_EQ(tvt::SUCCESS, job.session->Start(media::u16(out_.filePath("long.mkv")), callback));
    // Without this wait the cancel could arrive before any frame was encoded, and the test would
    // say nothing about stopping midway. The time limit turns a job that never reports into a
    // failure instead of a hang.
    ASSERT_EQ(std::future_status::ready, first.get_future().wait_for(std::chrono::seconds(60)));

    size_t reportsAtCancel = 0;
    {
        std::lock_guard<std::mutex> guard(callback->lock);
        // Copied under the lock and compared at the end, where an unchanged count shows that no
        // progress was reported after the cancel.
        reportsAtCancel = callback->progress.size();
    }
    uint64_t framesAtCancel = 0;
    job.session->GetVideoFrameCount(&framesAtCancel);
    ASSERT_EQ(tvt::SUCCESS, job.session->Cancel());
    ASSERT_EQ(tvt::SUCCESS, job.session->Wait(30000));
    // Every thread of the job has ended once Wait returns: nothing of it can outlive the session.
    EXPECT_EQ(threadsBefore, threadCount());
    uint64_t framesAtEnd = 0;
    job.session->GetVideoFrameCount(&framesAtEnd);
    // Allows two frames that were already on their way when the cancel came. With 30 frames
    // counted before it, 32 at the end passes and 33 fails.
    EXPECT_LE(framesAtEnd, framesAtCancel + 2);

    std::lock_guard<std::mutex> guard(callback->lock);
    // A cancel is reported through its own event: it is neither a normal end nor an error.
    EXPECT_EQ(1, callback->cancels);
    EXPECT_EQ(0, callback->done);
    EXPECT_TRUE(callback->errors.empty());
    EXPECT_EQ(0, callback->eventsAfterEnd);
    EXPECT_EQ(reportsAtCancel, callback->progress.size());
    EXPECT_TRUE(media::folderEntries(out_.path()).isEmpty()) << media::folderEntries(out_.path()).join(",").toStdString();
    int32_t state = -1;
    job.session->GetState(&state);
    // There is no separate state for a cancelled job; it ends as failed, so only the callback's
    // cancel event tells the two apart.
    EXPECT_EQ(tvt::TS_Failed, state);
    EXPECT_EQ(tvt::ENG_ERR, job.session->Cancel());  // nothing left to stop
}

// Runs a job to its end with writes past the given size failing the way a full disk fails them.
std::vector<int32_t> runToEndWithin(Job &job, const QString &output, rlim_t bytes)
{
    // Returns the job's errors, or a single -1 if the limit could not be read or set. No caller
    // expects -1, so such a failure shows up in the test instead of passing as a job that ran
    // without a limit.
    struct rlimit old {};
    if (::getrlimit(RLIMIT_FSIZE, &old) != 0)
        return {-1};
    // By default SIGXFSZ ends the process. Once it is ignored, the write that crosses the limit
    // returns an error, which the engine can then handle like any other failed write.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = old;
    // Only the soft limit is lowered. An unprivileged process may raise it again up to the hard
    // limit, but could not undo a lowered hard limit.
    limit.rlim_cur = bytes;
    // The limit applies to the whole process and so also to the engine's threads. It has to stay
    // in place until runToEnd returns.
    std::vector<int32_t> errors = ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? runToEnd(job, output)
                                                                         : std::vector<int32_t>{-1};
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Comes after the old limit is back, so that no write can meet the low limit while the signal
    // is deadly again.
    std::signal(SIGXFSZ, oldHandler);
    return errors;
}

TEST_F(EngineTest, MissingOutputFolderIsAWriteError)
{
    Job job;
    ASSERT_TRUE(prepare("mpeg4_avi", tvt::DP_TavoPrimeHD, &job));
    // The folder "gone" is never created, so the output cannot be opened. The comparison with a
    // one-element list also rules out a second report of the same failure.
    EXPECT_EQ(std::vector<int32_t>{tvt::ENG_WRITING_ERROR}, runToEnd(job, out_.filePath("gone/out.mkv")));
    EXPECT_TRUE(media::folderEntries(out_.path()).isEmpty());

    // The same session runs again once the cause is gone, as after a codec download.
    EXPECT_TRUE(runToEnd(job, out_.filePath("out.mkv")).empty());
    EXPECT_TRUE(QFileInfo(out_.filePath("out.mkv")).size() > 0);
}

TEST_F(EngineTest, ReadOnlyFolderIsAWriteError)
{
    // Root writes everywhere on ordinary file systems; /proc refuses new files even to root.
    QString folder = "/proc";
    if (::geteuid() != 0) {
        folder = out_.filePath("readonly");
        QDir().mkpath(folder);
        // The owner keeps the rights to list and enter the folder and loses only the right to
        // create files in it.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    Job job;
    ASSERT_TRUE(prepare("mpeg4_avi", tvt::DP_HomeTheater, &job));
    EXPECT_EQ(std::vector<int32_t>{tvt::ENG_WRITING_ERROR}, runToEnd(job, folder + "/out.tavo"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/out.tavo"));
}

TEST_F(EngineTest, FullDiskMidwayIsAWriteErrorAndLeavesNothing)
{
    Job job;
    ASSERT_TRUE(prepare("h264_1080_mkv", tvt::DP_HD1080, &job));
    // The output has to be larger than these 262144 bytes, or the job would simply succeed. The
    // failure then strikes after data has been written, unlike in the two tests above, where the
    // file cannot even be created.
    const std::vector<int32_t> errors = runToEndWithin(job, out_.filePath("out.tavo"), 256 * 1024);
    EXPECT_EQ(std::vector<int32_t>{tvt::ENG_WRITING_ERROR}, errors);
    // The part written before the failure must have been removed again.
    EXPECT_TRUE(media::folderEntries(out_.path()).isEmpty());
}

TEST_F(EngineTest, OutputOverTheSourceIsRefused)
{
    // Works on a copy, so an engine that did overwrite its source would not spoil the clip for
    // other tests.
    const QString copy = out_.filePath("source.avi");
    ASSERT_TRUE(QFile::copy(media::clip("mpeg4_avi"), copy));
    const QByteArray before = [&] {
        QFile f(copy);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    tvt::SourceMediaList sources;
    ASSERT_EQ(tvt::SUCCESS, media::analyse(copy, &sources));
    RefCountedPtr<tvt::ITranscodeOutputSettings> settings;
    RefCountedPtr<tvt::ITranscodeSession> session;
    ASSERT_EQ(tvt::SUCCESS, CreateDefaultTranscodeOutputSettings(tvt::DP_HomeTheater, &settings));
    ASSERT_EQ(tvt::SUCCESS, CreateTranscodeSession(&session));
    ASSERT_EQ(tvt::SUCCESS, session->AddSource(sources.front()));
    ASSERT_EQ(tvt::SUCCESS, session->SetOutputSettings(settings));
    // The link has a different path but leads to the same file, so comparing path texts would not
    // be enough to notice the clash.
    const QString viaLink = out_.filePath("link.avi");
    ASSERT_TRUE(QFile::link(copy, viaLink));
    // The refusal is the return value of Start itself, so no callback is needed to learn of it.
    EXPECT_EQ(tvt::ENG_DUPLICATE_FILE_ERR, session->Start(media::u16(copy), nullptr));
    EXPECT_EQ(tvt::ENG_DUPLICATE_FILE_ERR, session->Start(media::u16(viaLink), nullptr));
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(before, f.readAll());
}

// A quick-initialisation file that says a codec is missing makes the engine report it with its code.
class MissingCodec : public EngineTest {
protected:
    // Initialises the engine twice with the same quick-initialisation file. The first run writes
    // it, the entry of the given plugin is then switched from 1 to 0, and the second run reads the
    // changed file. The tests call this before they analyse a clip or prepare a job.
    void initWithout(int32_t plugin)
    {
        const QString cache = out_.filePath("quick-init.txt");
        RefCountedPtr<tvt::IVaverozevAzividInfo> info;
        ASSERT_EQ(tvt::SUCCESS,
                  InitVaverozevAzivid(media::u16(media::engineMarker()).c_str(), nullptr, &info,
                                      media::u16(cache).c_str()));
        QFile file(cache);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        const QString line = QString("plugin %1 1").arg(plugin);
        // The codec must be present to begin with. Otherwise the replacement would change nothing
        // and the test would not be about a codec that was taken away.
        ASSERT_TRUE(text.contains(line));
        text.replace(line, QString("plugin %1 0").arg(plugin));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        // Lets go of the first information object before the same pointer receives the second.
        info.reset();
        ASSERT_EQ(tvt::SUCCESS,
                  InitVaverozevAzivid(media::u16(media::engineMarker()).c_str(), nullptr, &info,
                                      media::u16(cache).c_str()));
        std::vector<tvt::PluginInfo> plugins;
        ASSERT_EQ(tvt::SUCCESS, info->GetPlugins(&plugins));
        // Plugin numbers start at 1 and the list at 0, so plugin 1 is entry 0. This confirms that
        // the second initialisation really took the edited file.
        ASSERT_FALSE(plugins.at(plugin - 1).available);
    }
};

TEST_F(MissingCodec, H264DecoderMissingAtAnalysis)
{
    initWithout(tvt::MCH264Decoder);
    tvt::SourceMediaList sources;
    // The missing decoder is noticed while the file is analysed, before there is a job. A clip in
    // another format must still be accepted, which is checked last.
    EXPECT_EQ(tvt::ENG_NO_H264_DEC, media::analyse(media::clip("h264_720_mp4"), &sources));
    EXPECT_TRUE(sources.empty());
    EXPECT_EQ(tvt::SUCCESS, media::analyse(media::clip("mpeg4_avi"), &sources));
}

TEST_F(MissingCodec, H264EncoderMissingFailsTheJobWithItsCode)
{
    // Preparing the job succeeds without the encoder; the lack comes to light only when the job
    // runs and is reported through the callback.
    initWithout(tvt::MCH264Encoder);
    Job job;
    ASSERT_TRUE(prepare("mpeg4_avi", tvt::DP_TavoPrimeHD, &job));
    EXPECT_EQ(std::vector<int32_t>{tvt::ENG_NO_H264_ENC}, runToEnd(job, out_.filePath("out.mkv")));
    EXPECT_TRUE(media::folderEntries(out_.path()).size() == 1);  // the quick-initialisation file only
}

TEST_F(MissingCodec, AspEncoderMissingFailsTheJobWithItsCode)
{
    initWithout(tvt::MCTavoEncoder);
    Job job;
    // HomeTheater writes MPEG-4 video and so needs this encoder, which a PrimeHD job with its
    // H.264 output would not.
    ASSERT_TRUE(prepare("h264_720_mp4", tvt::DP_HomeTheater, &job));
    EXPECT_EQ(std::vector<int32_t>{tvt::ENG_NO_ASP_ENC}, runToEnd(job, out_.filePath("out.tavo")));
}

// Real-world timing and coding: every output lasts as long as its source's picture, keeps its sound on
// the picture's clock and is progressive.
struct TimingCase {
    const char *clip;
    int32_t profile;
    double videoSeconds;  // the source's picture, first start to last end
    bool sound;
    // Both limits are seconds counted from the output's first picture, not from the zero of the
    // file's clock.
    double silentFrom;    // a silence the output must have where the source has no sound; -1: none
    double silentTo;
    bool interlaced;      // the source is, so the output must be deinterlaced
};

// The last picture counts with its full duration: two frames at 1 fps last 2.0 s, and two at half
// a frame per second 4.0 s. Clips appear with several profiles because the outputs differ in
// container and codecs.
const TimingCase kTimings[] = {
    {"audio_gap", tvt::DP_TavoPrimeHD, 3.0, true, 1.0, 1.8, false},
    {"audio_late", tvt::DP_HD1080, 3.0, true, 0.0, 1.0, false},
    {"audio_restart", tvt::DP_TavoPrimeHD, 3.0, true, -1, -1, false},
    {"audio_restart", tvt::DP_HomeTheater, 3.0, true, -1, -1, false},
    {"two_frames_1fps", tvt::DP_HD1080, 2.0, false, -1, -1, false},
    {"two_frames_1fps", tvt::DP_TavoPrimeHD, 2.0, false, -1, -1, false},
    {"two_frames_half_fps", tvt::DP_HD1080, 4.0, false, -1, -1, false},
    {"two_frames_half_fps", tvt::DP_TavoPrimeHD, 4.0, false, -1, -1, false},
    {"variable_rate", tvt::DP_TavoPrimeHD, 4.0, true, -1, -1, false},
    {"variable_rate", tvt::DP_HD1080, 4.0, true, -1, -1, false},
    {"interlaced_1080i_tff", tvt::DP_HD1080, 2.0, true, -1, -1, true},
    {"interlaced_1080i_tff", tvt::DP_HomeTheater, 2.0, true, -1, -1, true},
    {"interlaced_1080i_tff", tvt::DP_TavoPrimeHD, 2.0, true, -1, -1, true},
    {"interlaced_576i_bff", tvt::DP_HomeTheater, 2.0, true, -1, -1, true},
    {"offset_3600_mkv", tvt::DP_TavoPrimeHD, 6.0, true, -1, -1, false},
    {"offset_3600_mkv", tvt::DP_HD1080, 6.0, true, -1, -1, false},
};

class SourceTiming : public EngineTest, public testing::WithParamInterface<TimingCase> {};

TEST_P(SourceTiming, OutputKeepsTheSourcesClockAndIsProgressive)
{
    const TimingCase &c = GetParam();
    const media::Timing source = media::timing(media::clip(c.clip));
    ASSERT_TRUE(source.ok);
    // Measures the clip itself first, so that a changed or wrongly generated clip is not mistaken
    // for an engine error.
    ASSERT_NEAR(c.videoSeconds, source.videoSeconds, 0.01) << "the clip is not what the case says";
    Job job;
    ASSERT_TRUE(prepare(c.clip, c.profile, &job));
    // The length counts from the first timestamp, wherever the file's clock starts.
    uint64_t analysed = 0;
    ASSERT_EQ(tvt::SUCCESS, job.sources.front()->GetDuration(&analysed));
    // GetDuration counts milliseconds: 3000 stands for 3.0 s. The offset clips must give 6 s here
    // as well, not the value of their last timestamp.
    EXPECT_NEAR(c.videoSeconds, analysed / 1000.0, 0.1);
    std::u16string extension;
    job.settings->GetFileExtension(&extension);
    const QString output = out_.filePath("out" + media::qs(extension));
    ASSERT_TRUE(runToEnd(job, output).empty());

    const media::Timing t = media::timing(output);
    ASSERT_TRUE(t.ok);
    EXPECT_NEAR(c.videoSeconds, t.videoSeconds, 0.05);
    if (c.sound) {
        // Sound and picture must agree in length and also in start; equal lengths alone would let
        // the sound run shifted against the picture.
        EXPECT_NEAR(t.videoSeconds, t.audioSeconds, 0.1);
        EXPECT_NEAR(t.videoStart, t.audioStart, 0.05);
    } else {
        // A source without sound must not be given a sound track in the output.
        EXPECT_EQ(0.0, t.audioSeconds);
    }
    const auto quiet = media::silences(output);
    // Zero is a valid start, used by audio_late, so only negative values mean that no silence is
    // expected.
    if (c.silentFrom >= 0) {
        ASSERT_EQ(1u, quiet.size());
        // Silences are given on the file's own clock. With the picture starting at 0.5, a silence
        // at 1.5 counts as 1.0.
        EXPECT_NEAR(c.silentFrom, quiet.front().first - t.videoStart, 0.1);
        EXPECT_NEAR(c.silentTo, quiet.front().second - t.videoStart, 0.1);
    } else if (c.sound) {
        EXPECT_TRUE(quiet.empty()) << quiet.front().first << " to " << quiet.front().second;
    }
    if (c.interlaced) {
        const media::Combing before = media::combing(media::clip(c.clip));
        // Proves that the detector recognises the source as interlaced; without that, a low count
        // for the output would prove nothing.
        ASSERT_GT(before.interlaced, before.progressive) << "the clip is not interlaced";
        // These are the four field orders of interlaced video. The file must not carry such a
        // mark, whatever its pictures look like; the pictures themselves are examined below.
        EXPECT_NE("tt", t.fieldOrder.toStdString());
        EXPECT_NE("bb", t.fieldOrder.toStdString());
        EXPECT_NE("tb", t.fieldOrder.toStdString());
        EXPECT_NE("bt", t.fieldOrder.toStdString());
        // The detector misjudges the small test pattern of the progressive clips, so only these are checked.
        const media::Combing after = media::combing(output);
        ASSERT_GE(after.progressive, 0);
        // At most a tenth of the judged frames may look interlaced, as the detector is not exact:
        // of 50 frames, 5 give 50 <= 50 and pass, 6 give 60 and fail.
        EXPECT_LE(after.interlaced * 10, after.progressive + after.interlaced)
            << after.interlaced << " interlaced of " << after.progressive + after.interlaced;
    }
}

// Follows the same rule as transcodeName; most clips here appear with more than one profile.
std::string timingName(const testing::TestParamInfo<TimingCase> &info)
{
    const int32_t p = info.param.profile;
    return std::string(info.param.clip) + "_to_" +
           (p == tvt::DP_HD1080 ? "HD" : p == tvt::DP_HomeTheater ? "HomeTheater" : "PrimeHD");
}

INSTANTIATE_TEST_SUITE_P(Files, SourceTiming, testing::ValuesIn(kTimings), timingName);

// A file that ends well before the length its header gives is damaged: the job fails and leaves nothing.
// One a little shorter than its header says is still converted.
struct CutCase {
    const char *clip;
    int32_t fatalError;  // 0: converted
};

class CutShort : public EngineTest, public testing::WithParamInterface<CutCase> {};

TEST_P(CutShort, EndsWithTheStreamErrorOrSucceeds)
{
    Job job;
    ASSERT_TRUE(prepare(GetParam().clip, tvt::DP_TavoPrimeHD, &job));
    uint64_t claimed = 0;
    job.sources.front()->GetDuration(&claimed);
    EXPECT_NEAR(6000.0, double(claimed), 100.0);  // the header still gives the whole length
    const QString output = out_.filePath("out.mkv");
    const std::vector<int32_t> errors = runToEnd(job, output);
    // A row's error code also selects the expected course: any code but 0 means that the job must
    // fail with it.
    if (GetParam().fatalError) {
        EXPECT_EQ(std::vector<int32_t>{GetParam().fatalError}, errors);
        EXPECT_TRUE(media::folderEntries(out_.path()).isEmpty())
            << media::folderEntries(out_.path()).join(",").toStdString();
        // Starts at 0, which differs from the expected code, so a GetResult that leaves the value
        // alone fails the test. The session has to keep the same code that the callback received.
        int32_t result = 0;
        job.session->GetResult(&result);
        EXPECT_EQ(GetParam().fatalError, result);
    } else {
        EXPECT_TRUE(errors.empty());
        // Accepts 5.5 to 6.1 s: the shortened clip loses a little of its 6 s, but must not be cut
        // down noticeably further.
        EXPECT_NEAR(5.8, media::timing(output).videoSeconds, 0.3);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CutShort,
                         testing::Values(CutCase{"cut_quarter_mkv", tvt::ENG_INVALID_STREAM},
                                         CutCase{"cut_tail_mkv", 0},
                                         CutCase{"cut_quarter_offset_mkv", tvt::ENG_INVALID_STREAM}),
                         [](const testing::TestParamInfo<CutCase> &info) { return std::string(info.param.clip); });

// One picture whose timestamp claims to lie far beyond the end is damage: the output lasts as long as the
// content, without hours of held picture and silence (the file-size limit stops a runaway in time).
struct JumpCase {
    const char *clip;
    int32_t profile;
};

class DamagedTimestamp : public EngineTest, public testing::WithParamInterface<JumpCase> {};

TEST_P(DamagedTimestamp, OutputKeepsTheContentsLength)
{
    const JumpCase &c = GetParam();
    Job job;
    ASSERT_TRUE(prepare(c.clip, c.profile, &job));
    std::u16string extension;
    job.settings->GetFileExtension(&extension);
    const QString output = out_.filePath("out" + media::qs(extension));
    // 32 MiB is eight times the size allowed for a good output below. An output filled up to a
    // false timestamp therefore ends early with a write error instead of filling the disk.
    const std::vector<int32_t> errors = runToEndWithin(job, output, 32 * 1024 * 1024);
    ASSERT_TRUE(errors.empty()) << errors.front();

    const media::Timing t = media::timing(output);
    ASSERT_TRUE(t.ok);
    EXPECT_NEAR(4.0, t.videoSeconds, 0.5);
    // The sound is measured as well, since it could be padded with silence even where the picture
    // has the right length.
    EXPECT_NEAR(4.0, t.audioSeconds, 0.5);
    EXPECT_LT(QFileInfo(output).size(), 4 * 1024 * 1024);
}

// The 20000 s clip is used with two profiles, so the profile again has to be part of the name.
std::string jumpName(const testing::TestParamInfo<JumpCase> &info)
{
    const int32_t p = info.param.profile;
    return std::string(info.param.clip) + "_to_" +
           (p == tvt::DP_HD1080 ? "HD" : p == tvt::DP_HomeTheater ? "HomeTheater" : "PrimeHD");
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedTimestamp,
                         testing::Values(JumpCase{"jump_20000s_mkv", tvt::DP_TavoPrimeHD},
                                         JumpCase{"jump_20000s_mkv", tvt::DP_HD1080},
                                         JumpCase{"jump_1000000s_mkv", tvt::DP_HomeTheater}),
                         jumpName);

}  // namespace
