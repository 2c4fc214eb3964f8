/*
 * Prepares and runs conversions on the transcoding engine. After setUp, an analysis opens a source
 * on a temporary probe session and appends a job with its own session and settings to jobs_; the
 * queue then starts the jobs in list order, one at a time. Engine events arrive as queued signals,
 * and whoever takes active_ first handles the end of that job, so late events fall away. If a
 * codec is missing, a download runs, the engine is initialised again, and the analysis or the
 * queue goes on. jobsLock_ guards the list, the position in it and the active job.
 */
#include "engine/VideoFileTranscoder.h"

#include "engine/EngineLog.h"
#include "engine/LockedLeftovers.h"
#include "foundation/FileNames.h"
#include "foundation/MediaPresentation.h"
#include "foundation/TavoSettings.h"
#include "online/DynamicDownload.h"
#include "online/PingManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStandardPaths>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

using namespace tvt;

namespace {

// How long stopping a job may take before its session is let go regardless.
constexpr int32_t kStopWaitMs = 10000;

// Appended to the engine folder, hence the leading slash. setUp demands a regular file there, and
// the same path is later handed to the engine's initialisation.
const char16_t kEngineMarker[] = u"/TavoEngine";

// ".NAME.XXXXXX", NAME an output's name (".tavo" or ".mkv"): the hidden name of an output being written.
bool isPartialOutputName(const char *name)
{
    const std::string_view text(name);
    constexpr size_t kRandom = 6;
    // The shortest length tested is 9, which also keeps the index arithmetic from wrapping below
    // zero. For ".clip.mkv.a1B2c3" (16 characters) the second dot must be at 9, the random part is
    // "a1B2c3" and the output name is the 8 characters "clip.mkv".
    if (text.size() < 2 + kRandom + 1 || text.front() != '.' || text[text.size() - kRandom - 1] != '.')
        return false;
    const std::string_view random = text.substr(text.size() - kRandom);
    // isalnum is undefined for negative values, which bytes of UTF-8 names can be as plain char,
    // hence the cast.
    if (!std::all_of(random.begin(), random.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return false;
    const std::string_view output = text.substr(1, text.size() - kRandom - 2);
    // Something must stand before the extension, so a bare ".mkv" is not taken for an output name.
    // This matters because matching files are candidates for deletion.
    const auto hasExtension = [output](std::string_view extension) {
        return output.size() > extension.size() && output.ends_with(extension);
    };
    return hasExtension(".tavo") || hasExtension(".mkv");
}
const char kQuickInitFile[] = "/TechnicalInfoRequest.xml";

// The engine's values in the settings tree: "InstallDir", "LoggerEnable", "LoggerPath" and "LoggerLevel"
// of the install component; absent values keep their defaults.
const char16_t kComponent[] = u"VaverozevAzivid";
const char16_t kQuickInitSetting[] = u"QuickInitializationFileName";

struct EngineSettings {
    QString installDir;
    bool loggerEnable = false;
    QByteArray loggerPath;
    int loggerLevel = 0;
};

EngineSettings readEngineSettings()
{
    EngineSettings settings;
    std::u16string installDir;
    if (TavoSettings::getInstallString(kComponent, u"InstallDir", installDir))
        settings.installDir = QString::fromStdU16String(installDir);
    TavoSettings::getInstallBool(kComponent, u"LoggerEnable", settings.loggerEnable);
    std::string loggerPath;
    if (TavoSettings::getInstallStringU8(kComponent, u"LoggerPath", loggerPath))
        settings.loggerPath = QByteArray::fromStdString(loggerPath);
    // Read into a local, so the level changes only when the lookup succeeds.
    int32_t level = 0;
    if (TavoSettings::getInstallInt32(kComponent, u"LoggerLevel", level))
        settings.loggerLevel = level;
    return settings;
}

QString readQuickInitFileName()
{
    std::u16string name;
    return TavoSettings::getString(kComponent, kQuickInitSetting, name) ? QString::fromStdU16String(name) : QString();
}

// Once the name is stored, the next full initialisation finds it and keeps the cache file instead
// of deleting it.
void storeQuickInitFileName(const QString &path)
{
    TavoSettings::setString(kComponent, kQuickInitSetting, path.toStdU16String());
}

// The folder of the loaded engine library, else the application's; never one relative to the current
// directory.
QString engineLibraryFolder()
{
    // dladdr tells which loaded file contains the engine's entry point. A relative path, or a file
    // with another name (as when the entry point is linked into something else), falls back to the
    // application's folder. The prefix test also accepts names with a version suffix after ".so".
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&InitVaverozevAzivid), &info) && info.dli_fname) {
        const QFileInfo library(QString::fromLocal8Bit(info.dli_fname));
        if (library.isAbsolute() && library.fileName().startsWith(QLatin1String("libTavoTranscode.so")))
            return library.absolutePath();
    }
    return QCoreApplication::applicationDirPath();
}

QString engineFolder(const EngineSettings &settings)
{
    // A relative install folder is ignored, as it would depend on the current directory.
    if (!settings.installDir.isEmpty() && QDir::isAbsolutePath(settings.installDir))
        return QDir::cleanPath(settings.installDir);
    return engineLibraryFolder();
}

// Paths compare exactly, as canonical paths where the files exist.
QString pathKey(const QString &path)
{
    // An existing file resolves through links, so two routes to it give one key. A file that does
    // not exist has no canonical path and is only cleaned: "/v/a/../b.mkv" becomes "/v/b.mkv".
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The key must already come from pathKey. All sources of the job count, so the path of a later
// part finds it too.
bool jobHasSource(const TranscodeJob &job, const QString &key)
{
    return std::any_of(job.sources.begin(), job.sources.end(), [&key](const auto &source) {
        return pathKey(ProgressCallback::sourcePath(source)) == key;
    });
}

// kbit/s of 1024 bits as bit/s, held at the 32-bit limit instead of wrapping.
uint32_t kbpsToBitRate(uint64_t kbps)
{
    // 6000 becomes 6144000. The largest value still multiplied is 4194303, giving 4294966272;
    // 4194304 would be exactly 2^32 and wrap to 0, so it yields the limit. Dividing the limit
    // keeps the test itself from overflowing.
    constexpr uint64_t limit = std::numeric_limits<uint32_t>::max();
    return kbps > limit / 1024 ? static_cast<uint32_t>(limit) : static_cast<uint32_t>(kbps * 1024);
}

// The job's ping to the hint server, not waited for.
void sendProfileHint(const char *tag)
{
    PingManager *pings = PingManager::instance();
    if (!pings)
        return;
    const QUrl url = pings->transcodeProfileUrl(QString::fromLatin1(tag));
    qCDebug(lcEngine) << "VideoFileTranscoder " << url.toString();
    pings->sendPing(url, true);
}

}  // namespace

TranscodeEngineEntries TranscodeEngineEntries::library()
{
    return {&InitVaverozevAzivid, &CreateTranscodeSession, &CreateDefaultTranscodeOutputSettings};
}

VideoFileTranscoder::VideoFileTranscoder(QObject *parent, TranscodeEngineEntries engine)
    : QObject(parent), engine_(std::move(engine))
{
    // Called by requestDownload with downloaderLock_ held, the first time a codec is missing.
    downloaderFactory_ = [this] {
        auto downloader = std::make_unique<DynamicDownload>();
        // An object can be moved only from the thread it currently belongs to, so this must happen
        // where it is created.
        downloader->moveToThread(thread());  // made on whichever thread first needs it
        return downloader;
    };
    // Queued even when the engine calls back on this thread, so that no event arrives inside a call
    // into the engine.
    connect(&progressRelay_, &ProgressCallback::progress, this, &VideoFileTranscoder::progressSlot,
            Qt::QueuedConnection);
    connect(&progressRelay_, &ProgressCallback::done, this, &VideoFileTranscoder::doneSlot, Qt::QueuedConnection);
    connect(&progressRelay_, &ProgressCallback::cancel, this, &VideoFileTranscoder::cancelSlot,
            Qt::QueuedConnection);
    connect(&progressRelay_, &ProgressCallback::fatalError, this, &VideoFileTranscoder::fatalErrorSlot,
            Qt::QueuedConnection);
}

VideoFileTranscoder::~VideoFileTranscoder()
{
    {
        // No download may call back into a transcoder that is going.
        QMutexLocker locker(&downloaderLock_);
        downloader_.reset();
    }
    // active_ holds its own copy of the job, so clearing the list alone would not stop a running
    // session.
    stopActiveJob();
    QMutexLocker locker(&jobsLock_);
    jobs_.clear();
}

void VideoFileTranscoder::setDownloaderFactory(DownloaderFactory factory)
{
    QMutexLocker locker(&downloaderLock_);
    downloaderFactory_ = std::move(factory);
}

bool VideoFileTranscoder::setUp()
{
    // The queue is emptied even when the engine is already up; only the initialisation is skipped
    // then. After a failure engineReady_ stays false, so a later call tries again.
    clearJobs();
    if (engineReady_)
        return true;
    enginePath_ = engineFolder(readEngineSettings()) + QString::fromUtf16(kEngineMarker);
    if (!QFileInfo(enginePath_).isFile()) {
        qCDebug(lcEngine) << "no engine at" << enginePath_;
        return false;
    }
    return initEngine(true);
}

bool VideoFileTranscoder::initEngine(bool full)
{
    const EngineSettings settings = readEngineSettings();
    LoggerSettings logger;
    logger.enabled = settings.loggerEnable;
    logger.level = settings.loggerLevel;
    logger.folder = settings.loggerPath.toStdString();
    if (logger.enabled) {
        // Applies only when logging is on. An empty or relative folder is replaced by one under
        // the user's movies folder, or under the home folder if there is none, and a level of 0
        // becomes TAVO_ALL_MSG.
        if (logger.folder.empty() || !QDir::isAbsolutePath(QString::fromUtf8(settings.loggerPath))) {
            QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
            if (movies.isEmpty())
                movies = QDir::homePath();
            const QString folder = movies + QStringLiteral("/Tavo Logs");
            QDir().mkpath(folder);
            logger.folder = folder.toStdString();
        }
        if (logger.level == 0)
            logger.level = TAVO_ALL_MSG;
    }

    // The file caches what the engine learnt of the installed codecs. It is trusted only when the setting
    // names it; a repeated initialisation (after a codec was installed) always probes again.
    // Without a per-user data folder the engine goes without the cache.
    const QString dataFolder = appDataFolder(false);
    const QString quickInit = dataFolder.isEmpty() ? QString() : dataFolder + QLatin1String(kQuickInitFile);
    // With full false the stored name counts as empty, so the cache file is deleted before the
    // engine starts, and its name is stored again afterwards. With full true and the setting
    // naming this same file, the file stays and the setting is not rewritten.
    const QString stored = full ? readQuickInitFileName() : QString();
    const bool countsEmpty = !quickInit.isEmpty() && (stored.isEmpty() || pathKey(stored) != pathKey(quickInit));
    if (stored.isEmpty() && !quickInit.isEmpty())
        QFile::remove(quickInit);

    const std::u16string path = enginePath_.toStdU16String();
    const std::u16string quickPath = quickInit.toStdU16String();
    tvtl::RefCountedPtr<IVaverozevAzividInfo> info;
    const int32_t code = engine_.init(path.c_str(), &logger, &info, quickPath.c_str());
    {
        // The query methods hold this lock while they use engineInfo_, so a repeated
        // initialisation on another thread cannot swap it under them. The engine call itself stays
        // outside, as it may take long. After a failure engineInfo_ is null, and the queries
        // answer empty or false.
        QMutexLocker locker(&engineLock_);
        engineInfo_.reset(code == SUCCESS ? info.get() : nullptr);
        engineReady_ = code == SUCCESS;
    }
    qCDebug(lcEngine) << "engine initialisation at" << enginePath_ << "returns" << code;
    if (countsEmpty)
        storeQuickInitFileName(quickInit);
    return engineReady_;
}

QString VideoFileTranscoder::engineTitleTag() const
{
    QMutexLocker locker(&engineLock_);
    std::string tag;
    if (!engineInfo_ || engineInfo_->GetTitleTag(&tag) != SUCCESS)
        return {};
    return QString::fromStdString(tag);
}

QStringList VideoFileTranscoder::supportedFileTypes() const
{
    QMutexLocker locker(&engineLock_);
    std::vector<std::string> types;
    if (!engineInfo_ || engineInfo_->GetSupportedFileTypes(&types) != SUCCESS)
        return {};
    QStringList list;
    for (const std::string &type : types)
        list << QString::fromStdString(type);
    return list;
}

bool VideoFileTranscoder::hasPlugin(int type) const
{
    // False also when the engine is not initialised or its query fails, and a plugin that is
    // listed but not available does not count. The queue answers false with a codec download.
    QMutexLocker locker(&engineLock_);
    std::vector<PluginInfo> plugins;
    if (!engineInfo_ || engineInfo_->GetPlugins(&plugins) != SUCCESS)
        return false;
    return std::any_of(plugins.begin(), plugins.end(),
                       [type](const PluginInfo &p) { return p.type == type && p.available; });
}

// ---- analysis ----

int VideoFileTranscoder::createProbe()
{
    // The caller holds probeLock_. On failure probe_ is left null, and a success code without a
    // session becomes ENG_ERR, so callers need to test nothing but the code.
    tvtl::RefCountedPtr<ITranscodeSession> session;
    const int32_t code = engine_.createSession(&session);
    probe_.reset(code == SUCCESS ? session.get() : nullptr);
    return code == SUCCESS && !probe_ ? ENG_ERR : code;
}

int VideoFileTranscoder::analyzeFile(const QString &sourcePath, const QString &outputPath, int profile,
                                     ::SourceMediaList &sources, int &seconds, quint64 &size, bool &needsTranscode,
                                     int &downloadResult)
{
    tvtl::RefCountedPtr<ITranscodeSession> probe;
    {
        // probe_ doubles as the mark of a running analysis: a second call meanwhile gets ENG_ERR.
        // The local reference lets the slow CreateMediaSource run without the lock, which
        // cancelAnalysis needs to reach the session.
        QMutexLocker locker(&probeLock_);
        if (probe_ || !engineReady_)
            return ENG_ERR;
        // Analysing a file again replaces its earlier job instead of queueing it twice. This takes
        // jobsLock_ inside probeLock_, so code holding jobsLock_ must not ask for probeLock_.
        removeJob(sourcePath);
        if (const int code = createProbe(); code != SUCCESS)
            return code;
        probe = probe_;
        // Cleared with the probe in place, so that a cancel from now on is seen.
        analysisCanceled_ = false;
    }
    downloadResult = 0;
    const std::u16string path = sourcePath.toStdU16String();
    int32_t videoTracks = 0, audioTracks = 0;
    std::u16string formatName;
    tvt::SourceMediaList found;
    int32_t code = probe->CreateMediaSource(path, &videoTracks, &audioTracks, &formatName, &found);

    if ((code == ENG_NO_ASP_DEC || code == ENG_NO_H264_DEC || code == ENG_NO_HEVC_DEC) && !analysisCanceled_) {
        emit textChanged(tr("Downloading Tavo codecs..."));
        requestDownload(code, Requester::Analysis);
        // Blocks this thread until the download ends or the analysis is cancelled. probe_ stays
        // set meanwhile, so further analyses are refused and cancelAnalysis still works.
        waitForDownload();
        downloadResult = downloadResult_;
        if (downloadResult == DownloadInstalled && !analysisCanceled_) {
            // The engine was initialised again; analyse on a session of the new engine.
            {
                QMutexLocker locker(&probeLock_);
                if (const int created = createProbe(); created != SUCCESS)
                    return created;
                probe = probe_;
            }
            found.clear();
            code = probe->CreateMediaSource(path, &videoTracks, &audioTracks, &formatName, &found);
        }
    }
    {
        // From here on cancelAnalysis finds no probe and does nothing. A cancel that came earlier
        // set its flag under this same lock, so the check below sees it.
        QMutexLocker locker(&probeLock_);
        probe_.reset();
    }
    probe.reset();
    if (analysisCanceled_)
        return ENG_ERR;

    qCDebug(lcEngine) << "VideoFileTranscoder CreateMediaSource():" << sourcePath << "returns" << code
                      << "SourceMediaPointer" << (found.empty() ? "invalid" : "valid");
    sources.clear();
    for (auto &source : found)
        sources.append(source);

    // A failing code ends the analysis only when the engine delivered no source; with at least
    // one, the job is still prepared.
    if (code != SUCCESS) {
        if (code == DRM_INPUT_ERR)
            needsTranscode = false;
        if (sources.isEmpty())
            return code;
    }
    if (sources.isEmpty())
        return ENG_ERR;
    // If this query fails, needsTranscode keeps the value it had.
    bool playable = false;
    if (sources.first()->IsPlayableUnchanged(profile, &playable) == SUCCESS)
        needsTranscode = !playable;
    return prepareJob(sourcePath, outputPath, profile, sources, seconds, size, needsTranscode);
}

int VideoFileTranscoder::prepareJob(const QString &sourcePath, const QString &outputPath, int profile,
                                    const ::SourceMediaList &sources, int &seconds, quint64 &size, bool needsTranscode)
{
    // Built as a local and moved into jobs_ at the end, so the early returns leave no half-built
    // entry in the queue.
    TranscodeJob job;
    job.sources = sources;
    job.outputPath = outputPath;
    job.profile = profile;
    ISourceMedia *first = sources.first();

    if (const int32_t code = engine_.createSettings(profile, &job.settings); code != SUCCESS || !job.settings)
        return code != SUCCESS ? code : ENG_ERR;
    if (const int32_t code = engine_.createSession(&job.session); code != SUCCESS || !job.session)
        return code != SUCCESS ? code : ENG_ERR;
    // Only the first source is added to the session here. Further ones matter for the track list
    // below and for finding the job by path.
    if (const int32_t code = job.session->AddSource(first); code != SUCCESS)
        return code;

    uint32_t width = 0, height = 0;
    if (videoResolution(first, width, height))
        job.settings->SetResolution(width, height);

    for (const auto &source : sources) {
        int32_t count = 0;
        if (source->GetAudioTrackCount(&count) != SUCCESS || count == 0)
            continue;
        // A chained part adds one track to the list collected so far: {0, 1} becomes {0, 1, 2}. An
        // ordinary source sets the list to its own tracks, so a count of 3 gives {0, 1, 2}.
        // Sources without audio leave the list alone.
        std::vector<int32_t> tracks;
        if (source->IsChainedPart()) {
            job.settings->GetTrackList(&tracks);
            tracks.push_back(static_cast<int32_t>(tracks.size()));
        } else {
            for (int32_t i = 0; i < count; ++i)
                tracks.push_back(i);
        }
        job.settings->SetTrackList(tracks);
    }

    if (const int32_t code = job.session->SetOutputSettings(job.settings); code != SUCCESS)
        return code;
    if (const int32_t code = job.session->SetProgressCallback(&progressRelay_); code != SUCCESS)
        return code;
    if (const int32_t code = job.session->GetOutputProperties(&job.properties); code != SUCCESS || !job.properties)
        return code != SUCCESS ? code : ENG_ERR;

    // Zero means that no rate was set, and the engine's recommendation fills it in; a rate already
    // present is kept. This comes before the time and size are asked for.
    uint32_t videoBitRate = 0;
    if (job.settings->GetVideoBitRate(&videoBitRate) == SUCCESS && videoBitRate == 0) {
        uint64_t kbps = 0;
        std::vector<int32_t> audio;
        if (job.properties->GetRecommendedBitRates(&kbps, &audio) == SUCCESS)
            job.settings->SetVideoBitRate(kbpsToBitRate(kbps));
    }

    int32_t estimate = 0;
    if (const int32_t code = job.properties->GetTranscodeTime(&estimate); code != SUCCESS)
        return code;
    // A file that plays unchanged costs no conversion time, though its output size is reported all
    // the same.
    seconds = needsTranscode ? estimate : 0;
    uint64_t bytes = 0;
    if (const int32_t code = job.properties->GetOutputFileSize(&bytes); code != SUCCESS)
        return code;
    size = bytes;
    qCDebug(lcEngine) << "VideoFileTranscoder transcodeTime(): " << sourcePath << ", transcode time: " << seconds
                      << ", transcode file size: " << size;

    // Puts the resolution the engine reports for the output into the settings, in place of the
    // source's own set above.
    uint32_t outWidth = 0, outHeight = 0;
    int32_t result = job.properties->GetOutputResolution(&outWidth, &outHeight);
    if (result == SUCCESS)
        result = job.settings->SetResolution(outWidth, outHeight);
    QMutexLocker locker(&jobsLock_);
    jobs_.push_back(std::move(job));
    return result;
}

void VideoFileTranscoder::cancelAnalysis()
{
    {
        // Without a running analysis there is nothing to cancel, and the flag stays untouched.
        QMutexLocker locker(&probeLock_);
        if (!probe_)
            return;
        probe_->Cancel();
        analysisCanceled_ = true;
    }
    // The flag is set before this lock is taken. waitForDownload tests it while holding the lock,
    // so it either sees the flag or is already waiting and gets woken; the cancel cannot fall
    // between the two.
    QMutexLocker locker(&downloadWaitLock_);
    downloadDone_.wakeAll();
}

// ---- jobs ----

int VideoFileTranscoder::findJob(const QString &file) const
{
    // The caller holds jobsLock_. The first job with a matching source wins, and the index holds
    // only until the lock is released.
    const QString key = pathKey(file);
    for (size_t i = 0; i < jobs_.size(); ++i)
        if (jobHasSource(jobs_[i], key))
            return static_cast<int>(i);
    return -1;
}

int VideoFileTranscoder::jobCount() const
{
    QMutexLocker locker(&jobsLock_);
    return static_cast<int>(jobs_.size());
}

void VideoFileTranscoder::clearJobs()
{
    // Done before locking, because stopActiveJob takes jobsLock_ itself and may then wait for
    // seconds. No signal is emitted for the stopped job.
    stopActiveJob();
    QMutexLocker locker(&jobsLock_);
    jobs_.clear();
    nextJob_ = 0;
    runState_ = Idle;
    resumeQueue_ = false;
}

void VideoFileTranscoder::removeJob(const QString &file)
{
    bool removedActive = false;
    {
        QMutexLocker locker(&jobsLock_);
        const int index = findJob(file);
        if (index < 0)
            return;
        // active_ is a copy of the list entry, so the two are matched by their session.
        removedActive = active_ && active_->session.get() == jobs_[index].session.get();
        // nextJob_ must keep pointing at the same job. With {A, B, C}, B running and nextJob_ 2,
        // removing B leaves {A, C}, and 1 is again C.
        if (index < nextJob_)
            --nextJob_;
        jobs_.erase(jobs_.begin() + index);
    }
    if (removedActive) {
        // Its last event no longer counts; the queue goes on with the job after it.
        stopActiveJob();
        if (runState_ != Canceled)
            QMetaObject::invokeMethod(this, &VideoFileTranscoder::startNextTranscodeSession, Qt::QueuedConnection);
    }
}

bool VideoFileTranscoder::getJobSources(const QString &file, ::SourceMediaList &sources) const
{
    QMutexLocker locker(&jobsLock_);
    const int index = findJob(file);
    if (index < 0)
        return false;
    sources = jobs_[index].sources;
    return true;
}

std::optional<TranscodeJob> VideoFileTranscoder::takeActive()
{
    // Emptying the slot and reading it are one step under the lock, so of several callers racing
    // for the end of a job just one gets it. The others receive nothing and return.
    QMutexLocker locker(&jobsLock_);
    return std::exchange(active_, std::nullopt);
}

void VideoFileTranscoder::stopActiveJob()
{
    // May block for up to kStopWaitMs, without holding jobsLock_. The local copy keeps the session
    // alive during the wait.
    std::optional<TranscodeJob> job = takeActive();
    if (!job)
        return;
    // The engine deletes the partial output; its cancel event is dropped as the job is no longer active.
    job->session->Cancel();
    job->session->Wait(kStopWaitMs);
}

// ---- queue ----

void VideoFileTranscoder::startTranscode()
{
    // Without this reset startNextTranscodeSession would refuse to start after a cancelled run.
    // nextJob_ is not rewound, so jobs already started are not repeated.
    if (runState_ == Canceled)
        runState_ = Idle;
    removeKilledOutputs();
    startNextTranscodeSession();
}

// The engine writes each output under a hidden name beside it, locked until it is renamed: what a
// conversion killed mid-way left there goes before this run writes.
void VideoFileTranscoder::removeKilledOutputs() const
{
    // Folders are gathered under the lock, each once, and searched after it is released, so slow
    // disks do not hold up other users of the list.
    QStringList folders;
    {
        QMutexLocker locker(&jobsLock_);
        for (const TranscodeJob &job : jobs_) {
            const QString folder = QFileInfo(job.outputPath).absolutePath();
            if (!job.outputPath.isEmpty() && !folders.contains(folder))
                folders << folder;
        }
    }
    for (const QString &folder : std::as_const(folders)) {
        for (const QString &name : removeUnlockedLeftovers(folder, isPartialOutputName))
            qCDebug(lcEngine) << "removed the leftover of an earlier conversion: " << name;
    }
}

void VideoFileTranscoder::startNextTranscodeSession()
{
    TranscodeJob job;
    {
        QMutexLocker locker(&jobsLock_);
        if (active_ || runState_ == Canceled)
            return;  // one session at a time; a cancelled run starts nothing
        if (nextJob_ >= static_cast<int>(jobs_.size())) {
            // Released before the signal, so that a directly connected slot can call methods that
            // take jobsLock_, such as jobCount.
            locker.unlock();
            emit transcoderAllFinished();
            return;
        }
        // A copy, so the engine is called without the lock and the job survives a change of the
        // list.
        job = jobs_[nextJob_];
    }
    const ProfileEncoder *encoder = findProfileEncoder(job.profile);
    job.session->SetEncoderThreading(1);
    // nextJob_ has not moved yet, so after the download the same job is tried again. A profile
    // without an entry in the encoder table skips this check.
    if (encoder && !hasPlugin(encoder->plugin)) {
        startQueueDownload(encoder->missingCode);
        return;
    }
    // The engine may report events before Start returns. They are queued, so their slots run after
    // active_ is filled below.
    const int32_t code = job.session->Start(job.outputPath.toStdU16String(), &progressRelay_);
    const QString source = job.sources.isEmpty() ? QString() : ProgressCallback::sourcePath(job.sources.first());
    {
        QMutexLocker locker(&jobsLock_);
        // Advanced even when the start failed, so that the next call moves on to the following job
        // instead of repeating this one.
        ++nextJob_;
        runState_ = Started;
        if (code == SUCCESS)
            active_ = job;
    }
    if (code != SUCCESS) {
        // No event follows a job that didn't start; report it like a failure on the way.
        qCDebug(lcEngine) << "a transcode session did not start:" << source << code;
        // The queue rests here until startNextTranscodeSession is called again.
        emit transcoderFatalError(code, source);
        return;
    }
    const char *tag = profileTag(job.profile);
    sendProfileHint(tag ? tag : "");
}

void VideoFileTranscoder::progressSlot(quint32 position, quint32 maximum, const QString &sourceFileName)
{
    if (runState_ == Canceled) {
        qCDebug(lcEngine) << "VideoFileTranscoder::progressSlot canceled, no transcoderProgress()";
        return;
    }
    tvtl::RefCountedPtr<ITranscodeOutputProperties> properties;
    {
        QMutexLocker locker(&jobsLock_);
        if (!active_)
            return;  // late event of a job that ended or was dropped
        // Takes a reference under the lock, so the engine can be asked afterwards without holding
        // it.
        properties = active_->properties;
    }
    int32_t seconds = 0;
    // The signal carries at least 1 second, also when the engine gives no estimate.
    if (!properties || properties->GetTranscodeTime(&seconds) != SUCCESS || seconds <= 0)
        seconds = 1;
    emit transcoderProgress(position, maximum, static_cast<quint32>(seconds), sourceFileName);
}

void VideoFileTranscoder::doneSlot(const QString &sourceFileName)
{
    std::optional<TranscodeJob> job = takeActive();
    if (!job)
        return;
    // An output path that is also one of the job's sources is spared, because removing it would
    // delete the user's original.
    if (runState_ == Canceled) {
        // Finished before the cancel reached it: the run is cancelled all the same, and its output goes.
        if (!jobHasSource(*job, pathKey(job->outputPath)))
            FileNames::remove(job->outputPath);
        endCanceledRun();
        return;
    }
    emit transcoderDone(sourceFileName);
    startNextTranscodeSession();
}

void VideoFileTranscoder::cancelSlot(const QString &)
{
    // An empty slot means that the job was stopped or removed on purpose, and such a cancel is not
    // reported as the end of a run.
    if (!takeActive())
        return;
    endCanceledRun();
}

void VideoFileTranscoder::fatalErrorSlot(int err, const QString &sourceFileName)
{
    qCDebug(lcEngine) << "VideoFileTranscoder:fatalErrorSlot. file:" << sourceFileName << "error code:" << err;
    std::optional<TranscodeJob> job = takeActive();
    if (!job)
        return;
    if (runState_ == Canceled) {
        endCanceledRun();
        return;
    }
    if (err == ENG_NO_ASP_ENC || err == ENG_NO_H264_ENC) {
        // The same job starts again once the encoder is installed.
        {
            QMutexLocker locker(&jobsLock_);
            // The start had already moved nextJob_ past this job: for the job at index 2 it stands
            // at 3 and goes back to 2. It can be 0 if the list was cleared meanwhile.
            if (nextJob_ > 0)
                --nextJob_;
        }
        job->session->Cancel();
        startQueueDownload(err);
        return;
    }
    // As after a failed start, the queue does not go on by itself.
    emit transcoderFatalError(err, sourceFileName);
}

void VideoFileTranscoder::cancelTranscodeSlot()
{
    qCDebug(lcEngine) << "VideoFileTranscoder:cancelTranscodeSlot";
    // The exchange lets one caller through, so repeated cancels do not end the run twice.
    if (runState_.exchange(Canceled) == Canceled)
        return;
    // Unlike stopActiveJob, this leaves active_ filled: the job's last event has to find it there
    // to reach endCanceledRun. The copied reference allows Cancel to be called without the lock.
    tvtl::RefCountedPtr<ITranscodeSession> session;
    {
        QMutexLocker locker(&jobsLock_);
        if (active_)
            session = active_->session;
    }
    if (session) {
        // The job's last event, whichever it is, ends the run.
        if (session->Cancel() == SUCCESS)
            qCDebug(lcEngine) << "VideoFileTranscoder:cancelTranscodeSlot transcode Cancel() called";
        return;
    }
    // No session runs (between jobs, or waiting for a codec download): nothing else would end the run.
    resumeQueue_ = false;
    endCanceledRun();
}

// Shared by the done, cancel and error slots and by a cancel without a session. The file name is
// empty because the signal concerns the whole run.
void VideoFileTranscoder::endCanceledRun() { emit transcoderCancel(QString()); }

// ---- codec download ----

void VideoFileTranscoder::requestDownload(int code, Requester requester)
{
    // Category, requester and running flag are set before the download starts, because
    // downloadFinished reads or clears them and may be called before download returns.
    componentIndex_ = resultCategory(code);
    downloadRequester_ = requester;
    downloadRunning_ = true;
    IDynamicDownloadInterface *downloader = nullptr;
    {
        QMutexLocker locker(&downloaderLock_);
        if (!downloader_ && downloaderFactory_)
            downloader_ = downloaderFactory_();
        downloader = downloader_.get();
    }
    // Reports the failure at once through the normal path, so that a waiting analysis is released
    // and the queue gets its error.
    if (!downloader) {
        downloadFinished(DownloadManagerUnavailable);
        return;
    }
    downloader->download(this, componentIndex_);
}

void VideoFileTranscoder::waitForDownload()
{
    // The loop covers wake-ups without cause, and the one-second limit makes it test both flags
    // again even if no wake-up comes.
    QMutexLocker locker(&downloadWaitLock_);
    while (downloadRunning_ && !analysisCanceled_)
        downloadDone_.wait(&downloadWaitLock_, 1000);
}

void VideoFileTranscoder::startQueueDownload(int code)
{
    // Set before the request, since downloadFinished tests it and can run inside requestDownload.
    resumeQueue_ = true;
    emit downloadCodecStarted();
    requestDownload(code, Requester::Queue);
}

void VideoFileTranscoder::downloadProgress(int) {}

void VideoFileTranscoder::downloadFinished(int result)
{
    // Stored before the waiters are woken, because analyzeFile reads it as soon as its wait ends.
    downloadResult_ = result;
    const bool forQueue = downloadRequester_ == Requester::Queue;
    if (result != DownloadInstalled) {
        // For the queue, a cancel during the download has cleared resumeQueue_, and the failure is
        // then not reported. An analysis gets its result through downloadResult_, so only an
        // offered update has a signal of its own here.
        if (forQueue) {
            if (resumeQueue_.exchange(false))
                emit downloadError(result);
        } else if (result == DownloadUpdateOffered) {
            emit udpateAvailable();
        }
    } else {
        // Must finish before downloadRunning_ is cleared below: the waiting analysis creates its
        // new session as soon as it wakes and needs the engine that knows the installed codec.
        initEngine(false);
        // The queue's state belongs to the GUI thread.
        if (forQueue && resumeQueue_)
            QMetaObject::invokeMethod(this, &VideoFileTranscoder::resumeAfterDownload, Qt::QueuedConnection);
    }
    QMutexLocker locker(&downloadWaitLock_);
    downloadRunning_ = false;
    downloadDone_.wakeAll();
}

void VideoFileTranscoder::resumeAfterDownload()
{
    // Checked again because this call was queued, and a cancel or clearJobs may have come in
    // between. Clearing the flag makes the download resume the queue just once.
    if (!resumeQueue_.exchange(false) || runState_ == Canceled)
        return;
    startNextTranscodeSession();
}
