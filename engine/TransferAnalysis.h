#pragma once
// The analysis of the files the user adds: each file is judged by the transcoder, which keeps a
// conversion job for the files the profile can't play; the others are copied unchanged.

#include "engine/ControllerRecords.h"

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <atomic>
#include <functional>

// The transcoder's part of an analysis.
class FileAnalyzer {
public:
    virtual ~FileAnalyzer() = default;
    // Judges one existing file for the profile and plans its conversion to output. needsTranscode
    // comes in true. Returns 0 or an engine code.
    virtual int analyzeFile(const QString &source, const QString &output, int profile, SourceMediaList &sources,
                            int &seconds, quint64 &size, bool &needsTranscode, int &downloadResult) = 0;
    virtual void removeJob(const QString &file) = 0;
    virtual void cancelAnalysis() = 0;
    // The source that stands for a file copied unchanged; null when there is none to give.
    virtual tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia> passThroughSource(const QString &file) = 0;
};

// Stands in while no transcode engine is set up: every file is reported with the engine's
// "not ready" code, as an engine that failed to start reports it.
class NoEngineAnalyzer : public FileAnalyzer {
public:
    int analyzeFile(const QString &, const QString &, int, SourceMediaList &, int &, quint64 &, bool &, int &) override;
    void removeJob(const QString &) override {}
    void cancelAnalysis() override {}
    tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia> passThroughSource(const QString &) override { return {}; }
};

// Output paths in the work folder, one per source: two sources with one base name get two
// outputs ("clip.tavo", "clip (2).tavo"), and no output is ever its own source. Any thread.
class OutputNames {
public:
    QString reserve(const QString &source, const QString &workDir, const QString &extension);
    void release(const QString &source);
    void clear();

private:
    QMutex mutex_;
    QHash<QString, QString> bySource_;  // source -> output
    QHash<QString, QString> byOutput_;  // output -> source
};

// The analysis loop: fills results for files with the profile. itemStarted gets (index, count)
// before each file. A cancel seen after a file's analysis ends the loop without recording it.
void runFileAnalysis(const QStringList &files, int profile, const QString &workDir, FileAnalyzer &analyzer,
                     OutputNames &names, const std::atomic<bool> &canceled, AnalysisResults &results,
                     const std::function<void(int index, int count)> &itemStarted);
