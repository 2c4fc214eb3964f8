#pragma once
// One conversion: reads and decodes on the calling thread, converts and encodes video on a second one,
// writes the output under a temporary name and renames it when complete.

#include "platform/transcode/MediaInfo.h"
#include "platform/transcode/Profiles.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace tvt::engine {

struct JobInput {
    std::shared_ptr<const MediaInfo> source;
    OutputPlan plan;
    std::string outputPath;
    bool encoderThreads = true;
};

struct JobCounters {
    std::atomic<bool> cancel{false};
    std::atomic<uint64_t> videoFrames{0};
    std::atomic<uint64_t> audioSamples{0};
    std::atomic<double> percent{0};
    // For the estimate of the job's time: its start on the steady clock in nanoseconds (0 before any), the
    // seconds until its first picture and its whole time once it has ended (negative until known).
    std::atomic<int64_t> startedNs{0};
    std::atomic<double> startupSeconds{-1};
    std::atomic<double> finalSeconds{-1};
};

// The seconds the counted job has taken so far, or in all once it has ended.
double jobElapsedSeconds(const JobCounters &counters);

// Called on the video thread with the percent done (0 to 100) from the output's timestamps.
using ProgressFunction = std::function<void(double percent)>;

// Runs the job to its end: SUCCESS with the output in place, Aborted after a cancel, else an error code;
// in both failure cases nothing is left at the output path or under the temporary name.
int32_t runTranscode(const JobInput &input, JobCounters &counters, const ProgressFunction &progress);

}  // namespace tvt::engine
