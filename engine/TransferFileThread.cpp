#include "engine/TransferFileThread.h"

#include "burning/DiscNames.h"
#include "engine/EngineLog.h"
#include "engine/TransferCopyAhead.h"
#include "foundation/FileNames.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <limits>
#include <memory>
#include <sys/stat.h>

TransferFileThread::TransferFileThread(TransferWorkerHost *host) : host_(host) {}

void TransferFileThread::setupTransfer(const QList<QFileInfo> &files, const USBDriveData &destination, int method)
{
    files_ = files;
    destination_ = destination.path;
    method_ = method;
    // The wizard's folder destination has an empty path and its folder in displayName.
    if (method == SaveToFolder && destination.path.isEmpty())
        subFolder_ = destination.displayName;
    // Data on a removable drive must be on the device before the user is told the copy is done.
    copyOptions_.flushToDevice = method == CopyToUsb;
    setAutoDelete(true);
    kind_ = Transfer;
}

void TransferFileThread::setupAnalysis(const QStringList &files, int profile)
{
    analysisFiles_ = files;
    profile_ = profile;
    setAutoDelete(true);
    kind_ = Analysis;
}

QString TransferFileThread::targetPath(const QString &destination, const QString &subFolder, const QString &fileName)
{
    QString folder = destination;
    if (!subFolder.isEmpty())
        folder = destination.isEmpty() ? subFolder : destination + QLatin1Char('/') + subFolder;
    if (folder.isEmpty() || fileName.isEmpty())
        return {};
    return QDir::cleanPath(folder + QLatin1Char('/') + fileName);
}

QStringList TransferFileThread::targetPaths() const
{
    // Names are told apart without case, as a stick's file system does: a later file of a name the
    // run has taken gets "name (n).ext", as on a disc. A source that is in the destination already
    // keeps its own name, so that no other file of the run is written over it.
    QStringList targets;
    QSet<QString> taken;
    QList<int> toName;
    for (int index = 0; index < files_.size(); ++index) {
        const QFileInfo &file = files_.at(index);
        targets << targetPath(destination_, subFolder_, file.fileName());
        if (targets.last().isEmpty())
            continue;
        struct stat source {};
        struct stat target {};
        if (::stat(FileNames::encode(file.absoluteFilePath()).constData(), &source) == 0 &&
            ::stat(FileNames::encode(targets.last()).constData(), &target) == 0 && source.st_dev == target.st_dev &&
            source.st_ino == target.st_ino)
            taken.insert(file.fileName().toCaseFolded());
        else
            toName << index;
    }
    QHash<QString, int> lastNumber;  // of each name, so that many files of one name take linear time
    for (int index : std::as_const(toName)) {
        const QString name = files_.at(index).fileName();
        int &n = lastNumber[name.toCaseFolded()];
        QString unique = name;
        while (taken.contains(unique.toCaseFolded())) {
            n = std::max(n + 1, 2);  // the plain name is the first
            unique = QString::fromStdU16String(discnames::folderEntryName(name.toStdU16String(), n));
        }
        taken.insert(unique.toCaseFolded());
        targets[index] = targetPath(destination_, subFolder_, unique);
    }
    return targets;
}

QString TransferFileThread::burnFailedText()
{
    return QCoreApplication::translate("TransferFileThread", "The files could not be written to the disc.");
}

void TransferFileThread::run()
{
    if (!host_)
        return;
    if (kind_ == Analysis) {
        qCDebug(lcEngine) << "start file analysis...";
        host_->runAnalysis(analysisFiles_, profile_);
        qCDebug(lcEngine) << "file analysis done";
        host_->runEnded(false, 0, QString());
        return;
    }
    if (method_ == BurnDisc) {
        int rate = 0;
        QString failure;
        const bool written = host_->burnFiles(files_, destination_, rate, failure);
        const bool canceled = host_->isTransferCanceled();
        if (canceled)
            failure.clear();
        else if (!written && failure.isEmpty())
            failure = burnFailedText();
        host_->runEnded(written && !canceled && failure.isEmpty(), canceled ? 0 : rate, failure);
        return;
    }
    const CopyRun copied = copyFiles();
    const bool canceled = copied.canceled || host_->isTransferCanceled();
    host_->runEnded(!canceled && !copied.failed, canceled ? 0 : copied.rate, canceled ? QString() : copied.failure);
}

TransferFileThread::CopyRun TransferFileThread::copyFiles()
{
    CopyRun run;
    // What a copy killed midway left here goes before this run writes its own temporary files.
    const QString anyTarget = targetPath(destination_, subFolder_, QStringLiteral("x"));
    const QString folder = anyTarget.isEmpty() ? QString() : QFileInfo(anyTarget).path();
    if (!files_.isEmpty() && !folder.isEmpty()) {
        for (const QString &name : TransferFileCopy::removeLeftovers(folder))
            qCDebug(lcEngine) << "removed the leftover of an earlier copy: " << name;
    }
    // The volume is asked once for the run.
    TransferFileCopy::Options options = copyOptions_;
    const VolumeSize space = options.probe && !folder.isEmpty() ? options.probe(folder) : VolumeSize();
    if (options.probe)
        options.probe = [space](const QString &) { return space; };
    TransferFileCopy copier(options);
    // Each source as the run starts; one that differs when its turn comes, or while it is read, fails.
    const QStringList targets = targetPaths();
    QList<TransferCopyAhead::Job> jobs;
    jobs.reserve(files_.size());
    for (qsizetype index = 0; index < files_.size(); ++index) {
        const QString source = files_.at(index).absoluteFilePath();
        jobs << TransferCopyAhead::Job{source, targets.at(index), TransferFileCopy::SourceState::of(source)};
    }
    std::unique_ptr<TransferCopyAhead> ahead;
    if (const int threads = TransferCopyAhead::threadsFor(jobs, options, space))
        ahead = std::make_unique<TransferCopyAhead>(options, jobs, threads);
    quint64 totalBytes = 0;
    qint64 totalSeconds = 0;
    QElapsedTimer traceClock;
    traceClock.start();
    const TransferFileCopy::Progress progress = [this, &traceClock](quint64 done, quint64 total) {
        // A line per step would be several writes per small file: the trace gets a file's end and,
        // for a long file, a step a second.
        if (done == total || traceClock.hasExpired(1000)) {
            qCDebug(lcEngine) << "USB copy progress: transfered bytes: " << done << ", total size: " << total;
            traceClock.start();
        }
        host_->copyProgress(done, total);
        return !host_->isTransferCanceled();
    };
    for (int index = 0; index < files_.size(); ++index) {
        const TransferCopyAhead::Job &job = jobs.at(index);
        const QString &source = job.source;
        qCDebug(lcEngine) << "copy file to drive: " << source << job.target;
        host_->copyStarted(index);
        TransferFileCopy::Outcome outcome;
        if (job.target.isEmpty()) {
            outcome.result = TransferFileCopy::Result::DestinationMissing;
            outcome.message = QCoreApplication::translate("TransferFileThread", "No destination was chosen.");
        } else if (!ahead || !ahead->take(index, progress, outcome)) {
            outcome = copier.copy(source, job.target, progress, job.planned);
        }
        totalSeconds += outcome.elapsedMs / 1000;
        totalBytes += outcome.bytes;

        if (outcome.ok()) {
            // A file that is complete at the destination is reported so, even when a cancel came just now.
            host_->copyFinished(index);
            if (host_->isTransferCanceled()) {
                run.canceled = true;
                break;
            }
            continue;
        }
        if (outcome.result == TransferFileCopy::Result::Canceled) {
            host_->copyCanceled(index);
            run.canceled = true;
            break;
        }
        if (outcome.result == TransferFileCopy::Result::SourceMissing)
            qCDebug(lcEngine) << "copying: file not found " << source;
        qCDebug(lcEngine) << "copy failed: " << outcome.message;
        host_->copyFailed(index, outcome.message);
        if (!run.failed)
            run.failure = outcome.message;
        run.failed = true;
        // A bad source spoils only its own file; a destination that fails would fail the rest too.
        if (!outcome.sourceFault())
            break;
    }
    const quint64 rate = totalSeconds > 0 ? totalBytes / static_cast<quint64>(totalSeconds) : 0;
    run.rate = static_cast<int>(std::min<quint64>(rate, std::numeric_limits<int>::max()));
    qCDebug(lcEngine) << "USB transfer rate " << run.rate << " (bytes/sec)"
                      << ", total bytes " << totalBytes << ", total time " << totalSeconds;
    return run;
}
