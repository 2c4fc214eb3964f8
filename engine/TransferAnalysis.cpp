/*
 * Takes the added files one by one and gathers what a transfer needs to know about them. For a
 * file that exists, the loop reserves an output path in OutputNames and lets the analyzer judge
 * it; then it records the result or, on a cancel, takes the job and the name back. OutputNames
 * keeps two maps that mirror each other and must change together under its mutex.
 */
#include "engine/TransferAnalysis.h"

#include "foundation/FileNames.h"
#include "platform/transcode/TranscodeTypes.h"

#include <QDir>
#include <QFileInfo>

// needsTranscode stays true, so the loop records this code instead of taking the file for one to
// copy.
int NoEngineAnalyzer::analyzeFile(const QString &, const QString &, int, SourceMediaList &, int &, quint64 &, bool &,
                                  int &)
{
    return tvt::ENG_ERR;
}

namespace {

// The canonical path is empty for a file that doesn't exist, such as an output not yet written;
// the cleaned absolute path then stands in.
QString cleanAbsolute(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

QString OutputNames::reserve(const QString &source, const QString &workDir, const QString &extension)
{
    QMutexLocker locker(&mutex_);
    const QString folder = QDir(workDir).absolutePath();
    const QString base = QFileInfo(source).completeBaseName();
    const QString sourcePath = cleanAbsolute(source);
    // A file analysed again keeps its output while the folder and the kind of output stay.
    if (const auto it = bySource_.constFind(source); it != bySource_.constEnd()) {
        if (QFileInfo(*it).absolutePath() == folder && it->endsWith(extension))
            return *it;
        // The old name is freed before the search, so it can be given out again.
        byOutput_.remove(*it);
        bySource_.erase(it);
    }
    QString output;
    // With work folder "/w" and ".tavo", the source "/w/clip.tavo" can't have "clip.tavo", its own
    // path, and gets "clip (2).tavo" if that is free.
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(n);
        output = folder + QLatin1Char('/') + name + extension;
        if (!byOutput_.contains(output) && cleanAbsolute(output) != sourcePath)
            break;
    }
    bySource_.insert(source, output);
    byOutput_.insert(output, source);
    return output;
}

void OutputNames::release(const QString &source)
{
    QMutexLocker locker(&mutex_);
    if (const auto it = bySource_.constFind(source); it != bySource_.constEnd()) {
        byOutput_.remove(*it);
        bySource_.erase(it);
    }
}

void OutputNames::clear()
{
    QMutexLocker locker(&mutex_);
    bySource_.clear();
    byOutput_.clear();
}

void runFileAnalysis(const QStringList &files, int profile, const QString &workDir, FileAnalyzer &analyzer,
                     OutputNames &names, const std::atomic<bool> &canceled, AnalysisResults &results,
                     const std::function<void(int index, int count)> &itemStarted)
{
    results = AnalysisResults();
    const int count = static_cast<int>(files.size());
    const QString extension = profile == ProfilePrimeHD ? QStringLiteral(".mkv") : QStringLiteral(".tavo");
    for (int index = 0; index < count; ++index) {
        const QString &file = files[index];
        if (itemStarted)
            itemStarted(index, count);
        int result = 0;
        int downloadResult = 0;
        int seconds = 0;
        quint64 size = 0;
        QString output;
        SourceMediaList sources;
        bool copied = false;
        if (FileNames::exists(file)) {
            output = names.reserve(file, workDir, extension);
            bool needsTranscode = true;
            result =
                analyzer.analyzeFile(file, output, profile, sources, seconds, size, needsTranscode, downloadResult);
            // The file is copied as it is, so its job goes and 0 replaces whatever code the
            // analyzer returned; the output name stays reserved.
            if (!needsTranscode) {
                analyzer.removeJob(file);
                if (auto source = analyzer.passThroughSource(file))
                    sources.append(source);
                copied = true;
                result = 0;
            }
        } else if (auto source = analyzer.passThroughSource(file)) {
            sources.append(source);
        }
        // Files before this one keep their entries, jobs and names.
        if (canceled) {
            analyzer.removeJob(file);
            names.release(file);
            return;
        }
        // These five lists get one entry per file, also for a missing one, so their indexes match
        // those of files; copiedFiles has no such match.
        results.estimates.append({seconds, size});
        results.resultCodes.append(result);
        results.outputNames.append(output);
        results.sources.append(sources);
        results.downloadResults.append(downloadResult);
        if (copied)
            results.copiedFiles.append(file);
    }
}
