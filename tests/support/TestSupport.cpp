/*
 * Sets up and undoes the surroundings of a test: environment variables, log rules, modal dialogs,
 * a pipe in place of a file, and a generated clip. Most helpers act in the constructor and undo it
 * in the destructor, so their lifetime is the scope of the effect. The environment and the log
 * rules belong to the whole process, so objects that change them should be nested, not overlapped.
 */
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {
QByteArray swapEnv(const char *name, const QString &value)
{
    QByteArray old = qgetenv(name);
    qputenv(name, value.toUtf8());
    return old;
}
// qgetenv gives an empty array for an unset variable as for an empty one, so both end up unset
// here.
void restoreEnv(const char *name, const QByteArray &value)
{
    if (value.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, value);
}
}  // namespace

Sandbox::Sandbox()
{
    // In test mode QStandardPaths uses its own folders and ignores the XDG variables set below.
    QStandardPaths::setTestModeEnabled(false);
    const QString root = dir_.path();
    for (const char *sub : {"home", "config", "data", "cache", "runtime"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    // The XDG rules want the runtime folder open to its owner alone, and Qt checks this.
    QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    oldHome_ = swapEnv("HOME", root + "/home");
    oldConfig_ = swapEnv("XDG_CONFIG_HOME", root + "/config");
    oldData_ = swapEnv("XDG_DATA_HOME", root + "/data");
    oldCache_ = swapEnv("XDG_CACHE_HOME", root + "/cache");
    oldRuntime_ = swapEnv("XDG_RUNTIME_DIR", root + "/runtime");
    oldUser_ = swapEnv("TAVO_USER_SETTINGS", root + "/config/Tavo/settings.reg");
    oldMachine_ = swapEnv("TAVO_MACHINE_SETTINGS", root + "/machine/settings.reg");
}

// The body runs before dir_ is destroyed, so the variables stop pointing into the folder before it
// is removed.
Sandbox::~Sandbox()
{
    restoreEnv("HOME", oldHome_);
    restoreEnv("XDG_CONFIG_HOME", oldConfig_);
    restoreEnv("XDG_DATA_HOME", oldData_);
    restoreEnv("XDG_CACHE_HOME", oldCache_);
    restoreEnv("XDG_RUNTIME_DIR", oldRuntime_);
    restoreEnv("TAVO_USER_SETTINGS", oldUser_);
    restoreEnv("TAVO_MACHINE_SETTINGS", oldMachine_);
}

// This replaces the whole set of filter rules without saving it, so rules a test set earlier do
// not come back.
TracesOn::TracesOn() { QLoggingCategory::setFilterRules(QStringLiteral("tavo.*.debug=true")); }

TracesOn::~TracesOn() { QLoggingCategory::setFilterRules(QString()); }

QString binDir()
{
    // The variable wins over the compiled-in folder, so the tests can run against programs built
    // elsewhere.
    const QByteArray env = qgetenv("TAVO_BIN_DIR");
    return env.isEmpty() ? QString::fromUtf8(TAVO_BIN_DIR) : QString::fromLocal8Bit(env);
}

ModalCloser::ModalCloser()
{
    timer_.setInterval(5);
    // Dialog::exec() runs an event loop of its own, so the timer still fires while the test is
    // blocked in it. Each tick handles one dialog, the active modal one, so nested dialogs close
    // from the innermost outwards.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A progress dialog shows work that ends by itself; closing it would cancel the work.
        if (!dialog || !dialog->isVisible() || dialog->inherits("tvqs::ProgressDialog"))
            return;
        ++closed_;
        dialog->reject();
    });
    timer_.start();
}

SwappedPipe::SwappedPipe(const QString &path) : path_(path)
{
    // mkfifo fails on a path that exists, so the old file has to go first.
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());
    made_ = ::mkfifo(name.constData(), 0600) == 0;
}

SwappedPipe::~SwappedPipe()
{
    // Succeeds only while a reader has the pipe open or is opening it; closing at once gives it the end.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
}

void makeClip(const QString &path, const QString &audioCodec)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=15", "-f",
                  "lavfi", "-i", "sine=frequency=440", "-t", "1", "-c:v", "mpeg4", "-c:a", audioCodec, path});
    // A fatal assertion leaves only this function; the caller goes on and must check for the
    // failure itself.
    ASSERT_TRUE(ffmpeg.waitForFinished(30000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
}

}  // namespace testsupport
