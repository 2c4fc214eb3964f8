// Image burns through the burner against two peers on the same files, in the same run: the raw floor
// (`cat files > img`) and a maker of the same file system (`genisoimage -udf` for the UDF burn,
// xorriso's ISO 9660 for the ISO burn). Two sets: four 500 MB files and 2,000 files of 1 MB. The UDF
// burn goes to a DVD image drive, the ISO burn to a CD image drive made big enough to hold the set.
// Every side is timed from its start (for the burn: listing the drives) until its own image is on
// the disk (a peer ends with `sync <image>`, an fsync of that file alone); every burned image is read
// back by an independent reader before its time counts. The sides run in interleaved rounds, the
// order alternating; each ratio is the peer's median time over the burn's, printed with the range of
// the rounds' ratios.

#include "bench/support/PairedTimes.h"
#include "burning/TavoMediaBurner.h"
#include "foundation/TavoSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

struct FileSet {
    const char *name;
    int files;
    qint64 size;
};

constexpr FileSet kSets[] = {{"4x500MB", 4, 500ll << 20}, {"2000x1MB", 2000, 1ll << 20}};

class Workspace {
public:
    Workspace()
    {
        qputenv("TAVO_USER_SETTINGS", root_.filePath(QStringLiteral("settings.reg")).toUtf8());
        qputenv("TAVO_MACHINE_SETTINGS", root_.filePath(QStringLiteral("machine.reg")).toUtf8());
        for (const FileSet &set : kSets)
            make(set);
        ::sync();
        const QString spec = QStringLiteral("kind=DVD-R;blocks=2295104;path=%1\nkind=CD-R;blocks=1500000;path=%2")
                                 .arg(image(QStringLiteral("dvd.img")), image(QStringLiteral("cd.iso")));
        TavoSettings::setStringA("Storage", "ImageDrives", spec.toStdString());
    }

    QString image(const QString &name) const { return root_.filePath(name); }
    const QStringList &files(int set) const { return files_[set]; }
    QString folder(int set) const { return root_.filePath(QString::fromLatin1(kSets[set].name)); }

    // Seconds of one burn of the set to the drive of this image, or a negative value on failure.
    double burn(int set, const QString &imagePath, bool udf)
    {
        QFile::remove(imagePath);
        ::sync();
        QElapsedTimer timer;
        timer.start();
        TavoMediaBurner burner;
        std::vector<Drive> drives;
        if (burner.EnumerateDrives(CdAndDvdWriters, drives) != BurnerOk)
            return -1;
        auto it = std::find_if(drives.begin(), drives.end(),
                               [&](const Drive &d) { return QString::fromStdU16String(d.path()) == imagePath; });
        if (it == drives.end() || burner.SetDrive(*it) != BurnerOk)
            return -1;
        for (const QString &file : files_[set])
            burner.AddFile(file.toStdU16String());
        if (burner.WriteToDisc(u"Bench") != BurnerOk || burner.Run() != BurnerFinished)
            return -1;
        const double seconds = timer.nsecsElapsed() / 1e9;
        return verify(set, imagePath, udf) ? seconds : -1;
    }

    double shell(const QString &command)
    {
        QElapsedTimer timer;
        timer.start();
        const int code = QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), command});
        return code == 0 ? timer.nsecsElapsed() / 1e9 : -1;
    }

    double catFloor(int set)
    {
        const QString img = image(QStringLiteral("cat.img"));
        QFile::remove(img);
        ::sync();
        // xargs keeps the 2,000 names off one command line's limit
        return shell(QStringLiteral("cd '%1' && ls | xargs cat > '%2' && sync '%2'").arg(folder(set), img));
    }

    // The same file system made by a program that isn't ours: UDF by genisoimage, ISO 9660 by xorriso.
    double fileSystemPeer(int set, bool udf)
    {
        const QString img = image(QStringLiteral("peer.img"));
        QFile::remove(img);
        ::sync();
        const QString maker =
            udf ? QStringLiteral("genisoimage -quiet -udf") : QStringLiteral("xorriso -as mkisofs -quiet");
        return shell(QStringLiteral("%1 -o '%2' '%3' 2>/dev/null && sync '%2'").arg(maker, img, folder(set)));
    }

private:
    void make(const FileSet &set)
    {
        const int index = static_cast<int>(&set - kSets);
        QDir().mkpath(folder(index));
        QByteArray block(std::min<qint64>(set.size, 4 << 20), Qt::Uninitialized);
        quint64 x = 0x9e3779b97f4a7c15ull + static_cast<quint64>(index);
        for (int i = 0; i < set.files; ++i) {
            const QString path = folder(index) + QStringLiteral("/file%1.bin").arg(i, 4, 10, QLatin1Char('0'));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            for (qint64 written = 0; written < set.size; written += block.size()) {
                auto *words = reinterpret_cast<quint64 *>(block.data());
                for (qsizetype w = 0; w < block.size() / 8; ++w) {
                    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
                    words[w] = x;
                }
                file.write(block);
            }
            files_[index] << path;
        }
    }

    // The image lists every file with its size, read by a reader that isn't ours.
    bool verify(int set, const QString &imagePath, bool udf)
    {
        QProcess reader;
        if (udf)
            reader.start(QStringLiteral("7z"), {QStringLiteral("l"), QStringLiteral("-slt"), imagePath});
        else
            reader.start(QStringLiteral("xorriso"), {QStringLiteral("-indev"), imagePath, QStringLiteral("-find"),
                                                     QStringLiteral("/"), QStringLiteral("-type"), QStringLiteral("f"),
                                                     QStringLiteral("-exec"), QStringLiteral("lsdl")});
        reader.waitForFinished(-1);
        const QString listing = QString::fromUtf8(reader.readAllStandardOutput());
        const QString size = QString::number(kSets[set].size);
        int found = 0;
        if (udf) {
            static const QRegularExpression entry(
                QStringLiteral("Path = (file\\d+\\.bin)\\nFolder = -\\nSize = (\\d+)"));
            for (auto m = entry.globalMatch(listing); m.hasNext();)
                found += m.next().captured(2) == size;
        } else {
            for (const QString &line : listing.split(QLatin1Char('\n')))
                found += line.contains(QStringLiteral("/file")) &&
                         line.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(4) == size;
        }
        if (found != kSets[set].files)
            std::fprintf(stderr, "%s: %d of %d files read back\n", qPrintable(imagePath), found, kSets[set].files);
        return found == kSets[set].files;
    }

    QTemporaryDir root_{QDir::tempPath() + QStringLiteral("/bench_burn-XXXXXX")};
    QStringList files_[std::size(kSets)];
};

Workspace *workspace()
{
    static Workspace w;
    return &w;
}

// range(0): the set; range(1): 1 for UDF on a DVD, 0 for ISO on a CD.
void BurnAgainstPeers(benchmark::State &state)
{
    const int set = static_cast<int>(state.range(0));
    const bool udf = state.range(1) != 0;
    Workspace *w = workspace();
    const QString imagePath = w->image(udf ? QStringLiteral("dvd.img") : QStringLiteral("cd.iso"));
    PairedTimes vsCat, vsPeer;
    int round = 0;
    for (auto _ : state) {
        double ours, cat, peer;
        // alternate the order so neither side always runs on a cache the other warmed
        if (round++ % 2 == 0) {
            ours = w->burn(set, imagePath, udf);
            cat = w->catFloor(set);
            peer = w->fileSystemPeer(set, udf);
        } else {
            peer = w->fileSystemPeer(set, udf);
            cat = w->catFloor(set);
            ours = w->burn(set, imagePath, udf);
        }
        if (ours < 0 || cat < 0 || peer < 0) {
            state.SkipWithError("a burn or a peer failed");
            return;
        }
        vsCat.add(ours, cat);
        vsPeer.add(ours, peer);
        state.SetIterationTime(ours);
    }
    QFile::remove(imagePath);
    QFile::remove(w->image(QStringLiteral("cat.img")));
    QFile::remove(w->image(QStringLiteral("peer.img")));
    const char *peerName = udf ? "genisoimage -udf" : "xorriso";
    state.counters["burn_s"] = vsCat.ours();
    state.counters["vs_cat"] = vsCat.ratio();
    state.counters[udf ? "vs_genisoimage" : "vs_xorriso"] = vsPeer.ratio();
    state.SetLabel(std::string(kSets[set].name) + (udf ? " UDF" : " ISO"));
    std::printf("%s %s: burn %.2f s; vs cat: %s; vs %s: %s\n", kSets[set].name, udf ? "UDF" : "ISO", vsCat.ours(),
                vsCat.ratioText().c_str(), peerName, vsPeer.ratioText().c_str());
}

BENCHMARK(BurnAgainstPeers)->ArgsProduct({{0, 1}, {1, 0}})->Iterations(5)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The burn's own log would bury the results.
    QLoggingCategory::setFilterRules(QStringLiteral("tavo.*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
