/*
 * Turns a source clip into a finished conversion: prepareJob analyses it and fills a Job, runToEnd
 * starts the session and waits, and convert chains the two. The settings go to the session before
 * its output properties are read; the recommended bit rate and planned frame are then written into
 * that same settings object.
 */
#include "tests/transcode/JobSupport.h"

#include <numeric>

namespace media {

::testing::AssertionResult prepareJob(const QString &path, int32_t profile, Job *job)
{
    if (path.isEmpty())
        return ::testing::AssertionFailure() << "clip not made";
    if (const int32_t code = analyse(path, &job->sources))
        return ::testing::AssertionFailure() << "analysis gave " << code;
    // Borrowed: job->sources holds the reference.
    tvt::ISourceMedia *source = job->sources.front();
    if (CreateDefaultTranscodeOutputSettings(profile, &job->settings) || CreateTranscodeSession(&job->session) ||
        job->session->AddSource(source))
        return ::testing::AssertionFailure() << "session set-up failed";
    tvtl::RefCountedPtr<tvt::ISourceMediaVideoTrack> track;
    uint32_t w = 0, h = 0;
    if (source->GetVideoTrack(0, &track) == tvt::SUCCESS && track->GetWidth(&w) == 0 && track->GetHeight(&h) == 0)
        job->settings->SetResolution(w, h);
    int32_t tracks = 0;
    source->GetAudioTrackCount(&tracks);
    // Two tracks give {0, 1}; a source without sound gives an empty list.
    std::vector<int32_t> list(static_cast<size_t>(tracks));
    std::iota(list.begin(), list.end(), 0);
    job->settings->SetTrackList(list);
    if (job->session->SetOutputSettings(job->settings) || job->session->GetOutputProperties(&job->properties))
        return ::testing::AssertionFailure() << "no output properties";
    uint32_t rate = 1;
    job->settings->GetVideoBitRate(&rate);
    // 0 means not set. rate starts at 1, so a getter that writes nothing doesn't lead to an
    // override.
    if (rate == 0) {
        uint64_t kbps = 0;
        std::vector<int32_t> audio;
        job->properties->GetRecommendedBitRates(&kbps, &audio);
        // The settings take bits per second: 400 becomes 409600.
        job->settings->SetVideoBitRate(static_cast<uint32_t>(kbps * 1024));
    }
    job->properties->GetOutputResolution(&job->width, &job->height);
    job->settings->SetResolution(job->width, job->height);
    job->session->SetEncoderThreading(1);
    return ::testing::AssertionSuccess();
}

std::vector<int32_t> runToEnd(Job &job, const QString &output)
{
    tvtl::RefCountedPtr<RecordingCallback> callback(new RecordingCallback);
    // -1 stands for a job that didn't start or didn't end within two minutes.
    if (job.session->Start(u16(output), callback) != tvt::SUCCESS || job.session->Wait(120000) != 0)
        return {-1};
    std::lock_guard<std::mutex> guard(callback->lock);
    EXPECT_EQ(0, callback->eventsAfterEnd);
    // A job ends either with one OnDone or with errors, so a cancelled job fails this check.
    EXPECT_EQ(callback->errors.empty() ? 1 : 0, callback->done);
    return callback->errors;
}

QString outputIn(const QString &folder, Job &job)
{
    std::u16string extension;
    job.settings->GetFileExtension(&extension);
    return folder + "/out" + qs(extension);
}

::testing::AssertionResult convert(const QString &source, int32_t profile, const QString &folder, Job *job,
                                   QString *output)
{
    if (::testing::AssertionResult prepared = prepareJob(source, profile, job); !prepared)
        return prepared;
    *output = outputIn(folder, *job);
    const std::vector<int32_t> errors = runToEnd(*job, *output);
    if (!errors.empty())
        return ::testing::AssertionFailure() << "the job ended with " << errors.front();
    return ::testing::AssertionSuccess();
}

std::string profileName(int32_t profile)
{
    return profile == tvt::DP_HD1080 ? "HD" : profile == tvt::DP_HomeTheater ? "HomeTheater" : "PrimeHD";
}

}  // namespace media
