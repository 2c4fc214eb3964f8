/*
 * Drives the engine's C entry points through good and bad start-ups: the marker file, the library
 * beside it, null arguments, the quick-init cache and the log folder. Readiness belongs to the
 * process and not to an object, since CreateTranscodeSession takes nothing from the start-up and
 * yet fails after one that failed. So the EngineInit fixture readies the engine again from the
 * build folder after each test. The default settings of the profiles are checked apart from that
 * fixture, with no start-up of their own.
 */
#include "tests/transcode/MediaSupport.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tvtl::RefCountedPtr;

class EngineInit : public testing::Test {
protected:
    // The tests leave the engine failed, or tied to dir_, which is deleted with the fixture.
    // Without this call, later tests in the same process would inherit that state.
    void TearDown() override { media::initEngine(); }

    int32_t init(const QString &marker, tvt::IVaverozevAzividInfo **info,
                 const QString &cache = QString(), const tvt::LoggerSettings *logger = nullptr)
    {
        // The temporary UTF-16 strings live until the end of this statement, so their pointers
        // hold during the call but not after it. An empty cache is passed as null, not as an empty
        // string.
        return InitVaverozevAzivid(media::u16(marker).c_str(), logger, info,
                                   cache.isEmpty() ? nullptr : media::u16(cache).c_str());
    }
    // Returns void because ASSERT_TRUE can only be used in a void function. Truncate lets a test
    // replace an earlier marker or cache with shorter text.
    static void write(const QString &path, const QByteArray &data)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    QTemporaryDir dir_;
};

TEST_F(EngineInit, ReadyFromTheBuildFolderWithItsInformation)
{
    RefCountedPtr<tvt::IVaverozevAzividInfo> info;
    ASSERT_EQ(tvt::SUCCESS, init(media::engineMarker(), &info));
    ASSERT_TRUE(info);
    // The one reference is the test's own, so the engine keeps none on the object it hands out.
    EXPECT_EQ(1, info->GetRefCount());

    std::string tag;
    ASSERT_EQ(tvt::SUCCESS, info->GetTitleTag(&tag));
    // rfind with position 0 can only match at the start, so 0 means the tag begins with the text,
    // and any other place gives npos.
    EXPECT_EQ(0u, tag.rfind("FFmpeg ", 0)) << tag;

    std::vector<std::string> types;
    ASSERT_EQ(tvt::SUCCESS, info->GetSupportedFileTypes(&types));
    ASSERT_GE(types.size(), 4u);
    // The list alternates a label and its patterns, separated by spaces: types[0] is "Video",
    // types[1] its patterns. Hence the even size, and the loop below that visits only odd indexes.
    EXPECT_EQ(0u, types.size() % 2);
    EXPECT_EQ("Video", types[0]);
    const QStringList all = QString::fromStdString(types[1]).split(' ');
    for (const char *pattern : {"*.avi", "*.mp4", "*.mov", "*.mkv", "*.webm", "*.mpg", "*.vob", "*.ts", "*.wmv",
                                "*.asf", "*.flv", "*.3gp", "*.tavo"})
        EXPECT_TRUE(all.contains(pattern)) << pattern;
    // The dialog compares "*." and the lower-cased suffix with each pattern.
    for (size_t i = 1; i < types.size(); i += 2)
        for (const QString &p : QString::fromStdString(types[i]).split(' '))
            EXPECT_TRUE(QRegularExpression("^\\*\\.[a-z0-9]+$").match(p).hasMatch()) << p.toStdString();

    std::vector<tvt::PluginInfo> plugins;
    ASSERT_EQ(tvt::SUCCESS, info->GetPlugins(&plugins));
    ASSERT_EQ(9u, plugins.size());
    // Types run from 1 without gaps, entry i having type i + 1. The checks below rely on this when
    // they index by type - 1.
    for (size_t i = 0; i < plugins.size(); ++i)
        EXPECT_EQ(int32_t(i + 1), plugins[i].type);
    EXPECT_TRUE(plugins[tvt::MCTavoEncoder - 1].available);
    EXPECT_TRUE(plugins[tvt::MCH264Encoder - 1].available);
    EXPECT_TRUE(plugins[tvt::MCH264Decoder - 1].available);
    // A plugin that isn't available still has its entry in the list.
    EXPECT_FALSE(plugins[tvt::MCH264MFXCodec - 1].available);
    // missingCode is filled in for available plugins too, so only the available flag tells whether
    // one is there.
    EXPECT_EQ(tvt::ENG_NO_ASP_ENC, plugins[tvt::MCTavoEncoder - 1].missingCode);
    EXPECT_EQ(tvt::ENG_NO_H264_ENC, plugins[tvt::MCH264Encoder - 1].missingCode);
}

TEST_F(EngineInit, NotReadyWithoutItsFiles)
{
    RefCountedPtr<tvt::IVaverozevAzividInfo> info;
    // No marker at all.
    EXPECT_EQ(tvt::ENG_RES_NOTFOUND_ERR, init(dir_.filePath("TavoEngine"), &info));
    EXPECT_FALSE(info);
    RefCountedPtr<tvt::ITranscodeSession> session;
    // A failed start leaves no engine to make sessions with, and the out pointer stays empty.
    EXPECT_EQ(tvt::ENG_MOVIE_UNINIT_ERR, CreateTranscodeSession(&session));
    EXPECT_FALSE(session);

    // A marker without the library beside it.
    write(dir_.filePath("TavoEngine"), "TavoEngine 1\n");
    EXPECT_EQ(tvt::ENG_RES_NOTFOUND_ERR, init(dir_.filePath("TavoEngine"), &info));

    // The library with a marker that isn't the engine's.
    ASSERT_TRUE(QFile::copy(testsupport::binDir() + "/libTavoTranscode.so", dir_.filePath("libTavoTranscode.so")));
    write(dir_.filePath("TavoEngine"), "MZ something else\n");
    // Both files are in place now and the code differs from the one above: the marker's content is
    // checked, not just its presence.
    EXPECT_EQ(tvt::ENG_MOVIE_INIT_ERR, init(dir_.filePath("TavoEngine"), &info));

    write(dir_.filePath("TavoEngine"), "TavoEngine 1\n");
    // A failed start doesn't bar a later one in the same process.
    EXPECT_EQ(tvt::SUCCESS, init(dir_.filePath("TavoEngine"), &info));
    std::u16string folder;
    ASSERT_EQ(tvt::SUCCESS, info->GetEngineFolder(&folder));
    // The engine's folder is the one that holds the marker, given without a trailing slash.
    EXPECT_EQ(dir_.path(), media::qs(folder));
    EXPECT_EQ(tvt::SUCCESS, CreateTranscodeSession(&session));
}

TEST_F(EngineInit, NullArgumentsAreRefused)
{
    RefCountedPtr<tvt::IVaverozevAzividInfo> info;
    // The marker and the out pointers are required. A null logger or cache is no error, as the
    // successful starts in this fixture pass null for them.
    EXPECT_EQ(tvt::InvalidArgument, InitVaverozevAzivid(nullptr, nullptr, &info, nullptr));
    EXPECT_EQ(tvt::InvalidArgument, InitVaverozevAzivid(media::u16(media::engineMarker()).c_str(), nullptr, nullptr,
                                                        nullptr));
    EXPECT_EQ(tvt::InvalidArgument, CreateTranscodeSession(nullptr));
    EXPECT_EQ(tvt::InvalidArgument, CreateDefaultTranscodeOutputSettings(tvt::DP_HD1080, nullptr));
}

TEST_F(EngineInit, QuickInitFileIsWrittenReadAndReplacedWhenDamaged)
{
    const QString cache = dir_.filePath("TechnicalInfoRequest.xml");
    RefCountedPtr<tvt::IVaverozevAzividInfo> info;
    ASSERT_EQ(tvt::SUCCESS, init(media::engineMarker(), &info, cache));
    QFile file(cache);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Closed so that the same QFile can be opened again once the engine has rewritten the file;
    // open() fails on a file that is already open.
    file.close();
    EXPECT_TRUE(written.startsWith("TavoEngine quick-init 1\n"));
    EXPECT_TRUE(written.contains("plugin 4 1\n"));

    info.reset();
    write(cache, "garbage\n");
    // A damaged cache must not fail the start. The file is expected back with its proper first
    // line.
    ASSERT_EQ(tvt::SUCCESS, init(media::engineMarker(), &info, cache));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("TavoEngine quick-init 1\n"));
    // Hidden files are listed too, so this also shows that no temporary file is left beside the
    // cache.
    EXPECT_EQ(QStringList{"TechnicalInfoRequest.xml"}, media::folderEntries(dir_.path()));
}

TEST_F(EngineInit, LogGoesToTheGivenFolder)
{
    tvt::LoggerSettings logger;
    logger.enabled = true;
    logger.level = tvt::TAVO_ALL_MSG;
    logger.folder = dir_.path().toStdString();
    RefCountedPtr<tvt::IVaverozevAzividInfo> info;
    ASSERT_EQ(tvt::SUCCESS, init(media::engineMarker(), &info, QString(), &logger));
    tvt::SourceMediaList sources;
    // The clip can't be analysed, which gives the log a failure to report. On disk its name ends
    // in "truncated.mp4", so that is the text looked for, not the clip's name with its underscore.
    EXPECT_EQ(tvt::ENG_INVALID_STREAM, media::analyse(media::clip("truncated_mp4"), &sources));
    QFile log(dir_.filePath("TavoEngine.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Read while the engine is still ready, so the lines must reach the file as they are logged
    // and not only when the engine ends.
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("engine ready")) << text.toStdString();
    EXPECT_TRUE(text.contains("truncated.mp4")) << text.toStdString();
}

// The defaults expected of one profile. The extension includes its dot; width and height are the
// limits that GetMaxResolution reports, not the size of an output.
struct ProfileCase {
    int32_t profile;
    const char16_t *extension;
    int32_t codec;
    int32_t audio;
    uint32_t width;
    uint32_t height;
};

class DefaultSettings : public testing::TestWithParam<ProfileCase> {};

TEST_P(DefaultSettings, FollowTheProfile)
{
    const ProfileCase &c = GetParam();
    RefCountedPtr<tvt::ITranscodeOutputSettings> settings;
    ASSERT_EQ(tvt::SUCCESS, CreateDefaultTranscodeOutputSettings(c.profile, &settings));
    std::u16string extension;
    // The starting values differ from the expected ones, so a getter that reports success without
    // writing is caught. For the same reason rate starts at 1 where 0 is expected, and tracks
    // holds a 7 that must be cleared.
    int32_t codec = -2, audio = -2;
    uint32_t w = 0, h = 0, rate = 1;
    EXPECT_EQ(tvt::SUCCESS, settings->GetFileExtension(&extension));
    EXPECT_EQ(c.extension, extension);
    EXPECT_EQ(tvt::SUCCESS, settings->GetVideoCodec(&codec));
    EXPECT_EQ(c.codec, codec);
    EXPECT_EQ(tvt::SUCCESS, settings->GetAudioType(&audio));
    EXPECT_EQ(c.audio, audio);
    EXPECT_EQ(tvt::SUCCESS, settings->GetMaxResolution(&w, &h));
    EXPECT_EQ(c.width, w);
    EXPECT_EQ(c.height, h);
    EXPECT_EQ(tvt::SUCCESS, settings->GetVideoBitRate(&rate));
    EXPECT_EQ(0u, rate);  // not set: the engine chooses
    std::vector<int32_t> tracks{7};
    EXPECT_EQ(tvt::SUCCESS, settings->GetTrackList(&tracks));
    EXPECT_TRUE(tracks.empty());
}

INSTANTIATE_TEST_SUITE_P(Profiles, DefaultSettings,
                         testing::Values(ProfileCase{tvt::DP_HD1080, u".tavo", tvt::VC_ASP, tvt::AT_MP3, 1920, 1080},
                                         ProfileCase{tvt::DP_HomeTheater, u".tavo", tvt::VC_ASP, tvt::AT_MP3, 720,
                                                     576},
                                         ProfileCase{tvt::DP_TavoPrimeHD, u".mkv", tvt::VC_H264, tvt::AT_AAC, 1920,
                                                     1080}));

TEST(DefaultSettingsOther, ProfilesWithoutConversionAreOutOfRange)
{
    // The braced list needs a single element type, hence the casts.
    for (int32_t profile : {-1, int32_t(tvt::DP_Mobile), int32_t(tvt::DP_HD720), int32_t(tvt::DP_HEVC4K), 12}) {
        RefCountedPtr<tvt::ITranscodeOutputSettings> settings;
        EXPECT_EQ(tvt::ENG_OUTOFRANGE_ERR, CreateDefaultTranscodeOutputSettings(profile, &settings)) << profile;
        EXPECT_FALSE(settings);
    }
}

// A source the engine didn't make (the wizard's pass-through kind) can't be converted.
class ForeignSource : public tvtl::RefCountedObject<tvt::ISourceMedia> {
public:
    // The one getter that gives a value. The others report ENG_NOTIMPL_ERR and leave their out
    // parameters untouched, so a caller must check the code before it uses them.
    int32_t GetPath(std::u16string *path) override
    {
        *path = u"/nowhere.avi";
        return 0;
    }
    int32_t GetFormatName(std::u16string *) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t GetDuration(uint64_t *) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t GetAudioTrackCount(int32_t *) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t GetBitRate(uint64_t *) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t GetSubtitleTrackCount(int32_t *) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t GetAudioTrackCodec(int32_t, int32_t *) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t GetAudioTrackChannels(int32_t, int32_t *) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t GetAudioTrackSampleRate(int32_t, int32_t *) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t GetVideoTrackCount(int32_t *) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t GetVideoTrack(int32_t, tvt::ISourceMediaVideoTrack **) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t GetTitle(std::u16string *) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t GetAudioTrackLanguage(int32_t, std::u16string *) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t GetFileSize(uint64_t *) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t GetSubtitleTrack(int32_t, int32_t *, std::u16string *) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t GetStreamCount(int32_t *) override { return tvt::ENG_NOTIMPL_ERR; }
    int32_t IsPlayableUnchanged(int32_t, bool *) override { return tvt::ENG_NOTIMPL_ERR; }
    bool IsChainedPart() override { return false; }
    bool IsInterlaced() override { return false; }
};

TEST_F(EngineInit, ForeignSourcesAreNotAccepted)
{
    // The fixture readies the engine only after a test, so a test that runs first or alone has to
    // do it itself.
    ASSERT_TRUE(media::initEngine());
    RefCountedPtr<tvt::ITranscodeSession> session;
    ASSERT_EQ(tvt::SUCCESS, CreateTranscodeSession(&session));
    tvtl::RefCountedPtr<tvt::ISourceMedia> foreign(new ForeignSource);
    EXPECT_EQ(tvt::ENG_INVALID_INPUT_ERR, session->AddSource(foreign));
    int32_t count = -1;
    ASSERT_EQ(tvt::SUCCESS, session->GetSourceCount(&count));
    // The refused source isn't counted. count starts at -1, so the 0 must come from the call.
    EXPECT_EQ(0, count);
    // With no source accepted, the start is refused with the same code as the source was.
    EXPECT_EQ(tvt::ENG_INVALID_INPUT_ERR, session->Start(u"/tmp/never.mkv", nullptr));
}

}  // namespace
