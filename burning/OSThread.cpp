/*
 * Runs a body on a std::thread and reports its end in two ways: Wait joins the thread, while
 * WaitFor and hasEnded read ended_ under endMutex_. Start joins any earlier run before it clears
 * ended_, so one object can run many times, one after the other.
 */
#include "burning/OSThread.h"

#include <chrono>
#include <map>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>

// The derived part is gone by now, so a derived class has to wait in its own destructor while its
// members and overrides still exist.
OSThread::~OSThread() { Wait(); }

bool OSThread::Start()
{
    Wait();
    {
        std::lock_guard lock(endMutex_);
        ended_ = false;
    }
    try {
        thread_ = std::thread(&OSThread::ThreadEntry, this);
    } catch (const std::system_error &) {
        std::lock_guard lock(endMutex_);
        ended_ = true;
        return false;
    }
    return true;
}

bool OSThread::Wait()
{
    if (!thread_.joinable())
        return true;
    // A thread can't join itself, so a call from inside the body gets false.
    if (thread_.get_id() == std::this_thread::get_id())
        return false;
    thread_.join();
    return true;
}

bool OSThread::WaitFor(int milliseconds)
{
    std::unique_lock lock(endMutex_);
    return endChanged_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return ended_; });
}

bool OSThread::hasEnded() const
{
    std::lock_guard lock(endMutex_);
    return ended_;
}

void OSThread::Sleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void OSThread::ThreadEntry(OSThread *self)
{
    self->threadId_ = static_cast<uint32_t>(::syscall(SYS_gettid));
    self->running_ = true;
    self->OnStart();
    self->Run();
    self->OnExit();
    self->running_ = false;
    // Set last, after OnExit, so whoever sees ended_ knows that the clean-up hook has run.
    std::lock_guard lock(self->endMutex_);
    self->ended_ = true;
    self->endChanged_.notify_all();
}

std::mutex &namedMutex(const std::string &name)
{
    static std::mutex registryMutex;
    static std::map<std::string, std::unique_ptr<std::mutex>> registry;
    std::lock_guard lock(registryMutex);
    auto &slot = registry[name];
    if (!slot)
        slot = std::make_unique<std::mutex>();
    // Entries are never removed and each mutex has its own allocation, so the reference stays
    // valid as the map grows.
    return *slot;
}
