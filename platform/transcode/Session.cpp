/*
 * Runs a conversion job on a worker thread and answers questions about it from other threads.
 * Start checks everything and makes the plan before it changes the job's state, then gives the
 * thread its own copy of the input and references to the source and callback. runJob publishes the
 * result, makes the final callbacks, clears jobActive_ and drops the job's reference to the
 * session, in that order; Wait and the next Start rely on it. The counters are atomics that the
 * getters read while the job writes them.
 */
#include "platform/transcode/Session.h"

#include "platform/FileNameBytes.h"

#include "platform/transcode/Engine.h"
#include "platform/transcode/EngineUtil.h"
#include "platform/transcode/Settings.h"

#include <sys/stat.h>

namespace tvt::engine {
namespace {

// Whether writing to output would touch the source file itself.
bool sameFile(const std::string &a, const std::string &b)
{
    // Compares device and inode, so a link or another spelling of the path is recognised too. An
    // output that doesn't exist yet makes stat fail and counts as a different file.
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Hands out one more reference to what the session holds; ENG_PROPERTYVALUE_NOTFOUND_ERR when it
// holds nothing.
template <typename I> int32_t handOut(const tvtl::RefCountedPtr<I> &held, I **out)
{
    if (!held)
        return ENG_PROPERTYVALUE_NOTFOUND_ERR;
    // The added reference belongs to the caller, who has to release it.
    held->AddRef();
    *out = held.get();
    return SUCCESS;
}

// A running session keeps what it was given; Working then.
template <typename I> int32_t holdUnlessRunning(bool running, tvtl::RefCountedPtr<I> &held, I *object)
{
    if (running)
        return Working;
    held.reset(object);
    return SUCCESS;
}

}  // namespace

Session::~Session()
{
    // The last reference may be the job's own, dropped on the job thread as its very last step: the
    // engine joins that thread later, so that none outlives the engine's own state.
    if (worker_.joinable()) {
        // A thread can't join itself, so here the handle is passed on; destroying it while
        // joinable would end the program.
        if (worker_.get_id() == std::this_thread::get_id())
            Engine::instance().adoptThread(std::move(worker_));
        else
            worker_.join();
    }
}

void Session::joinWorker()
{
    std::lock_guard<std::mutex> guard(joinLock_);
    // The second check lets the call pass without effect on the job thread, where a join would
    // fail.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id())
        worker_.join();
}

int32_t Session::AddSource(ISourceMedia *source)
{
    if (!source)
        return InvalidArgument;
    // Has to come before the static_cast below, which is valid only for the engine's own
    // SourceMedia objects.
    if (!Engine::instance().isEngineSource(source))
        return ENG_INVALID_INPUT_ERR;
    std::lock_guard<std::mutex> guard(lock_);
    if (running())
        return Working;
    // Adding the held source again succeeds and changes nothing; another one is refused until
    // RemoveAllSources.
    if (source_)
        return source_.get() == source ? SUCCESS : ENG_NOTIMPL_ERR;  // one source per session
    source_.reset(static_cast<SourceMedia *>(source));
    return SUCCESS;
}

int32_t Session::GetSourceCount(int32_t *count)
{
    std::lock_guard<std::mutex> guard(lock_);
    return answer(count, source_ ? 1 : 0);
}

int32_t Session::GetSource(int32_t index, ISourceMedia **out)
{
    if (!out)
        return InvalidArgument;
    std::lock_guard<std::mutex> guard(lock_);
    if (index != 0 || !source_)
        return ENG_OUTOFRANGE_ERR;
    source_->AddRef();
    *out = source_.get();
    return SUCCESS;
}

int32_t Session::RemoveAllSources()
{
    std::lock_guard<std::mutex> guard(lock_);
    if (running())
        return Working;
    source_.reset();
    return SUCCESS;
}

int32_t Session::GetOutputPath(std::u16string *path)
{
    std::lock_guard<std::mutex> guard(lock_);
    return answer(path, outputPath_);
}

int32_t Session::GetProgress(double *percent) { return answer(percent, counters_->percent.load()); }

int32_t Session::GetResult(int32_t *code)
{
    std::lock_guard<std::mutex> guard(lock_);
    // Before the first Start this gives NOT_SET. Once state_ leaves TS_Running it gives the job's
    // code, even while the final callbacks still run.
    return answer(code, state_ == TS_Running ? PENDING : result_);
}

int32_t Session::GetElapsedSeconds(double *seconds)
{
    if (!seconds)
        return InvalidArgument;
    std::lock_guard<std::mutex> guard(lock_);
    *seconds = state_ == TS_Running ? std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count()
                         : elapsed_;
    return SUCCESS;
}

int32_t Session::GetOutputSettings(ITranscodeOutputSettings **out)
{
    if (!out)
        return InvalidArgument;
    std::lock_guard<std::mutex> guard(lock_);
    return handOut(settings_, out);
}

int32_t Session::GetProgressCallback(ITranscodeProgressCB **out)
{
    if (!out)
        return InvalidArgument;
    std::lock_guard<std::mutex> guard(lock_);
    return handOut(callback_, out);
}

int32_t Session::GetVideoFrameCount(uint64_t *frames) { return answer(frames, counters_->videoFrames.load()); }

int32_t Session::GetAudioSampleCount(uint64_t *samples) { return answer(samples, counters_->audioSamples.load()); }

int32_t Session::SetOutputSettings(ITranscodeOutputSettings *settings)
{
    std::lock_guard<std::mutex> guard(lock_);
    return holdUnlessRunning(running(), settings_, settings);
}

int32_t Session::SetProgressCallback(ITranscodeProgressCB *callback)
{
    std::lock_guard<std::mutex> guard(lock_);
    return holdUnlessRunning(running(), callback_, callback);
}

int32_t Session::GetOutputProperties(ITranscodeOutputProperties **out)
{
    if (!out)
        return InvalidArgument;
    std::lock_guard<std::mutex> guard(lock_);
    if (!source_ || !settings_)
        return ENG_PROPERTYVALUE_NOTFOUND_ERR;
    SettingsValues values;
    // The values are read just to report unusable settings at once; the object created below reads
    // them again for its answers.
    if (const int32_t code = readSettings(settings_, &values))
        return code;
    // The object shares the counters by shared_ptr, so its time estimate follows the running job
    // and the counters outlive the session if need be.
    auto *object = new OutputProperties(source_, settings_, counters_);
    object->AddRef();
    *out = object;
    return SUCCESS;
}

int32_t Session::Start(const std::u16string &outputPath, ITranscodeProgressCB *callback)
{
    const std::optional<std::string> path = tvfn::encodeName(outputPath);  // the name's own bytes
    if (!path || path->empty())
        return InvalidArgument;
    // joinLock_ keeps a Wait on another thread from joining worker_ while it is joined and
    // replaced here. It is taken before lock_.
    std::lock_guard<std::mutex> joinGuard(joinLock_);
    std::unique_lock<std::mutex> guard(lock_);
    if (jobActive_)
        return Working;
    if (!source_)
        return ENG_INVALID_INPUT_ERR;
    if (!settings_)
        return ENG_PROPERTYVALUE_NOTFOUND_ERR;
    // Opening the source for writing would destroy it, so both the same name and another name for
    // the same file are refused.
    if (*path == source_->info().pathUtf8 || sameFile(*path, source_->info().pathUtf8))
        return ENG_DUPLICATE_FILE_ERR;
    SettingsValues values;
    if (const int32_t code = readSettings(settings_, &values))
        return code;
    JobInput input;
    input.source = std::make_shared<const MediaInfo>(source_->info());
    if (const int32_t code = makePlan(*input.source, values, &input.plan))
        return code;
    input.outputPath = *path;
    input.encoderThreads = threading_ != 0;
    // Reached after the last check that can fail, so a refused Start leaves the held callback
    // alone. A null callback keeps the one set earlier.
    if (callback)
        callback_.reset(callback);

    // Joining with lock_ held can't deadlock: jobActive_ is cleared in the thread's last locked
    // block, and only its Release is left. Assigning to a thread that is still joinable would end
    // the program.
    if (worker_.joinable())
        worker_.join();  // the previous job has ended: jobActive_ was clear
    outputPath_ = outputPath;
    state_ = TS_Running;
    result_ = PENDING;
    jobActive_ = true;
    // The last job's figures and cancel request must be gone before the new thread starts, or it
    // would stop at once or report old values.
    counters_->cancel = false;
    counters_->videoFrames = 0;
    counters_->audioSamples = 0;
    counters_->percent = 0;
    started_ = std::chrono::steady_clock::now();
    counters_->finalSeconds = -1;
    counters_->startupSeconds = -1;
    counters_->startedNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(started_.time_since_epoch()).count();
    // Must come before the thread exists, since a short job could reach its Release first.
    AddRef();  // the job keeps the session alive until it has ended
    worker_ = std::thread(&Session::runJob, this, std::move(input), source_, callback_);
    return SUCCESS;
}

// Works on its own arguments for the source and callback, so it needn't lock the session to use
// them.
void Session::runJob(JobInput input, tvtl::RefCountedPtr<SourceMedia> held,
                     tvtl::RefCountedPtr<ITranscodeProgressCB> callback)
{
    ISourceMedia *source = held.get();
    // The callback takes 32-bit counts, so the samples are capped at INT32_MAX, which 48000
    // samples a second reach after about 12.4 hours.
    const int32_t code = runTranscode(input, *counters_, [&](double percent) {
        if (callback)
            callback->OnProgress(source, 1, static_cast<int32_t>(counters_->videoFrames.load()),
                                 static_cast<int32_t>(std::min<uint64_t>(counters_->audioSamples.load(), INT32_MAX)),
                                 percent);
    });
    {
        // The outcome is stored before the final callbacks, so one that asks the session sees it.
        // The lock is released again first, because the getters a callback may call take it
        // themselves.
        std::lock_guard<std::mutex> guard(lock_);
        state_ = code == SUCCESS ? TS_Done : TS_Failed;
        result_ = code;
        elapsed_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    }
    counters_->finalSeconds = elapsed_;
    if (callback) {
        if (code == SUCCESS) {
            callback->OnProgress(source, 1, static_cast<int32_t>(counters_->videoFrames.load()),
                                 static_cast<int32_t>(std::min<uint64_t>(counters_->audioSamples.load(), INT32_MAX)),
                                 100.0);
            callback->OnDone(source, SUCCESS);
        } else if (code == Aborted) {
            callback->OnCancel();
        } else {
            callback->OnFatalError(source, code);
        }
    }
    // The job lets go of its references before it reports its end, so a waiter doesn't find them
    // still held here.
    callback.reset();
    held.reset();
    {
        std::lock_guard<std::mutex> guard(lock_);
        jobActive_ = false;
        finished_.notify_all();  // under the lock: a woken waiter may destroy the condition right after
    }
    // May destroy the session, so no member can be used after it.
    Release();
}

int32_t Session::SetEncoderThreading(int32_t mode)
{
    if (mode != 0 && mode != 1)
        return ENG_OUTOFRANGE_ERR;
    std::lock_guard<std::mutex> guard(lock_);
    // Start reads the mode, so a change during a job applies from the next one.
    threading_ = mode;
    return SUCCESS;
}

int32_t Session::GetState(int32_t *state)
{
    std::lock_guard<std::mutex> guard(lock_);
    return answer(state, state_);
}

int32_t Session::Cancel()
{
    std::lock_guard<std::mutex> guard(lock_);
    if (state_ == TS_Running) {
        // Only raises the flag. The job ends later with its own result, so a caller who needs it
        // finished calls Wait.
        counters_->cancel = true;
        return SUCCESS;
    }
    if (analysing_ || state_ == TS_Pending) {
        // A probe session: the running or the next analysis stops.
        analysisCancel_ = true;
        return SUCCESS;
    }
    return ENG_ERR;
}

int32_t Session::CreateMediaSource(const std::u16string &path, int32_t *videoTracks, int32_t *audioTracks,
                                   std::u16string *formatName, SourceMediaList *sources)
{
    if (!sources)
        return InvalidArgument;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (analysing_)
            return Working;
        // Once Cancel has set the flag it stays set, so later calls end here as well.
        if (analysisCancel_)
            return Aborted;
        // Marks the session busy so that lock_ can be released for the long analysis, and Cancel
        // can get in meanwhile.
        analysing_ = true;
    }
    auto info = std::make_shared<MediaInfo>();
    const int32_t code = analyseFile(path, analysisCancel_, info.get());
    {
        std::lock_guard<std::mutex> guard(lock_);
        analysing_ = false;
    }
    if (code != SUCCESS) {
        Engine::instance().log(TAVO_WARNING_MSG, "analysis failed with " + std::to_string(code));
        return code;
    }
    if (videoTracks)
        *videoTracks = static_cast<int32_t>(info->video.size());
    if (audioTracks)
        *audioTracks = static_cast<int32_t>(info->audio.size());
    if (formatName)
        *formatName = toUtf16Lossy(info->formatName);
    sources->push_back(tvtl::RefCountedPtr_STLSafe<ISourceMedia>(new SourceMedia(std::move(info))));
    return SUCCESS;
}

int32_t Session::Wait(int32_t timeoutMs)
{
    {
        std::unique_lock<std::mutex> guard(lock_);
        // A negative timeout waits without limit; 0 just asks whether a job is active. With no job
        // started it succeeds at once.
        if (timeoutMs < 0)
            finished_.wait(guard, [&] { return !jobActive_; });
        else if (!finished_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return !jobActive_; }))
            return Working;
    }
    // The job thread only drops its reference after this point; the caller holds another, so the thread
    // ends without touching the session again and is joined here, before the caller can destroy it.
    joinWorker();
    return SUCCESS;
}

}  // namespace tvt::engine
