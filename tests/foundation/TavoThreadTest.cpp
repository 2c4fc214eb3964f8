/*
 * Tests the thread wrapper, the event and the lock by making other threads block at known points.
 * A Gate holds a thread body until the test releases it, and finishesWithin tells whether a call
 * returns in time or is still waiting. A call expected to block is handed back as a future; the
 * test must then unblock it and wait for it before the locals it uses go away.
 */
#include "foundation/TavoThread.h"
#include "foundation/TavoThreadEvent.h"
#include "foundation/TavoThreadLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Serves one run of gateBody, as setting a promise a second time throws. The member released must
// follow release, from which it is initialised.
struct Gate {
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released{release.get_future().share()};
    std::atomic<int> runs{0};
    std::atomic<void *> seen{nullptr};
};

// Signals entered before it waits, so a test that has seen that signal knows the body is running.
void gateBody(void *argument)
{
    auto *gate = static_cast<Gate *>(argument);
    gate->runs++;
    gate->seen = argument;
    gate->entered.set_value();
    gate->released.wait();
}

void countBody(void *argument) { static_cast<std::atomic<int> *>(argument)->fetch_add(1); }

// True when fn finishes within the time; the thread is left to finish otherwise.
template <class Fn>
bool finishesWithin(Fn fn, std::chrono::milliseconds limit, std::future<void> *pending = nullptr)
{
    // A future from std::async blocks in its destructor until the task ends, so a blocked call has
    // to be moved out to pending. Without pending, this waits for the end even past the limit.
    std::future<void> done = std::async(std::launch::async, fn);
    const bool finished = done.wait_for(limit) == std::future_status::ready;
    if (pending)
        *pending = std::move(done);
    else
        done.wait();
    return finished;
}

}  // namespace

TEST(TavoThread, SecondStartIsRefusedAndLeavesTheRunningThread)
{
    Gate gate;
    Gate other;
    {
        TavoThread thread(&gateBody);
        ASSERT_TRUE(thread.Start(&gate));
        // Makes sure the first body is running, so the second Start meets a live thread.
        gate.entered.get_future().wait();
        EXPECT_FALSE(thread.Start(&other));
        gate.release.set_value();
        EXPECT_TRUE(thread.Join());
        EXPECT_TRUE(thread.Join()) << "a joined thread joins again at once";
    }
    EXPECT_EQ(gate.runs, 1);
    EXPECT_EQ(gate.seen, &gate);
    EXPECT_EQ(other.runs, 0);
}

TEST(TavoThread, NeverStartedJoinsAndDestroysAtOnce)
{
    auto *thread = new TavoThread(&countBody);
    // Join returns false because there is no thread to wait for, and the delete must not block
    // either.
    EXPECT_FALSE(thread->Join());
    delete thread;
}

TEST(TavoThread, NullBodyStartsAndEnds)
{
    TavoThread thread(nullptr);
    EXPECT_TRUE(thread.Start(nullptr));
    EXPECT_TRUE(thread.Join());
}

TEST(TavoThread, DestructorWaitsForTheBody)
{
    Gate gate;
    auto thread = std::make_unique<TavoThread>(&gateBody);
    ASSERT_TRUE(thread->Start(&gate));
    gate.entered.get_future().wait();
    std::future<void> destroying;
    // The destructor runs on a helper thread and must still be waiting after 100 ms, since the
    // gate is closed.
    EXPECT_FALSE(finishesWithin([&] { thread.reset(); }, 100ms, &destroying));
    gate.release.set_value();
    destroying.wait();
    EXPECT_EQ(thread, nullptr);
}

TEST(TavoThread, ManyThreadsEachRunOnce)
{
    // Lives outside the inner block, whose end destroys the threads and so waits for all 16 bodies
    // before the count is checked.
    std::atomic<int> count{0};
    {
        std::vector<std::unique_ptr<TavoThread>> threads;
        for (int i = 0; i < 16; ++i) {
            threads.push_back(std::make_unique<TavoThread>(&countBody));
            ASSERT_TRUE(threads.back()->Start(&count));
        }
    }
    EXPECT_EQ(count, 16);
}

TEST(TavoThreadEvent, FirstWaitReturnsThenBlocksUntilSet)
{
    TavoThreadEvent event;
    // A new event starts out signalled; this wait uses the signal up, so the next one blocks.
    EXPECT_TRUE(finishesWithin([&] { event.Wait(); }, 2000ms));
    std::future<void> waiting;
    EXPECT_FALSE(finishesWithin([&] { event.Wait(); }, 100ms, &waiting));
    event.Set();
    waiting.wait();
}

TEST(TavoThreadEvent, SignalsDoNotAccumulate)
{
    TavoThreadEvent event;
    // Uses up the initial signal, so that what follows depends on the two Set calls alone. They
    // leave one signal: one wait passes, the next blocks.
    event.Wait();
    event.Set();
    event.Set();
    EXPECT_TRUE(finishesWithin([&] { event.Wait(); }, 2000ms));
    std::future<void> waiting;
    EXPECT_FALSE(finishesWithin([&] { event.Wait(); }, 100ms, &waiting));
    event.Set();
    waiting.wait();
}

TEST(TavoThreadLock, ScopeLockReleasesWhenLeftByException)
{
    TavoThreadLock lock;
    try {
        TavoThreadLock::ScopeLock held(lock);
        throw std::runtime_error("leave");
    } catch (const std::runtime_error &) {
    }
    // Tried from another thread, because the owner could lock again even if the lock were still
    // held.
    EXPECT_TRUE(finishesWithin([&] {
        lock.Lock();
        lock.Unlock();
    }, 2000ms));
}

TEST(TavoThreadLock, OwnerMayLockAgainAndOthersWait)
{
    TavoThreadLock lock;
    lock.Lock();
    lock.Lock();
    // Two locks less one unlock leave it held once, so the other thread must keep waiting until
    // the second unlock.
    lock.Unlock();
    std::future<void> other;
    EXPECT_FALSE(finishesWithin([&] {
        TavoThreadLock::ScopeLock held(lock);
    }, 100ms, &other)) << "still held once";
    lock.Unlock();
    other.wait();
}

TEST(TavoThreadLock, GuardsACounterAcrossThreads)
{
    TavoThreadLock lock;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                TavoThreadLock::ScopeLock held(lock);
                // The increment is a separate read and write; without the lock, threads would
                // overwrite each other's results and the total would fall short of 160000.
                ++counter;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(counter, 8 * 20000);
}
