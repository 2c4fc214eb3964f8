// The sound of a conversion: every channel layout, rate and sample format a source brings, sound whose
// layout, rate or format changes mid-stream, and sound that starts before or ends before the picture.

#include "tests/transcode/JobSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const double kTone = 440;

using media::profileName;

// One second of a small picture and of a tone in one channel of the layout (every other channel silent):
// the lavfi arguments before the codecs.
QStringList pictureAndTone(const QString &layout, int channels, int loud, int rate, double frequency)
{
    QStringList channel;
    for (int c = 0; c < channels; ++c)
        channel << (c == loud ? QString("0.5*sin(%1*2*PI*t)").arg(frequency) : QString("0"));
    return {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=1",
            "-f", "lavfi", "-i", QString("aevalsrc=%1:c=%2:s=%3:d=1").arg(channel.join('|'), layout).arg(rate)};
}

const QStringList kSmallPicture{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};

// The sound in a stretch of the output: where every channel carries it (everywhere) or at least one,
// at the tone's pitch.
void expectTone(const QString &output, double from, double to, bool everywhere, double frequency)
{
    const std::vector<media::ChannelSound> channels = media::sound(output, from, to);
    ASSERT_FALSE(channels.empty());
    const auto loudest = std::max_element(channels.begin(), channels.end(),
                                          [](const auto &a, const auto &b) { return a.level < b.level; });
    EXPECT_GT(loudest->level, 0.1) << "from " << from << " to " << to;
    EXPECT_NEAR(frequency, loudest->frequency, frequency * 0.03) << "from " << from << " to " << to;
    if (!everywhere)
        return;
    for (size_t c = 0; c < channels.size(); ++c)
        EXPECT_GT(channels[c].level, 0.1) << "channel " << c << " from " << from << " to " << to;
}

struct FormatCase {
    const char *name;
    const char *layout;  // the source's
    int channels;
    int loud;  // the one channel with sound
    int rate;
    const char *codec;  // gives the decoded sample format: pcm_s16le s16, pcm_s32le s32, pcm_f32le flt, aac fltp
    double frequency;
    int32_t profile;
    int outChannels;
    int outRate;
    bool everywhere;  // the sound reaches every output channel (a centre, mono or bass channel into stereo)
};

const FormatCase kFormats[] = {
    {"mono_8k_s16", "mono", 1, 0, 8000, "pcm_s16le", kTone, tvt::DP_HD1080, 1, 48000, true},
    {"mono_96k_flt", "mono", 1, 0, 96000, "pcm_f32le", 1000, tvt::DP_TavoPrimeHD, 1, 48000, true},
    {"stereo_44k_s32", "stereo", 2, 1, 44100, "pcm_s32le", kTone, tvt::DP_HomeTheater, 2, 44100, false},
    {"stereo_8k_fltp", "stereo", 2, 0, 8000, "aac", kTone, tvt::DP_TavoPrimeHD, 2, 48000, false},
    {"surround51_48k_flt_centre", "5.1", 6, 2, 48000, "pcm_f32le", kTone, tvt::DP_HD1080, 2, 48000, true},
    {"surround51_96k_fltp_bass", "5.1", 6, 3, 96000, "aac", 60, tvt::DP_HomeTheater, 2, 48000, true},
    {"surround51_44k_s32_side", "5.1", 6, 4, 44100, "pcm_s32le", kTone, tvt::DP_TavoPrimeHD, 6, 44100, false},
    {"surround71_44k_s16_side", "7.1", 8, 6, 44100, "pcm_s16le", kTone, tvt::DP_HD1080, 2, 44100, false},
    {"surround71_96k_fltp_back", "7.1", 8, 5, 96000, "aac", kTone, tvt::DP_TavoPrimeHD, 6, 48000, false},
    {"surround71_8k_flt_centre", "7.1", 8, 2, 8000, "pcm_f32le", kTone, tvt::DP_HomeTheater, 2, 48000, true},
};

class AudioFormat : public media::ConversionTest, public testing::WithParamInterface<FormatCase> { };

// Whatever the source's layout, rate and sample format, the output has the profile's channels and rate,
// lasts as long as the picture, and no channel that carries sound is lost in the downmix.
TEST_P(AudioFormat, EveryChannelWithSoundReachesTheOutput)
{
    const FormatCase &c = GetParam();
    const QString source =
        media::clip(QString(c.name) + ".mkv", pictureAndTone(c.layout, c.channels, c.loud, c.rate, c.frequency) +
                                                  kSmallPicture + QStringList{"-c:a", c.codec});
    media::Job job;
    QString output;
    ASSERT_TRUE(media::convert(source, c.profile, out_.path(), &job, &output));

    const media::Probe p = media::probe(output);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(c.outChannels, p.audioChannels);
    EXPECT_EQ(c.outRate, p.audioRate);
    const media::Timing t = media::timing(output);
    EXPECT_NEAR(t.videoSeconds, t.audioSeconds, 0.1);
    expectTone(output, 0.2, 0.8, c.everywhere, c.frequency);
}

INSTANTIATE_TEST_SUITE_P(Sources, AudioFormat, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<FormatCase> &info) {
                             return std::string(info.param.name) + "_to_" + profileName(info.param.profile);
                         });

// One second of MPEG-TS: the small picture and a tone in the given channels, its clock starting at offset.
struct Piece {
    const char *layout;
    int channels;
    std::vector<int> loud;
    int rate;
    const char *codec;  // ac3, or s302m whose 16- and 24-bit sound decodes as s16 and s32
    const char *sampleFormat;
};

QString piece(const Piece &p, int offset)
{
    QStringList channel;
    for (int c = 0; c < p.channels; ++c)
        channel << (std::count(p.loud.begin(), p.loud.end(), c) ? QString("0.5*sin(%1*2*PI*t)").arg(kTone)
                                                                : QString("0"));
    const QString name =
        QString("piece-%1-%2-%3-%4-%5.ts").arg(p.codec, p.layout, p.sampleFormat).arg(p.rate).arg(offset);
    return media::clip(name,
                       QStringList{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=1", "-f", "lavfi", "-i",
                                   QString("aevalsrc=%1:c=%2:s=%3:d=1,aformat=sample_fmts=%4")
                                       .arg(channel.join('|'), p.layout)
                                       .arg(p.rate)
                                       .arg(p.sampleFormat)} +
                           kSmallPicture +
                           QStringList{"-c:a", p.codec, "-strict", "-2", "-output_ts_offset", QString::number(offset)});
}

struct ChangeCase {
    const char *name;
    Piece first;
    Piece second;
    int32_t profile;
    bool everywhere;  // both halves reach every output channel
};

const Piece kSurroundCentre{"5.1", 6, {2}, 48000, "ac3", "fltp"};
const Piece kStereo{"stereo", 2, {0, 1}, 48000, "ac3", "fltp"};

const ChangeCase kChanges[] = {
    {"surround_to_stereo", kSurroundCentre, kStereo, tvt::DP_HD1080, true},
    {"surround_to_stereo", kSurroundCentre, kStereo, tvt::DP_TavoPrimeHD, false},
    {"stereo_to_surround", kStereo, kSurroundCentre, tvt::DP_HomeTheater, true},
    {"stereo_to_surround", kStereo, kSurroundCentre, tvt::DP_TavoPrimeHD, false},
    {"rate_48k_to_44k", kStereo, {"stereo", 2, {0, 1}, 44100, "ac3", "fltp"}, tvt::DP_HD1080, true},
    {"s16_to_s32",
     {"stereo", 2, {0, 1}, 48000, "s302m", "s16"},
     {"stereo", 2, {0, 1}, 48000, "s302m", "s32"},
     tvt::DP_TavoPrimeHD,
     true},
};

class AudioChange : public media::ConversionTest, public testing::WithParamInterface<ChangeCase> { };

// A broadcast recording whose sound changes at an advert: both halves keep their sound, at its pitch, on
// the picture's clock, with nothing lost where it changes.
TEST_P(AudioChange, BothHalvesKeepTheirSound)
{
    const ChangeCase &c = GetParam();
    const QString source = media::joined(QString(c.name) + ".ts", {piece(c.first, 0), piece(c.second, 1)});
    media::Job job;
    QString output;
    ASSERT_TRUE(media::convert(source, c.profile, out_.path(), &job, &output));

    const media::Timing t = media::timing(output);
    ASSERT_TRUE(t.ok);
    EXPECT_NEAR(2.0, t.videoSeconds, 0.1);
    EXPECT_NEAR(t.videoSeconds, t.audioSeconds, 0.1);
    EXPECT_TRUE(media::silences(output).empty());
    expectTone(output, 0.2, 0.8, c.everywhere, kTone);
    expectTone(output, 1.2, 1.8, c.everywhere, kTone);
}

INSTANTIATE_TEST_SUITE_P(Recordings, AudioChange, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<ChangeCase> &info) {
                             return std::string(info.param.name) + "_to_" + profileName(info.param.profile);
                         });

// Sound before the first picture is dropped; sound that ends before the picture is carried to the
// picture's end with silence.
struct EdgeCase {
    const char *name;
    double pictureDelay;  // the picture starts this late on the file's clock
    double pictureSeconds;
    double soundSeconds;  // 880 Hz before the picture starts, 440 Hz from then on
    double silentFrom;    // of the output; -1: no silence
    int32_t profile;
};

const EdgeCase kEdges[] = {
    {"sound_before_picture", 0.5, 2, 2.5, -1, tvt::DP_HD1080},
    {"sound_before_picture", 0.5, 2, 2.5, -1, tvt::DP_TavoPrimeHD},
    {"sound_shorter", 0, 3, 1.5, 1.5, tvt::DP_HomeTheater},
    {"sound_shorter", 0, 3, 1.5, 1.5, tvt::DP_TavoPrimeHD},
};

class AudioEdge : public media::ConversionTest, public testing::WithParamInterface<EdgeCase> { };

TEST_P(AudioEdge, OutputSoundSpansThePicture)
{
    const EdgeCase &c = GetParam();
    QStringList args;
    if (c.pictureDelay > 0)
        args << "-itsoffset" << QString::number(c.pictureDelay);
    args << "-f"
         << "lavfi"
         << "-i" << QString("testsrc2=size=320x240:rate=25:duration=%1").arg(c.pictureSeconds) << "-f"
         << "lavfi"
         << "-i"
         << QString("aevalsrc=0.5*sin(if(lt(t\\,%1)\\,880\\,440)*2*PI*t):c=stereo:s=48000:d=%2")
                .arg(c.pictureDelay)
                .arg(c.soundSeconds);
    const QString source = media::clip(QString(c.name) + ".mkv", args + kSmallPicture + QStringList{"-c:a", "aac"});
    media::Job job;
    QString output;
    ASSERT_TRUE(media::convert(source, c.profile, out_.path(), &job, &output));

    const media::Timing t = media::timing(output);
    ASSERT_TRUE(t.ok);
    EXPECT_NEAR(c.pictureSeconds, t.videoSeconds, 0.05);
    EXPECT_NEAR(t.videoSeconds, t.audioSeconds, 0.1);
    EXPECT_NEAR(t.videoStart, t.audioStart, 0.05);
    expectTone(output, 0.1, std::min(1.0, c.soundSeconds - 0.2), true, kTone);
    const auto quiet = media::silences(output);
    if (c.silentFrom < 0) {
        EXPECT_TRUE(quiet.empty()) << quiet.front().first << " to " << quiet.front().second;
    } else {
        ASSERT_EQ(1u, quiet.size());
        EXPECT_NEAR(c.silentFrom, quiet.front().first - t.videoStart, 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, AudioEdge, testing::ValuesIn(kEdges), [](const testing::TestParamInfo<EdgeCase> &info) {
    return std::string(info.param.name) + "_to_" + profileName(info.param.profile);
});

}  // namespace
