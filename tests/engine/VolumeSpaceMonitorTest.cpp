/*
 * Drives a volume space monitor with free-space values chosen by the test and checks which changes
 * it reports, in what order, and when its polling ends. The test double sits at both ends: its
 * prober supplies the readings and its callback collects the reports, so one mutex guards all that
 * the test and the monitor's loop share. A test sets the first values before start(), which takes
 * a reading to compare with, then changes them and waits for reports. One test queries a real
 * folder instead.
 */
#include "engine/VolumeSpaceMonitor.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <gtest/gtest.h>

namespace {

// Volumes whose free space the test sets, and the reports the monitor makes about them.
class Volumes : public VolumeSpaceMonitorCallBack {
public:
    void set(const QString &path, quint64 free) { set({{path, free}}); }
    // Changes several volumes at one moment, between two polls.
    void set(const QList<QPair<QString, quint64>> &changes)
    {
        // Held across the whole list, so no probe can read between two of the changes.
        QMutexLocker locker(&mutex_);
        for (const auto &change : changes)
            free_[change.first] = change.second;
    }
    quint64 probe(const QString &path)
    {
        QMutexLocker locker(&mutex_);
        ++probes_;
        // A path that was never set reads as 0, so a test that needs no particular value can skip
        // set().
        return free_.value(path);
    }
    int probes()
    {
        QMutexLocker locker(&mutex_);
        return probes_;
    }
    void volumeSpaceChanged(const QString &volume, quint64 freeBytes) override
    {
        QMutexLocker locker(&mutex_);
        reports_.append({volume, freeBytes});
        changed_.wakeAll();
    }
    // Waits until there are count reports.
    QList<QPair<QString, quint64>> waitForReports(int count, int milliseconds = 5000)
    {
        QMutexLocker locker(&mutex_);
        // One deadline covers the whole call; reports that trickle in don't extend it.
        QDeadlineTimer deadline(milliseconds);
        // The count is checked again after each wake, since one wake may bring fewer reports than
        // asked for. On timeout the loop ends and the shorter list is returned, which fails the
        // caller's comparison. With count 0 nothing is waited for, so the call gives a snapshot.
        while (reports_.size() < count && changed_.wait(&mutex_, deadline)) {
        }
        return reports_;
    }
    VolumeSpaceMonitor::FreeSpaceProbe prober()
    {
        // The function holds a plain pointer to this object, so the object must outlive the
        // monitor. The tests declare it first, which destroys it last.
        return [this](const QString &path) { return probe(path); };
    }

private:
    QMutex mutex_;
    QWaitCondition changed_;
    QHash<QString, quint64> free_;
    QList<QPair<QString, quint64>> reports_;
    int probes_ = 0;
};

using Report = QPair<QString, quint64>;

}  // namespace

TEST(VolumeSpaceMonitor, ReportsAChangeWithinAboutASecond)
{
    Volumes volumes;
    volumes.set("/media/a", 1000);
    VolumeSpaceMonitor monitor(&volumes, volumes.prober());
    monitor.start({"/media/a"});
    EXPECT_TRUE(monitor.isRunning());
    // Once the first poll is done the loop is about to wait a full period. Without this the first
    // poll could pick up 600 at once and the lower time bound would fail.
    while (volumes.probes() < 2)  // the start's reading and the loop's first poll
        QThread::msleep(1);
    QElapsedTimer timer;
    timer.start();
    volumes.set("/media/a", 600);
    const auto reports = volumes.waitForReports(1);
    ASSERT_EQ(reports, QList<Report>({{"/media/a", 600}}));
    EXPECT_LT(timer.elapsed(), 1500);
    EXPECT_GT(timer.elapsed(), 100);  // at the next poll, not at once
    monitor.stop();
    EXPECT_FALSE(monitor.isRunning());
}

TEST(VolumeSpaceMonitor, ReportsOneChangeAPassInTheOrderOfTheVolumes)
{
    Volumes volumes;
    volumes.set("/media/a", 1000);
    volumes.set("/media/b", 2000);
    VolumeSpaceMonitor monitor(&volumes, volumes.prober(), 50);
    monitor.start({"/media/a", "/media/b"});
    // Volume b is named first here, yet a must be reported first: the order comes from the list
    // given to start(). The first readings, 1000 and 2000, must be taken before start() returns,
    // or the new values would count as the starting ones.
    volumes.set({{"/media/b", 1500}, {"/media/a", 900}});
    EXPECT_EQ(volumes.waitForReports(2), QList<Report>({{"/media/a", 900}, {"/media/b", 1500}}));
}

TEST(VolumeSpaceMonitor, AVanishedVolumeIsReportedOnceUntilItReturns)
{
    testsupport::Sandbox sandbox;
    const QString stick = sandbox.file("stick");
    QDir().mkpath(stick);
    Volumes reports;
    VolumeSpaceMonitor monitor(&reports, {}, 50);  // the real free-space query
    monitor.start({stick});
    QDir(stick).removeRecursively();
    // The volume of the sandbox may change meanwhile; the drop to 0 must come, once.
    QList<Report> seen;
    // Each round asks for one report more than seen so far and gives it 100 ms, so the search ends
    // after about 10 seconds at the latest.
    for (int i = 0; i < 100 && !seen.contains(Report(stick, 0)); ++i)
        seen = reports.waitForReports(static_cast<int>(seen.size()) + 1, 100);
    ASSERT_TRUE(seen.contains(Report(stick, 0)));
    // About six polls at 50 ms, enough for a repeated report of 0 to show up.
    QThread::msleep(300);
    EXPECT_EQ(reports.waitForReports(0).count(Report(stick, 0)), 1);
    QDir().mkpath(stick);
    // Asks for one report beyond those already there, so the last one was made after the 0.
    const auto back = reports.waitForReports(static_cast<int>(reports.waitForReports(0).size()) + 1);
    EXPECT_GT(back.last().second, 0u);
}

TEST(VolumeSpaceMonitor, StopsAtOnceWhileWaitingForTheNextPoll)
{
    Volumes volumes;
    VolumeSpaceMonitor monitor(&volumes, volumes.prober());
    monitor.start({"/media/a"});
    QThread::msleep(50);  // the loop is in its one-second wait now
    QElapsedTimer timer;
    timer.start();
    monitor.stop();
    // Half the one-second period: stop() has to wake the waiting loop, not sit out the wait.
    EXPECT_LT(timer.elapsed(), 500);
    const int probes = volumes.probes();
    QThread::msleep(150);
    EXPECT_EQ(volumes.probes(), probes);
}

TEST(VolumeSpaceMonitor, StartingWithNoVolumeOnlyStops)
{
    Volumes volumes;
    volumes.set("/media/a", 5);
    VolumeSpaceMonitor monitor(&volumes, volumes.prober(), 20);
    monitor.start({"/media/a"});
    monitor.start({});
    EXPECT_FALSE(monitor.isRunning());
    const int probes = volumes.probes();
    volumes.set("/media/a", 7);
    // Five periods of 20 ms, in which a loop still running would probe again and report the 7.
    QThread::msleep(100);
    EXPECT_EQ(volumes.probes(), probes);
    EXPECT_TRUE(volumes.waitForReports(0).isEmpty());
}

TEST(VolumeSpaceMonitor, ANewStartReplacesTheVolumes)
{
    Volumes volumes;
    volumes.set("/media/a", 1);
    volumes.set("/media/b", 2);
    VolumeSpaceMonitor monitor(&volumes, volumes.prober(), 20);
    monitor.start({"/media/a"});
    monitor.start({"/media/b"});
    volumes.set("/media/a", 10);
    volumes.set("/media/b", 20);
    EXPECT_EQ(volumes.waitForReports(1), QList<Report>({{"/media/b", 20}}));
    // Volume a went from 1 to 10 as well; a loop still watching it would add a second report in
    // these five periods.
    QThread::msleep(100);
    EXPECT_EQ(volumes.waitForReports(0).size(), 1);
}

TEST(VolumeSpaceMonitor, DestroyingItStopsTheLoop)
{
    Volumes volumes;
    for (int i = 0; i < 20; ++i) {
        auto monitor = std::make_unique<VolumeSpaceMonitor>(&volumes, volumes.prober(), 1);
        monitor->start({"/media/a", "/media/b"});
        volumes.set("/media/a", static_cast<quint64>(i + 1));
        // Destroyed without stop(), so the destructor has to end the loop. With a 1 ms period and
        // twenty rounds, this can fall at different points of a pass.
        monitor.reset();
    }
    const int probes = volumes.probes();
    QThread::msleep(50);
    EXPECT_EQ(volumes.probes(), probes);
}
