/*
 * Lets tests run a VideoFileTranscoder on generated clips while one shared MissingCodec decides
 * which engine answers are altered. missingCodecEngine gives an entry table whose engine info and
 * sessions wrap the real ones and look at the installed flag at each affected call, so a codec can
 * appear midway without new wrappers. The flag is set by a successful TestDownloader or by a
 * second engine start with installedByReinit. Wrappers, entry table and downloader hold
 * MissingCodec by reference, so it must outlive them. Recorder collects signals on its own thread;
 * those emitted elsewhere arrive once the event loop runs, which waitUntil sees to.
 */
#pragma once
// Shared by the transcoder's tests: small clips made with the ffmpeg program, a recorder of the
// transcoder's signals, and stand-ins for a missing codec and for the component download.

#include "engine/VideoFileTranscoder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace transcodertest {

// Makes a clip of a test picture with a tone; the codec arguments choose what it is.
inline bool makeClip(const QString &path, const QStringList &codecArgs, double seconds = 1.0,
                     const QString &size = QStringLiteral("320x240"))
{
    // Both inputs are synthetic lavfi sources, so no sample file is needed. The defaults expand to
    // testsrc=size=320x240:rate=25:duration=1, a clip of 25 frames with a 440 Hz tone of the same
    // length. The pixel format comes after the last input and so applies to the output.
    QStringList args = {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                        QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                        QStringLiteral("testsrc=size=%1:rate=25:duration=%2").arg(size).arg(seconds),
                        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                        QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds),
                        QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")};
    // ffmpeg applies options to the file named after them, so the codec arguments must come before
    // the path, and the path must be last.
    args << codecArgs << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    // waitForFinished is false both when ffmpeg could not be started and when it runs past 60
    // seconds. The exit code means something only after a normal exit, so that is tested first.
    // The size check also rejects a missing output, because size() is then 0.
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0 &&
           QFile(path).size() > 0;
}

// MPEG-4 Part 2 with MP3 in AVI: the plain and HD families play it unchanged.
inline const QStringList kAspAvi = {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"),
                                    QStringLiteral("libmp3lame")};
// H.264 with AAC in Matroska: the Prime HD family plays it unchanged.
inline const QStringList kH264Mkv = {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                                     QStringLiteral("ultrafast"), QStringLiteral("-c:a"), QStringLiteral("aac")};
// The same in MP4: no profile plays that container unchanged.
inline const QStringList kH264Mp4 = kH264Mkv;

// Spins the event loop until the condition holds or the time is up.
template <class Condition>
bool waitUntil(Condition condition, int milliseconds = 60000)
{
    QDeadlineTimer deadline(milliseconds);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // time of 0, and an expired deadline still gets one last test after the final round of events.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Signals queued from other threads are delivered here; a plain sleep would leave them
        // pending and a condition that depends on them would never hold. The 20 ms bound lets the
        // condition and deadline be looked at again when events keep coming.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Gives up the processor between rounds, since processEvents returns at once when nothing
        // is pending.
        QThread::msleep(1);
    }
    return true;
}

// Records the transcoder's signals in order, on the GUI thread whatever thread emitted them.
class Recorder : public QObject {
public:
    // Create it on the GUI thread. Every connection names this as its context, so a signal emitted
    // on a worker thread is queued to the thread the recorder lives on, and the lambdas can change
    // the plain fields without a lock.
    explicit Recorder(VideoFileTranscoder &t)
    {
        connect(&t, &VideoFileTranscoder::transcoderProgress, this,
                [this](quint64 pos, quint64 max, quint32 secs, const QString &file) {
                    add(QStringLiteral("progress"), file);
                    lastPosition = pos;
                    lastMaximum = max;
                    // Keeps the smallest remaining value seen over all files; it stays at the
                    // type's maximum if no progress ever arrived.
                    minSeconds = std::min(minSeconds, secs);
                });
        connect(&t, &VideoFileTranscoder::transcoderDone, this,
                [this](const QString &file) { add(QStringLiteral("done"), file); });
        connect(&t, &VideoFileTranscoder::transcoderCancel, this,
                [this](const QString &file) { add(QStringLiteral("cancel"), file); });
        connect(&t, &VideoFileTranscoder::transcoderFatalError, this, [this](int err, const QString &file) {
            add(QStringLiteral("fatal"), file);
            lastError = err;
        });
        connect(&t, &VideoFileTranscoder::downloadError, this, [this](int err) {
            add(QStringLiteral("downloadError"), QString::number(err));
        });
        connect(&t, &VideoFileTranscoder::transcoderAllFinished, this,
                [this] { add(QStringLiteral("allFinished"), {}); });
        connect(&t, &VideoFileTranscoder::downloadCodecStarted, this,
                [this] { add(QStringLiteral("codecStarted"), {}); });
        connect(&t, &VideoFileTranscoder::textChanged, this,
                [this](const QString &text) { add(QStringLiteral("text"), text); });
        connect(&t, &VideoFileTranscoder::udpateAvailable, this, [this] { add(QStringLiteral("update"), {}); });
    }

    int count(const QString &kind) const
    {
        int n = 0;
        for (const auto &e : events)
            n += e.first == kind;
        return n;
    }
    QStringList files(const QString &kind) const
    {
        QStringList list;
        for (const auto &e : events)
            if (e.first == kind)
                list << e.second;
        return list;
    }
    // Kinds in order, consecutive progress events folded into one.
    QStringList sequence() const
    {
        QStringList list;
        for (const auto &e : events) {
            // Events without a detail appear as the bare kind, the others as kind:detail.
            const QString item = e.first + (e.second.isEmpty() ? QString() : QLatin1Char(':') + e.second);
            // Only a progress entry equal to the one just before it is dropped. Progress a,
            // progress a, done a gives progress:a, done:a, while progress for another file, or a
            // repeated event of any other kind, is kept.
            if (list.isEmpty() || list.last() != item || e.first != QLatin1String("progress"))
                list << item;
        }
        return list;
    }

    QList<QPair<QString, QString>> events;
    bool offGuiThread = false;
    quint64 lastPosition = 0, lastMaximum = 0;
    // Starts at the maximum so that the first progress value always replaces it or equals it.
    quint32 minSeconds = std::numeric_limits<quint32>::max();
    int lastError = 0;

private:
    void add(const QString &kind, const QString &detail)
    {
        // Looks at the thread the lambda really runs on, so a test can assert that delivery
        // reached the GUI thread.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            offGuiThread = true;
        events.append({kind, detail});
    }
};

// The stand-in for a machine that lacks a codec until it is installed: the real engine, with one plug-in
// reported missing or every analysis answering a missing decoder.
struct MissingCodec {
    int hiddenPlugin = 0;       // reported unavailable until installed
    int32_t decoderCode = 0;    // CreateMediaSource answers this until installed
    int32_t encoderCode = 0;    // a started job fails with this until installed
    bool installedByReinit = false;  // a component manager installed it: the next engine start has it
    uint64_t videoKbps = 0;     // when set, the bit rate the output properties recommend
    bool noTimeEstimate = false;  // the output properties estimate 0 seconds
    // Atomic because the downloader's thread sets it while engine calls on other threads read it.
    std::atomic<bool> installed{false};
    std::atomic<int> inits{0};
    std::atomic<bool> quickInitPresentAtLastInit{false};
    // Guards lastLogger, lastQuickInitPath and lastSettings, which are written during engine
    // calls; hold it when reading them while the transcoder may still be working.
    std::mutex lock;
    tvt::LoggerSettings lastLogger;
    QString lastQuickInitPath;
    std::atomic<int> starts{0};
    tvtl::RefCountedPtr<tvt::ITranscodeOutputSettings> lastSettings;  // given to the last session
};

// The real properties, with a recommended video bit rate or a time estimate of the test's choosing.
class RecommendingProperties : public tvtl::RefCountedObject<tvt::ITranscodeOutputProperties> {
public:
    RecommendingProperties(tvt::ITranscodeOutputProperties *inner, uint64_t kbps, bool noTime)
        : inner_(inner), kbps_(kbps), noTime_(noTime)
    {
    }
    int32_t GetOutputFileSize(uint64_t *b) override { return inner_->GetOutputFileSize(b); }
    int32_t GetOutputResolution(uint32_t *w, uint32_t *h) override { return inner_->GetOutputResolution(w, h); }
    int32_t GetOutputFrameRate(double *f) override { return inner_->GetOutputFrameRate(f); }
    int32_t GetTranscodeTime(int32_t *s) override
    {
        const int32_t code = inner_->GetTranscodeTime(s);
        // Overridden only after a successful call, so a real failure still reaches the caller with
        // its own code.
        if (code == tvt::SUCCESS && noTime_)
            *s = 0;
        return code;
    }
    int32_t GetRecommendedBitRates(uint64_t *video, std::vector<int32_t> *audio) override
    {
        const int32_t code = inner_->GetRecommendedBitRates(video, audio);
        // Replaces the video rate alone; the audio rates remain those the engine recommended.
        if (code == tvt::SUCCESS && kbps_)
            *video = kbps_;
        return code;
    }
    int32_t GetOutputDuration(double *s) override { return inner_->GetOutputDuration(s); }

private:
    tvtl::RefCountedPtr<tvt::ITranscodeOutputProperties> inner_;
    uint64_t kbps_;
    bool noTime_;
};

class HidingEngineInfo : public tvtl::RefCountedObject<tvt::IVaverozevAzividInfo> {
public:
    HidingEngineInfo(tvt::IVaverozevAzividInfo *inner, MissingCodec &codec) : inner_(inner), codec_(codec) {}
    int32_t GetTitleTag(std::string *tag) override { return inner_->GetTitleTag(tag); }
    int32_t GetVersion(std::string *version) override { return inner_->GetVersion(version); }
    int32_t GetSupportedFileTypes(std::vector<std::string> *types) override
    {
        return inner_->GetSupportedFileTypes(types);
    }
    int32_t GetEngineFolder(std::u16string *folder) override { return inner_->GetEngineFolder(folder); }
    int32_t GetPluginCount(int32_t *count) override { return inner_->GetPluginCount(count); }
    int32_t GetPlugins(std::vector<tvt::PluginInfo> *plugins) override
    {
        const int32_t code = inner_->GetPlugins(plugins);
        // The entry stays in the list and is only marked unavailable, so the list keeps its
        // length. The flag is read at each call, so the same info object reports the plug-in as
        // the engine does once the codec is installed.
        if (code == tvt::SUCCESS && !codec_.installed)
            for (tvt::PluginInfo &p : *plugins)
                if (p.type == codec_.hiddenPlugin)
                    p.available = false;
        return code;
    }

private:
    tvtl::RefCountedPtr<tvt::IVaverozevAzividInfo> inner_;
    MissingCodec &codec_;
};

// Forwards every call to a real session except the analysis, which answers the missing decoder.
class MissingDecoderSession : public tvtl::RefCountedObject<tvt::ITranscodeSession> {
public:
    MissingDecoderSession(tvt::ITranscodeSession *inner, MissingCodec &codec) : inner_(inner), codec_(codec) {}
    ~MissingDecoderSession() override
    {
        // Destroying a std::thread that is still joinable ends the program, so the failure thread
        // is joined first. The last reference to the session must therefore not be dropped from
        // inside OnFatalError on that thread.
        if (failing_.joinable())
            failing_.join();
    }
    int32_t AddSource(tvt::ISourceMedia *s) override { return inner_->AddSource(s); }
    int32_t GetSourceCount(int32_t *c) override { return inner_->GetSourceCount(c); }
    int32_t GetSource(int32_t i, tvt::ISourceMedia **o) override { return inner_->GetSource(i, o); }
    int32_t RemoveAllSources() override { return inner_->RemoveAllSources(); }
    int32_t GetOutputPath(std::u16string *p) override { return inner_->GetOutputPath(p); }
    int32_t GetProgress(double *p) override { return inner_->GetProgress(p); }
    int32_t GetResult(int32_t *c) override { return inner_->GetResult(c); }
    int32_t GetElapsedSeconds(double *s) override { return inner_->GetElapsedSeconds(s); }
    int32_t GetOutputSettings(tvt::ITranscodeOutputSettings **o) override { return inner_->GetOutputSettings(o); }
    int32_t GetProgressCallback(tvt::ITranscodeProgressCB **o) override { return inner_->GetProgressCallback(o); }
    int32_t GetVideoFrameCount(uint64_t *f) override { return inner_->GetVideoFrameCount(f); }
    int32_t GetAudioSampleCount(uint64_t *s) override { return inner_->GetAudioSampleCount(s); }
    int32_t SetOutputSettings(tvt::ITranscodeOutputSettings *s) override
    {
        {
            // Keeps the settings object reachable for the test after the transcoder has handed it
            // over; a later session replaces it.
            std::lock_guard<std::mutex> guard(codec_.lock);
            codec_.lastSettings.reset(s);
        }
        return inner_->SetOutputSettings(s);
    }
    int32_t SetProgressCallback(tvt::ITranscodeProgressCB *c) override { return inner_->SetProgressCallback(c); }
    int32_t GetOutputProperties(tvt::ITranscodeOutputProperties **o) override
    {
        const int32_t code = inner_->GetOutputProperties(o);
        // Wraps only when a setting asks for it, and only on success, when there is an object to
        // wrap.
        if (code == tvt::SUCCESS && (codec_.videoKbps || codec_.noTimeEstimate)) {
            auto *wrapped = new RecommendingProperties(*o, codec_.videoKbps, codec_.noTimeEstimate);
            // This reference is the one the caller receives. The wrapper is built around the inner
            // object before the caller's former reference to it is released, so the inner object
            // stays alive throughout.
            wrapped->AddRef();
            (*o)->Release();
            *o = wrapped;
        }
        return code;
    }
    int32_t Start(const std::u16string &p, tvt::ITranscodeProgressCB *c) override
    {
        // Counts every attempt, including those that are made to fail below.
        ++codec_.starts;
        // With no encoder code set, or once the codec is installed, the real job runs; so a retry
        // after a download goes through.
        if (!codec_.encoderCode || codec_.installed)
            return inner_->Start(p, c);
        // As the engine does: the job starts, then fails on its own thread.
        if (failing_.joinable())
            failing_.join();
        // The real session is never started on this path, so nothing is encoded. The thread holds
        // its own references to the callback and the first source, which keeps both alive until
        // OnFatalError returns.
        tvtl::RefCountedPtr<tvt::ISourceMedia> source;
        inner_->GetSource(0, &source);
        failing_ = std::thread([callback = tvtl::RefCountedPtr<tvt::ITranscodeProgressCB>(c), source,
                                code = codec_.encoderCode] { callback->OnFatalError(source, code); });
        // Success here means only that the job began; the failure reaches the caller through the
        // callback, possibly before this return.
        return tvt::SUCCESS;
    }
    int32_t SetEncoderThreading(int32_t m) override { return inner_->SetEncoderThreading(m); }
    int32_t GetState(int32_t *s) override { return inner_->GetState(s); }
    int32_t Cancel() override { return inner_->Cancel(); }
    int32_t CreateMediaSource(const std::u16string &path, int32_t *v, int32_t *a, std::u16string *f,
                              tvt::SourceMediaList *sources) override
    {
        // Returns before touching any output argument, so the caller's stream indexes, text and
        // source list keep the values they had.
        if (codec_.decoderCode && !codec_.installed)
            return codec_.decoderCode;
        return inner_->CreateMediaSource(path, v, a, f, sources);
    }
    int32_t Wait(int32_t t) override { return inner_->Wait(t); }

private:
    tvtl::RefCountedPtr<tvt::ITranscodeSession> inner_;
    MissingCodec &codec_;
    std::thread failing_;
};

// Begins with the real library's table and replaces two entries, so everything else goes straight
// to the engine. Both lambdas keep a reference to codec.
inline TranscodeEngineEntries missingCodecEngine(MissingCodec &codec)
{
    TranscodeEngineEntries entries = TranscodeEngineEntries::library();
    entries.init = [&codec](const char16_t *path, const tvt::LoggerSettings *logger, tvt::IVaverozevAzividInfo **out,
                            const char16_t *quickInit) {
        {
            std::lock_guard<std::mutex> guard(codec.lock);
            codec.lastLogger = logger ? *logger : tvt::LoggerSettings{};
            codec.lastQuickInitPath = quickInit ? QString::fromUtf16(quickInit) : QString();
            // Checked before the real engine starts, so it records whether the file existed when
            // the caller asked for the start, whatever the start itself does.
            codec.quickInitPresentAtLastInit = QFile::exists(codec.lastQuickInitPath);
        }
        // The first start makes the count 1 and leaves the codec missing; the second makes it 2
        // and installs it. This happens before the engine info is made, so the new info already
        // shows the plug-in. A start counts even if the real one then fails.
        if (++codec.inits > 1 && codec.installedByReinit)
            codec.installed = true;
        tvtl::RefCountedPtr<tvt::IVaverozevAzividInfo> real;
        const int32_t result = InitVaverozevAzivid(path, logger, &real, quickInit);
        // On failure nothing is wrapped and the caller's pointer is left as it was.
        if (result != tvt::SUCCESS)
            return result;
        auto *wrapped = new HidingEngineInfo(real, codec);
        wrapped->AddRef();
        *out = wrapped;
        return result;
    };
    entries.createSession = [&codec](tvt::ITranscodeSession **out) {
        tvtl::RefCountedPtr<tvt::ITranscodeSession> real;
        const int32_t result = CreateTranscodeSession(&real);
        if (result != tvt::SUCCESS)
            return result;
        // Every session is wrapped, even with default settings, because the wrapper also counts
        // starts and keeps the last output settings.
        auto *wrapped = new MissingDecoderSession(real, codec);
        wrapped->AddRef();
        *out = wrapped;
        return result;
    };
    return entries;
}

// The component download: installs the codec (or fails with the result it was given) on a thread of its
// own, at once or when released.
class TestDownloader : public IDynamicDownloadInterface {
public:
    TestDownloader(MissingCodec &codec, int result, bool hold) : codec_(codec), result_(result), hold_(hold) {}
    ~TestDownloader() override
    {
        // A held download waits until it is released, so joining first would hang forever.
        release();
        if (thread_.joinable())
            thread_.join();
    }
    void download(IDynamicDownloadInterfaceCallback *requester, int componentIndex) override
    {
        requests.fetch_add(1);
        lastIndex = componentIndex;
        // Assigning to a joinable std::thread ends the program, so an earlier download is finished
        // first. One that is still held would block the caller here, so release it before asking
        // again.
        if (thread_.joinable())
            thread_.join();
        // The requester is called from this thread and must stay alive until the download has
        // finished.
        thread_ = std::thread([this, requester] {
            {
                std::unique_lock<std::mutex> guard(lock_);
                // The predicate covers a release that came before the wait began and also spurious
                // wake-ups; without hold it passes at once.
                released_.wait(guard, [this] { return !hold_; });
            }
            // Set before the requester is told, so that a retry made from the callback already
            // finds the codec. Any other result leaves it missing.
            if (result_ == DownloadInstalled)
                codec_.installed = true;
            requester->downloadFinished(result_);
            // Becomes true only after the callback has returned, and a later download does not
            // reset it.
            finished = true;
        });
    }
    void release()
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Stays released from here on: later downloads on this object no longer wait.
        hold_ = false;
        released_.notify_all();
    }

    std::atomic<int> requests{0};
    std::atomic<int> lastIndex{-1};
    std::atomic<bool> finished{false};

private:
    MissingCodec &codec_;
    int result_;
    std::mutex lock_;
    std::condition_variable released_;
    bool hold_;
    std::thread thread_;
};

// Lets the transcoder make a TestDownloader on its first request (it owns it); slot then points to it.
inline void useTestDownloader(VideoFileTranscoder &t, MissingCodec &codec, int result, bool hold,
                              TestDownloader *&slot)
{
    // The slot is captured by reference and written when the factory runs, so it must outlive the
    // factory and holds its earlier value until then. It does not own the downloader and dangles
    // once the transcoder destroys it.
    t.setDownloaderFactory([&codec, result, hold, &slot] {
        auto downloader = std::make_unique<TestDownloader>(codec, result, hold);
        slot = downloader.get();
        return downloader;
    });
}

}  // namespace transcodertest
