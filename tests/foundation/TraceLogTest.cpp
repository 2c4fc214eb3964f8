/*
 * Checks that openTraceLog sends Qt messages to a file while it is open, and that they go to the
 * handler installed before it when no file is open. The fixture installs a handler that collects
 * messages in a shared list. Each test then opens a file in its sandbox, logs, and compares the
 * file's text, the list or both with what was sent. The list outlives a single test, so it is
 * cleared before each one, and the log is closed after each one. Two tests log from many threads
 * to look for mixed, lost or repeated lines.
 */
#include "foundation/TraceLog.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// Stands for the debug stream: counts what reaches it.
std::mutex streamMutex;
// Written under streamMutex, since logging threads may append together; a test reads it without
// the lock only when no other thread is logging.
QStringList streamed;
void captureStream(QtMsgType, const QMessageLogContext &, const QString &message)
{
    // Qt can call a message handler from several threads at once, and appending to a QStringList
    // is not thread safe.
    std::lock_guard<std::mutex> lock(streamMutex);
    streamed << message;
}

class TraceLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        streamed.clear();
        // Installed before a test opens a log, so what the file does not take lands in the list.
        qInstallMessageHandler(captureStream);
    }
    void TearDown() override
    {
        // Runs even when a test stopped at a fatal assertion, so no open log leaks into the next
        // test. Tests that close the log themselves get here with it already closed, so a second
        // close must do no harm.
        closeTraceLog();
        // A null handler brings back Qt's default one.
        qInstallMessageHandler(nullptr);
    }
    // A file that can't be opened reads as empty, so a comparison with expected text fails instead
    // of crashing.
    QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    testsupport::Sandbox sandbox;
};

}  // namespace

TEST_F(TraceLogTest, LinesOfManyThreadsNeverMix)
{
    const QString path = sandbox.file("FRDebug.txt");
    openTraceLog(path);
    constexpr int kThreads = 8, kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            // Thread 0 writes 200 times 'a', thread 7 writes 'h', so a piece of another thread's
            // line shows up as a foreign letter.
            const QString filler(200, QChar('a' + t));
            for (int i = 0; i < kLines; ++i)
                qDebug().noquote() << QString("T%1 L%2 ").arg(t).arg(i) + filler;
        });
    }
    for (auto &thread : threads)
        thread.join();
    closeTraceLog();

    // 8 threads with 300 lines each give 2400 line ends, so the split gives 2401 pieces.
    const QList<QByteArray> lines = read(path).split('\n');
    ASSERT_EQ(lines.size(), kThreads * kLines + 1);  // and the empty piece after the last line end
    // The back reference asks for 199 more copies of the captured letter, so a line that is cut
    // short or mixed does not match.
    const QRegularExpression shape("^T(\\d) L\\d+ ([a-h])\\2{199}$");
    for (int i = 0; i < kThreads * kLines; ++i) {
        const auto match = shape.match(QString::fromUtf8(lines[i]));
        ASSERT_TRUE(match.hasMatch()) << lines[i].constData();
        // Ties the number to the letter: a line of T3 must be filled with 'd', as 'd' - 'a' is 3.
        EXPECT_EQ(match.captured(1).toInt(), match.captured(2).at(0).unicode() - 'a');
    }
    // The file took every message, the debug stream none.
    EXPECT_TRUE(streamed.isEmpty());
}

TEST_F(TraceLogTest, EachProcessStartsAFreshPrivateFileAndASecondOpenKeepsTheFirst)
{
    const QString path = sandbox.file("FRDebug.txt"), other = sandbox.file("Other.txt");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("from the last run\n");
    old.close();
    openTraceLog(path);
    // The first log is still open, so this call must neither switch files nor create the second
    // one.
    openTraceLog(other);
    qDebug("first");
    qWarning("second");
    closeTraceLog();
    EXPECT_EQ(read(path), "first\nsecond\n");
    EXPECT_FALSE(QFile::exists(other));
    qDebug("after close");
    EXPECT_EQ(read(path), "first\nsecond\n");
    EXPECT_EQ(streamed, QStringList{"after close"});
}

TEST_F(TraceLogTest, NewFileIsPrivate)
{
    const QString path = sandbox.file("FRDebug.txt");
    openTraceLog(path);
    struct stat st {};
    ASSERT_EQ(::stat(path.toUtf8().constData(), &st), 0);
    // The mask drops the file type bits; what is left must be read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A planted link is not followed, and nothing is lost from the debug stream.
TEST_F(TraceLogTest, SymlinkIsNotFollowedAndMessagesStillReachTheStream)
{
    const QString target = sandbox.file("victim.txt"), link = sandbox.file("FRDebug.txt");
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("keep me\n");
    victim.close();
    ASSERT_TRUE(QFile::link(target, link));
    openTraceLog(link);
    qDebug("traced");
    EXPECT_EQ(read(target), "keep me\n");
    EXPECT_EQ(streamed, QStringList{"traced"});

    // The folder does not exist, so the open fails and the collecting handler must stay in charge.
    openTraceLog(sandbox.file("missing/folder/FRDebug.txt"));
    qDebug("still here");
    EXPECT_EQ(streamed, (QStringList{"traced", "still here"}));
}

// Threads keep tracing while the log opens and closes: each message lands exactly once, in one of
// the files or on the debug stream.
TEST_F(TraceLogTest, OpeningAndClosingWhileOthersTraceLosesAndRepeatsNothing)
{
    constexpr int kThreads = 4, kLines = 400, kCycles = 40;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &running] {
            for (int i = 0; i < kLines; ++i)
                qDebug().noquote() << QString("T%1 L%2").arg(t).arg(i);
            --running;
        });
    }
    QStringList paths;
    // Runs until every thread is done and at least 40 cycles have passed, so opens and closes
    // overlap the whole of the logging. Each cycle takes a new name, because opening an existing
    // path would discard the lines of an earlier cycle.
    for (int cycle = 0; running.load() > 0 || cycle < kCycles; ++cycle) {
        paths << sandbox.file(QString("FRDebug%1.txt").arg(cycle));
        openTraceLog(paths.last());
        std::this_thread::yield();
        closeTraceLog();
    }
    for (auto &thread : threads)
        thread.join();

    QStringList seen;
    {
        std::lock_guard<std::mutex> lock(streamMutex);
        seen = streamed;
    }
    for (const QString &path : paths)
        for (const QByteArray &line : read(path).split('\n'))
            if (!line.isEmpty())
                seen << QString::fromUtf8(line);
    // The two counts work together: 1599 different messages and one repeat would also add up to
    // 1600, and only the count after removing duplicates shows it.
    EXPECT_EQ(seen.size(), kThreads * kLines);
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), kThreads * kLines);
}

namespace {

// The warning threshold leaves debug and info messages off until something enables them.
Q_LOGGING_CATEGORY(lcQuiet, "tavo.tracetest", QtWarningMsg)
Q_LOGGING_CATEGORY(lcOther, "other.tracetest", QtWarningMsg)

}  // namespace

// Our categories' traces are off on the debug stream, written to the trace file while it is
// open, and off again once it is closed; other categories keep their own rules.
TEST_F(TraceLogTest, OurQuietCategoriesAreTracedOnlyWhileTheFileIsOpen)
{
    const QString path = sandbox.file("FRDebug.txt");
    qCDebug(lcQuiet) << "before";
    openTraceLog(path);
    qCDebug(lcQuiet) << "traced";
    qCInfo(lcQuiet) << "traced too";
    qCDebug(lcOther) << "not ours";
    qCWarning(lcOther) << "a warning";
    closeTraceLog();
    qCDebug(lcQuiet) << "after";
    qCWarning(lcQuiet) << "a late warning";
    EXPECT_EQ(read(path), "traced\ntraced too\na warning\n");
    EXPECT_EQ(streamed, QStringList{"a late warning"});
    // Closing must put the category's own threshold back, not just stop writing.
    EXPECT_FALSE(lcQuiet().isDebugEnabled());
}

// Without a file the traces stay off: they would only crowd the terminal.
TEST_F(TraceLogTest, AFileThatCanNotBeOpenedLeavesTheTracesOff)
{
    openTraceLog(sandbox.file("missing/folder/FRDebug.txt"));
    qCDebug(lcQuiet) << "dropped";
    qCWarning(lcQuiet) << "shown";
    EXPECT_EQ(streamed, QStringList{"shown"});
}
