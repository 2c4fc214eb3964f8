// The picture of a conversion: a size, shape or pixel format that changes mid-stream, and phone clips
// whose display matrix turns the picture.

#include "tests/transcode/JobSupport.h"

#include <gtest/gtest.h>

namespace {

using media::profileName;

// The source's picture at a time as a player shows it in a frame of the output's size: turned by its
// display matrix, its pixels' shape applied, fitted in with bars where the aspects differ.
QByteArray shownIn(const QString &source, double at, int width, int height)
{
    return media::picture(source, at,
                          QString("scale=iw*sar:ih,setsar=1,scale=%1:%2:force_original_aspect_ratio=decrease,"
                                  "pad=%1:%2:(ow-iw)/2:(oh-ih)/2")
                              .arg(width)
                              .arg(height));
}

// The frame the job planned and the output has.
void expectFrame(const media::Job &job, const QString &output, int width, int height)
{
    EXPECT_EQ(uint32_t(width), job.width);
    EXPECT_EQ(uint32_t(height), job.height);
    const media::Probe p = media::probe(output);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(width, p.width);
    EXPECT_EQ(height, p.height);
}

// One second of still colour bars in MPEG-TS as MPEG-2 (as broadcasts send both their sizes), its clock
// starting at offset.
struct Piece {
    const char *size;
    const char *pixelShape;  // sample aspect ratio
    const char *pixelFormat;
    const char *fields;  // "": progressive, else the field order
};

QString piece(const Piece &p, int offset)
{
    const QString bars = QString(p.size).startsWith("720") ? "smptebars" : "smptehdbars";
    const bool interlaced = *p.fields != 0;
    const bool top = QString(p.fields) == "tff";
    QString filters = QString("setsar=%1").arg(p.pixelShape);
    QStringList codec{"-c:v", "mpeg2video", "-b:v", "6M"};
    if (interlaced) {
        filters += QString(",tinterlace=%1,setfield=%2").arg(top ? "interleave_top" : "interleave_bottom", p.fields);
        codec << "-flags"
              << "+ildct+ilme"
              << "-top" << (top ? "1" : "0");
    }
    return media::clip(QString("bars-%1.ts").arg(p.size),
                       QStringList{"-f", "lavfi", "-i",
                                   QString("%1=size=%2:rate=%3:duration=1").arg(bars, p.size).arg(interlaced ? 50 : 25),
                                   "-vf", filters, "-pix_fmt", p.pixelFormat} +
                           codec + QStringList{"-output_ts_offset", QString::number(offset)});
}

struct SizeCase {
    const char *name;
    Piece first;
    Piece second;
    int32_t profile;
    int width;  // the output's, fixed by the first piece
    int height;
};

const Piece k720{"1280x720", "1", "yuv420p", ""};
const Piece k576Wide{"720x576", "64/45", "yuv420p", ""};
const Piece k576Narrow{"720x576", "16/15", "yuv420p", ""};

const SizeCase kSizes[] = {
    // The first size needs no scaler, the second does, and is 4:3 in a 16:9 frame.
    {"hd_to_sd_narrow", k720, k576Narrow, tvt::DP_HD1080, 1280, 720},
    {"hd_to_sd_wide", k720, k576Wide, tvt::DP_TavoPrimeHD, 1280, 720},
    // The scaler set up for the first size meets a larger one, 16:9 in a 4:3 frame.
    {"sd_narrow_to_hd", k576Narrow, k720, tvt::DP_HomeTheater, 720, 540},
    {"sd_wide_to_hd", k576Wide, k720, tvt::DP_HD1080, 720, 404},
    // Interlaced both sides: the deinterlacer follows the size.
    {"sd_fields_to_hd_fields",
     {"720x576", "64/45", "yuv420p", "bff"},
     {"1920x1080", "1", "yuv420p", "tff"},
     tvt::DP_HomeTheater,
     720,
     404},
};

class SizeChange : public media::ConversionTest, public testing::WithParamInterface<SizeCase> { };

// A recording whose picture changes size mid-stream: the output keeps the size fixed at the start, each
// half shown as a player shows it, bars where its shape differs.
TEST_P(SizeChange, EachHalfIsFittedIntoTheFirstSize)
{
    const SizeCase &c = GetParam();
    const QString source = media::joined(QString(c.name) + ".ts", {piece(c.first, 0), piece(c.second, 1)});
    media::Job job;
    QString output;
    ASSERT_TRUE(media::convert(source, c.profile, out_.path(), &job, &output));
    expectFrame(job, output, c.width, c.height);
    EXPECT_NEAR(2.0, media::timing(output).videoSeconds, 0.1);
    for (const double at : {0.5, 1.5})
        EXPECT_LT(media::pictureDifference(shownIn(source, at, c.width, c.height), media::picture(output, at, {})), 6.0)
            << "at " << at;
}

INSTANTIATE_TEST_SUITE_P(Recordings, SizeChange, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<SizeCase> &info) {
                             return std::string(info.param.name) + "_to_" + profileName(info.param.profile);
                         });

// A phone clip coded 1080x608 whose display matrix turns it.
QString phoneClip(int rotate)
{
    const QString coded =
        media::clip("phone-1080x608.mp4", {"-f", "lavfi", "-i", "smptehdbars=size=1080x608:rate=30:duration=1", "-c:v",
                                           "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    if (coded.isEmpty())
        return {};
    return media::clip(QString("phone-rotate%1.mp4").arg(rotate),
                       {"-i", coded, "-c", "copy", "-metadata:s:v:0", QString("rotate=%1").arg(rotate)});
}

struct RotationCase {
    int rotate;  // as the ffmpeg program's metadata says it
    int32_t profile;
    uint32_t shownWidth;
    uint32_t shownHeight;
    int width;  // of the output
    int height;
};

const RotationCase kRotations[] = {
    {90, tvt::DP_HD1080, 608, 1080, 608, 1080},       {90, tvt::DP_HomeTheater, 608, 1080, 324, 576},
    {90, tvt::DP_TavoPrimeHD, 608, 1080, 608, 1080},  {270, tvt::DP_HD1080, 608, 1080, 608, 1080},
    {270, tvt::DP_HomeTheater, 608, 1080, 324, 576},  {180, tvt::DP_HomeTheater, 1080, 608, 720, 404},
    {180, tvt::DP_TavoPrimeHD, 1080, 608, 1080, 608},
};

class Rotation : public media::ConversionTest, public testing::WithParamInterface<RotationCase> { };

// The analysis reports the size shown, the profile's frame holds the picture upright, and the output
// shows what a player shows of the source.
TEST_P(Rotation, OutputIsUpright)
{
    const RotationCase &c = GetParam();
    const QString source = phoneClip(c.rotate);
    media::Job job;
    QString output;
    ASSERT_TRUE(media::convert(source, c.profile, out_.path(), &job, &output));
    tvt::ISourceMedia *analysed = job.sources.front();
    tvtl::RefCountedPtr<tvt::ISourceMediaVideoTrack> track;
    ASSERT_EQ(tvt::SUCCESS, analysed->GetVideoTrack(0, &track));
    uint32_t width = 0, height = 0;
    double aspect = 0;
    ASSERT_EQ(tvt::SUCCESS, track->GetWidth(&width));
    ASSERT_EQ(tvt::SUCCESS, track->GetHeight(&height));
    ASSERT_EQ(tvt::SUCCESS, track->GetDisplayAspectRatio(&aspect));
    EXPECT_EQ(c.shownWidth, width);
    EXPECT_EQ(c.shownHeight, height);
    EXPECT_NEAR(double(c.shownWidth) / c.shownHeight, aspect, 0.01);
    bool playable = true;
    ASSERT_EQ(tvt::SUCCESS, analysed->IsPlayableUnchanged(c.profile, &playable));
    EXPECT_FALSE(playable);
    expectFrame(job, output, c.width, c.height);
    EXPECT_LT(media::pictureDifference(shownIn(source, 0.5, c.width, c.height), media::picture(output, 0.5, {})), 6.0);
}

INSTANTIATE_TEST_SUITE_P(PhoneClips, Rotation, testing::ValuesIn(kRotations),
                         [](const testing::TestParamInfo<RotationCase> &info) {
                             return "rotate" + std::to_string(info.param.rotate) + "_to_" +
                                    profileName(info.param.profile);
                         });

}  // namespace
