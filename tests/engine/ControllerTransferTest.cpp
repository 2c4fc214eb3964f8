// The controller driven through its service interface the way the dialog drives it: analysis,
// copying to a folder and to a USB drive, cancel, and the failures a destination can produce.

#include "engine/FerrioController.h"
#include "engine/VolumeSpaceMonitor.h"
#include "foundation/FerrioFolders.h"
#include "foundation/TavoSettings.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

// These stand in the global namespace because Qt's types do: argument-dependent lookup from
// GoogleTest would not find them in the unnamed namespace below.
static void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
static void PrintTo(const QStringList &list, std::ostream *os) { *os << '[' << list.join(" | ").toStdString() << ']'; }

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList folderEntries(const QString &path)
{
    // Hidden and system entries are listed too, so a temporary file left behind by a copy shows
    // up. Subfolders are not, and the result is sorted by name.
    return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// As the dialog does before closing: poll the work event, then let the queued signals arrive.
bool waitForRun(FerrioController &controller, int ms = 30000)
{
    QElapsedTimer timer;
    timer.start();
    // Each failed poll pumps the GUI events before the clock is looked at, so a run that ends
    // during the last wait still counts as ended.
    while (!controller.waitForWork(20)) {
        QCoreApplication::processEvents();
        if (timer.elapsed() > ms)
            return false;
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

// Holds the worker at the first progress of one file until the test lets it go, so that the
// test's calls (on the GUI thread, as the dialog's) land at a known point of the copy.
class WorkerGate : public QObject {
public:
    WorkerGate(FerrioController &controller, int index) : index_(index)
    {
        // Both connections are direct, so the lambdas run on the thread that emits the signal.
        // Queued ones would run on the GUI thread and could not hold the worker.
        connect(
            &controller, &FerrioController::fileSaveStarted, this, [this](int i) { current_ = i; },
            Qt::DirectConnection);
        connect(
            &controller, &FerrioController::writeFileProgress, this,
            [this](quint64, quint64, quint32, const QString &) {
                // The file is compared first, so progress of earlier files does not use up the
                // single hold. With index 1, signals of file 0 pass, the first of file 1 stops
                // here, and later ones of file 1 find held_ already true and go on.
                if (current_ == index_ && !held_.exchange(true)) {
                    reached_.release();
                    go_.acquire();
                }
            },
            Qt::DirectConnection);
    }
    // False after 30 seconds means the run never reported progress for the chosen file; the test
    // then fails instead of hanging.
    bool waitUntilHeld() { return reached_.tryAcquire(1, 30000); }
    // A test that has seen the worker held must call this, or the worker stays blocked and the
    // controller's destruction waits for it without end.
    void release() { go_.release(); }

private:
    int index_;
    std::atomic<int> current_{-1};
    std::atomic<bool> held_{false};
    QSemaphore reached_;
    QSemaphore go_;
};

// Signals of one run, by kind.
struct RunSignals {
    // A spy records from its construction on, so build this before the transfer starts.
    explicit RunSignals(FerrioController &c)
        : started(&c, &FerrioController::fileSaveStarted), finished(&c, &FerrioController::fileSaveFinished),
          canceled(&c, &FerrioController::fileSaveCanceled), failed(&c, &FerrioController::fileSaveFailed),
          done(&c, &FerrioController::fileSaveDone), runFailed(&c, &FerrioController::transferFailed),
          progress(&c, &FerrioController::writeFileProgress)
    {
    }
    // Reads the first argument of each call as a file index. That fits started, finished, canceled
    // and failed; transferFailed carries a text there and writeFileProgress a byte count.
    static QList<int> indexes(const QSignalSpy &spy)
    {
        QList<int> list;
        for (const QList<QVariant> &call : spy)
            list << call.at(0).toInt();
        return list;
    }
    QSignalSpy started, finished, canceled, failed, done, runFailed, progress;
};

// A user's videos, a target folder, and a controller in a sandbox.
class ControllerTransfer : public ::testing::Test {
protected:
    // The names and audio lists are paired by index and need the same length. files_, contents_
    // and targetFile(i) use that index as well: 1 is "party one.mkv" throughout, the clip that
    // most of the disturbed runs interfere with.
    void SetUp() override
    {
        QDir(sandbox_.path()).mkpath(QStringLiteral("videos"));
        QDir(sandbox_.path()).mkpath(QStringLiteral("target"));
        const QStringList names{"holiday.avi", "party one.mkv", "beach.mp4"};
        const QStringList audio{"libmp3lame", "aac", "aac"};
        for (int i = 0; i < names.size(); ++i) {
            const QString path = sandbox_.file(QStringLiteral("videos/") + names[i]);
            testsupport::makeClip(path, audio[i]);
            files_ << QFileInfo(path);
            contents_ << readFile(path);
        }
        controller_ = std::make_unique<FerrioController>();
    }

    // The controller goes first: its destructor waits for the worker, so no copy is running when
    // the sandbox is torn down.
    void TearDown() override { controller_.reset(); }

    QString target() const { return sandbox_.file(QStringLiteral("target")); }
    QString targetFile(int i) const { return target() + QLatin1Char('/') + files_[i].fileName(); }
    USBDriveData folder() const { return DestinationDrives().folderDestination(target()); }

    void expectSourcesUnchanged() const
    {
        for (int i = 0; i < files_.size(); ++i) {
            // stat follows links, so a source replaced by a link to /dev/zero counts as a device
            // and is skipped, as is a missing one. A clip that is still a regular file must have
            // its first contents.
            struct stat info {};
            // What took a source's place is not read: a pipe would block.
            if (::stat(QFile::encodeName(files_[i].absoluteFilePath()).constData(), &info) == 0 &&
                S_ISREG(info.st_mode)) {
                EXPECT_EQ(readFile(files_[i].absoluteFilePath()), contents_[i]) << i;
            }
        }
    }

    testsupport::Sandbox sandbox_;
    QList<QFileInfo> files_;
    QList<QByteArray> contents_;
    std::unique_ptr<FerrioController> controller_;
};

// A USB stick described to the controller, mounted on the target folder.
void describeStick(FerrioController &controller, const testsupport::Sandbox &sandbox, const QString &mountPoint)
{
    // Builds a small sysfs tree and a mountinfo file in the sandbox. The parts are tied together
    // by device number: 8:17 in sdb1/dev is the number the mountinfo line mounts on mountPoint, so
    // both have to change together. The mount point is written unescaped and must hold no space,
    // since spaces separate the fields of that line.
    const QString sys = sandbox.file(QStringLiteral("sys"));
    const QString node =
        sys + QStringLiteral("/devices/pci0000:00/usb1/1-2/1-2:1.0/host3/target3:0:0/3:0:0:0/block/sdb");
    QDir().mkpath(node + QStringLiteral("/sdb1"));
    QDir().mkpath(sys + QStringLiteral("/block"));
    const auto write = [](const QString &path, const QByteArray &text) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
    };
    write(node + QStringLiteral("/dev"), "8:16\n");
    // sysfs counts sizes in 512-byte sectors: 7864320 x 512 is 4026531840 bytes, or 3.75 GiB. The
    // partition is 2048 sectors, 1 MiB, smaller than its disk.
    write(node + QStringLiteral("/size"), "7864320\n");
    write(node + QStringLiteral("/ro"), "0\n");
    write(node + QStringLiteral("/sdb1/dev"), "8:17\n");
    write(node + QStringLiteral("/sdb1/size"), "7862272\n");
    write(node + QStringLiteral("/sdb1/ro"), "0\n");
    write(node + QStringLiteral("/sdb1/partition"), "1\n");
    // As in a real sysfs, the entry under block is a link, and the path it leads to shows that the
    // device hangs on a USB port.
    QFile::link(node, sys + QStringLiteral("/block/sdb"));
    write(sandbox.file(QStringLiteral("mountinfo")),
          "25 1 8:17 / " + mountPoint.toUtf8() + " rw,nosuid,nodev - vfat /dev/sdb1 rw,fmask=0022\n");
    UsbSystemRoots roots;
    roots.sysfs = sys;
    roots.mountInfo = sandbox.file(QStringLiteral("mountinfo"));
    roots.udevData = sandbox.file(QStringLiteral("udev"));
    // Has to come before GetUSBDrives, which then lists this stick instead of the machine's
    // drives.
    controller.setDestinationDrives(DestinationDrives(roots));
}

struct MethodCase {
    const char *name;
    int method;
};

void PrintTo(const MethodCase &c, std::ostream *os) { *os << c.name; }

class ControllerCopy : public ControllerTransfer, public ::testing::WithParamInterface<MethodCase> {};

}  // namespace

// Runs the same checks for both ways of copying; they differ in where the destination comes from.
// For the folder it is built from the path, for USB it has to come out of the drive listing.
TEST_P(ControllerCopy, CopiesEveryClipAndFinishesTheRun)
{
    const int method = GetParam().method;
    USBDriveData destination = folder();
    if (method == CopyToUsb) {
        describeStick(*controller_, sandbox_, target());
        QList<USBDriveData> drives;
        ASSERT_TRUE(controller_->GetUSBDrives(drives));
        ASSERT_EQ(drives.size(), 1);
        destination = drives.first();
        EXPECT_EQ(destination.path, target());
        EXPECT_EQ(destination.fileSystems, USBDriveData::FAT32);
    }
    controller_->showWizard({}, 10002);
    RunSignals run(*controller_);
    ASSERT_TRUE(controller_->waitForWork(0));

    ASSERT_TRUE(controller_->transferFiles(files_, destination, method));
    // The state changes inside transferFiles, before an event is pumped, so a caller sees the copy
    // as running as soon as the call returns.
    EXPECT_EQ(controller_->state(), StateCopying);
    EXPECT_EQ(controller_->device().lastUsedDriveName, destination.path.toUtf8());
    ASSERT_TRUE(waitForRun(*controller_));

    EXPECT_EQ(controller_->state(), StateFinished);
    EXPECT_EQ(RunSignals::indexes(run.started), QList<int>({0, 1, 2}));
    EXPECT_EQ(RunSignals::indexes(run.finished), QList<int>({0, 1, 2}));
    EXPECT_EQ(run.canceled.count(), 0);
    EXPECT_EQ(run.failed.count(), 0);
    EXPECT_EQ(run.done.count(), 1);
    EXPECT_EQ(run.runFailed.count(), 0);
    EXPECT_GE(run.progress.count(), 6);
    // The clips are copied in order, so the last progress belongs to index 2, and both of its byte
    // counts must have reached that clip's full size.
    const QList<QVariant> last = run.progress.last();
    EXPECT_EQ(last.at(0).toULongLong(), static_cast<quint64>(contents_[2].size()));
    EXPECT_EQ(last.at(1).toULongLong(), static_cast<quint64>(contents_[2].size()));
    for (int i = 0; i < files_.size(); ++i)
        EXPECT_EQ(readFile(targetFile(i)), contents_[i]) << i;
    EXPECT_EQ(folderEntries(target()).size(), files_.size());
    expectSourcesUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Table, ControllerCopy,
                         ::testing::Values(MethodCase{"Folder", SaveToFolder}, MethodCase{"UsbDrive", CopyToUsb}),
                         [](const auto &info) { return std::string(info.param.name); });

// The work event stays reset from the start of a transfer to its very end, and other work is
// refused meanwhile.
TEST_F(ControllerTransfer, CancelDuringTheSecondClipStopsTheRunCleanly)
{
    QFile old(targetFile(1));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older copy");
    old.close();
    RunSignals run(*controller_);
    WorkerGate gate(*controller_, 1);

    ASSERT_TRUE(controller_->transferFiles(files_, folder(), SaveToFolder));
    ASSERT_TRUE(gate.waitUntilHeld());
    EXPECT_FALSE(controller_->waitForWork(0));
    EXPECT_FALSE(controller_->analyzeFiles({files_[0].absoluteFilePath()}, 1));
    EXPECT_FALSE(controller_->transferFiles(files_, folder(), SaveToFolder));
    controller_->cancelTransfer();
    // The state turns to stopped at once, but the event stays reset until the worker has really
    // ended; a caller that went by the state alone could close too early.
    EXPECT_EQ(controller_->state(), StateStopped);
    EXPECT_FALSE(controller_->waitForWork(0));
    gate.release();
    ASSERT_TRUE(waitForRun(*controller_));

    EXPECT_EQ(controller_->state(), StateStopped);
    // Clip 0 was complete before the cancel, clip 1 was begun and is reported as canceled, and
    // clip 2 was never started. fileSaveDone and transferFailed stay silent, as a cancelled run
    // counts neither as done nor as failed.
    EXPECT_EQ(RunSignals::indexes(run.started), QList<int>({0, 1}));
    EXPECT_EQ(RunSignals::indexes(run.finished), QList<int>({0}));
    EXPECT_EQ(RunSignals::indexes(run.canceled), QList<int>({1}));
    EXPECT_EQ(run.done.count(), 0);
    EXPECT_EQ(run.runFailed.count(), 0);
    EXPECT_EQ(readFile(targetFile(0)), contents_[0]);
    EXPECT_EQ(readFile(targetFile(1)), "an older copy");
    EXPECT_EQ(folderEntries(target()), QStringList({files_[0].fileName(), files_[1].fileName()}));
    EXPECT_EQ(controller_->device().dataRate, 0);
    expectSourcesUnchanged();

    // A new transfer may start now.
    EXPECT_TRUE(controller_->transferFiles(files_, folder(), SaveToFolder));
    ASSERT_TRUE(waitForRun(*controller_));
    EXPECT_EQ(controller_->state(), StateFinished);
    EXPECT_EQ(readFile(targetFile(1)), contents_[1]);
}

// Listing the drives while files go to a folder (a stick was plugged in) leaves the copy alone.
TEST_F(ControllerTransfer, ListingUsbDrivesDuringAFolderCopyDoesNotDisturbIt)
{
    QDir(sandbox_.path()).mkpath(QStringLiteral("stick"));
    describeStick(*controller_, sandbox_, sandbox_.file(QStringLiteral("stick")));
    RunSignals run(*controller_);
    WorkerGate gate(*controller_, 1);
    ASSERT_TRUE(controller_->transferFiles(files_, folder(), SaveToFolder));
    ASSERT_TRUE(gate.waitUntilHeld());
    QList<USBDriveData> drives;
    // Called with the worker held in mid-copy; if the listing cancelled or reset the run, clips 1
    // and 2 would be missing from the finished list below.
    EXPECT_TRUE(controller_->GetUSBDrives(drives));
    gate.release();
    ASSERT_TRUE(waitForRun(*controller_));
    EXPECT_EQ(controller_->state(), StateFinished);
    EXPECT_EQ(RunSignals::indexes(run.finished), QList<int>({0, 1, 2}));
}

TEST_F(ControllerTransfer, DestroyingTheControllerStopsAndWaitsForItsWorker)
{
    WorkerGate gate(*controller_, 1);
    ASSERT_TRUE(controller_->transferFiles(files_, folder(), SaveToFolder));
    ASSERT_TRUE(gate.waitUntilHeld());
    // The reset() below blocks this thread until the worker ends, and the worker waits for the
    // gate, so another thread has to open it. The 100 ms give the destructor time to ask for the
    // stop first; otherwise clip 1 could be copied to its end.
    std::unique_ptr<QThread> releaser(QThread::create([&gate] {
        QThread::msleep(100);
        gate.release();
    }));
    releaser->start();
    controller_.reset();  // returns only once the worker has ended
    releaser->wait();
    EXPECT_EQ(folderEntries(target()), QStringList({files_[0].fileName()}));
}

// One way a run can go wrong, with the indexes of the clips that still finish, those that fail,
// and a part of the message the user gets.
struct FailureCase {
    const char *name;
    // What took a source's place after its analysis, or what the destination does.
    enum Kind {
        MissingSource,
        PipeSource,
        DeviceSource,
        FolderSource,
        FileSizeLimit,
        SystemFolder,
        ParentIsAFile
    } kind;
    QList<int> finished;
    QList<int> failed;
    const char *message;
};

void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }

class ControllerFailure : public ControllerTransfer, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ControllerFailure, EndsWithTheRightStateAndMessageAndLosesNothing)
{
    const FailureCase &c = GetParam();
    testsupport::ModalCloser closer;  // the restarted wizard reports the files it can't add
    controller_->showWizard({}, 10002);
    USBDriveData destination = folder();
    // The older file under the first clip's name tests both outcomes: replaced when clip 0
    // finishes, untouched when it fails. For ParentIsAFile it is also the file that blocks the
    // path.
    QFile old(targetFile(0));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("last week's copy");
    old.close();
    std::optional<testsupport::SwappedPipe> pipe;
    switch (c.kind) {
    case FailureCase::MissingSource: QFile::remove(files_[1].absoluteFilePath()); break;
    case FailureCase::PipeSource:
        pipe.emplace(files_[1].absoluteFilePath());
        ASSERT_TRUE(pipe->made());
        break;
    case FailureCase::DeviceSource:
        QFile::remove(files_[1].absoluteFilePath());
        // /dev/zero opens and reads without end, so a copy that did not check the file's type
        // would never finish.
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), files_[1].absoluteFilePath()));
        break;
    case FailureCase::FolderSource:
        QFile::remove(files_[1].absoluteFilePath());
        ASSERT_TRUE(QDir().mkpath(files_[1].absoluteFilePath()));
        break;
    case FailureCase::SystemFolder:
        // sysfs lets no files be created, not even by root, so the folder exists but the copy
        // can't be written there.
        destination = USBDriveData(QString(), 0, 0, USBDriveData::Usable, 0, QStringLiteral("/sys/kernel"), 0);
        break;
    case FailureCase::ParentIsAFile:
        // The path runs through a regular file, as in target/holiday.avi/videos, so no folder can
        // exist there.
        destination = USBDriveData(QString(), 0, 0, USBDriveData::Usable, 0, targetFile(0) + "/videos", 0);
        break;
    case FailureCase::FileSizeLimit: break;
    }
    struct rlimit old_limit {};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error that the copy can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (c.kind == FailureCase::FileSizeLimit) {
        struct rlimit limit = old_limit;
        // Just the soft limit is lowered, as an unprivileged process could not raise a lowered
        // hard limit again.
        limit.rlim_cur = 8192;  // every clip is larger
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    RunSignals run(*controller_);
    ASSERT_TRUE(controller_->transferFiles(files_, destination, SaveToFolder));
    // Kept instead of asserted here: limit and handler belong to the whole process and must be put
    // back before a failed assertion leaves the function.
    const bool ended = waitForRun(*controller_, 10000);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, oldHandler);
    pipe.reset();
    ASSERT_TRUE(ended);

    EXPECT_EQ(controller_->state(), StateStopped);
    EXPECT_EQ(RunSignals::indexes(run.finished), c.finished);
    EXPECT_EQ(RunSignals::indexes(run.failed), c.failed);
    EXPECT_EQ(run.done.count(), 0);
    // transferFailed comes once per run and repeats the text of the first file that failed.
    ASSERT_EQ(run.runFailed.count(), 1);
    const QString message = run.runFailed.first().at(0).toString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    EXPECT_EQ(run.failed.first().at(1).toString(), message);
    // Nothing half-written, nothing lost.
    if (c.kind != FailureCase::ParentIsAFile) {
        EXPECT_EQ(readFile(targetFile(0)), c.finished.contains(0) ? contents_[0] : QByteArray("last week's copy"));
    }
    // File 0 has an entry whether it was replaced or the older copy stayed, so it is listed up
    // front. With finished {0, 2} the sorted list is beach.mp4, holiday.avi.
    QStringList expected{files_[0].fileName()};
    for (int i : c.finished)
        if (i != 0)
            expected << files_[i].fileName();
    expected.sort();
    EXPECT_EQ(folderEntries(target()), expected);
    expectSourcesUnchanged();
    // A stopped run lets a later command line start over.
    QSignalSpy restarted(controller_.get(), &FerrioController::restart);
    controller_->appendTransferFiles({files_[0].absoluteFilePath()}, 10002);
    EXPECT_EQ(restarted.count(), 1);
}

// A bad source costs just its own clip, so 0 and 2 still finish. A bad destination ends the run at
// clip 0, and the remaining clips are not reported as failed.
INSTANTIATE_TEST_SUITE_P(
    Table, ControllerFailure,
    ::testing::Values(FailureCase{"MissingSource", FailureCase::MissingSource, {0, 2}, {1}, "no longer exists"},
                      FailureCase{"SourceIsAPipe", FailureCase::PipeSource, {0, 2}, {1}, "is a pipe, not a file"},
                      FailureCase{"SourceIsADevice", FailureCase::DeviceSource, {0, 2}, {1}, "is a device, not a file"},
                      FailureCase{"SourceIsAFolder", FailureCase::FolderSource, {0, 2}, {1}, "is a folder, not a file"},
                      FailureCase{"DestinationRefusesTheData", FailureCase::FileSizeLimit, {}, {0}, "too large"},
                      FailureCase{
                          "DestinationCannotBeWritten", FailureCase::SystemFolder, {}, {0}, "cannot be written to"},
                      FailureCase{"DestinationIsNoFolder", FailureCase::ParentIsAFile, {}, {0}, "does not exist"}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

struct SameNameCase {
    const char *name;
    int method;
    QStringList sources;   // in the sandbox; those in "target/" are in the destination already
    QStringList before;    // files the destination held before the run, none of them a source
    QStringList expected;  // the name each source gets in the destination, in order
};

void PrintTo(const SameNameCase &c, std::ostream *os) { *os << c.name; }

class ControllerSameNames : public ControllerTransfer, public ::testing::WithParamInterface<SameNameCase> {};

}  // namespace

// Within one run no file takes the name of another; what was there before the run is replaced.
TEST_P(ControllerSameNames, EveryFileOfTheRunKeepsItsOwnName)
{
    const SameNameCase &c = GetParam();
    for (const QString &name : c.before) {
        QFile old(target() + QLatin1Char('/') + name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("from an earlier run");
    }
    QList<QFileInfo> sources;
    QList<QByteArray> contents;
    for (int i = 0; i < c.sources.size(); ++i) {
        const QString path = sandbox_.file(c.sources[i]);
        QDir().mkpath(QFileInfo(path).path());
        // Text and length both depend on the index: 8 x 1000 = 8000 bytes for source 0, 8 x 1001 =
        // 8008 for source 1. A file stored under another's name can't pass for the right one.
        contents << QByteArray("source ").append(QByteArray::number(i)).repeated(1000 + i);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents.last());
        sources << QFileInfo(path);
    }
    USBDriveData destination = folder();
    if (c.method == CopyToUsb) {
        describeStick(*controller_, sandbox_, target());
        QList<USBDriveData> drives;
        ASSERT_TRUE(controller_->GetUSBDrives(drives));
        destination = drives.value(0);
    }
    RunSignals run(*controller_);
    ASSERT_TRUE(controller_->transferFiles(sources, destination, c.method));
    ASSERT_TRUE(waitForRun(*controller_));

    EXPECT_EQ(controller_->state(), StateFinished);
    QList<int> all;
    for (int i = 0; i < sources.size(); ++i)
        all << i;
    EXPECT_EQ(RunSignals::indexes(run.finished), all);
    EXPECT_EQ(run.failed.count(), 0);
    for (int i = 0; i < sources.size(); ++i) {
        EXPECT_TRUE(readFile(target() + QLatin1Char('/') + c.expected[i]) == contents[i])
            << c.expected[i].toStdString();
        EXPECT_TRUE(readFile(sources[i].absoluteFilePath()) == contents[i]) << i;
    }
    // The folder must hold the expected names plus those earlier files whose names were not
    // reused. In the last row clip.avi and clip (2).avi are replaced and other.avi stays, which
    // makes three.
    QStringList names = c.expected;
    for (const QString &name : c.before)
        if (!names.contains(name))
            names << name;
    names.sort();
    EXPECT_EQ(folderEntries(target()).join(" | ").toStdString(), names.join(" | ").toStdString());
}

// Numbering starts at 2 and goes before the extension. In ANumberedNameAmongThem the third source
// would become clip (2).avi, but b/clip (2).avi is in the run, so it gets clip (3).avi.
INSTANTIATE_TEST_SUITE_P(
    Table, ControllerSameNames,
    ::testing::Values(
        SameNameCase{"FromThreeFolders",
                     SaveToFolder,
                     {"a/clip.avi", "b/clip.avi", "c/clip.avi"},
                     {},
                     {"clip.avi", "clip (2).avi", "clip (3).avi"}},
        SameNameCase{"OnAUsbDrive",
                     CopyToUsb,
                     {"a/clip.avi", "b/clip.avi"},
                     {},
                     {"clip.avi", "clip (2).avi"}},
        SameNameCase{
            "WithoutAnExtension", SaveToFolder, {"a/notes", "b/notes"}, {}, {"notes", "notes (2)"}},
        // A name the numbering would give is taken by the file that has it.
        SameNameCase{"ANumberedNameAmongThem",
                     SaveToFolder,
                     {"a/clip.avi", "b/clip (2).avi", "c/clip.avi"},
                     {},
                     {"clip.avi", "clip (2).avi", "clip (3).avi"}},
        // A stick's file system takes both spellings for one name.
        SameNameCase{"NamesThatDifferInCaseOnly",
                     SaveToFolder,
                     {"a/Clip.avi", "b/clip.avi"},
                     {},
                     {"Clip.avi", "clip (2).avi"}},
        // A source that is in the destination already is never written over by another.
        SameNameCase{"ASourceInTheDestinationKeepsItsName",
                     SaveToFolder,
                     {"a/clip.avi", "target/clip.avi"},
                     {},
                     {"clip (2).avi", "clip.avi"}},
        SameNameCase{"FilesFromBeforeTheRunAreReplaced",
                     SaveToFolder,
                     {"a/clip.avi", "b/clip.avi"},
                     {"clip.avi", "clip (2).avi", "other.avi"},
                     {"clip.avi", "clip (2).avi"}}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// An analyzer with set answers per file name; it can hold the analysis of one file until released.
class ScriptedAnalyzer : public FileAnalyzer {
public:
    struct Answer {
        int code = 0;
        bool needsTranscode = true;
        int seconds = 0;
        quint64 size = 0;
    };
    int analyzeFile(const QString &source, const QString &output, int, SourceMediaList &, int &seconds, quint64 &size,
                    bool &needsTranscode, int &) override
    {
        const QString name = QFileInfo(source).fileName();
        outputs << output;
        // Runs on the worker thread: reached tells the test that the file is in progress, and go
        // keeps the analysis there until the test releases it.
        if (name == holdName) {
            reached.release();
            go.acquire();
        }
        // A name without an entry gets the defaults of Answer: code 0, a transcode needed, zero
        // length and size.
        const Answer answer = answers.value(name);
        seconds = answer.seconds;
        size = answer.size;
        needsTranscode = answer.needsTranscode;
        return answer.code;
    }
    void removeJob(const QString &file) override { removed << QFileInfo(file).fileName(); }
    // Counts the call and does not open the hold; a test that cancels has to release go as well.
    void cancelAnalysis() override { ++cancels; }
    tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia> passThroughSource(const QString &) override { return {}; }

    QHash<QString, Answer> answers;
    QString holdName;
    QSemaphore reached, go;
    // Appended to during the analysis without a lock, so read it after waitForRun has returned.
    QStringList outputs;
    QStringList removed;
    std::atomic<int> cancels{0};
};

struct AnalysisLists {
    QList<TransferEstimate> estimates;
    QStringList outputNames, copiedFiles;
    QList<SourceMediaList> sources;
    QList<int> resultCodes, downloadResults;

    bool collect(FerrioController &c)
    {
        return c.getAnalysisResults(estimates, outputNames, sources, copiedFiles, resultCodes, downloadResults);
    }
};

}  // namespace

TEST_F(ControllerTransfer, AnalysisWithoutAnEngineReportsItNotReady)
{
    // An install whose engine folder holds no engine.
    ASSERT_TRUE(QDir(sandbox_.path()).mkpath(QStringLiteral("machine")));
    ASSERT_TRUE(QDir(sandbox_.path()).mkpath(QStringLiteral("no-engine")));
    ASSERT_TRUE(TavoSettings::setInstallString(u"VaverozevAzivid", u"InstallDir",
                                               sandbox_.file(QStringLiteral("no-engine")).toStdU16String()));
    // Built after the setting is written, so that this controller starts with the empty engine
    // folder.
    controller_ = std::make_unique<FerrioController>();
    const QString gone = sandbox_.file(QStringLiteral("videos/gone.avi"));
    QSignalSpy items(controller_.get(), &FerrioController::analyzeItem);
    ASSERT_TRUE(controller_->analyzeFiles({files_[0].absoluteFilePath(), gone}, ProfileHD1080));
    ASSERT_TRUE(waitForRun(*controller_));
    AnalysisLists lists;
    ASSERT_TRUE(lists.collect(*controller_));
    EXPECT_EQ(lists.resultCodes, QList<int>({2, 0}));  // the engine's "not ready"; a vanished file gets 0
    // The vanished second file gets no output name but keeps its place, so the lists stay aligned
    // with the files given.
    ASSERT_EQ(lists.outputNames.size(), 2);
    EXPECT_EQ(lists.outputNames[0], QDir(FerrioFolders::workDir()).absoluteFilePath(QStringLiteral("holiday.tavo")));
    EXPECT_TRUE(lists.outputNames[1].isEmpty());
    EXPECT_EQ(lists.sources.size(), 2);
    EXPECT_TRUE(lists.copiedFiles.isEmpty());
    ASSERT_EQ(items.count(), 2);
    EXPECT_EQ(items[1].at(0).toInt(), 1);
    EXPECT_EQ(items[1].at(1).toInt(), 2);
}

TEST_F(ControllerTransfer, AnalysisGivesEachSourceItsOwnOutput)
{
    auto analyzer = std::make_unique<ScriptedAnalyzer>();
    ScriptedAnalyzer *script = analyzer.get();
    // The fields are code, needsTranscode, seconds and size. beach.mp4 needs no transcode, so it
    // must turn up among the copied files and have its job removed again.
    script->answers.insert(QStringLiteral("beach.mp4"), {0, false, 0, 4000});
    script->answers.insert(QStringLiteral("holiday.avi"), {0, true, 12, 900000});
    controller_->setFileAnalyzer(std::move(analyzer));

    // A second "holiday" from another folder, and a source that lies in the work folder under the
    // very name its output would get.
    QDir(sandbox_.path()).mkpath(QStringLiteral("more"));
    const QString twin = sandbox_.file(QStringLiteral("more/holiday.mkv"));
    // The twin's own extension is mkv, but the clash is between outputs: holiday.avi and
    // holiday.mkv both lead to holiday.mkv in the work folder.
    QFile::copy(files_[0].absoluteFilePath(), twin);
    const QString inWork = QDir(FerrioFolders::workDir()).absoluteFilePath(QStringLiteral("trip.mkv"));
    QFile::copy(files_[0].absoluteFilePath(), inWork);

    const QStringList sources{files_[0].absoluteFilePath(), twin, files_[2].absoluteFilePath(), inWork};
    ASSERT_TRUE(controller_->analyzeFiles(sources, ProfilePrimeHD));
    ASSERT_TRUE(waitForRun(*controller_));
    AnalysisLists lists;
    ASSERT_TRUE(lists.collect(*controller_));
    const QDir work(FerrioFolders::workDir());
    // The first source gets holiday.mkv and its twin holiday (2).mkv. trip.mkv would have its own
    // source as output, which a transcode would overwrite, so it becomes trip (2).mkv.
    EXPECT_EQ(lists.outputNames,
              QStringList({work.absoluteFilePath("holiday.mkv"), work.absoluteFilePath("holiday (2).mkv"),
                           work.absoluteFilePath("beach.mkv"), work.absoluteFilePath("trip (2).mkv")}));
    EXPECT_EQ(lists.outputNames, script->outputs);
    EXPECT_EQ(lists.copiedFiles, QStringList({files_[2].absoluteFilePath()}));
    EXPECT_EQ(script->removed, QStringList({"beach.mp4"}));
    ASSERT_EQ(lists.estimates.size(), 4);
    EXPECT_EQ(lists.estimates[0].seconds, 12);
    EXPECT_EQ(lists.estimates[0].size, 900000u);
    EXPECT_EQ(lists.estimates[2].size, 4000u);

    // Analysed again, a file keeps its output; once its job is removed the name is free again.
    ASSERT_TRUE(controller_->analyzeFiles({twin}, ProfilePrimeHD));
    ASSERT_TRUE(waitForRun(*controller_));
    ASSERT_TRUE(lists.collect(*controller_));
    EXPECT_EQ(lists.outputNames, QStringList({work.absoluteFilePath("holiday (2).mkv")}));
    // Both jobs go, freeing both names; the twin is then the first to ask and gets holiday.mkv.
    EXPECT_EQ(controller_->removeJobs({files_[0].absoluteFilePath(), twin}, ProfilePrimeHD), 2);
    ASSERT_TRUE(controller_->analyzeFiles({twin}, ProfilePrimeHD));
    ASSERT_TRUE(waitForRun(*controller_));
    ASSERT_TRUE(lists.collect(*controller_));
    EXPECT_EQ(lists.outputNames, QStringList({work.absoluteFilePath("holiday.mkv")}));
}

TEST_F(ControllerTransfer, CancelledAnalysisRecordsNothingForTheFileInProgress)
{
    auto analyzer = std::make_unique<ScriptedAnalyzer>();
    ScriptedAnalyzer *script = analyzer.get();
    script->holdName = files_[1].fileName();
    controller_->setFileAnalyzer(std::move(analyzer));
    QStringList paths;
    for (const QFileInfo &f : files_)
        paths << f.absoluteFilePath();

    ASSERT_TRUE(controller_->analyzeFiles(paths, ProfileHomeTheater));
    ASSERT_TRUE(script->reached.tryAcquire(1, 30000));
    AnalysisLists lists;
    EXPECT_FALSE(lists.collect(*controller_));  // still running
    EXPECT_FALSE(controller_->analyzeFiles(paths, ProfileHomeTheater));
    controller_->cancelAnalysis();
    EXPECT_EQ(script->cancels.load(), 1);
    // The held call now returns code 0 like the first file's, so the missing entry below comes
    // from the cancel and not from a failed analysis.
    script->go.release();
    ASSERT_TRUE(waitForRun(*controller_));

    ASSERT_TRUE(lists.collect(*controller_));
    EXPECT_EQ(lists.resultCodes.size(), 1);
    EXPECT_EQ(lists.outputNames.size(), 1);
    EXPECT_TRUE(script->removed.contains(files_[1].fileName()));
}

TEST_F(ControllerTransfer, AnEmptyListStartsNothing)
{
    // An empty list is turned down before anything changes: the event stays set, the state stays
    // fresh and there are no results to collect.
    EXPECT_FALSE(controller_->analyzeFiles({}, ProfileHD1080));
    EXPECT_FALSE(controller_->transferFiles({}, folder(), SaveToFolder));
    EXPECT_TRUE(controller_->waitForWork(0));
    EXPECT_EQ(controller_->state(), StateFresh);
    AnalysisLists lists;
    EXPECT_FALSE(lists.collect(*controller_));
}

TEST_F(ControllerTransfer, AWatchedVolumeLeavesTheOnlyPoolThreadToTheWork)
{
    // One CPU gives the global pool one thread; the space monitor must not take it for its loop.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    struct Ignore : VolumeSpaceMonitorCallBack {
        void volumeSpaceChanged(const QString &, quint64) override {}
    } ignore;
    VolumeSpaceMonitor monitor(&ignore, {}, 20);
    monitor.start({target()});
    ASSERT_TRUE(monitor.isRunning());

    // If the monitor's loop sat on the pool's one thread, the analysis would never get a turn and
    // waitForRun would time out.
    ASSERT_TRUE(controller_->analyzeFiles({files_[0].absoluteFilePath()}, ProfileHD1080));
    // An expectation does not leave the function, so after a timeout the monitor is still stopped
    // and the thread count restored.
    EXPECT_TRUE(waitForRun(*controller_));
    AnalysisLists lists;
    EXPECT_TRUE(lists.collect(*controller_));
    RunSignals run(*controller_);
    ASSERT_TRUE(controller_->transferFiles(files_, folder(), SaveToFolder));
    EXPECT_TRUE(waitForRun(*controller_));
    EXPECT_EQ(RunSignals::indexes(run.finished), QList<int>({0, 1, 2}));
    EXPECT_EQ(controller_->state(), StateFinished);

    monitor.stop();
    // The global pool is shared by the whole process, so later tests would otherwise inherit a
    // single thread.
    pool->setMaxThreadCount(threads);
}

// Sources cut short after the run started, one while it is being copied and one still waiting,
// fail their own files; nothing half-copied takes a name in the destination.
TEST_F(ControllerTransfer, SourcesTruncatedDuringTheCopyFailTheirFiles)
{
    QStringList trace;
    QMutex traceLock;
    // The message handler is a plain function pointer and its lambda can't capture, so it reaches
    // the locals through these static pointers.
    static QStringList *lines = nullptr;
    static QMutex *linesLock = nullptr;
    lines = &trace;
    linesLock = &traceLock;
    const testsupport::TracesOn traces;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            QMutexLocker locker(linesLock);
            *lines << text;
        });
    RunSignals run(*controller_);
    WorkerGate gate(*controller_, 1);
    ASSERT_TRUE(controller_->transferFiles(files_, folder(), SaveToFolder));
    ASSERT_TRUE(gate.waitUntilHeld());
    // Clip 1 is cut in mid-copy and clip 2 before its turn, so the run has to notice the change
    // both during a copy and ahead of one.
    ASSERT_TRUE(QFile::resize(files_[1].absoluteFilePath(), 1000));
    ASSERT_TRUE(QFile::resize(files_[2].absoluteFilePath(), 1000));
    gate.release();
    const bool ended = waitForRun(*controller_);
    // Restored before the assertion: a handler left in place would write to trace and traceLock
    // after they are gone.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(ended);

    EXPECT_EQ(controller_->state(), StateStopped);
    EXPECT_EQ(RunSignals::indexes(run.finished), QList<int>({0}));
    EXPECT_EQ(RunSignals::indexes(run.failed), QList<int>({1, 2}));
    EXPECT_EQ(run.done.count(), 0);
    // Two clips failed, but the run reports once, with a message that names clip 1, the first to
    // fail.
    ASSERT_EQ(run.runFailed.count(), 1);
    EXPECT_TRUE(run.runFailed.first().at(0).toString().contains(files_[1].absoluteFilePath()));
    EXPECT_EQ(folderEntries(target()), QStringList({files_[0].fileName()}));
    EXPECT_EQ(readFile(targetFile(0)), contents_[0]);
    // Both paths must show up in a trace line with "changed", so the clips failed for that reason
    // and not for some other one.
    for (int i : {1, 2}) {
        EXPECT_TRUE(std::any_of(trace.cbegin(), trace.cend(), [&](const QString &line) {
            return line.contains(QStringLiteral("changed")) && line.contains(files_[i].absoluteFilePath());
        })) << i;
    }
}
