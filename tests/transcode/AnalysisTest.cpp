/*
 * Checks what the engine reports about a media file before any conversion. The table tests run
 * every clip against three profiles: analysis must give the expected code, and for a usable file
 * the source then goes into a session with output settings, whose properties give the planned
 * frame, size and time. The remaining tests cover a missing file, an unreadable one, a cancelled
 * probe, and sources that live longer than the session that made them. Every test needs the engine
 * started by its fixture first.
 */
#include "tests/transcode/MediaSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <sys/fsuid.h>
#include <unistd.h>

namespace {

using tvtl::RefCountedPtr;

// The answer for one file under one profile. The frame is planned whether or not the file is
// playable unchanged, so a row can have playable false and still keep the source's size.
struct Expected {
    bool playable;
    uint32_t width;  // output frame for the profile
    uint32_t height;
};

// One clip and all that is expected of it. When code is not SUCCESS the test stops after the
// analysis, so the fields behind it are not compared.
struct FileCase {
    const char *clip;
    int32_t code;
    int32_t codec;
    uint32_t width;
    uint32_t height;
    double fps;
    int32_t audioTracks;
    Expected hd;          // DP_HD1080
    Expected homeTheater; // DP_HomeTheater
    Expected primeHd;     // DP_TavoPrimeHD
};

const Expected kNone{false, 0, 0};

// Frames are fitted to the profile and come out even. 1920x1080 under DP_HomeTheater is limited to
// a width of 720: 720 * 1080 / 1920 = 405, which becomes 404. The same happens to 1280x720, while
// 321x241 becomes 320x240 under all three profiles.
const FileCase kFiles[] = {
    {"mpeg4_avi", tvt::SUCCESS, tvt::VC_ASP, 320, 240, 25, 1, {true, 320, 240}, {true, 320, 240}, {false, 320, 240}},
    {"h264_1080_mkv", tvt::SUCCESS, tvt::VC_H264, 1920, 1080, 25, 1, {false, 1920, 1080}, {false, 720, 404},
     {true, 1920, 1080}},
    {"h264_720_mp4", tvt::SUCCESS, tvt::VC_H264, 1280, 720, 30, 1, {false, 1280, 720}, {false, 720, 404},
     {false, 1280, 720}},
    {"mpeg2_vob", tvt::SUCCESS, tvt::VC_MPEG2, 720, 576, 25, 1, {false, 720, 576}, {false, 720, 576},
     {false, 720, 576}},
    {"hevc_mkv", tvt::SUCCESS, tvt::VC_HEVC, 640, 360, 25, 1, {false, 640, 360}, {false, 640, 360},
     {false, 640, 360}},
    {"vp9_webm", tvt::SUCCESS, tvt::VC_Compressed, 320, 240, 25, 1, {false, 320, 240}, {false, 320, 240},
     {false, 320, 240}},
    {"wmv_asf", tvt::SUCCESS, tvt::VC_WMV, 320, 240, 25, 1, {false, 320, 240}, {false, 320, 240},
     {false, 320, 240}},
    {"odd_size", tvt::SUCCESS, tvt::VC_ASP, 321, 241, 25, 1, {false, 320, 240}, {false, 320, 240},
     {false, 320, 240}},
    {"audio_only", tvt::ENG_INVALID_VID_STREAM, 0, 0, 0, 0, 0, kNone, kNone, kNone},
    {"truncated_mp4", tvt::ENG_INVALID_STREAM, 0, 0, 0, 0, 0, kNone, kNone, kNone},
    {"zero_bytes", tvt::ENG_UNSUPPORTED_FILE_TYPE, 0, 0, 0, 0, 0, kNone, kNone, kNone},
    {"text_avi", tvt::ENG_UNSUPPORTED_FILE_TYPE, 0, 0, 0, 0, 0, kNone, kNone, kNone},
    {"encrypted_mp4", tvt::DRM_INPUT_ERR, 0, 0, 0, 0, 0, kNone, kNone, kNone},
};

// The pointer refers to an element of kFiles, which lives as long as the program, so rows can be
// copied freely.
struct Row {
    const FileCase *file;
    int32_t profile;
    Expected expected;
};

// Pairs each file with the three profiles, so the 13 files give 39 tests. A new profile needs a
// field in FileCase, a line here and a name in rowName.
std::vector<Row> rows()
{
    std::vector<Row> all;
    for (const FileCase &f : kFiles) {
        all.push_back({&f, tvt::DP_HD1080, f.hd});
        all.push_back({&f, tvt::DP_HomeTheater, f.homeTheater});
        all.push_back({&f, tvt::DP_TavoPrimeHD, f.primeHd});
    }
    return all;
}

class FileAnalysis : public testing::TestWithParam<Row> {
protected:
    // A fatal failure here makes gtest skip the test body, so no test calls an engine that did not
    // start.
    void SetUp() override { ASSERT_TRUE(media::initEngine()); }
};

// Each file against each profile: the analysis code, the track values, whether the profile plays it unchanged
// and the output frame the engine plans.
TEST_P(FileAnalysis, CodeTrackPlayabilityAndOutputFrame)
{
    const Row &row = GetParam();
    const QString path = media::clip(row.file->clip);
    ASSERT_FALSE(path.isEmpty()) << "clip not made: " << row.file->clip;
    tvt::SourceMediaList sources;
    ASSERT_EQ(row.file->code, media::analyse(path, &sources));
    if (row.file->code != tvt::SUCCESS) {
        EXPECT_TRUE(sources.empty());
        return;
    }
    ASSERT_EQ(1u, sources.size());
    // Borrowed from sources, which is declared before the session and so is destroyed after it.
    tvt::ISourceMedia *source = sources.front();

    std::u16string reported;
    ASSERT_EQ(tvt::SUCCESS, source->GetPath(&reported));
    EXPECT_EQ(path, media::qs(reported));
    uint64_t size = 0, duration = 0;
    ASSERT_EQ(tvt::SUCCESS, source->GetFileSize(&size));
    EXPECT_EQ(static_cast<uint64_t>(QFile(path).size()), size);
    ASSERT_EQ(tvt::SUCCESS, source->GetDuration(&duration));
    // The clips last about two seconds and the value is in milliseconds; the margin accepts 1850
    // to 2150.
    EXPECT_NEAR(2000.0, double(duration), 150.0);
    int32_t count = 0;
    ASSERT_EQ(tvt::SUCCESS, source->GetAudioTrackCount(&count));
    EXPECT_EQ(row.file->audioTracks, count);
    ASSERT_EQ(tvt::SUCCESS, source->GetVideoTrackCount(&count));
    ASSERT_EQ(1, count);

    RefCountedPtr<tvt::ISourceMediaVideoTrack> track;
    ASSERT_EQ(tvt::SUCCESS, source->GetVideoTrack(0, &track));
    int32_t codec = -2;
    uint32_t width = 0, height = 0;
    double fps = 0;
    ASSERT_EQ(tvt::SUCCESS, track->GetCodec(&codec));
    ASSERT_EQ(tvt::SUCCESS, track->GetWidth(&width));
    ASSERT_EQ(tvt::SUCCESS, track->GetHeight(&height));
    ASSERT_EQ(tvt::SUCCESS, track->GetFrameRate(&fps));
    EXPECT_EQ(row.file->codec, codec);
    EXPECT_EQ(row.file->width, width);
    EXPECT_EQ(row.file->height, height);
    EXPECT_NEAR(row.file->fps, fps, 0.01);

    // Starts as the opposite of the expected answer, so a call that returns SUCCESS without
    // writing the result fails the check below.
    bool playable = !row.expected.playable;
    ASSERT_EQ(tvt::SUCCESS, source->IsPlayableUnchanged(row.profile, &playable));
    EXPECT_EQ(row.expected.playable, playable);

    // The output the transcoder asks for: the source's size given to the settings, then the engine's frame.
    RefCountedPtr<tvt::ITranscodeOutputSettings> settings;
    ASSERT_EQ(tvt::SUCCESS, CreateDefaultTranscodeOutputSettings(row.profile, &settings));
    ASSERT_EQ(tvt::SUCCESS, settings->SetResolution(width, height));
    RefCountedPtr<tvt::ITranscodeSession> session;
    ASSERT_EQ(tvt::SUCCESS, CreateTranscodeSession(&session));
    ASSERT_EQ(tvt::SUCCESS, session->AddSource(source));
    ASSERT_EQ(tvt::SUCCESS, session->SetOutputSettings(settings));
    RefCountedPtr<tvt::ITranscodeOutputProperties> properties;
    ASSERT_EQ(tvt::SUCCESS, session->GetOutputProperties(&properties));
    uint32_t outW = 0, outH = 0;
    ASSERT_EQ(tvt::SUCCESS, properties->GetOutputResolution(&outW, &outH));
    EXPECT_EQ(row.expected.width, outW);
    EXPECT_EQ(row.expected.height, outH);
    uint64_t bytes = 0;
    int32_t seconds = 0;
    ASSERT_EQ(tvt::SUCCESS, properties->GetOutputFileSize(&bytes));
    ASSERT_EQ(tvt::SUCCESS, properties->GetTranscodeTime(&seconds));
    // Size and time are estimates, so only lower bounds are checked.
    EXPECT_GT(bytes, 20000u);
    EXPECT_GE(seconds, 1);
    // Giving the planned frame back (as the transcoder does) keeps it.
    ASSERT_EQ(tvt::SUCCESS, settings->SetResolution(outW, outH));
    // The same properties object is read again with no new SetOutputSettings call. For
    // h264_1080_mkv under DP_HomeTheater, 720x404 goes in and must come out as 720x404, not fitted
    // and rounded a second time.
    uint32_t againW = 0, againH = 0;
    ASSERT_EQ(tvt::SUCCESS, properties->GetOutputResolution(&againW, &againH));
    EXPECT_EQ(outW, againW);
    EXPECT_EQ(outH, againH);
}

// gtest wants unique names made of letters, digits and underscores, so clip names in kFiles must
// keep to these and not repeat. The first row becomes "mpeg4_avi_HD". A profile other than the
// first two is named PrimeHD.
std::string rowName(const testing::TestParamInfo<Row> &info)
{
    const char *profile = info.param.profile == tvt::DP_HD1080 ? "HD" : info.param.profile == tvt::DP_HomeTheater
                                                                            ? "HomeTheater"
                                                                            : "PrimeHD";
    return std::string(info.param.file->clip) + "_" + profile;
}

INSTANTIATE_TEST_SUITE_P(Files, FileAnalysis, testing::ValuesIn(rows()), rowName);

class Analysis : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(media::initEngine()); }
};

TEST_F(Analysis, MissingFileHasItsOwnCode)
{
    tvt::SourceMediaList sources;
    EXPECT_EQ(tvt::CRTL_FILE_DOES_NOT_EXIST, media::analyse(media::clip("mpeg4_avi") + ".gone", &sources));
    EXPECT_TRUE(sources.empty());
}

TEST_F(Analysis, UnreadableFileIsPermissionDenied)
{
    // The process id keeps test processes running at the same time from sharing a copy.
    const QString copy = media::clip("mpeg4_avi") + QString(".locked%1").arg(::getpid());
    ASSERT_TRUE(QFile::copy(media::clip("mpeg4_avi"), copy));
    QFile::setPermissions(copy, QFileDevice::WriteOwner);
    // Root reads every file: this thread then acts as nobody towards the file system.
    const bool root = ::geteuid() == 0;
    if (root)
        ::setfsuid(65534);
    tvt::SourceMediaList sources;
    // The code is kept and checked only after the cleanup, so a wrong result leaves neither the
    // changed identity nor the copy behind. setfsuid affects the calling thread alone, so the
    // denial relies on the file being opened on this thread.
    const int32_t code = media::analyse(copy, &sources);
    if (root)
        ::setfsuid(0);
    QFile::remove(copy);
    EXPECT_EQ(tvt::CRTL_FILE_PERMISSION_DENIED, code);
    EXPECT_TRUE(sources.empty());
}

TEST_F(Analysis, CancelledProbeReturnsAborted)
{
    RefCountedPtr<tvt::ITranscodeSession> probe;
    ASSERT_EQ(tvt::SUCCESS, CreateTranscodeSession(&probe));
    // The cancel comes before any work has begun, so the session has to remember it and refuse the
    // later call.
    ASSERT_EQ(tvt::SUCCESS, probe->Cancel());
    tvt::SourceMediaList sources;
    EXPECT_EQ(tvt::Aborted,
              probe->CreateMediaSource(media::u16(media::clip("mpeg4_avi")), nullptr, nullptr, nullptr, &sources));
    EXPECT_TRUE(sources.empty());
}

TEST_F(Analysis, SourcesOutliveTheProbeAndReportTheirTracks)
{
    // Declared outside the block so that the list outlives the probe, which is released at the
    // closing brace.
    tvt::SourceMediaList sources;
    {
        RefCountedPtr<tvt::ITranscodeSession> probe;
        ASSERT_EQ(tvt::SUCCESS, CreateTranscodeSession(&probe));
        int32_t video = -1, audio = -1;
        std::u16string format;
        ASSERT_EQ(tvt::SUCCESS, probe->CreateMediaSource(media::u16(media::clip("mpeg2_vob")), &video, &audio,
                                                         &format, &sources));
        EXPECT_EQ(1, video);
        EXPECT_EQ(1, audio);
        EXPECT_EQ(u"mpeg", format);
    }
    ASSERT_EQ(1u, sources.size());
    // The list must hold the only reference: a higher count would mean that something else still
    // keeps the source after the probe has gone.
    EXPECT_EQ(1, sources.front()->GetRefCount());
    int32_t codec = -2, channels = 0, rate = 0;
    ASSERT_EQ(tvt::SUCCESS, sources.front()->GetAudioTrackCodec(0, &codec));
    ASSERT_EQ(tvt::SUCCESS, sources.front()->GetAudioTrackChannels(0, &channels));
    ASSERT_EQ(tvt::SUCCESS, sources.front()->GetAudioTrackSampleRate(0, &rate));
    EXPECT_EQ(tvt::AC_AC3, codec);
    EXPECT_EQ(2, channels);
    EXPECT_EQ(48000, rate);
    // The clip has one audio track, so index 0 is valid and 1 is the first one out of range.
    EXPECT_EQ(tvt::ENG_OUTOFRANGE_ERR, sources.front()->GetAudioTrackCodec(1, &codec));
    // Set to true beforehand to show that a failing call leaves the caller's variable as it was.
    bool playable = true;
    EXPECT_EQ(tvt::ENG_OUTOFRANGE_ERR, sources.front()->IsPlayableUnchanged(tvt::DP_Mobile, &playable));
    EXPECT_TRUE(playable);
}

}  // namespace
