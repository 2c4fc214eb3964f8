// Conversions killed mid-way leave their hidden partial output in the work folder; the next run
// removes those, and never the one a live conversion is writing.

#include "engine/VideoFileTranscoder.h"
#include "tests/engine/VideoFileTranscoderTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace transcodertest;

namespace {

bool analyse(VideoFileTranscoder &t, const QString &source, const QString &output)
{
    SourceMediaList sources;
    int seconds = 0;
    int download = 0;
    quint64 size = 0;
    bool convert = true;
    return t.analyzeFile(source, output, tvt::DP_HomeTheater, sources, seconds, size, convert, download) ==
           tvt::SUCCESS;
}

// Another process that converts source into output with the real engine until it is stopped or killed.
pid_t startConversion(const QString &source, const QString &output)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    VideoFileTranscoder t;
    if (!t.setUp() || !analyse(t, source, output))
        ::_exit(3);
    t.startTranscode();
    for (;;)
        ::pause();
}

void endProcess(pid_t pid)
{
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// The name of a hidden file in the folder that holds data and is not one of known; empty when none
// came in time.
QString waitForPartial(const QString &folder, const QStringList &known)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (file.fileName().startsWith(QLatin1Char('.')) && !known.contains(file.fileName()) && file.size() > 0)
                return file.fileName();
        }
        ::usleep(2000);
    }
    return {};
}

void writeFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not ours");
}

}  // namespace

TEST(ConversionLeftovers, ANewRunRemovesThoseOfKilledConversionsOnly)
{
    testsupport::Sandbox sandbox;
    const QString work = sandbox.file(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(work));
    const QString longClip = sandbox.file(QStringLiteral("long.mp4"));
    const QString shortClip = sandbox.file(QStringLiteral("short.mp4"));
    ASSERT_TRUE(makeClip(longClip, kH264Mp4, 12.0));
    ASSERT_TRUE(makeClip(shortClip, kH264Mp4, 1.0));

    // One conversion killed with SIGKILL mid-way; one alive, held still while it writes.
    const pid_t killed = startConversion(longClip, work + QStringLiteral("/killed.tavo"));
    const QString killedPartial = waitForPartial(work, {});
    endProcess(killed);
    ASSERT_FALSE(killedPartial.isEmpty());
    const pid_t alive = startConversion(longClip, work + QStringLiteral("/alive.tavo"));
    const QString alivePartial = waitForPartial(work, {killedPartial});
    ::kill(alive, SIGSTOP);
    ASSERT_FALSE(alivePartial.isEmpty());
    // Hidden files that only look alike.
    const QStringList others = {QStringLiteral(".notes.txt.Ab12Cd"), QStringLiteral(".clip.tavo.Ab12C"),
                                QStringLiteral(".clip.tavo.Ab_12C"), QStringLiteral("clip.tavo.Ab12Cd")};
    for (const QString &name : others)
        writeFile(work + QLatin1Char('/') + name);

    VideoFileTranscoder t;
    ASSERT_TRUE(t.setUp());
    ASSERT_TRUE(analyse(t, shortClip, work + QStringLiteral("/next.tavo")));
    Recorder events(t);
    t.startTranscode();
    EXPECT_FALSE(QFile::exists(work + QLatin1Char('/') + killedPartial)) << killedPartial.toStdString();
    EXPECT_TRUE(QFile::exists(work + QLatin1Char('/') + alivePartial)) << alivePartial.toStdString();
    for (const QString &name : others)
        EXPECT_TRUE(QFile::exists(work + QLatin1Char('/') + name)) << name.toStdString();
    ASSERT_TRUE(waitUntil([&] { return events.count(QStringLiteral("allFinished")) > 0; }));
    EXPECT_EQ(events.count(QStringLiteral("done")), 1);
    EXPECT_TRUE(QFile::exists(work + QStringLiteral("/next.tavo")));
    EXPECT_TRUE(QFile::exists(work + QLatin1Char('/') + alivePartial));
    endProcess(alive);
}
