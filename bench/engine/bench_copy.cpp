// The copy worker against cp on the same files, in the same run: 1 GiB in eight large files, and
// 2,000 small files of 10 KB to 1 MB. Each iteration copies the set once with cp and once with the
// worker, in alternating order, from a warm page cache into an emptied folder, with the previous
// writes flushed first. Each side is timed from its start; where the data must reach the device
// (the USB method), cp is followed by `sync` of its copies alone. The ratio is cp's median time over
// the worker's, printed with the range of the iterations' ratios.

#include "bench/support/PairedTimes.h"
#include "engine/TransferFileThread.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <unistd.h>

namespace {

struct FileSet {
    const char *name;
    int count;
    qint64 smallest;
    qint64 largest;
};
constexpr FileSet kLargeFiles{"large", 8, 128ll << 20, 128ll << 20};  // 8 x 128 MiB = 1 GiB
constexpr FileSet kSmallFiles{"small", 2000, 10 * 1000, 1000 * 1000};

class NullHost : public TransferWorkerHost {
public:
    void runAnalysis(const QStringList &, int) override { }
    bool burnFiles(const QList<QFileInfo> &, const QString &, int &, QString &) override { return false; }
    bool isTransferCanceled() const override { return false; }
    void copyStarted(int) override { }
    void copyProgress(quint64, quint64) override { }
    void copyFinished(int) override { }
    void copyCanceled(int) override { }
    void copyFailed(int, const QString &message) override { std::fprintf(stderr, "%s\n", qPrintable(message)); }
    void runEnded(bool ok, int, const QString &) override { success = ok; }
    bool success = false;
};

struct Workspace {
    QTemporaryDir root{QDir::tempPath() + QStringLiteral("/bench_copy-XXXXXX")};
    QList<QFileInfo> files;
    QStringList paths;
    QString sources;
    QString target;
    double bytes = 0;

    explicit Workspace(const FileSet &set)
    {
        sources = root.filePath(QStringLiteral("sources"));
        QDir().mkpath(sources);
        target = root.filePath(QStringLiteral("target"));
        QByteArray block(4 << 20, Qt::Uninitialized);
        quint64 x = 0x9e3779b97f4a7c15ull;
        const auto next = [&x] {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            return x;
        };
        for (int i = 0; i < set.count; ++i) {
            const qint64 size = set.smallest + static_cast<qint64>(next() % quint64(set.largest - set.smallest + 1));
            const QString path = sources + QStringLiteral("/clip%1.mkv").arg(i);
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            for (qint64 written = 0; written < size; written += block.size()) {
                auto *words = reinterpret_cast<quint64 *>(block.data());
                for (qsizetype w = 0; w < block.size() / 8; ++w)
                    words[w] = next();
                file.write(block.constData(), std::min<qint64>(block.size(), size - written));
            }
            files << QFileInfo(path);
            paths << path;
            bytes += static_cast<double>(size);
        }
        ::sync();
    }

    void freshTarget()
    {
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        ::sync();  // the last run's writeback must not fall into the next measurement
    }

    // Many files go as one folder (cp -r), as a user would copy them.
    double timeCp(bool flush, bool wholeFolder = false)
    {
        freshTarget();
        QElapsedTimer timer;
        timer.start();
        if (wholeFolder)
            QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), sources, target});
        else
            QProcess::execute(QStringLiteral("cp"), QStringList(paths) << target);
        if (flush) {
            QStringList copies;
            for (const QFileInfo &f : files)
                copies << target + QLatin1Char('/') + f.fileName();
            QProcess::execute(QStringLiteral("sync"), copies);
        }
        return timer.nsecsElapsed() / 1e9;
    }

    double timeWorker(bool usbDrive)
    {
        freshTarget();
        NullHost host;
        QElapsedTimer timer;
        timer.start();
        TransferFileThread worker(&host);
        if (usbDrive)
            worker.setupTransfer(files, USBDriveData(target, 0, 0, 3, 0, "STICK", 2), CopyToUsb);
        else
            worker.setupTransfer(files, USBDriveData(QString(), 0, 0, 3, 0, target, 0), SaveToFolder);
        worker.run();
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (!host.success)
            std::fprintf(stderr, "worker copy failed\n");
        return seconds;
    }
};

Workspace *largeFiles()
{
    static Workspace w(kLargeFiles);
    return &w;
}

Workspace *smallFiles()
{
    static Workspace w(kSmallFiles);
    return &w;
}

// flush 0: the folder method against plain cp; flush 1: the USB method, which writes the data through
// to the device, against cp followed by sync of the copies.
void CopyWorkerAgainstCp(benchmark::State &state)
{
    const bool flush = state.range(0) != 0;
    Workspace *w = largeFiles();
    PairedTimes times;
    int round = 0;
    for (auto _ : state) {
        double cp, worker;
        if (round++ % 2 == 0) {
            cp = w->timeCp(flush);
            worker = w->timeWorker(flush);
        } else {
            worker = w->timeWorker(flush);
            cp = w->timeCp(flush);
        }
        times.add(worker, cp);
        state.SetIterationTime(worker);
    }
    const double mib = w->bytes / (1 << 20);
    state.counters["worker_MiB/s"] = mib / times.ours();
    state.counters["cp_MiB/s"] = mib / times.peer();
    state.counters["ratio"] = times.ratio();
    std::printf("%s: copy worker vs %s: ratio %s (worker %.0f MiB/s, cp %.0f MiB/s; target >= 0.9)\n",
                flush ? "USB drive" : "folder", flush ? "cp + sync of its copies" : "cp", times.ratioText().c_str(),
                mib / times.ours(), mib / times.peer());
}

BENCHMARK(CopyWorkerAgainstCp)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// 2,000 small files to a folder against cp -r of their folder; the ratio is of the medians.
void SmallFilesAgainstCpR(benchmark::State &state)
{
    Workspace *w = smallFiles();
    PairedTimes times;
    int round = 0;
    for (auto _ : state) {
        double cp, worker;
        if (round++ % 2 == 0) {
            cp = w->timeCp(false, true);
            worker = w->timeWorker(false);
        } else {
            worker = w->timeWorker(false);
            cp = w->timeCp(false, true);
        }
        times.add(worker, cp);
        state.SetIterationTime(worker);
    }
    state.counters["worker_s"] = times.ours();
    state.counters["cp_s"] = times.peer();
    state.counters["ratio"] = times.ratio();
    std::printf("folder, %d files of 10 KB-1 MB: copy worker vs cp -r: ratio %s (worker %.3f s, cp %.3f s; "
                "target >= 1.0)\n",
                kSmallFiles.count, times.ratioText().c_str(), times.ours(), times.peer());
}

BENCHMARK(SmallFilesAgainstCpR)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
