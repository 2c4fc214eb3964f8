/*
 * Exercises tvpm::Event, a signal that threads wait on, in its manual-reset and auto-reset forms.
 * The tests use zero timeouts to read the state without blocking, and several threads to see how
 * many waiters one signal releases. Events created with the same name share one state while any of
 * them exists.
 */
#include "foundation/PlatformEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

TEST(PlatformEvent, ManualResetStaysSignalledUntilReset)
{
    // The first argument chooses manual reset, the second the initial state.
    tvpm::Event event(true, true);
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Reset());
    EXPECT_FALSE(event.Wait(0));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.Wait(30));
    // The bound is 5 ms below the timeout to allow for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25));
}

TEST(PlatformEvent, AutoResetWakesOneWaiterPerSignal)
{
    tvpm::Event event(false, true);
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));  // the wait took the signal

    std::atomic<int> woken{0};
    std::thread a([&] { woken += event.Wait(tvpm::Event::Infinite); });
    std::thread b([&] { woken += event.Wait(tvpm::Event::Infinite); });
    event.Set();
    while (woken.load() == 0)
        std::this_thread::yield();
    // Gives the second waiter time to wake wrongly before the count is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(woken.load(), 1);
    event.Set();
    a.join();
    b.join();
    EXPECT_EQ(woken.load(), 2);
}

TEST(PlatformEvent, ManualResetReleasesEveryWaiter)
{
    tvpm::Event event(true, false);
    std::atomic<int> woken{0};
    std::thread threads[4];
    // A thread may reach Wait only after Set; it still returns true, because the signal stays.
    for (auto &t : threads)
        t = std::thread([&] { woken += event.Wait(5000); });
    event.Set();
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(woken.load(), 4);
}

TEST(PlatformEvent, NamedEventsAreSharedWithinTheProcess)
{
    {
        tvpm::Event first("DiskSpaceMonitorEvent", true, false);
        tvpm::Event second("DiskSpaceMonitorEvent", false, true);  // opens the existing one
        tvpm::Event other("AnotherName", true, false);
        // The second object asked for a signalled auto-reset event, but both wishes are ignored
        // because the name already exists.
        EXPECT_FALSE(second.Wait(0));
        first.Set();
        EXPECT_TRUE(second.Wait(0));
        EXPECT_TRUE(second.Wait(0));  // still manual reset
        EXPECT_FALSE(other.Wait(0));
        tvpm::Event unnamed(nullptr, true, false);
        tvpm::Event empty("", true, false);
        unnamed.Set();
        EXPECT_FALSE(empty.Wait(0));
    }
    // Once every holder is gone the name starts afresh.
    tvpm::Event again("DiskSpaceMonitorEvent", false, false);
    EXPECT_FALSE(again.Wait(0));
}

TEST(PlatformEvent, SignalAndWaitHandsOver)
{
    tvpm::Event ping(false, false), pong(false, false);
    std::thread partner([&] {
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(ping.Wait(5000) && pong.Set());
    });
    // Each round signals ping and then blocks until the partner has set pong, so neither side gets
    // ahead.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(ping.SignalAndWait(pong));
    partner.join();
}
