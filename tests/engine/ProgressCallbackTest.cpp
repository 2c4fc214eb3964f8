#include "engine/DummySourceMedia.h"
#include "engine/ProgressCallback.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

struct ScaleCase {
    double percent;
    quint32 position;
};

class ProgressScale : public ::testing::TestWithParam<ScaleCase> {};

}  // namespace

TEST_P(ProgressScale, ThousandthsOfAPercentTruncated)
{
    ProgressCallback relay;
    QSignalSpy spy(&relay, &ProgressCallback::progress);
    tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia> source(new DummySourceMedia(QStringLiteral("/videos/a b.avi")));
    EXPECT_EQ(relay.OnProgress(source, 1, 10, 20, GetParam().percent), tvt::SUCCESS);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<quint32>(), GetParam().position);
    EXPECT_EQ(spy[0][1].value<quint32>(), 100000u);
    EXPECT_EQ(spy[0][2].toString(), QStringLiteral("/videos/a b.avi"));
}

INSTANTIATE_TEST_SUITE_P(Table, ProgressScale,
                         ::testing::Values(ScaleCase{37.5, 37500}, ScaleCase{99.9999, 99999}, ScaleCase{0.0, 0},
                                           ScaleCase{100.0, 100000}, ScaleCase{0.0015, 1},
                                           // out of range and not a number stay on the bar
                                           ScaleCase{-3.0, 0}, ScaleCase{250.0, 100000},
                                           ScaleCase{std::numeric_limits<double>::quiet_NaN(), 0}));

TEST(ProgressCallback, EndEventsCarryTheSourcePath)
{
    ProgressCallback relay;
    QSignalSpy done(&relay, &ProgressCallback::done);
    QSignalSpy cancel(&relay, &ProgressCallback::cancel);
    QSignalSpy fatal(&relay, &ProgressCallback::fatalError);
    tvtl::RefCountedPtr_STLSafe<tvt::ISourceMedia> source(new DummySourceMedia(QStringLiteral("/v/clip.mkv")));

    relay.OnDone(source, 0);
    relay.OnCancel();
    relay.OnFatalError(source, tvt::ENG_WRITING_ERROR);
    relay.OnFatalError(nullptr, tvt::ENG_ERR);

    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done[0][0].toString(), QStringLiteral("/v/clip.mkv"));
    ASSERT_EQ(cancel.count(), 1);
    EXPECT_TRUE(cancel[0][0].toString().isEmpty());
    ASSERT_EQ(fatal.count(), 2);
    EXPECT_EQ(fatal[0][0].toInt(), tvt::ENG_WRITING_ERROR);
    EXPECT_EQ(fatal[0][1].toString(), QStringLiteral("/v/clip.mkv"));
    EXPECT_TRUE(fatal[1][1].toString().isEmpty());
}

// A member object: the engine's references come and go, and no Release ever deletes it (ASan would
// report the delete of a stack object).
TEST(ProgressCallback, ReleaseNeverDeletesTheMember)
{
    ProgressCallback relay;
    EXPECT_EQ(relay.GetRefCount(), 0);
    EXPECT_EQ(relay.AddRef(), 1);
    EXPECT_EQ(relay.AddRef(), 2);
    EXPECT_EQ(relay.Release(), 1);
    EXPECT_EQ(relay.Release(), 0);
    EXPECT_EQ(relay.Release(), 0);  // an unbalanced release neither deletes nor goes negative
    EXPECT_EQ(relay.GetRefCount(), 0);
    EXPECT_EQ(relay.AddRef(), 1);
    EXPECT_EQ(relay.Release(), 0);
    {
        tvtl::RefCountedPtr_STLSafe<tvt::ITranscodeProgressCB> held(&relay);
        EXPECT_EQ(relay.GetRefCount(), 1);
    }
    EXPECT_EQ(relay.GetRefCount(), 0);
    QSignalSpy spy(&relay, &ProgressCallback::cancel);
    relay.OnCancel();
    EXPECT_EQ(spy.count(), 1);
}

// The engine calls from its own threads; a receiver in the GUI thread gets every event there, in order,
// and concurrent reference changes keep the count exact.
TEST(ProgressCallback, EngineThreadEventsArriveQueuedOnTheGuiThread)
{
    ProgressCallback relay;
    QObject receiver;
    QList<quint32> positions;
    bool offThread = false;
    QObject::connect(&relay, &ProgressCallback::progress, &receiver, [&](quint32 pos, quint32, const QString &) {
        offThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        positions << pos;
    });
    QSignalSpy done(&relay, &ProgressCallback::done);

    std::thread engine([&relay] {
        for (int i = 0; i <= 100; ++i)
            relay.OnProgress(nullptr, 1, i, i, i);
        relay.OnDone(nullptr, 0);
    });
    std::thread counter([&relay] {
        for (int i = 0; i < 10000; ++i) {
            relay.AddRef();
            relay.Release();
        }
    });
    engine.join();
    counter.join();
    EXPECT_TRUE(positions.isEmpty());  // nothing ran on the engine's thread
    ASSERT_TRUE(done.count() == 1 || done.wait(5000));
    QCoreApplication::processEvents();
    ASSERT_EQ(positions.size(), 101);
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(positions[i], static_cast<quint32>(i * 1000));
    EXPECT_FALSE(offThread);
    EXPECT_EQ(relay.GetRefCount(), 0);
}

// An engine thread may still hold a reference (and call) just after a job's last event; the owner going
// away waits for it instead of leaving the thread a dead object (ASan would report the use).
TEST(ProgressCallback, DestructionWaitsForTheEnginesLastReference)
{
    auto relay = std::make_unique<ProgressCallback>();
    relay->AddRef();
    std::atomic<bool> released{false};
    std::thread engine([&released, cb = static_cast<tvt::ITranscodeProgressCB *>(relay.get())] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cb->OnDone(nullptr, 0);
        released = true;
        cb->Release();
    });
    relay.reset();
    EXPECT_TRUE(released);
    engine.join();
}
