/*
 * Runs the real deviceferrio launcher as child processes and checks, by exit codes and written
 * traces, whether a launch becomes the wizard, hands its files to a running one or starts nothing.
 * The launch tests create their Sandbox before starting a process, because a child gets a copy of
 * the environment as it stands at that moment. A long-lived wizard is followed by searching one
 * growing buffer of its output, while short launches are run to their end. One test instead
 * inspects the symbols that libDeviceFerrio.so exports.
 */
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

QString launcher() { return testsupport::binDir() + QStringLiteral("/deviceferrio"); }

// The environment is read at each call, so a variable changed with qputenv() before a launch
// reaches that child. The offscreen platform lets the wizard run without a display.
QProcessEnvironment sandboxEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The tests follow the wizard by its traces, which are off on a terminal unless asked for.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tavo.*.debug=true"));
    return env;
}

// Output is appended to seen and never removed, and the whole buffer is searched each round: text
// that arrived during an earlier wait still counts. Callers must therefore keep passing the same
// buffer for the same process.
bool waitForOutput(QProcess &process, const QByteArray &needle, QByteArray &seen, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        process.waitForReadyRead(100);
        seen += process.readAllStandardError() + process.readAllStandardOutput();
        if (seen.contains(needle))
            return true;
        // This check comes after the read and the search, so what a process wrote just before
        // ending is still looked at.
        if (process.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

QString makeFile(const testsupport::Sandbox &sandbox, const QString &name)
{
    const QString path = sandbox.file(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

QStringList transferArguments(const QString &file)
{
    return {QStringLiteral("-xfer"), QStringLiteral("-id"), QStringLiteral("10001"), QStringLiteral("-file"),
            QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)};
}

// Asks first and forces only after 10 seconds, so the wizard gets a chance to end in order.
void stopWizard(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// A wizard started by the launcher, with what it has written so far.
class RunningWizard {
public:
    explicit RunningWizard(const QStringList &arguments)
    {
        process.setProcessEnvironment(sandboxEnvironment());
        process.start(launcher(), arguments);
    }
    // A wizard declared after the Sandbox is destroyed before it, so the process is stopped first.
    // This also happens when a failed ASSERT leaves the test early.
    ~RunningWizard() { stopWizard(process); }
    bool waitFor(const QByteArray &needle, int ms = 30000) { return waitForOutput(process, needle, seen, ms); }

    QProcess process;
    QByteArray seen;
};

// A launch that must end by itself; -1 when it did not (it became a wizard of its own).
int launchAndWait(const QStringList &arguments, QByteArray *errors = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(sandboxEnvironment());
    process.start(launcher(), arguments);
    // A launch that became a wizard keeps running until the 60 seconds are over; it is then
    // stopped, and errors stays as the caller passed it.
    if (!process.waitForFinished(60000)) {
        stopWizard(process);
        return -1;
    }
    if (errors)
        *errors = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A later launch that connects and then sends its message a byte at a time, never finishing.
class StallingClient {
public:
    explicit StallingClient(const QString &socketPath)
    {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = socketPath.toLocal8Bit();
        // The structure was zeroed and its last byte is never written, so the path stays
        // null-terminated.
        std::memcpy(address.sun_path, path.constData(), std::min<size_t>(path.size(), sizeof(address.sun_path) - 1));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
        // One argument of 100 bytes announced, then one byte a second.
        const uint32_t header[2] = {1, 100};
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it,
        // SIGPIPE would end the whole test program.
        connected_ = connected_ && ::send(fd_, header, sizeof(header), MSG_NOSIGNAL) == sizeof(header);
        // The thread uses fd_, so it starts only after the socket is set up. At one byte a second
        // the message takes about 100 seconds, longer than the 60 seconds launchAndWait() gives a
        // launch.
        thread_ = std::thread([this] {
            for (int i = 0; i < 100 && !stop_; ++i) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                if (::send(fd_, "x", 1, MSG_NOSIGNAL) != 1)
                    return;
            }
        });
    }
    // The order matters: the flag ends the loop, join() waits for the thread, and only then is the
    // descriptor closed, so the thread can't write to a closed or reused one. The join can take
    // about a second, since the flag is read after the current sleep.
    ~StallingClient()
    {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    bool connected() const { return connected_; }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

TEST(Launcher, ExportsOnlyTheTwoEntries)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    testsupport::binDir() + QStringLiteral("/libDeviceFerrio.so")});
    ASSERT_TRUE(nm.waitForFinished(30000));
    QStringList names;
    for (const QString &line : QString::fromLatin1(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        // The symbol name is the last field of an nm line: "0000000000001139 T tavomain" gives
        // "tavomain".
        const QString name = line.section(' ', -1);
        // Linker-made markers are not ours.
        if (!name.startsWith(QLatin1Char('_')))
            names << name;
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("commandline"), QStringLiteral("tavomain")}));
}

// Without a transfer request nothing starts; the exit code stays 0, and standard error says why.
TEST(Launcher, ArgumentsThatStartNothingSayWhyAndExitZero)
{
    // The last case is 2^32, one more than 4294967295, the largest unsigned 32-bit number.
    const struct {
        const char *label;
        QStringList arguments;
        const char *reason;
    } cases[] = {
        {"none", {}, "no arguments were given"},
        {"no -xfer", {"-id", "10001"}, "the option -xfer is missing"},
        {"no -id", {"-xfer"}, "the option -id is missing"},
        {"-id without a number", {"-xfer", "-id"}, "-id must be followed by a device number"},
        {"not a number", {"-xfer", "-id", "abc"}, "\"abc\" is not a device number"},
        {"negative", {"-xfer", "-id", "-5"}, "\"-5\" is not a device number"},
        {"too large", {"-xfer", "-id", "4294967296"}, "\"4294967296\" is not a device number"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::Sandbox sandbox;
        QByteArray errors;
        EXPECT_EQ(launchAndWait(c.arguments, &errors), 0);
        EXPECT_TRUE(errors.contains(QByteArray("Nothing was started: ") + c.reason)) << errors.constData();
        // An exit code of 0 doesn't prove that no wizard opened, so the trace of its start must be
        // absent too.
        EXPECT_FALSE(errors.contains("startWizard()")) << errors.constData();
    }
}

// Launches that reach a running wizard: a slow client blocks nobody, refused arguments are
// said on standard error instead of starting a second wizard.
TEST(Launcher, LaterLaunchesAreServedEachOnItsOwn)
{
    testsupport::Sandbox sandbox;
    RunningWizard first({QStringLiteral("-xfer"), QStringLiteral("-id"), QStringLiteral("10001")});
    // Waiting for this trace makes sure that the wizard is up before the other launches begin.
    ASSERT_TRUE(first.waitFor("startWizard()")) << first.seen.constData();
    const QString socketPath = sandbox.path() + QStringLiteral("/runtime/Tavo/ferrio.sock");

    QStringList tooMany = transferArguments(makeFile(sandbox, QStringLiteral("many.avi")));
    // The list starts with 5 arguments and grows until it holds 4097, one more than the 4096 named
    // in the case below.
    while (tooMany.size() <= 4096)
        tooMany << QStringLiteral("-xfer");
    const QString slow = makeFile(sandbox, QStringLiteral("after a slow client.avi"));
    const struct {
        const char *label;
        QStringList arguments;
        int exitCode;
        QString fileReachingTheList;
    } cases[] = {
        {"files while a client stalls", transferArguments(slow), 0, slow},
        {"no device number", {"-xfer", "-id", "abc"}, 2, {}},
        {"no -xfer", {"-id", "10001"}, 2, {}},
        {"more than 4096 arguments", tooMany, 2, {}},
    };
    // The client connects before the loop and lives until the test ends, so the launches below
    // compete with its unfinished message.
    StallingClient staller(socketPath);
    ASSERT_TRUE(staller.connected());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QByteArray errors;
        // launchAndWait() gives -1 for a launch that kept running as a wizard, so a match with 0
        // or 2 rules that out as well.
        EXPECT_EQ(launchAndWait(c.arguments, &errors), c.exitCode) << errors.constData();
        if (c.exitCode != 0) {
            EXPECT_TRUE(errors.contains("nothing was started")) << errors.constData();
        }
        if (!c.fileReachingTheList.isEmpty()) {
            EXPECT_TRUE(first.waitFor("File Name:  \"" + c.fileReachingTheList.toUtf8() + "\""))
                << first.seen.constData();
        }
    }
    EXPECT_EQ(first.process.state(), QProcess::Running);
    // The socket still belongs to the first wizard.
    const QString late = makeFile(sandbox, QStringLiteral("late.avi"));
    EXPECT_EQ(launchAndWait(transferArguments(late)), 0);
    EXPECT_TRUE(first.waitFor("File Name:  \"" + late.toUtf8() + "\"")) << first.seen.constData();
}

// A second launch while the first is still starting: its file waits for the controller.
TEST(Launcher, LaunchDuringStartUpReachesTheList)
{
    testsupport::Sandbox sandbox;
    const QString one = makeFile(sandbox, QStringLiteral("one.avi"));
    const QString two = makeFile(sandbox, QStringLiteral("two.avi"));
    RunningWizard first(transferArguments(one));
    ASSERT_TRUE(first.process.waitForStarted());
    // The first launch gets a short lead, but its start trace is not awaited: the second one is
    // meant to arrive before the wizard is ready.
    QThread::msleep(50);
    EXPECT_EQ(launchAndWait(transferArguments(two)), 0);
    EXPECT_TRUE(first.waitFor("File Name:  \"" + one.toUtf8() + "\"")) << first.seen.constData();
    EXPECT_TRUE(first.waitFor("File Name:  \"" + two.toUtf8() + "\"")) << first.seen.constData();
}

TEST(Launcher, SecondLaunchHandsItsFilesToTheRunningWizard)
{
    testsupport::Sandbox sandbox;
    const QString clip = sandbox.file(QStringLiteral("a b.avi"));
    QFile file(clip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QProcess first;
    first.setProcessEnvironment(sandboxEnvironment());
    first.start(launcher(), {QStringLiteral("-xfer"), QStringLiteral("-id"), QStringLiteral("10001")});
    ASSERT_TRUE(first.waitForStarted());
    QByteArray seen;
    ASSERT_TRUE(waitForOutput(first, "startWizard()", seen, 30000)) << seen.constData();

    QProcess second;
    second.setProcessEnvironment(sandboxEnvironment());
    const QString url = QUrl::fromLocalFile(clip).toString(QUrl::FullyEncoded);
    // The socket may appear a moment after the window: retry until the wizard answers.
    bool handedOver = false;
    for (int attempt = 0; attempt < 50 && !handedOver; ++attempt) {
        // Each attempt is a complete launch that has to end with 0, even when the trace of the
        // handover does not show up within the 200 ms that follow.
        second.start(launcher(), {QStringLiteral("-xfer"), QStringLiteral("-id"), QStringLiteral("10001"),
                                  QStringLiteral("-file"), url});
        ASSERT_TRUE(second.waitForFinished(20000));
        EXPECT_EQ(second.exitCode(), 0);
        handedOver = waitForOutput(first, "appendTransferFiles()", seen, 200);
    }
    ASSERT_TRUE(handedOver) << seen.constData();
    EXPECT_TRUE(waitForOutput(first, QByteArray("File Name:"), seen, 10000)) << seen.constData();
    EXPECT_TRUE(seen.contains(clip.toUtf8())) << seen.constData();
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    if (!first.waitForFinished(10000)) {
        first.kill();
        first.waitForFinished(5000);
    }
}

// The first launch starts nothing: a launch that reached it meanwhile starts a wizard of its own.
TEST(Launcher, LaunchWhileTheFirstStartsNothingStartsItsOwn)
{
    testsupport::Sandbox sandbox;
    const QString file = makeFile(sandbox, QStringLiteral("mine.avi"));
    QProcess first;
    first.setProcessEnvironment(sandboxEnvironment());
    first.start(launcher(), {QStringLiteral("-xfer"), QStringLiteral("-id"), QStringLiteral("abc")});
    ASSERT_TRUE(first.waitForStarted());
    QThread::msleep(50);
    // Only the output of this second process is searched below, so the trace proves that it opened
    // the file itself.
    RunningWizard second(transferArguments(file));
    EXPECT_TRUE(second.waitFor("File Name:  \"" + file.toUtf8() + "\"")) << second.seen.constData();
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 0);
}

// A runtime folder (or, without one, a cache folder) whose socket path is longer than a socket
// address holds: the first launch still becomes the wizard and a later one still reaches it.
TEST(Launcher, LongRuntimeFoldersStillReachTheRunningWizard)
{
    // A socket address holds 108 bytes of path on Linux, so 120 characters exceed it whatever the
    // sandbox path is. They still fit the usual limit of 255 bytes for one folder name.
    const QString longName = QString(120, QLatin1Char('r'));
    const struct {
        const char *label;
        const char *variable;  // set to the long folder
        const char *unset;     // removed, so that the long one is used
    } cases[] = {
        {"long runtime folder", "XDG_RUNTIME_DIR", nullptr},
        {"long cache folder without a runtime folder", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::Sandbox sandbox;
        const QString folder = sandbox.path() + QLatin1Char('/') + longName;
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The variables must change before the first launch, since both launches copy this
        // process's environment and have to see the same folder to meet.
        qputenv(c.variable, folder.toUtf8());
        if (c.unset)
            qunsetenv(c.unset);

        const QString late = makeFile(sandbox, QStringLiteral("late.avi"));
        RunningWizard first({QStringLiteral("-xfer"), QStringLiteral("-id"), QStringLiteral("10001")});
        ASSERT_TRUE(first.waitFor("startWizard()")) << first.seen.constData();
        QByteArray errors;
        EXPECT_EQ(launchAndWait(transferArguments(late), &errors), 0) << errors.constData();
        EXPECT_TRUE(first.waitFor("File Name:  \"" + late.toUtf8() + "\"")) << first.seen.constData();
        EXPECT_FALSE(first.seen.contains("still running or ending")) << first.seen.constData();
        EXPECT_EQ(first.process.state(), QProcess::Running);
    }
}
