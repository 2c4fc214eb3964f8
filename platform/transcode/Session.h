/*
 * Declares the session that callers share by reference count, with the state that they and the job
 * thread pass between them. CreateMediaSource analyses on the calling thread, while Start launches
 * worker_, which runs runJob and reports through the callback. The job's state and the held
 * objects are guarded by lock_; progress figures and cancel requests go through atomics. A job
 * counts as active until its callbacks have returned, which is later than state_ leaves
 * TS_Running, and Wait goes by the former.
 */
#pragma once
// A transcode session: the analysis of files and one conversion job at a time on its own threads.

#include "platform/transcode/Media.h"
#include "platform/transcode/Pipeline.h"
#include "platform/transcode/TavoTranscode.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tvt::engine {

class Session : public tvtl::RefCountedObject<ITranscodeSession> {
public:
    Session() = default;
    ~Session() override;

    int32_t AddSource(ISourceMedia *source) override;
    int32_t GetSourceCount(int32_t *count) override;
    int32_t GetSource(int32_t index, ISourceMedia **out) override;
    int32_t RemoveAllSources() override;
    int32_t GetOutputPath(std::u16string *path) override;
    int32_t GetProgress(double *percent) override;
    int32_t GetResult(int32_t *code) override;
    int32_t GetElapsedSeconds(double *seconds) override;
    int32_t GetOutputSettings(ITranscodeOutputSettings **out) override;
    int32_t GetProgressCallback(ITranscodeProgressCB **out) override;
    int32_t GetVideoFrameCount(uint64_t *frames) override;
    int32_t GetAudioSampleCount(uint64_t *samples) override;
    int32_t SetOutputSettings(ITranscodeOutputSettings *settings) override;
    int32_t SetProgressCallback(ITranscodeProgressCB *callback) override;
    int32_t GetOutputProperties(ITranscodeOutputProperties **out) override;
    int32_t Start(const std::u16string &outputPath, ITranscodeProgressCB *callback) override;
    int32_t SetEncoderThreading(int32_t mode) override;
    int32_t GetState(int32_t *state) override;
    int32_t Cancel() override;
    int32_t CreateMediaSource(const std::u16string &path, int32_t *videoTracks, int32_t *audioTracks,
                              std::u16string *formatName, SourceMediaList *sources) override;
    int32_t Wait(int32_t timeoutMs) override;

private:
    void runJob(JobInput input, tvtl::RefCountedPtr<SourceMedia> source,
                tvtl::RefCountedPtr<ITranscodeProgressCB> callback);
    // Call with lock_ held. It goes by jobActive_ and not state_, because state_ already holds the
    // outcome while the last callbacks run.
    bool running() const { return jobActive_; }
    void joinWorker();

    // Taken after joinLock_ where a method holds both, as Start does; the opposite order could
    // deadlock.
    mutable std::mutex lock_;
    std::condition_variable finished_;
    tvtl::RefCountedPtr<SourceMedia> source_;
    tvtl::RefCountedPtr<ITranscodeOutputSettings> settings_;
    tvtl::RefCountedPtr<ITranscodeProgressCB> callback_;
    std::u16string outputPath_;
    int32_t state_ = TS_Pending;
    int32_t result_ = NOT_SET;
    bool jobActive_ = false;  // from Start until the job's callbacks returned
    int32_t threading_ = 1;
    std::chrono::steady_clock::time_point started_{};
    double elapsed_ = 0;
    std::shared_ptr<JobCounters> counters_ = std::make_shared<JobCounters>();  // shared with the estimates
    // Atomic because Cancel may set it while analyseFile, which is given it, runs without lock_.
    std::atomic<bool> analysisCancel_{false};
    bool analysing_ = false;
    std::mutex joinLock_;  // guards worker_ between Start, Wait and the destructor
    std::thread worker_;
};

}  // namespace tvt::engine
