/*
 * Runs the copy worker on real files in a sandbox and checks what it tells its host and what it
 * leaves on disk. A recording host turns each callback into a line of text, so a test compares the
 * whole course of a run with one list. The fixture builds the sources, sets up a worker with a
 * destination and options, and mostly calls run() on the test's own thread, so the results can be
 * read as soon as it returns. Faults come from outside the worker: a cancel raised in the progress
 * callback, an invented volume size, a file-size limit, a missing source or an unusable folder.
 * Later tests use many small files to check that copying ahead stays invisible in the order of
 * reports and in the target folder.
 */
#include "engine/TransferCopyAhead.h"
#include "engine/TransferFileThread.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Readable failures.
static void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
static void PrintTo(const QStringList &list, std::ostream *os) { *os << '[' << list.join(" | ").toStdString() << ']'; }

namespace {

// Each file gets its own seed, so two files never hold the same data by design and a copy stored
// under the wrong name shows up in the comparison.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32 *>(data.data()), size / 4);
    return data;
}

// A failed ASSERT leaves only this helper, not the test that called it. An existing file is
// truncated first, and the data are on disk for other readers once the QFile is destroyed at the
// end.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(data), data.size());
}

// The marker keeps a file that can't be opened apart from an empty one: the third source has 0
// bytes, and its lost copy would otherwise compare equal.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Everything in a folder, hidden files included: a copy must leave no temporary file behind.
QStringList folderEntries(const QString &path)
{
    return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Records what the worker reports, and cancels when told to.
class RecordingHost : public TransferWorkerHost {
public:
    void runAnalysis(const QStringList &files, int profile) override
    {
        record(QStringLiteral("analysis %1 %2").arg(files.join(QLatin1Char(','))).arg(profile));
    }
    // Leaves the error text untouched, so a burn that returns false gives the worker no reason of
    // its own to pass on.
    bool burnFiles(const QList<QFileInfo> &files, const QString &drive, int &rate, QString &) override
    {
        record(QStringLiteral("burn %1 %2").arg(files.size()).arg(drive));
        rate = 0;
        return burnWrites;
    }
    // Read without the mutex, which is why the flag is atomic.
    bool isTransferCanceled() const override { return canceled; }
    void copyStarted(int index) override
    {
        // Progress reports carry no index, so copyProgress() credits them to the file started
        // last. A report for a later file, told too early, would land under the wrong index.
        current = index;
        record(QStringLiteral("started %1").arg(index));
    }
    void copyProgress(quint64 done, quint64 total) override
    {
        QMutexLocker locker(&mutex_);
        progress.append({current, done, total});
        // The cancel is raised inside the callback, which makes its place in the run exact rather
        // than a matter of timing. With cancelIndex 1 and cancelAfter 262144, the report of 0
        // bytes for file 1 passes and the first one at 262144 or more sets the flag.
        if (current == cancelIndex && done >= cancelAfter)
            canceled = true;
    }
    void copyFinished(int index) override { record(QStringLiteral("finished %1").arg(index)); }
    void copyCanceled(int index) override { record(QStringLiteral("canceled %1").arg(index)); }
    void copyFailed(int index, const QString &message) override
    {
        record(QStringLiteral("failed %1").arg(index));
        messages.append(message);
    }
    void runEnded(bool success, int rate, const QString &failure) override
    {
        record(QStringLiteral("ended %1").arg(success ? "success" : "failure"));
        endRate = rate;
        endFailure = failure;
        // Set last, after the rate and the failure text, so that a thread that sees it true also
        // sees those two.
        ended = true;
    }

    struct Progress {
        int index;
        quint64 done;
        quint64 total;
    };

    QStringList events;
    QStringList messages;
    QList<Progress> progress;
    std::atomic<bool> canceled{false};
    std::atomic<bool> ended{false};
    // -1 matches no started file, so a run is not canceled unless a test asks for it.
    int cancelIndex = -1;
    quint64 cancelAfter = 0;
    int current = -1;
    // Starts at a value that no test expects, so a run that never reports its end can't pass for
    // one that measured a rate of 0.
    int endRate = -1;
    QString endFailure;
    bool burnWrites = false;

private:
    // Takes the mutex itself, so it must not be called with the mutex held: QMutex is not
    // recursive and the thread would wait for itself.
    void record(const QString &event)
    {
        QMutexLocker locker(&mutex_);
        events << event;
    }
    // Guards events and progress while the worker reports. The tests read both lists without it,
    // after the run is over.
    QMutex mutex_;
};

// Three source files and an empty destination folder.
class CopyFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(sandbox_.path()).mkpath(QStringLiteral("sources"));
        QDir(sandbox_.path()).mkpath(QStringLiteral("target"));
        // The sizes pick the edges of a 256 KiB step: 3 MiB + 17 needs 12 full steps and a short
        // one of 17 bytes, 1 MiB is exactly 4 full steps, and the empty file has nothing to step
        // through.
        const qsizetype sizes[] = {3 * 1024 * 1024 + 17, 1024 * 1024, 0};
        for (int i = 0; i < 3; ++i) {
            const QString path = sandbox_.file(QStringLiteral("sources/clip %1.avi").arg(i));
            // contents_ and files_ grow together, so index i means the same clip in both, and in
            // the host's events.
            contents_ << randomBytes(sizes[i], 7 + i);
            writeFile(path, contents_.last());
            files_ << QFileInfo(path);
        }
    }

    QString target() const { return sandbox_.file(QStringLiteral("target")); }
    QString targetFile(int i) const { return target() + QStringLiteral("/clip %1.avi").arg(i); }
    // A folder destination leaves the path empty and carries the folder in the display name; the
    // worker has to build its target paths from that.
    USBDriveData folder() const { return USBDriveData(QString(), 0, 0, USBDriveData::Usable, 0, target(), 0); }

    // Small chunks, so that every file reports several steps and a cancel lands inside a file.
    void run(const USBDriveData &destination, int method, const VolumeSizeProbe &probe = readVolumeSize)
    {
        TransferFileCopy::Options options;
        options.chunkSize = 256 * 1024;
        // The upper bound equals the starting size, so steps stay at 256 KiB. The count of
        // progress reports and the point of the cancel both rely on it.
        options.maxChunkSize = options.chunkSize;
        options.flushToDevice = method == CopyToUsb;
        options.probe = probe;
        runWith(destination, method, options);
    }

    // The worker lives on the stack and run() is called directly, so nothing may delete it. The
    // transfer and the options must be set before run().
    void runWith(const USBDriveData &destination, int method, const TransferFileCopy::Options &options)
    {
        TransferFileThread worker(&host_);
        worker.setupTransfer(files_, destination, method);
        worker.setCopyOptions(options);
        worker.run();
    }

    // Reads every source again, so a test that deletes one on purpose can't use it: that file
    // would read as "<missing>".
    void expectSourcesUnchanged()
    {
        for (int i = 0; i < files_.size(); ++i)
            EXPECT_EQ(readFile(files_[i].absoluteFilePath()), contents_[i]) << i;
    }

    testsupport::Sandbox sandbox_;
    QList<QFileInfo> files_;
    QList<QByteArray> contents_;
    RecordingHost host_;
};

struct DestinationCase {
    const char *name;
    int method;
    bool asDrivePath;  // a USB drive names its mount point as the path; the folder has only a name
};

// Found by GoogleTest through the type's namespace; without it a failure would print the raw bytes
// of the struct.
void PrintTo(const DestinationCase &c, std::ostream *os) { *os << c.name; }

class CopyToDestination : public CopyFixture, public ::testing::WithParamInterface<DestinationCase> {};

}  // namespace

TEST_P(CopyToDestination, CopiesEveryFileByteForByteWithProgress)
{
    const DestinationCase &c = GetParam();
    const USBDriveData destination =
        c.asDrivePath ? USBDriveData(target(), 0, 0, USBDriveData::Usable, 0, "STICK", 2) : folder();
    // Times the whole run from outside, because the check of the rate at the end depends on
    // whether a second has passed.
    QElapsedTimer clock;
    clock.start();
    run(destination, c.method);
    const qint64 elapsedMs = clock.elapsed();

    // The exact list also proves that no file starts before the one ahead of it has finished.
    EXPECT_EQ(host_.events, QStringList({"started 0", "finished 0", "started 1", "finished 1", "started 2",
                                         "finished 2", "ended success"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readFile(targetFile(i)), contents_[i]) << i;
    // The listing includes hidden files, so a temporary file left by the worker would break the
    // equality.
    EXPECT_EQ(folderEntries(target()), QStringList({"clip 0.avi", "clip 1.avi", "clip 2.avi"}));
    expectSourcesUnchanged();

    // Each file's progress starts at 0, grows, and ends at its size.
    for (int i = 0; i < 3; ++i) {
        QList<RecordingHost::Progress> steps;
        for (const auto &p : host_.progress)
            if (p.index == i)
                steps << p;
        // Must stop the test here: first() and last() may not be called on an empty list.
        ASSERT_FALSE(steps.isEmpty()) << i;
        EXPECT_EQ(steps.first().done, 0u);
        EXPECT_EQ(steps.last().done, static_cast<quint64>(contents_[i].size()));
        // Growth is strict, so the same count may not be told twice. The empty file therefore has
        // a single report, 0 of 0, and skips this loop.
        for (qsizetype k = 1; k < steps.size(); ++k) {
            EXPECT_GT(steps[k].done, steps[k - 1].done);
            EXPECT_EQ(steps[k].total, static_cast<quint64>(contents_[i].size()));
        }
    }
    // Three opening reports of 0, 13 steps for 3 MiB + 17 bytes and 4 for 1 MiB make 20; the empty
    // file adds only its opening one.
    EXPECT_GE(host_.progress.size(), 3 + 13 + 4);  // the 3 MiB file in 256 KiB steps, and so on
    // Files that each copy within a second measure no rate; a slower run measures whole seconds only.
    qsizetype totalBytes = 0;
    // The sum is 3145745 + 1048576 + 0 = 4194321 bytes. A rate measured over at least one whole
    // second can't exceed it, whatever the speed of the machine.
    for (const QByteArray &content : contents_)
        totalBytes += content.size();
    if (elapsedMs < 1000)
        EXPECT_EQ(host_.endRate, 0);
    else
        EXPECT_LE(host_.endRate, totalBytes);
}

// The third case gives a plain folder as a path, so the choice between path and name is tested
// apart from the copy method. The names become part of the test names, where GoogleTest takes only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CopyToDestination,
                         ::testing::Values(DestinationCase{"Folder", SaveToFolder, false},
                                           DestinationCase{"UsbDrive", CopyToUsb, true},
                                           DestinationCase{"FolderGivenAsPath", SaveToFolder, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CopyFixture, ReplacesATargetThatExists)
{
    writeFile(targetFile(1), "an older copy");
    run(folder(), SaveToFolder);
    EXPECT_EQ(readFile(targetFile(1)), contents_[1]);
    EXPECT_EQ(host_.events.last(), "ended success");
}

// File 1 has 1 MiB, so a cancel at 256 KiB comes after a quarter of it. The older copy must
// survive, which means the target's name may change hands only once the new data are complete.
TEST_F(CopyFixture, CancelDuringTheSecondFileKeepsTheFirstAndLeavesNoPartialFile)
{
    writeFile(targetFile(1), "the copy from last week");
    host_.cancelIndex = 1;
    host_.cancelAfter = 256 * 1024;
    run(folder(), SaveToFolder);

    EXPECT_EQ(host_.events, QStringList({"started 0", "finished 0", "started 1", "canceled 1", "ended failure"}));
    EXPECT_EQ(readFile(targetFile(0)), contents_[0]);
    EXPECT_EQ(readFile(targetFile(1)), "the copy from last week");  // the old file is not lost
    EXPECT_EQ(folderEntries(target()), QStringList({"clip 0.avi", "clip 1.avi"}));
    EXPECT_EQ(host_.endRate, 0);
    // A cancel ends the run without success but also without a message: it is no error to show.
    EXPECT_TRUE(host_.endFailure.isEmpty());
    expectSourcesUnchanged();
}

// The first file is still announced before the cancel is noticed, so a host has to expect a start
// that is followed by no progress.
TEST_F(CopyFixture, CancelBeforeTheFirstChunkWritesNothing)
{
    host_.canceled = true;
    run(folder(), SaveToFolder);
    EXPECT_EQ(host_.events, QStringList({"started 0", "canceled 0", "ended failure"}));
    EXPECT_TRUE(folderEntries(target()).isEmpty());
}

// A fault of one source does not concern the others, so the run goes on to file 2, yet its end
// counts as a failure. A fault of the destination, in the tests below, stops the run instead.
TEST_F(CopyFixture, AMissingSourceFailsOnlyItsOwnFile)
{
    QFile::remove(files_[1].absoluteFilePath());
    run(folder(), SaveToFolder);

    EXPECT_EQ(host_.events, QStringList({"started 0", "finished 0", "started 1", "failed 1", "started 2", "finished 2",
                                         "ended failure"}));
    ASSERT_EQ(host_.messages.size(), 1);
    EXPECT_TRUE(host_.messages[0].contains("no longer exists")) << host_.messages[0].toStdString();
    EXPECT_TRUE(host_.messages[0].contains("clip 1.avi"));
    EXPECT_EQ(host_.endFailure, host_.messages[0]);
    EXPECT_EQ(folderEntries(target()), QStringList({"clip 0.avi", "clip 2.avi"}));
}

// The invented volume has 1 MiB free and the first file needs 3 MiB + 17, so it is refused. The
// files after it are not tried, though the empty one would fit.
TEST_F(CopyFixture, AFullDestinationFailsTheFileAndStops)
{
    writeFile(targetFile(0), "keep me");
    // The volume has room for less than the first file.
    run(folder(), SaveToFolder, [](const QString &) { return VolumeSize{true, 1024 * 1024, 1u << 30}; });

    EXPECT_EQ(host_.events, QStringList({"started 0", "failed 0", "ended failure"}));
    ASSERT_EQ(host_.messages.size(), 1);
    EXPECT_TRUE(host_.messages[0].contains("not enough free space")) << host_.messages[0].toStdString();
    EXPECT_EQ(readFile(targetFile(0)), "keep me");
    EXPECT_EQ(folderEntries(target()), QStringList({"clip 0.avi"}));
}

// The destination refuses data in the middle of the file: the kernel's file-size limit makes every
// write past it fail, as a full or size-limited volume does.
TEST_F(CopyFixture, AWriteThatFailsInTheMiddleLeavesNoPartialFile)
{
    writeFile(targetFile(0), "keep me too");
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process. Ignored, it lets the write return an error that the
    // worker can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    // The limit lies 4096 bytes into the fifth step of 256 KiB: four steps, 1 MiB, go through and
    // the fifth can't be completed. Only the soft limit is lowered, so it can be raised again
    // without privileges.
    limited.rlim_cur = 1024 * 1024 + 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    run(folder(), SaveToFolder);
    // Restored before the first check: a failed ASSERT returns at once and would leave the limit
    // in force for the tests that follow in this process.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(host_.events, QStringList({"started 0", "failed 0", "ended failure"}));
    ASSERT_EQ(host_.messages.size(), 1);
    EXPECT_TRUE(host_.messages[0].contains("too large")) << host_.messages[0].toStdString();
    // Some data went through before the failure, and none of it is left behind.
    ASSERT_FALSE(host_.progress.isEmpty());
    // Proves that the failure came in the middle of the copy and not at a check made before it,
    // which would make the test pass for the wrong reason.
    EXPECT_GT(host_.progress.last().done, 0u);
    EXPECT_EQ(readFile(targetFile(0)), "keep me too");
    EXPECT_EQ(folderEntries(target()), QStringList({"clip 0.avi"}));
    expectSourcesUnchanged();
}

struct UnwritableCase {
    const char *name;
    const char *folder;  // relative to the sandbox unless absolute
    const char *message;
};

void PrintTo(const UnwritableCase &c, std::ostream *os) { *os << c.name; }

class CopyToUnwritable : public CopyFixture, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(CopyToUnwritable, FailsTheFirstFileWithAClearMessageAndStops)
{
    const UnwritableCase &c = GetParam();
    // Two of the cases need a file where a folder is expected; it is made for all of them, as it
    // does not disturb the rest.
    writeFile(sandbox_.file(QStringLiteral("plain file")), "not a folder");
    const QString folderPath =
        QDir::isAbsolutePath(QString::fromUtf8(c.folder)) ? QString::fromUtf8(c.folder) : sandbox_.file(c.folder);
    run(USBDriveData(QString(), 0, 0, USBDriveData::Usable, 0, folderPath, 0), SaveToFolder);

    EXPECT_EQ(host_.events, QStringList({"started 0", "failed 0", "ended failure"}));
    // One message, though three files were to be copied: the folder would fail them all alike, so
    // the run stops at the first.
    ASSERT_EQ(host_.messages.size(), 1);
    EXPECT_TRUE(host_.messages[0].contains(QString::fromUtf8(c.message))) << host_.messages[0].toStdString();
    EXPECT_EQ(host_.endFailure, host_.messages[0]);
    expectSourcesUnchanged();
}

// sysfs takes no new files from anyone, root included.
INSTANTIATE_TEST_SUITE_P(Table, CopyToUnwritable,
                         ::testing::Values(UnwritableCase{"SystemFolder", "/sys/kernel", "cannot be written to"},
                                           UnwritableCase{"ParentIsAFile", "plain file/videos", "does not exist"},
                                           UnwritableCase{"FolderIsAFile", "plain file", "does not exist"},
                                           UnwritableCase{"FolderGone", "gone", "does not exist"}),
                         [](const auto &info) { return std::string(info.param.name); });

// With neither path nor name there is no target path, as targetPath() returns an empty string for
// this. The worker must fail here and not fall back to the root or the current folder.
TEST_F(CopyFixture, NoDestinationAtAllWritesNowhere)
{
    run(USBDriveData(), SaveToFolder);
    EXPECT_EQ(host_.events, QStringList({"started 0", "failed 0", "ended failure"}));
    // value(0) gives an empty string when there is no message, so the check fails instead of
    // reading past the end.
    EXPECT_TRUE(host_.messages.value(0).contains("No destination"));
}

// Here source and target are the same path, where a careless copy could truncate the file it is
// about to read.
TEST_F(CopyFixture, TheSourceFolderAsDestinationLeavesTheSourcesAlone)
{
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(files_[0].absoluteFilePath()).constData(), &before), 0);
    run(USBDriveData(QString(), 0, 0, USBDriveData::Usable, 0, sandbox_.file("sources"), 0), SaveToFolder);

    EXPECT_EQ(host_.events.last(), "ended success");
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(files_[0].absoluteFilePath()).constData(), &after), 0);
    // Equal content alone would also hold after a copy renamed over the source. The same inode
    // shows that the file was not replaced.
    EXPECT_EQ(after.st_ino, before.st_ino);
    expectSourcesUnchanged();
    EXPECT_EQ(folderEntries(sandbox_.file("sources")).size(), 3);
}

// The arguments are the drive's path, the folder's name and the file's name. A slash at the end is
// not doubled, and two empty places give an empty result rather than "/a.avi", which would point
// into the root.
TEST(TransferTarget, JoinsTheDestinationAndTheName)
{
    EXPECT_EQ(TransferFileThread::targetPath("/media/u/STICK", "", "a.avi"), "/media/u/STICK/a.avi");
    EXPECT_EQ(TransferFileThread::targetPath("/media/u/STICK/", "", "a.avi"), "/media/u/STICK/a.avi");
    EXPECT_EQ(TransferFileThread::targetPath("", "/home/u/Videos", "a b.mkv"), "/home/u/Videos/a b.mkv");
    EXPECT_EQ(TransferFileThread::targetPath("", "/", "a.avi"), "/a.avi");
    EXPECT_EQ(TransferFileThread::targetPath("", "", "a.avi"), "");
}

// The worker hands the files and the profile to the host in one call, and none of them has to
// exist. The end is reported without success even though the loop returned normally, so a host
// can't take that flag for an error.
TEST(TransferWorker, AnalysisRunsTheHostsLoopAndEndsWithoutSuccess)
{
    RecordingHost host;
    TransferFileThread worker(&host);
    worker.setupAnalysis({"/a.avi", "/b.avi"}, 4);
    worker.run();
    EXPECT_EQ(host.events, QStringList({"analysis /a.avi,/b.avi 4", "ended failure"}));
    EXPECT_EQ(host.endRate, 0);
}

// The whole list goes to the host in one call, with no start or finish for single files. The host
// returns false and gives no reason, so the text checked at the end has to come from the worker.
TEST(TransferWorker, ABurnThatWritesNothingFails)
{
    RecordingHost host;
    TransferFileThread worker(&host);
    worker.setupTransfer({QFileInfo("/a.avi")}, USBDriveData("/dev/sr0", 0, 0, 3, 0, "DVD", 8), 0);
    worker.run();
    EXPECT_EQ(host.events, QStringList({"burn 1 /dev/sr0", "ended failure"}));
    EXPECT_FALSE(host.endFailure.isEmpty());
}

// The pool deletes a runnable after run(), so this worker must come from the heap and may not be
// touched after start().
TEST_F(CopyFixture, RunsOnTheGlobalPoolAndDeletesItself)
{
    auto *worker = new TransferFileThread(&host_);
    worker->setupTransfer(files_, folder(), SaveToFolder);
    QThreadPool::globalInstance()->start(worker);
    // The wait also protects host_, which the worker uses until it ends and which is destroyed
    // with the fixture.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
    EXPECT_TRUE(host_.ended);
    EXPECT_EQ(readFile(targetFile(0)), contents_[0]);
}

// Between two file systems the kernel may refuse to copy directly; the data then go through a buffer.
TEST_F(CopyFixture, CopiesAcrossFileSystems)
{
    struct stat shm {};
    struct stat here {};
    // The device numbers tell whether /dev/shm really is another file system; on the same one the
    // test would prove nothing and is skipped.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(QFile::encodeName(target()).constData(), &here) != 0 ||
        shm.st_dev == here.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    QTemporaryDir other(QStringLiteral("/dev/shm/transfer-test-XXXXXX"));
    ASSERT_TRUE(other.isValid());
    run(USBDriveData(other.path(), 0, 0, USBDriveData::Usable, 0, "STICK", 2), CopyToUsb);
    EXPECT_EQ(host_.events.last(), "ended success");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readFile(other.filePath(QStringLiteral("clip %1.avi").arg(i))), contents_[i]) << i;
    EXPECT_EQ(folderEntries(other.path()).size(), 3);
}

namespace {

// One entry placed in the target folder before the run: what kind of thing it is, and whether the
// copy may remove it.
struct LeftoverCase {
    const char *name;
    enum Kind { Data, Empty, Locked, Symlink, Folder } kind;
    bool removed;
};

}  // namespace

// A copy killed midway leaves its temporary file; the next copy to the folder removes it, and only it.
TEST_F(CopyFixture, TheNextCopyRemovesLeftoversOfAKilledCopyAndNothingElse)
{
    // The entries removed are regular, unlocked files with content, named ".tavo-", then
    // lower-case letters or digits, then ".part". Each other row breaks one of these conditions:
    // an upper-case letter, nothing between the two parts, an underscore, a missing first dot, or
    // more text after the end.
    const LeftoverCase cases[] = {
        {".tavo-3k9x2a.part", LeftoverCase::Data, true},
        {".tavo-0.part", LeftoverCase::Data, true},
        {".tavo-fresh1.part", LeftoverCase::Empty, false},  // just created: its copy may not have locked it yet
        {".tavo-running7.part", LeftoverCase::Locked, false},
        {".tavo-link1.part", LeftoverCase::Symlink, false},
        {".tavo-dir1.part", LeftoverCase::Folder, false},
        {".tavo-ABC.part", LeftoverCase::Data, false},
        {".tavo-.part", LeftoverCase::Data, false},
        {".tavo-a_b.part", LeftoverCase::Data, false},
        {".tavo-abc.part.bak", LeftoverCase::Data, false},
        {"tavo-abc.part", LeftoverCase::Data, false},
        {".tavo-abc.partial", LeftoverCase::Data, false},
        {"holiday.part", LeftoverCase::Data, false},
    };
    // Stands outside the target folder, so that following the link instead of leaving it alone
    // would be seen here.
    const QString outside = sandbox_.file(QStringLiteral("outside.avi"));
    writeFile(outside, "not ours");
    std::vector<int> locks;
    for (const LeftoverCase &c : cases) {
        const QString path = target() + QLatin1Char('/') + QString::fromLatin1(c.name);
        switch (c.kind) {
        case LeftoverCase::Data: writeFile(path, "half a clip"); break;
        case LeftoverCase::Empty: writeFile(path, QByteArray()); break;
        case LeftoverCase::Locked: {
            writeFile(path, "being written");
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            // A flock lock belongs to the opened file, not to the process, so the worker meets it
            // even in the same process. It lasts until the descriptor is closed, which must
            // therefore wait until after the run.
            ASSERT_EQ(::flock(fd, LOCK_EX), 0);
            locks.push_back(fd);
            break;
        }
        case LeftoverCase::Symlink: ASSERT_TRUE(QFile::link(outside, path)); break;
        case LeftoverCase::Folder: ASSERT_TRUE(QDir().mkpath(path)); break;
        }
    }
    run(folder(), SaveToFolder);
    for (int fd : locks)
        ::close(fd);

    EXPECT_EQ(host_.events.last(), "ended success");
    QStringList expected{"clip 0.avi", "clip 1.avi", "clip 2.avi"};
    for (const LeftoverCase &c : cases) {
        const QString path = target() + QLatin1Char('/') + QString::fromLatin1(c.name);
        // exists() follows a link, so isSymLink() is asked too, for a link whose target is gone.
        // Present and removed must differ: an entry is either still there or was meant to go.
        EXPECT_NE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), c.removed) << c.name;
        // folderEntries() lists files only, so the folder that stays is checked just by the line
        // above.
        if (!c.removed && c.kind != LeftoverCase::Folder)
            expected << QString::fromLatin1(c.name);
    }
    expected.sort();
    EXPECT_EQ(folderEntries(target()), expected);
    EXPECT_EQ(readFile(outside), "not ours");
    expectSourcesUnchanged();
}

namespace {

struct SpaceCase {
    const char *name;
    quint64 freeBytes;
    QStringList events;
};

void PrintTo(const SpaceCase &c, std::ostream *os) { *os << c.name; }

class CopySpace : public CopyFixture, public ::testing::WithParamInterface<SpaceCase> {};

}  // namespace

// The volume is asked once for the run; each file copied counts down what it told.
TEST_P(CopySpace, FreeSpaceIsAskedOnceAndCountedDown)
{
    // The invented volume gives the same free space at each call. With 3.5 MiB free, asking again
    // before file 1 would let its 1 MiB through, so the expected failure proves that the worker
    // does its own counting.
    const SpaceCase &c = GetParam();
    int asked = 0;
    run(folder(), SaveToFolder, [&](const QString &) {
        ++asked;
        return VolumeSize{true, c.freeBytes, 1u << 30};
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(host_.events, c.events);
}

// In the second case 3.5 MiB less 3 MiB + 17 bytes leaves just under 512 KiB. The 1 MiB file
// fails, and the empty one after it is not started, as a full volume ends the run.
INSTANTIATE_TEST_SUITE_P(
    Table, CopySpace,
    ::testing::Values(SpaceCase{"RoomForAll",
                                8u << 20,
                                {"started 0", "finished 0", "started 1", "finished 1", "started 2", "finished 2",
                                 "ended success"}},
                      // 3 MiB fit, and then the 1 MiB file no longer does.
                      SpaceCase{"RoomForTheFirstOnly",
                                (3u << 20) + (512u << 10),
                                {"started 0", "finished 0", "started 1", "failed 1", "ended failure"}}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// Forty files that each go in one step, so that they are copied ahead of the worker, several at once.
class ManySmallFiles : public CopyFixture {
protected:
    static constexpr int kCount = 40;

    void SetUp() override
    {
        // The base makes the folders and its three clips; the clips are then deleted so that the
        // files copied are just the forty below.
        CopyFixture::SetUp();
        for (const QFileInfo &file : std::as_const(files_))
            QFile::remove(file.absoluteFilePath());
        files_.clear();
        contents_.clear();
        for (int i = 0; i < kCount; ++i) {
            const QString path = sandbox_.file(QStringLiteral("sources/clip %1.avi").arg(i));
            // The sizes run from 1000 to 1000 + 39 * 7919 = 309841 bytes, all different, with an
            // empty file at 3 so that this edge is met among the files copied ahead too.
            contents_ << randomBytes(i == 3 ? 0 : 1000 + i * 7919, 100 + i);
            writeFile(path, contents_.last());
            files_ << QFileInfo(path);
        }
    }

    // Default options, unlike run(): its small chunks would split the larger files into several
    // steps.
    void runAhead() { runWith(folder(), SaveToFolder, TransferFileCopy::Options()); }

    // "started i", "finished i" for each of the first files, then the run's end.
    static QStringList finishedUpTo(int count, const QStringList &tail)
    {
        QStringList events;
        for (int i = 0; i < count; ++i)
            events << QStringLiteral("started %1").arg(i) << QStringLiteral("finished %1").arg(i);
        return events + tail;
    }

    QStringList targetNames(int count) const
    {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("clip %1.avi").arg(i);
        // Sorted as text, like the folder listing: "clip 10.avi" comes before "clip 2.avi".
        names.sort();
        return names;
    }
};

}  // namespace

TEST_F(ManySmallFiles, AreCopiedAheadYetReportedInOrder)
{
    runAhead();
    EXPECT_EQ(host_.events, finishedUpTo(kCount, {"ended success"}));
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(readFile(targetFile(i)), contents_[i]) << i;
    EXPECT_EQ(folderEntries(target()), targetNames(kCount));
    // Each file's progress is told while it is the current one: from 0 to its size.
    int index = 0;
    for (const auto &p : host_.progress) {
        // The index may stay or rise but not fall, so no report of an earlier file can arrive once
        // a later one has begun.
        ASSERT_GE(p.index, index);
        index = p.index;
        EXPECT_EQ(p.total, static_cast<quint64>(contents_[p.index].size()));
    }
    for (int i = 0; i < kCount; ++i) {
        const auto first =
            std::find_if(host_.progress.cbegin(), host_.progress.cend(), [i](const auto &p) { return p.index == i; });
        ASSERT_NE(first, host_.progress.cend()) << i;
        EXPECT_EQ(first->done, 0u) << i;
    }
    EXPECT_EQ(host_.progress.last().done, static_cast<quint64>(contents_.last().size()));
    expectSourcesUnchanged();
}

// The files copied ahead of a cancel, or of a destination that fails, are not left behind.
TEST_F(ManySmallFiles, ACancelLeavesOnlyTheFilesBeforeIt)
{
    // cancelAfter stays 0, so the opening report of file 10 already cancels. Files 11 and up may
    // have been copied by then, and must be gone from the target afterwards.
    host_.cancelIndex = 10;
    runAhead();
    EXPECT_EQ(host_.events, finishedUpTo(10, {"started 10", "canceled 10", "ended failure"}));
    EXPECT_EQ(folderEntries(target()), targetNames(10));
    expectSourcesUnchanged();
}

TEST_F(ManySmallFiles, ATargetThatCantBeNamedStopsTheRunAndLeavesNothingAfterIt)
{
    // A file can't be renamed over a folder, so the data can be written but not put under their
    // name. This counts as a fault of the destination and ends the run.
    ASSERT_TRUE(QDir().mkpath(targetFile(7)));  // a folder holds the name of file 7
    runAhead();
    EXPECT_EQ(host_.events, finishedUpTo(7, {"started 7", "failed 7", "ended failure"}));
    EXPECT_TRUE(host_.messages.value(0).contains("clip 7.avi"));
    QStringList expected = targetNames(7) << QStringLiteral("clip 7.avi");
    expected.sort();
    // Lists folders as well, since the one in the way must still be there; folderEntries() would
    // leave it out.
    EXPECT_EQ(QDir(target()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expected);
    expectSourcesUnchanged();
}

// A source missing at the start is the worker's own file among those copied ahead.
TEST_F(ManySmallFiles, AMissingSourceAmongThemFailsOnlyItsOwnFile)
{
    QFile::remove(files_[5].absoluteFilePath());
    runAhead();
    QStringList events = finishedUpTo(5, {"started 5", "failed 5"});
    for (int i = 6; i < kCount; ++i)
        events << QStringLiteral("started %1").arg(i) << QStringLiteral("finished %1").arg(i);
    // The files after the missing one still finish, but the run as a whole ends as a failure, just
    // as with three files.
    EXPECT_EQ(host_.events, events << "ended failure");
    QStringList expected = targetNames(kCount);
    expected.removeOne(QStringLiteral("clip 5.avi"));
    EXPECT_EQ(folderEntries(target()), expected);
}

namespace {

struct AheadCase {
    const char *name;
    bool flushToDevice;
    VolumeSize space;
    int smallFiles;
    bool ahead;
};

void PrintTo(const AheadCase &c, std::ostream *os) { *os << c.name; }

class CopyAheadChoice : public ::testing::TestWithParam<AheadCase> {};

}  // namespace

TEST_P(CopyAheadChoice, OnlyWhereTheWholeRunFits)
{
    const AheadCase &c = GetParam();
    QList<TransferCopyAhead::Job> jobs;
    // None of these files exists: the choice is made from the numbers in the jobs, the options and
    // the volume, and nothing is copied. One file of 100 MiB leads, followed by small ones of 1
    // MiB.
    jobs << TransferCopyAhead::Job{"/big.avi", "/t/big.avi", {true, 100u << 20, 0}};
    for (int i = 0; i < c.smallFiles; ++i)
        jobs << TransferCopyAhead::Job{"/s.avi", "/t/s.avi", {true, 1u << 20, 0}};
    TransferFileCopy::Options options;
    options.flushToDevice = c.flushToDevice;
    const int threads = TransferCopyAhead::threadsFor(jobs, options, c.space);
    // On a machine with a single core there is nothing to gain, and 0 threads are expected for
    // every case.
    if (c.ahead && QThread::idealThreadCount() > 1)
        EXPECT_GT(threads, 0);
    else
        EXPECT_EQ(threads, 0);
}

// In the last case the files need 100 + 2 * 1 = 102 MiB and exactly that is free, yet nothing is
// copied ahead: an exact fit is not enough. A single small file is not worth it either, and
// neither a flush to the device nor an unknown size allows it.
INSTANTIATE_TEST_SUITE_P(Table, CopyAheadChoice,
                         ::testing::Values(AheadCase{"RoomForAll", false, {true, 1u << 30, 1u << 31}, 2, true},
                                           AheadCase{"USBDrive", true, {true, 1u << 30, 1u << 31}, 2, false},
                                           AheadCase{"OneSmallFile", false, {true, 1u << 30, 1u << 31}, 1, false},
                                           AheadCase{"VolumeTellsNoSize", false, {false, 0, 0}, 2, false},
                                           AheadCase{"JustTheFiles", false, {true, 102u << 20, 1u << 31}, 2, false}),
                         [](const auto &info) { return std::string(info.param.name); });
