#pragma once

#include "engine/DummySourceMedia.h"
#include "engine/TransferAnalysis.h"
#include "engine/VideoFileTranscoder.h"

// The controller's analysis loop judging files through the transcoder; a copied or vanished file gets a
// pass-through source.
class VideoFileTranscoderAnalyzer : public FileAnalyzer {
public:
    explicit VideoFileTranscoderAnalyzer(VideoFileTranscoder &transcoder) : transcoder_(transcoder) {}

    int analyzeFile(const QString &source, const QString &output, int profile, SourceMediaList &sources,
                    int &seconds, quint64 &size, bool &needsTranscode, int &downloadResult) override
    {
        return transcoder_.analyzeFile(source, output, profile, sources, seconds, size, needsTranscode,
                                       downloadResult);
    }
    void removeJob(const QString &file) override { transcoder_.removeJob(file); }
    void cancelAnalysis() override { transcoder_.cancelAnalysis(); }
    tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia> passThroughSource(const QString &file) override
    {
        return tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia>(new DummySourceMedia(file));
    }

private:
    VideoFileTranscoder &transcoder_;
};
