#pragma once
// A transcode job set up the way the wizard's transcoder sets it up, and run to its end.

#include "tests/transcode/MediaSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace media {

struct Job {
    tvt::SourceMediaList sources;
    tvtl::RefCountedPtr<tvt::ITranscodeOutputSettings> settings;
    tvtl::RefCountedPtr<tvt::ITranscodeSession> session;
    tvtl::RefCountedPtr<tvt::ITranscodeOutputProperties> properties;
    uint32_t width = 0, height = 0;
};

// Analyses the file and sets the job up for the profile: the source's size and every sound track given
// to the settings, the recommended bit rate, the planned frame given back.
::testing::AssertionResult prepareJob(const QString &path, int32_t profile, Job *job);

// Runs the job to its end and returns the codes of its fatal errors.
std::vector<int32_t> runToEnd(Job &job, const QString &output);

// The output's path in the folder, with the profile's extension.
QString outputIn(const QString &folder, Job &job);

// Sets the job up and runs it into the folder: the output's path, or a failure with the job's first error.
::testing::AssertionResult convert(const QString &source, int32_t profile, const QString &folder, Job *job,
                                   QString *output);

// A short name of a profile for the names of test cases.
std::string profileName(int32_t profile);

// A test that converts with the engine, readied from the build folder, into a folder of its own.
class ConversionTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(initEngine()); }
    void TearDown() override { initEngine(); }
    QTemporaryDir out_;
};

}  // namespace media
