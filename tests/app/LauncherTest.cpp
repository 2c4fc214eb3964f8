#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QString launcher() { return testsupport::binDir() + QStringLiteral("/deviceferrio"); }

QProcessEnvironment sandboxEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

bool waitForOutput(QProcess &process, const QByteArray &needle, QByteArray &seen, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        process.waitForReadyRead(100);
        seen += process.readAllStandardError() + process.readAllStandardOutput();
        if (seen.contains(needle))
            return true;
        if (process.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

}  // namespace

TEST(Launcher, ExportsOnlyTheTwoEntries)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    testsupport::binDir() + QStringLiteral("/libDeviceFerrio.so")});
    ASSERT_TRUE(nm.waitForFinished(30000));
    QStringList names;
    for (const QString &line : QString::fromLatin1(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QString name = line.section(' ', -1);
        // Linker-made markers are not ours.
        if (!name.startsWith(QLatin1Char('_')))
            names << name;
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("commandline"), QStringLiteral("tavomain")}));
}

TEST(Launcher, WithoutArgumentsExitsAtOnce)
{
    testsupport::Sandbox sandbox;
    QProcess process;
    process.setProcessEnvironment(sandboxEnvironment());
    process.start(launcher(), {});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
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
