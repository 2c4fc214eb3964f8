/*
 * Takes a VideoFileTranscoder from set-up through analysis to the job queue and checks its
 * results, its signals and the files it leaves. Analysis needs a successful setUp; a successful
 * analysis leaves a job, and startTranscode works through the jobs and reports by signals while
 * the test turns the event loop. Source clips are shared by the whole process, whereas outputs go
 * to a sandbox of the single test. Where a codec must be missing or an engine value be fixed, a
 * MissingCodec object steers the engine entries and records what they were given, and a
 * TestDownloader answers the request for the codec.
 */
#include "engine/VideoFileTranscoder.h"
#include "foundation/TavoSettings.h"
#include "online/PingManager.h"
#include "tests/engine/VideoFileTranscoderTestSupport.h"
#include "tests/support/HintServer.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSignalSpy>
#include <QStandardPaths>
#include <future>
#include <gtest/gtest.h>

using namespace transcodertest;

namespace {

// Clips are made once per test process, on first use.
QString clip(const QString &name)
{
    // The folder lives until the process ends and is then removed with its clips. Tests share
    // these files, so a test must not change or delete one; the order in which tests run would
    // start to matter.
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (QFile::exists(path))
        return path;
    // A name that no branch knows leaves this false and fails the check at the end, as a failed
    // makeClip does.
    bool made = false;
    if (name == QLatin1String("asp.avi"))
        made = makeClip(path, kAspAvi);
    else if (name == QLatin1String("prime.mkv"))
        made = makeClip(path, kH264Mkv);
    else if (name == QLatin1String("phone.mp4"))
        made = makeClip(path, kH264Mp4);
    else if (name == QLatin1String("long.mp4"))
        made = makeClip(path, kH264Mp4, 12.0);
    else if (name == QLatin1String("cut.mkv")) {
        // Six seconds cut at a quarter: the header still gives the whole length.
        const QString whole = dir.filePath(QStringLiteral("whole.mkv"));
        // The steps depend on each other from left to right: make the whole clip, open it for its
        // size, copy it, then cut the copy. A whole clip of 400000 bytes would give a cut one of
        // 100000.
        QFile file(whole);
        made = makeClip(whole, kH264Mkv, 6.0) && file.open(QIODevice::ReadOnly) && QFile::copy(whole, path) &&
               QFile::resize(path, file.size() / 4);
    }
    // An EXPECT, since the fatal ASSERT macros can't be used in a function that returns a value.
    // The path is returned even after a failure.
    EXPECT_TRUE(made) << "could not make " << name.toStdString();
    return path;
}

// The results of one analyzeFile call. The start values are chosen to show whether the call wrote
// to a field: a failed analysis leaves seconds at -1, and a downloadResult of 0 must have been
// set.
struct Analysis {
    int code = -1;
    SourceMediaList sources;
    int seconds = -1;
    quint64 size = 0;
    // Starts as true, so a false proves that the analysis judged the file, while a true by itself
    // doesn't.
    bool needsTranscode = true;
    int downloadResult = -1;
};

class Transcoder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(outDir));
        ASSERT_TRUE(QDir().mkpath(sandbox.file("machine")));
    }

    // Only the last suffix is replaced: phone.mp4 becomes work/phone.mkv for the Prime profile and
    // work/phone.tavo for the others. Two sources with the same base name would therefore get the
    // same output.
    QString outputFor(const QString &source, int profile) const
    {
        return outDir + QLatin1Char('/') + QFileInfo(source).completeBaseName() +
               (profile == tvt::DP_TavoPrimeHD ? QStringLiteral(".mkv") : QStringLiteral(".tavo"));
    }
    // An empty output stands for the default name from outputFor. The results are returned by
    // value and the fixture is only read, so a worker thread can call this too.
    Analysis analyze(VideoFileTranscoder &t, const QString &source, int profile, QString output = {}) const
    {
        Analysis a;
        if (output.isEmpty())
            output = outputFor(source, profile);
        a.code = t.analyzeFile(source, output, profile, a.sources, a.seconds, a.size, a.needsTranscode,
                               a.downloadResult);
        return a;
    }
    // Hidden and system files are included, so a leftover under a dot name would be noticed. QDir
    // sorts by name by default, which the comparisons with whole lists rely on.
    QStringList outFiles() const { return QDir(outDir).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    testsupport::Sandbox sandbox;
    // Initialised from the sandbox, so it has to stay declared after it: members are initialised
    // in the order of their declaration.
    const QString outDir = sandbox.file("work");
};

QString pathOf(tvt::ISourceMedia *source)
{
    std::u16string path;
    source->GetPath(&path);
    return QString::fromStdU16String(path);
}

}  // namespace

// ---- analysis ----

struct AnalysisCase {
    // The lambda at the end of the table makes this part of the test's name. Googletest accepts
    // only letters, digits and underscores there, and a name may occur once per table. The same
    // goes for the other case types.
    const char *name;
    // Passed to clip(), so it must be one of the names known there.
    const char *clip;
    int profile;
    bool needsTranscode;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const AnalysisCase &c, std::ostream *os) { *os << c.name; }

class TranscoderAnalysis : public Transcoder, public ::testing::WithParamInterface<AnalysisCase> {};

TEST_P(TranscoderAnalysis, JudgesTheFileForTheProfile)
{
    const AnalysisCase &c = GetParam();
    VideoFileTranscoder t;
    ASSERT_TRUE(t.setUp());
    const QString source = clip(QString::fromLatin1(c.clip));
    const Analysis a = analyze(t, source, c.profile);
    ASSERT_EQ(a.code, tvt::SUCCESS);
    EXPECT_EQ(a.needsTranscode, c.needsTranscode);
    ASSERT_EQ(a.sources.size(), 1);
    EXPECT_EQ(pathOf(a.sources.first()), source);
    // The estimate follows the verdict: a file that must be converted takes at least a second, one
    // that is played as it is takes none.
    if (c.needsTranscode)
        EXPECT_GE(a.seconds, 1);
    else
        EXPECT_EQ(a.seconds, 0);
    // A 1-second clip at 320x240 comes to some kilobytes, well below a megabyte.
    EXPECT_GT(a.size, 10000u);
    EXPECT_LT(a.size, 2000000u);
    EXPECT_EQ(a.downloadResult, 0);

    // The job is kept (the controller drops it for a copied file) and found by the source's path.
    EXPECT_EQ(t.jobCount(), 1);
    SourceMediaList jobSources;
    EXPECT_TRUE(t.getJobSources(source, jobSources));
    ASSERT_EQ(jobSources.size(), 1);
    // Compares the pointers: the job holds the very source object the analysis returned, not
    // another one for the same path.
    EXPECT_EQ(jobSources.first().get(), a.sources.first().get());
    EXPECT_TRUE(outFiles().isEmpty());  // analysis writes nothing
}

// The verdict belongs to the pair of file and profile, not to the file: asp.avi is played for
// DP_HD1080 and converted for DP_TavoPrimeHD, and prime.mkv is the other way round.
INSTANTIATE_TEST_SUITE_P(
    Table, TranscoderAnalysis,
    ::testing::Values(AnalysisCase{"AspAviPlaysOnHd", "asp.avi", tvt::DP_HD1080, false},
                      AnalysisCase{"AspAviPlaysOnHomeTheater", "asp.avi", tvt::DP_HomeTheater, false},
                      AnalysisCase{"AspAviConvertsForPrime", "asp.avi", tvt::DP_TavoPrimeHD, true},
                      AnalysisCase{"MkvPlaysOnPrime", "prime.mkv", tvt::DP_TavoPrimeHD, false},
                      AnalysisCase{"H264MkvConvertsForHd", "prime.mkv", tvt::DP_HD1080, true},
                      AnalysisCase{"H264Mp4ConvertsForHomeTheater", "phone.mp4", tvt::DP_HomeTheater, true},
                      AnalysisCase{"H264Mp4ConvertsForPrime", "phone.mp4", tvt::DP_TavoPrimeHD, true}),
    [](const auto &info) { return std::string(info.param.name); });

struct BadFileCase {
    const char *name;
    QByteArray content;  // null: the file doesn't exist
    int code;
};

void PrintTo(const BadFileCase &c, std::ostream *os) { *os << c.name; }

class TranscoderBadFile : public Transcoder, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(TranscoderBadFile, ReturnsTheEngineCodeWithoutJob)
{
    const BadFileCase &c = GetParam();
    const QString path = sandbox.file("input.avi");
    // Null and empty are different cases here. QByteArray() is null and creates no file, whereas
    // QByteArray("") isn't null and creates one of 0 bytes; isEmpty() would be true for both.
    if (!c.content.isNull()) {
        // The inner block closes the file on leaving it, so the bytes are on disk before the
        // analysis opens the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
    }
    VideoFileTranscoder t;
    ASSERT_TRUE(t.setUp());
    const Analysis a = analyze(t, path, tvt::DP_HD1080);
    EXPECT_EQ(a.code, c.code);
    EXPECT_TRUE(a.sources.isEmpty());
    EXPECT_TRUE(a.needsTranscode);
    // Still the start value from Analysis: a refused file leaves the estimate untouched.
    EXPECT_EQ(a.seconds, -1);
    EXPECT_EQ(t.jobCount(), 0);
}

// All the cases use the name input.avi, so a suffix the engine supports doesn't help a file whose
// content is no video.
INSTANTIATE_TEST_SUITE_P(
    Table, TranscoderBadFile,
    ::testing::Values(BadFileCase{"Missing", QByteArray(), tvt::CRTL_FILE_DOES_NOT_EXIST},
                      BadFileCase{"Empty", QByteArray(""), tvt::ENG_UNSUPPORTED_FILE_TYPE},
                      BadFileCase{"Text", QByteArray("just some words, not a video\n").repeated(50),
                                  tvt::ENG_UNSUPPORTED_FILE_TYPE}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Transcoder, EngineNotReadyRefusesEveryAnalysis)
{
    TranscodeEngineEntries entries = TranscodeEngineEntries::library();
    // Replaces the init entry alone; the others stay those of the library. It fails without
    // filling in the engine information, so there is no title, file type or plugin to report
    // afterwards.
    entries.init = [](const char16_t *, const tvt::LoggerSettings *, tvt::IVaverozevAzividInfo **, const char16_t *) {
        return int32_t(tvt::ENG_RES_NOTFOUND_ERR);
    };
    VideoFileTranscoder t(nullptr, entries);
    EXPECT_FALSE(t.setUp());
    EXPECT_FALSE(t.engineReady());
    // The caller gets the general ENG_ERR and not the code that init returned.
    EXPECT_EQ(analyze(t, clip(QStringLiteral("asp.avi")), tvt::DP_HD1080).code, tvt::ENG_ERR);
    EXPECT_TRUE(t.engineTitleTag().isEmpty());
    EXPECT_TRUE(t.supportedFileTypes().isEmpty());
    EXPECT_FALSE(t.hasPlugin(tvt::MCTavoEncoder));
    QSignalSpy finished(&t, &VideoFileTranscoder::transcoderAllFinished);
    t.startTranscode();
    // The count is read without turning the event loop, so with an empty queue the signal comes
    // from within startTranscode itself.
    EXPECT_EQ(finished.count(), 1);  // nothing queued
}

TEST_F(Transcoder, EngineInformationOnceReady)
{
    VideoFileTranscoder t;
    ASSERT_TRUE(t.setUp());
    EXPECT_TRUE(t.engineTitleTag().startsWith(QLatin1String("FFmpeg"))) << t.engineTitleTag().toStdString();
    const QStringList types = t.supportedFileTypes();
    ASSERT_GE(types.size(), 2);
    // The list holds pairs, a title followed by its patterns, which is why the patterns of the
    // first type are at index 1 and the length must be even.
    EXPECT_EQ(types.size() % 2, 0);
    EXPECT_TRUE(types[1].contains(QLatin1String("*.avi")));
    EXPECT_TRUE(t.hasPlugin(tvt::MCTavoEncoder));
    EXPECT_TRUE(t.hasPlugin(tvt::MCH264Encoder));
    EXPECT_FALSE(t.hasPlugin(tvt::UnknownPlugin));
    EXPECT_TRUE(t.setUp());  // a second set-up keeps the ready engine
}

// The engine is looked for next to its library, never in the current directory.
TEST_F(Transcoder, EngineFolderIsNotTheCurrentDirectory)
{
    // A folder holding a file with the engine's name becomes the current directory. A set-up that
    // searched there would take this file, and the path check at the end would fail.
    const QString decoy = sandbox.file("decoy");
    ASSERT_TRUE(QDir().mkpath(decoy));
    QFile marker(decoy + "/TavoEngine");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("TavoEngine 1\n");
    marker.close();
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(decoy));
    VideoFileTranscoder t;
    // The result is kept and judged later, so that the old directory is restored first. The
    // current directory belongs to the process, and a changed one would reach the tests that
    // follow.
    const bool ready = t.setUp();
    QDir::setCurrent(previous);
    EXPECT_TRUE(ready);
    EXPECT_TRUE(QFileInfo(t.enginePath()).isAbsolute());
    // Canonical paths have their symbolic links resolved, so two spellings of the same folder
    // don't fail the check.
    EXPECT_EQ(QFileInfo(t.enginePath()).canonicalFilePath(),
              QFileInfo(testsupport::binDir() + "/TavoEngine").canonicalFilePath());
}

struct EngineFolderCase {
    const char *name;
    const char *installDir;  // "<empty>": an empty folder of the sandbox; "<bin>": the build's folder
    bool ready;
    // Whether the engine is expected in the build's folder instead of the one in installDir.
    bool atBin;
};

void PrintTo(const EngineFolderCase &c, std::ostream *os) { *os << c.name; }

class TranscoderEngineFolder : public Transcoder, public ::testing::WithParamInterface<EngineFolderCase> {};

// "InstallDir" names the engine's folder; without a usable one the engine is the one beside its library.
TEST_P(TranscoderEngineFolder, ComesFromTheInstallSetting)
{
    const EngineFolderCase &c = GetParam();
    QString dir = QString::fromLatin1(c.installDir);
    if (dir == QLatin1String("<empty>")) {
        dir = sandbox.file("engine");
        ASSERT_TRUE(QDir().mkpath(dir));
    } else if (dir == QLatin1String("<bin>")) {
        dir = testsupport::binDir();
    }
    // A null installDir gives a null QString, and the setting then stays absent. That is the
    // "Absent" case.
    if (!dir.isNull()) {
        ASSERT_TRUE(TavoSettings::setInstallString(u"VaverozevAzivid", u"InstallDir", dir.toStdU16String()));
    }
    VideoFileTranscoder t;
    EXPECT_EQ(t.setUp(), c.ready);
    // For "Relative" the setting holds "bin" but atBin is true, so the expected path is still the
    // build's folder. For "FolderWithoutEngine" it is the sandbox folder, which has no engine in
    // it.
    const QString expected = (c.atBin ? testsupport::binDir() : dir) + QStringLiteral("/TavoEngine");
    // Absolute and not canonical paths, since canonicalFilePath is empty for a file that doesn't
    // exist, as in the empty folder.
    EXPECT_EQ(QFileInfo(t.enginePath()).absoluteFilePath(), QFileInfo(expected).absoluteFilePath());
    // An absolute folder that exists is taken even when it lacks the engine. There is no fall back
    // to the library's folder: set-up fails and analysis is refused.
    if (!c.ready) {
        EXPECT_EQ(analyze(t, clip(QStringLiteral("asp.avi")), tvt::DP_HD1080).code, tvt::ENG_ERR);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TranscoderEngineFolder,
                         ::testing::Values(EngineFolderCase{"Absent", nullptr, true, true},
                                           EngineFolderCase{"Installed", "<bin>", true, true},
                                           EngineFolderCase{"FolderWithoutEngine", "<empty>", false, false},
                                           // relative to the current directory: not taken
                                           EngineFolderCase{"Relative", "bin", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

struct LoggerCase {
    const char *name;
    bool enable;
    const char *path;  // null: not set; "<logs>": a folder of the sandbox
    int level;         // 0: not set
    bool enabled;
    const char *folder;  // "<movies>": "Tavo Logs" below the movies folder
    int passedLevel;
};

void PrintTo(const LoggerCase &c, std::ostream *os) { *os << c.name; }

class TranscoderLogger : public Transcoder, public ::testing::WithParamInterface<LoggerCase> {};

TEST_P(TranscoderLogger, SettingsReachTheEngine)
{
    const LoggerCase &c = GetParam();
    const QString logs = sandbox.file("logs");
    ASSERT_TRUE(QDir().mkpath(logs));
    ASSERT_TRUE(TavoSettings::setInstallBool(u"VaverozevAzivid", u"LoggerEnable", c.enable));
    if (c.path) {
        const QString given = QString::fromLatin1(c.path);
        const QString path = given == QLatin1String("<logs>") ? logs : given;
        ASSERT_TRUE(TavoSettings::setInstallStringU8(u"VaverozevAzivid", u"LoggerPath", path.toStdString()));
    }
    if (c.level) {
        ASSERT_TRUE(TavoSettings::setInstallInt32(u"VaverozevAzivid", u"LoggerLevel", c.level));
    }
    // Declared before the transcoder and so destroyed after it. The engine entries work on this
    // object, which must outlive the transcoder that calls them.
    MissingCodec codec;
    VideoFileTranscoder t(nullptr, missingCodecEngine(codec));
    ASSERT_TRUE(t.setUp());
    // The engine entries write to the same record, so it is read under its own lock.
    std::lock_guard<std::mutex> guard(codec.lock);
    EXPECT_EQ(codec.lastLogger.enabled, c.enabled);
    // With logging off, the folder and level have no expected values; the table's null folder is
    // never compared.
    if (!c.enabled)
        return;
    const QString movieLogs =
        QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QStringLiteral("/Tavo Logs");
    const QString expected = QString::fromLatin1(c.folder) == QLatin1String("<movies>") ? movieLogs : logs;
    EXPECT_EQ(QString::fromStdString(codec.lastLogger.folder), expected);
    // The test itself makes only the sandbox's logs folder. For the movies folder this shows that
    // set-up creates "Tavo Logs" when it is needed.
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(codec.lastLogger.level, c.passedLevel);
}

// "RelativeFolder" sets LoggerPath to "logs" and no level, so both fall back: the folder to the
// one below the movies folder, the level to TAVO_ALL_MSG. "Off" sets a folder and a level too, and
// neither turns logging on.
INSTANTIATE_TEST_SUITE_P(
    Table, TranscoderLogger,
    ::testing::Values(LoggerCase{"Off", false, "<logs>", 4, false, nullptr, 0},
                      LoggerCase{"DefaultFolderAndLevel", true, nullptr, 0, true, "<movies>", tvt::TAVO_ALL_MSG},
                      LoggerCase{"OwnFolderAndLevel", true, "<logs>", tvt::TAVO_ERROR_MSG, true, "<logs>",
                                 tvt::TAVO_ERROR_MSG},
                      // a folder relative to the current directory is not taken
                      LoggerCase{"RelativeFolder", true, "logs", 0, true, "<movies>", tvt::TAVO_ALL_MSG}),
    [](const auto &info) { return std::string(info.param.name); });

struct QuickInitCase {
    const char *name;
    const char *setting;  // null: absent; "<file>": the file's own path; else another file's name
    // Whether the cache file is still there at the moment the engine is initialised.
    bool keptForTheEngine;
};

void PrintTo(const QuickInitCase &c, std::ostream *os) { *os << c.name; }

class TranscoderQuickInit : public Transcoder, public ::testing::WithParamInterface<QuickInitCase> {};

// The codec cache in the per-user data folder. Without the setting it is stale and goes before the engine
// starts, so that the engine probes again; a setting naming another file deletes nothing. Either way the
// setting names the file afterwards.
TEST_P(TranscoderQuickInit, FileIsKeptWhileTheSettingNamesAFile)
{
    const QuickInitCase &c = GetParam();
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tavo/Shaper");
    const QString quickInit = folder + QStringLiteral("/TechnicalInfoRequest.xml");
    const QString other = sandbox.file("other.xml");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Both files exist before set-up, so one that is missing later must have been deleted.
    for (const QString &path : {quickInit, other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("cached");
    }
    if (c.setting) {
        const QString value = QString::fromLatin1(c.setting) == QLatin1String("<file>") ? quickInit : other;
        ASSERT_TRUE(TavoSettings::setString(u"VaverozevAzivid", u"QuickInitializationFileName",
                                            value.toStdU16String()));
    }

    MissingCodec codec;
    VideoFileTranscoder t(nullptr, missingCodecEngine(codec));
    ASSERT_TRUE(t.setUp());
    EXPECT_EQ(codec.lastQuickInitPath, quickInit);
    // The presence was noted during init. Looking for the file after setUp wouldn't tell an old
    // cache that was kept from one written anew.
    EXPECT_EQ(codec.quickInitPresentAtLastInit, c.keptForTheEngine);
    EXPECT_TRUE(QFile::exists(other));  // never deleted: not ours
    std::u16string stored;
    ASSERT_TRUE(TavoSettings::getString(u"VaverozevAzivid", u"QuickInitializationFileName", stored));
    // Holds for the third case too: the setting that named other.xml is replaced, although that
    // file itself is left alone.
    EXPECT_EQ(QString::fromStdU16String(stored), quickInit);
}

INSTANTIATE_TEST_SUITE_P(Table, TranscoderQuickInit,
                         ::testing::Values(QuickInitCase{"SettingAbsent", nullptr, false},
                                           QuickInitCase{"SettingNamesTheFile", "<file>", true},
                                           QuickInitCase{"SettingNamesAnotherFile", "other", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- the queue ----

TEST_F(Transcoder, RunsJobsOneSessionAtATimeWithProgressOnTheGuiThread)
{
    VideoFileTranscoder t;
    ASSERT_TRUE(t.setUp());
    const QString a = clip(QStringLiteral("phone.mp4")), b = clip(QStringLiteral("prime.mkv"));
    ASSERT_EQ(analyze(t, a, tvt::DP_HomeTheater).code, tvt::SUCCESS);
    ASSERT_EQ(analyze(t, b, tvt::DP_HomeTheater).code, tvt::SUCCESS);
    ASSERT_EQ(t.jobCount(), 2);

    // Connected before the start, so that the recorded sequence has the run's first signal in it.
    Recorder events(t);
    QSignalSpy progress(&t, &VideoFileTranscoder::transcoderProgress);
    QSignalSpy finished(&t, &VideoFileTranscoder::transcoderAllFinished);
    t.startTranscode();
    ASSERT_TRUE(finished.wait(120000));
    // Delivers what is still queued after the end, so a second allFinished would show in the count
    // below.
    QCoreApplication::processEvents();

    // The order proves that one job ends before the next begins: no progress of the second file
    // may come before the first is done. allFinished comes once, after the last job.
    EXPECT_EQ(events.sequence(), (QStringList{"progress:" + a, "done:" + a, "progress:" + b, "done:" + b,
                                              QStringLiteral("allFinished")}));
    EXPECT_FALSE(events.offGuiThread);
    ASSERT_GE(progress.count(), 2);
    for (const QList<QVariant> &args : progress) {
        // Progress is given as a part of 100000, so 50000 is half way. The third value is a time
        // in seconds and is at least 1.
        EXPECT_LE(args[0].toULongLong(), 100000u);
        EXPECT_EQ(args[1].toULongLong(), 100000u);
        EXPECT_GE(args[2].toUInt(), 1u);
    }
    EXPECT_EQ(finished.count(), 1);

    // What the jobs wrote is what the profile plays unchanged.
    EXPECT_EQ(outFiles(), (QStringList{QStringLiteral("phone.tavo"), QStringLiteral("prime.tavo")}));
    VideoFileTranscoder check;
    ASSERT_TRUE(check.setUp());
    // The output has to be named here. The default for work/prime.tavo with this profile is
    // work/prime.tavo again, so source and output would be the same file.
    const Analysis out = analyze(check, outputFor(b, tvt::DP_HomeTheater), tvt::DP_HomeTheater,
                                 sandbox.file("unused.tavo"));
    ASSERT_EQ(out.code, tvt::SUCCESS);
    EXPECT_FALSE(out.needsTranscode);
}

namespace {

using testsupport::HintServer;

}  // namespace

// Each job that starts tells the hint server its profile.
TEST_F(Transcoder, StartedJobSendsItsProfileHint)
{
    HintServer server;
    // Made before the transcoder and destroyed after it, so that PingManager::instance() is this
    // object for as long as jobs can start. It sends to the local hint server.
    PingManager pings(server.url());
    ASSERT_EQ(PingManager::instance(), &pings);
    VideoFileTranscoder t;
    ASSERT_TRUE(t.setUp());
    ASSERT_EQ(analyze(t, clip(QStringLiteral("asp.avi")), tvt::DP_TavoPrimeHD).code, tvt::SUCCESS);
    ASSERT_EQ(analyze(t, clip(QStringLiteral("phone.mp4")), tvt::DP_HomeTheater).code, tvt::SUCCESS);
    QSignalSpy finished(&t, &VideoFileTranscoder::transcoderAllFinished);
    t.startTranscode();
    ASSERT_TRUE(finished.wait(60000));
    // The end of the queue doesn't mean that the hints have arrived, so this waits for both
    // requests at the server and for the manager to have none pending.
    ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 2 && pings.pendingCount() == 0; }));
    const QString line = QStringLiteral("GET /hint/WindowFerrioTranscodeProfile-%1 HTTP/1.1");
    // The requests are compared in job order. The first job has the Prime profile, so %1 becomes
    // TavoPrimeHD1080; the second becomes HomeTheater576.
    EXPECT_EQ(server.requests, (QStringList{line.arg("TavoPrimeHD1080"), line.arg("HomeTheater576")}));
}

// A job the engine can't estimate still shows a time: its progress carries 1 second.
TEST_F(Transcoder, ProgressOfAJobWithoutEstimateCarriesOneSecond)
{
    MissingCodec codec;
    codec.noTimeEstimate = true;
    VideoFileTranscoder t(nullptr, missingCodecEngine(codec));
    ASSERT_TRUE(t.setUp());
    const Analysis a = analyze(t, clip(QStringLiteral("phone.mp4")), tvt::DP_HomeTheater);
    ASSERT_EQ(a.code, tvt::SUCCESS);
    // The analysis passes the missing estimate on as 0 although the file needs converting. Only
    // the progress signal raises it to 1.
    EXPECT_EQ(a.seconds, 0);
    QSignalSpy progress(&t, &VideoFileTranscoder::transcoderProgress);
    QSignalSpy finished(&t, &VideoFileTranscoder::transcoderAllFinished);
    t.startTranscode();
    ASSERT_TRUE(finished.wait(60000));
    ASSERT_GE(progress.count(), 1);
    for (const QList<QVariant> &args : progress)
        EXPECT_EQ(args[2].toUInt(), 1u);
}

TEST_F(Transcoder, JobsAreFoundRemovedAndClearedByFile)
{
    VideoFileTranscoder t;
    ASSERT_TRUE(t.setUp());
    const QString a = clip(QStringLiteral("asp.avi")), b = clip(QStringLiteral("prime.mkv")),
                  c = clip(QStringLiteral("phone.mp4"));
    for (const QString &file : {a, b, c})
        ASSERT_EQ(analyze(t, file, tvt::DP_TavoPrimeHD).code, tvt::SUCCESS);
    // prime.mkv is played unchanged for this profile and still counts: the transcoder itself drops
    // no job for a file that needs no conversion.
    ASSERT_EQ(t.jobCount(), 3);

    // Another spelling of the same file finds the same job.
    const QString other = QFileInfo(b).absolutePath() + QStringLiteral("/./") + QFileInfo(b).fileName();
    SourceMediaList sources;
    ASSERT_TRUE(t.getJobSources(other, sources));
    ASSERT_EQ(sources.size(), 1);
    EXPECT_EQ(pathOf(sources.first()), b);

    SourceMediaList untouched;
    // One null entry serves as a marker. A failed lookup must leave the caller's list as it was,
    // neither cleared nor extended, so its size stays 1.
    untouched.append(nullptr);
    EXPECT_FALSE(t.getJobSources(sandbox.file("never-analysed.avi"), untouched));
    EXPECT_EQ(untouched.size(), 1);

    // Removal has to treat spellings as the lookup does, and must take b's job alone. The unknown
    // file further down removes nothing.
    t.removeJob(other);
    EXPECT_EQ(t.jobCount(), 2);
    EXPECT_FALSE(t.getJobSources(b, sources));
    EXPECT_TRUE(t.getJobSources(a, sources));
    EXPECT_TRUE(t.getJobSources(c, sources));
    t.removeJob(sandbox.file("never-analysed.avi"));
    EXPECT_EQ(t.jobCount(), 2);

    // A new analysis of a file replaces its job.
    ASSERT_EQ(analyze(t, a, tvt::DP_HD1080).code, tvt::SUCCESS);
    // Two jobs and not three: the file is the key, not the pair of file and profile, so analysing
    // a for another profile replaces its job.
    EXPECT_EQ(t.jobCount(), 2);

    t.clearJobs();
    EXPECT_EQ(t.jobCount(), 0);
    EXPECT_FALSE(t.getJobSources(a, sources));
}

TEST_F(Transcoder, CancelDuringTranscodeLeavesNoOutputAndOneCancel)
{
    VideoFileTranscoder t;
    ASSERT_TRUE(t.setUp());
    // The twelve-second clip leaves time to cancel in the middle of the job. The second job is
    // there to show that the queue doesn't move on to it.
    const QString a = clip(QStringLiteral("long.mp4")), b = clip(QStringLiteral("prime.mkv"));
    ASSERT_EQ(analyze(t, a, tvt::DP_TavoPrimeHD).code, tvt::SUCCESS);
    ASSERT_EQ(analyze(t, b, tvt::DP_HomeTheater).code, tvt::SUCCESS);

    Recorder events(t);
    int progressAfterCancel = 0;
    bool canceled = false;
    // Cancels from inside the first progress signal, so cancelTranscodeSlot must cope with being
    // called while the transcoder is still emitting. The flag is set before the call, so a
    // progress signal sent during the cancel is counted as well.
    QObject::connect(&t, &VideoFileTranscoder::transcoderProgress, &t, [&] {
        if (canceled)
            ++progressAfterCancel;
        else {
            canceled = true;
            t.cancelTranscodeSlot();
        }
    });
    t.startTranscode();
    ASSERT_TRUE(waitUntil([&] { return events.count(QStringLiteral("cancel")) > 0; }));
    // Late engine events have time to arrive; none may get through.
    waitUntil([] { return false; }, 300);

    EXPECT_EQ(events.count(QStringLiteral("cancel")), 1);
    EXPECT_EQ(events.count(QStringLiteral("done")), 0);
    EXPECT_EQ(events.count(QStringLiteral("allFinished")), 0);
    EXPECT_EQ(progressAfterCancel, 0);
    // Neither the part already written for the first file nor an output of the second may be left.
    EXPECT_TRUE(outFiles().isEmpty()) << outFiles().join(' ').toStdString();

    // A later continue starts nothing of the cancelled run; a second cancel adds nothing.
    t.startNextTranscodeSession();
    t.cancelTranscodeSlot();
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(events.count(QStringLiteral("cancel")), 1);
    EXPECT_TRUE(outFiles().isEmpty());
}

// Without a running session the engine sends nothing, so the cancel itself has to end the run.
TEST_F(Transcoder, CancelWithoutRunningSessionStillEndsTheRun)
{
    VideoFileTranscoder t;
    ASSERT_TRUE(t.setUp());
    ASSERT_EQ(analyze(t, clip(QStringLiteral("prime.mkv")), tvt::DP_HD1080).code, tvt::SUCCESS);
    Recorder events(t);
    t.cancelTranscodeSlot();
    QCoreApplication::processEvents();
    // The whole sequence is compared, so the cancel comes exactly once and nothing else comes with
    // it.
    EXPECT_EQ(events.sequence(), QStringList{QStringLiteral("cancel")});

    // The next run starts afresh.
    QSignalSpy finished(&t, &VideoFileTranscoder::transcoderAllFinished);
    t.startTranscode();
    ASSERT_TRUE(finished.wait(60000));
    // No new analysis took place, so the job outlived the cancel and the next start runs it.
    EXPECT_EQ(events.count(QStringLiteral("done")), 1);
}

TEST_F(Transcoder, UnwritableOutputIsAFatalErrorAndTheQueueGoesOn)
{
    // A parent that is a regular file can't be written, even by root.
    const QString blocker = sandbox.file("blocker");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a folder");
    file.close();

    VideoFileTranscoder t;
    ASSERT_TRUE(t.setUp());
    const QString a = clip(QStringLiteral("prime.mkv")), b = clip(QStringLiteral("asp.avi"));
    // The impossible output isn't noticed yet, since analysis writes nothing. The error belongs to
    // the run.
    ASSERT_EQ(analyze(t, a, tvt::DP_HomeTheater, blocker + "/prime.tavo").code, tvt::SUCCESS);
    ASSERT_EQ(analyze(t, b, tvt::DP_TavoPrimeHD).code, tvt::SUCCESS);

    Recorder events(t);
    t.startTranscode();
    ASSERT_TRUE(waitUntil([&] { return events.count(QStringLiteral("fatal")) > 0; }));
    // Gives the queue time to go on by itself, which it must not do: after a fatal error it stands
    // still until startNextTranscodeSession is called.
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(events.files(QStringLiteral("fatal")), QStringList{a});
    EXPECT_NE(events.lastError, tvt::SUCCESS);
    EXPECT_EQ(events.count(QStringLiteral("done")), 0);
    EXPECT_EQ(events.count(QStringLiteral("allFinished")), 0);
    // Removing a failed job's output must not touch the path above it.
    EXPECT_TRUE(QFileInfo(blocker).isFile());

    // The user goes on: the next job runs.
    t.startNextTranscodeSession();
    ASSERT_TRUE(waitUntil([&] { return events.count(QStringLiteral("allFinished")) > 0; }));
    EXPECT_EQ(events.files(QStringLiteral("done")), QStringList{b});
    // Continuing skips the failed job instead of trying it again, and allFinished comes although
    // one of the two jobs failed.
    EXPECT_EQ(events.count(QStringLiteral("fatal")), 1);
    EXPECT_EQ(outFiles(), QStringList{QStringLiteral("asp.mkv")});
}

TEST_F(Transcoder, CutShortSourceFailsWithTheStreamErrorAndLeavesNoOutput)
{
    VideoFileTranscoder t;
    ASSERT_TRUE(t.setUp());
    const QString source = clip(QStringLiteral("cut.mkv"));
    // The header is intact, so the analysis accepts the file. The missing data shows only when the
    // job reads past the cut.
    ASSERT_EQ(analyze(t, source, tvt::DP_TavoPrimeHD).code, tvt::SUCCESS);
    Recorder events(t);
    t.startTranscode();
    ASSERT_TRUE(waitUntil([&] { return events.count(QStringLiteral("fatal")) > 0; }));
    EXPECT_EQ(events.files(QStringLiteral("fatal")), QStringList{source});
    EXPECT_EQ(events.lastError, tvt::ENG_INVALID_STREAM);
    EXPECT_EQ(events.count(QStringLiteral("done")), 0);
    // Part of the output could have been written before the cut was reached, so this checks that a
    // failed job cleans up after itself.
    EXPECT_TRUE(outFiles().isEmpty()) << outFiles().join(',').toStdString();
}

// ---- missing codecs ----

struct EncoderCase {
    const char *name;
    int profile;
    // The plugin the engine reports as absent at first; after an installed download and a second
    // init it is there.
    int hiddenPlugin;
    int componentIndex;
    // What the downloader answers. DownloadInstalled selects the branch in which the job runs; any
    // other value ends the run before the job.
    int downloadResult;
};

void PrintTo(const EncoderCase &c, std::ostream *os) { *os << c.name; }

class TranscoderMissingEncoder : public Transcoder, public ::testing::WithParamInterface<EncoderCase> {};

TEST_P(TranscoderMissingEncoder, DownloadsBeforeTheJobStarts)
{
    const EncoderCase &c = GetParam();
    MissingCodec codec;
    codec.hiddenPlugin = c.hiddenPlugin;
    VideoFileTranscoder t(nullptr, missingCodecEngine(codec));
    // Stays null until the transcoder asks for a codec, and is then set through the reference
    // given to useTestDownloader. It must not be used before that.
    TestDownloader *downloader = nullptr;
    useTestDownloader(t, codec, c.downloadResult, false, downloader);
    ASSERT_TRUE(t.setUp());
    EXPECT_FALSE(t.hasPlugin(c.hiddenPlugin));
    const QString source = clip(QStringLiteral("phone.mp4"));
    // A missing encoder doesn't hinder the analysis; the queue asks for it when the job is about
    // to start.
    ASSERT_EQ(analyze(t, source, c.profile).code, tvt::SUCCESS);

    Recorder events(t);
    t.startTranscode();
    // No event has been handled since the start, so startTranscode itself must have asked for the
    // downloader.
    ASSERT_NE(downloader, nullptr);
    ASSERT_TRUE(waitUntil([&] { return downloader->finished.load(); }));
    EXPECT_EQ(downloader->requests, 1);
    EXPECT_EQ(downloader->lastIndex, c.componentIndex);

    if (c.downloadResult == DownloadInstalled) {
        ASSERT_TRUE(waitUntil([&] { return events.count(QStringLiteral("allFinished")) > 0; }));
        EXPECT_EQ(events.sequence(), (QStringList{QStringLiteral("codecStarted"), "progress:" + source,
                                                  "done:" + source, QStringLiteral("allFinished")}));
        // Initialised again, having dropped the codec cache of the first start.
        EXPECT_EQ(codec.inits, 2);
        EXPECT_FALSE(codec.quickInitPresentAtLastInit);
        EXPECT_TRUE(t.hasPlugin(c.hiddenPlugin));
        EXPECT_EQ(outFiles().size(), 1);
    } else {
        ASSERT_TRUE(waitUntil([&] { return events.count(QStringLiteral("downloadError")) > 0; }));
        waitUntil([] { return false; }, 100);
        // The run stops at the failed download: no progress, no allFinished, and the engine isn't
        // initialised again. The downloader's answer is passed on as the error.
        EXPECT_EQ(events.sequence(), (QStringList{QStringLiteral("codecStarted"),
                                                  "downloadError:" + QString::number(c.downloadResult)}));
        EXPECT_EQ(codec.inits, 1);
        EXPECT_TRUE(outFiles().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TranscoderMissingEncoder,
    ::testing::Values(EncoderCase{"H264ForPrime", tvt::DP_TavoPrimeHD, tvt::MCH264Encoder, 0, DownloadInstalled},
                      EncoderCase{"AspForHomeTheater", tvt::DP_HomeTheater, tvt::MCTavoEncoder, 2, DownloadInstalled},
                      EncoderCase{"NoManager", tvt::DP_TavoPrimeHD, tvt::MCH264Encoder, 0,
                                  DownloadManagerUnavailable},
                      // The queue reports an offered update as a download error; the dialog offers it.
                      EncoderCase{"UpdateOffered", tvt::DP_HD1080, tvt::MCTavoEncoder, 2, DownloadUpdateOffered}),
    [](const auto &info) { return std::string(info.param.name); });

struct RunningEncoderCase {
    const char *name;
    int profile;
    // The code with which the engine reports the missing encoder once the job is started.
    int32_t code;
    int componentIndex;
};

void PrintTo(const RunningEncoderCase &c, std::ostream *os) { *os << c.name; }

class TranscoderEncoderLostAtRun : public Transcoder, public ::testing::WithParamInterface<RunningEncoderCase> {};

// The job itself finds the encoder missing: no error reaches the user; the codec is fetched and the same
// job starts again.
TEST_P(TranscoderEncoderLostAtRun, DownloadsAndRunsTheSameJobAgain)
{
    const RunningEncoderCase &c = GetParam();
    MissingCodec codec;
    // No plugin is hidden here, so the check before the job finds nothing amiss and the encoder
    // turns out to be missing only in the run.
    codec.encoderCode = c.code;
    VideoFileTranscoder t(nullptr, missingCodecEngine(codec));
    TestDownloader *downloader = nullptr;
    useTestDownloader(t, codec, DownloadInstalled, false, downloader);
    ASSERT_TRUE(t.setUp());
    const QString a = clip(QStringLiteral("phone.mp4")), b = clip(QStringLiteral("prime.mkv"));
    ASSERT_EQ(analyze(t, a, c.profile).code, tvt::SUCCESS);
    ASSERT_EQ(analyze(t, b, c.profile).code, tvt::SUCCESS);
    Recorder events(t);
    t.startTranscode();
    ASSERT_TRUE(waitUntil([&] { return events.count(QStringLiteral("allFinished")) > 0; }));
    ASSERT_NE(downloader, nullptr);
    EXPECT_EQ(downloader->requests, 1);
    EXPECT_EQ(downloader->lastIndex, c.componentIndex);
    EXPECT_EQ(codec.starts, 3);  // the first job twice, then the second
    EXPECT_EQ(events.count(QStringLiteral("fatal")), 0);
    EXPECT_EQ(events.files(QStringLiteral("done")), (QStringList{a, b}));
    // codecStarted comes before any progress, so the failed first start leaves no trace in what
    // the user sees.
    EXPECT_EQ(events.sequence().first(), QStringLiteral("codecStarted"));
    EXPECT_EQ(outFiles().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, TranscoderEncoderLostAtRun,
                         ::testing::Values(RunningEncoderCase{"H264", tvt::DP_TavoPrimeHD, tvt::ENG_NO_H264_ENC, 0},
                                           RunningEncoderCase{"Asp", tvt::DP_HomeTheater, tvt::ENG_NO_ASP_ENC, 2}),
                         [](const auto &info) { return std::string(info.param.name); });

struct BitRateCase {
    const char *name;
    uint64_t kbps;
    // The recommended rate times 1024, but at most 4294967295, the largest value of 32 bits.
    uint32_t bitsPerSecond;
};

void PrintTo(const BitRateCase &c, std::ostream *os) { *os << c.name; }

class TranscoderBitRate : public Transcoder, public ::testing::WithParamInterface<BitRateCase> {};

// The engine recommends kbit/s of 1024 bits in 64 bits; the settings take bit/s in 32 bits. A rate past
// their range is held at the limit, never wrapped round to a small one.
TEST_P(TranscoderBitRate, RecommendedRateReachesTheSettings)
{
    MissingCodec codec;
    codec.videoKbps = GetParam().kbps;
    VideoFileTranscoder t(nullptr, missingCodecEngine(codec));
    ASSERT_TRUE(t.setUp());
    ASSERT_EQ(analyze(t, clip(QStringLiteral("phone.mp4")), tvt::DP_TavoPrimeHD).code, tvt::SUCCESS);
    std::lock_guard<std::mutex> guard(codec.lock);
    // No job is started here: the settings are filled in during the analysis, with the rate
    // already converted.
    ASSERT_TRUE(codec.lastSettings);
    uint32_t rate = 0;
    ASSERT_EQ(codec.lastSettings->GetVideoBitRate(&rate), tvt::SUCCESS);
    EXPECT_EQ(rate, GetParam().bitsPerSecond);
}

// 1500 x 1024 is 1536000, and 4194303 x 1024 is 4294966272, the last multiple of 1024 that fits.
// In the last case 2^60 x 1024 is 2^70, which wraps to 0 even in 64 bits, so the limit must be
// applied before multiplying.
INSTANTIATE_TEST_SUITE_P(Table, TranscoderBitRate,
                         ::testing::Values(BitRateCase{"Usual", 1500, 1536000},
                                           BitRateCase{"JustBelowTheLimit", 4194303, 4294966272u},
                                           // 5000000 x 1024 cut to 32 bits would be 825032704
                                           BitRateCase{"PastTheLimit", 5000000, 4294967295u},
                                           BitRateCase{"FarPastTheLimit", uint64_t(1) << 60, 4294967295u}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Transcoder, CancelWhileTheQueueWaitsForADownload)
{
    MissingCodec codec;
    codec.hiddenPlugin = tvt::MCH264Encoder;
    VideoFileTranscoder t(nullptr, missingCodecEngine(codec));
    TestDownloader *downloader = nullptr;
    // With true the downloader holds its answer until release() is called, which keeps the queue
    // waiting for as long as the test needs.
    useTestDownloader(t, codec, DownloadInstalled, true, downloader);
    ASSERT_TRUE(t.setUp());
    ASSERT_EQ(analyze(t, clip(QStringLiteral("phone.mp4")), tvt::DP_TavoPrimeHD).code, tvt::SUCCESS);
    Recorder events(t);
    t.startTranscode();
    ASSERT_NE(downloader, nullptr);

    t.cancelTranscodeSlot();
    QCoreApplication::processEvents();
    EXPECT_EQ(events.sequence(), (QStringList{QStringLiteral("codecStarted"), QStringLiteral("cancel")}));

    // The codec arrives afterwards: the engine takes it, but the cancelled run starts no job.
    downloader->release();
    ASSERT_TRUE(waitUntil([&] { return downloader->finished.load(); }));
    waitUntil([] { return false; }, 200);
    // A cancel ends the run, not the installation: the engine is still initialised again, so a
    // later run has the codec.
    EXPECT_EQ(codec.inits, 2);
    EXPECT_EQ(events.count(QStringLiteral("cancel")), 1);
    EXPECT_EQ(events.count(QStringLiteral("progress")), 0);
    EXPECT_EQ(events.count(QStringLiteral("done")), 0);
    EXPECT_TRUE(outFiles().isEmpty());
}

struct DecoderCase {
    const char *name;
    int32_t missingCode;
    int componentIndex;
    int downloadResult;
    // Without an installed codec the analysis returns the engine's own code for the missing
    // decoder, not the downloader's answer. That answer is in downloadResult.
    int code;          // the analysis result
    bool updateOffered;
};

void PrintTo(const DecoderCase &c, std::ostream *os) { *os << c.name; }

class TranscoderMissingDecoder : public Transcoder, public ::testing::WithParamInterface<DecoderCase> {};

// The analysis runs on a worker, as in the wizard, and waits for the download.
TEST_P(TranscoderMissingDecoder, DownloadsAndAnalysesAgain)
{
    const DecoderCase &c = GetParam();
    MissingCodec codec;
    codec.decoderCode = c.missingCode;
    VideoFileTranscoder t(nullptr, missingCodecEngine(codec));
    TestDownloader *downloader = nullptr;
    useTestDownloader(t, codec, c.downloadResult, false, downloader);
    ASSERT_TRUE(t.setUp());
    Recorder events(t);
    const QString source = clip(QStringLiteral("phone.mp4"));
    auto worker = std::async(std::launch::async, [&] { return analyze(t, source, tvt::DP_HD1080); });
    // Polled instead of calling get() at once: the transcoder belongs to this thread, whose events
    // must go on being handled while the worker waits for the download.
    ASSERT_TRUE(waitUntil([&] { return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    const Analysis a = worker.get();
    // Delivers signals that the worker caused just before it ended, so the counts below are
    // complete.
    QCoreApplication::processEvents();

    ASSERT_NE(downloader, nullptr);
    EXPECT_EQ(downloader->requests, 1);
    EXPECT_EQ(downloader->lastIndex, c.componentIndex);
    EXPECT_EQ(a.code, c.code);
    EXPECT_EQ(a.downloadResult, c.downloadResult);
    EXPECT_EQ(events.files(QStringLiteral("text")), QStringList{QStringLiteral("Downloading Tavo codecs...")});
    // An offered update has its own signal during analysis. The queue reports the same answer as a
    // download error.
    EXPECT_EQ(events.count(QStringLiteral("update")), c.updateOffered ? 1 : 0);
    EXPECT_EQ(events.count(QStringLiteral("downloadError")), 0);  // the queue's signal, not the analysis's
    if (c.code == tvt::SUCCESS) {
        ASSERT_EQ(a.sources.size(), 1);
        EXPECT_TRUE(a.needsTranscode);
        // The file was analysed twice, before and after the download, and still has one job.
        EXPECT_EQ(t.jobCount(), 1);
        EXPECT_EQ(codec.inits, 2);
    } else {
        EXPECT_TRUE(a.sources.isEmpty());
        EXPECT_EQ(t.jobCount(), 0);
        EXPECT_EQ(codec.inits, 1);
    }
}

// Decoder and encoder are separate components where they differ: the ASP decoder is asked for as
// 3, the ASP encoder in the tables above as 2. For H.264 both are 0.
INSTANTIATE_TEST_SUITE_P(
    Table, TranscoderMissingDecoder,
    ::testing::Values(DecoderCase{"H264Installed", tvt::ENG_NO_H264_DEC, 0, DownloadInstalled, tvt::SUCCESS, false},
                      DecoderCase{"AspInstalled", tvt::ENG_NO_ASP_DEC, 3, DownloadInstalled, tvt::SUCCESS, false},
                      DecoderCase{"HevcInstalled", tvt::ENG_NO_HEVC_DEC, 1, DownloadInstalled, tvt::SUCCESS, false},
                      DecoderCase{"NoManager", tvt::ENG_NO_H264_DEC, 0, DownloadManagerUnavailable,
                                  tvt::ENG_NO_H264_DEC, false},
                      DecoderCase{"UpdateOffered", tvt::ENG_NO_H264_DEC, 0, DownloadUpdateOffered,
                                  tvt::ENG_NO_H264_DEC, true}),
    [](const auto &info) { return std::string(info.param.name); });

// The transcoder's own downloader asks the component manager, found as the engine is: named by the
// setting, else beside the wizard's library (here the real one, which installs what FFmpeg has).
struct ManagerCase {
    const char *name;
    bool settingWithoutLibrary;
    int downloadResult;
    int32_t code;
};

void PrintTo(const ManagerCase &c, std::ostream *os) { *os << c.name; }

class TranscoderComponentManager : public Transcoder, public ::testing::WithParamInterface<ManagerCase> {};

TEST_P(TranscoderComponentManager, AnswersAMissingDecoder)
{
    const ManagerCase &c = GetParam();
    // The folder exists but is empty. As with the engine, a folder named by the setting is final:
    // the manager beside the wizard's library isn't used in its place.
    if (c.settingWithoutLibrary) {
        ASSERT_TRUE(QDir().mkpath(sandbox.file("manager")));
        ASSERT_TRUE(TavoSettings::setInstallStringA("TavoComponentManager", "InstallDir",
                                                    sandbox.file("manager").toStdString()));
    }
    MissingCodec codec;
    codec.decoderCode = tvt::ENG_NO_H264_DEC;
    // No TestDownloader takes part here, so the codec counts as present once the engine has been
    // initialised again.
    codec.installedByReinit = true;
    VideoFileTranscoder t(nullptr, missingCodecEngine(codec));
    ASSERT_TRUE(t.setUp());
    Recorder events(t);
    const QString source = clip(QStringLiteral("phone.mp4"));
    Analysis a;
    // The worker writes to a, which is read only after the future is ready; that orders the two
    // threads. The future of std::async also waits for its task when destroyed, so a and t outlive
    // the worker even if an ASSERT leaves early.
    auto worker = std::async(std::launch::async, [&] { a = analyze(t, source, tvt::DP_HD1080); });
    ASSERT_TRUE(waitUntil([&] { return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(a.downloadResult, c.downloadResult);
    EXPECT_EQ(a.code, c.code);
    EXPECT_EQ(codec.inits, c.downloadResult == DownloadInstalled ? 2 : 1);
    EXPECT_EQ(a.sources.size(), c.code == tvt::SUCCESS ? 1 : 0);
    EXPECT_EQ(events.count(QStringLiteral("update")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TranscoderComponentManager,
    ::testing::Values(ManagerCase{"BesideTheWizard", false, DownloadInstalled, tvt::SUCCESS},
                      ManagerCase{"SettingWithoutLibrary", true, DownloadManagerUnavailable, tvt::ENG_NO_H264_DEC}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Transcoder, CancelAnalysisEndsTheDownloadWait)
{
    MissingCodec codec;
    codec.decoderCode = tvt::ENG_NO_H264_DEC;
    VideoFileTranscoder t(nullptr, missingCodecEngine(codec));
    TestDownloader *downloader = nullptr;
    useTestDownloader(t, codec, DownloadInstalled, true, downloader);
    ASSERT_TRUE(t.setUp());
    const QString source = clip(QStringLiteral("phone.mp4"));
    auto worker = std::async(std::launch::async, [&] { return analyze(t, source, tvt::DP_HD1080); });
    // The pointer is tested first because it stays null until the worker asks for the codec. After
    // this the worker is known to be waiting for the download.
    ASSERT_TRUE(waitUntil([&] { return downloader && downloader->requests.load() == 1; }));
    QElapsedTimer clock;
    clock.start();
    t.cancelAnalysis();
    // This wait turns no event loop, so cancelAnalysis has to wake the worker directly and not
    // through an event on this thread.
    ASSERT_EQ(worker.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // The download is still held back, so a quick end can only come from the cancel.
    EXPECT_LT(clock.elapsed(), 1500);
    const Analysis a = worker.get();
    // A cancelled analysis gives the general ENG_ERR, not the code for the missing decoder, and
    // leaves no job.
    EXPECT_EQ(a.code, tvt::ENG_ERR);
    EXPECT_TRUE(a.sources.isEmpty());
    EXPECT_EQ(t.jobCount(), 0);

    // The download ends later; the transcoder takes the new engine and analyses again.
    downloader->release();
    ASSERT_TRUE(waitUntil([&] { return downloader->finished.load(); }));
    // Runs on the test's own thread, where waiting for another download could block. It succeeds
    // because the late download has already given the engine its decoder.
    EXPECT_EQ(analyze(t, source, tvt::DP_HD1080).code, tvt::SUCCESS);
}

TEST_F(Transcoder, AnalysisWhileAnotherRunsIsRefused)
{
    MissingCodec codec;
    codec.decoderCode = tvt::ENG_NO_H264_DEC;
    VideoFileTranscoder t(nullptr, missingCodecEngine(codec));
    TestDownloader *downloader = nullptr;
    useTestDownloader(t, codec, DownloadInstalled, true, downloader);
    ASSERT_TRUE(t.setUp());
    const QString source = clip(QStringLiteral("phone.mp4"));
    auto worker = std::async(std::launch::async, [&] { return analyze(t, source, tvt::DP_HD1080); });
    ASSERT_TRUE(waitUntil([&] { return downloader && downloader->requests.load() == 1; }));
    // The refusal must come at once. If this call waited for the first analysis, the release below
    // would never be reached and both would hang.
    EXPECT_EQ(analyze(t, clip(QStringLiteral("asp.avi")), tvt::DP_HD1080).code, tvt::ENG_ERR);
    downloader->release();
    ASSERT_TRUE(waitUntil([&] { return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    // The refused call leaves the first analysis undisturbed: it gets its codec and ends with
    // success.
    EXPECT_EQ(worker.get().code, tvt::SUCCESS);
}
