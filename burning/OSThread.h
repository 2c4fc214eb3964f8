#pragma once
// A small thread class: the body runs between OnStart and OnExit; the owner can wait for its end,
// with or without a time limit.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class OSThread {
public:
    OSThread() = default;
    virtual ~OSThread();
    OSThread(const OSThread &) = delete;
    OSThread &operator=(const OSThread &) = delete;

    // Starts the body on a new thread; false when no thread could be made (the thread counts as
    // ended then). A thread still running is waited for first.
    bool Start();
    bool Wait();
    // True when the body has ended within the time.
    bool WaitFor(int milliseconds);
    void Close() { Wait(); }
    bool isRunning() const { return running_.load(); }
    bool hasEnded() const;
    bool hasHandle() const { return thread_.joinable(); }
    uint32_t threadId() const { return threadId_.load(); }
    static void Sleep(int milliseconds);

protected:
    virtual void OnStart() = 0;
    virtual void OnExit() = 0;
    virtual int Run() = 0;

private:
    static void ThreadEntry(OSThread *self);

    std::thread thread_;
    std::atomic<uint32_t> threadId_{0};
    std::atomic<bool> running_{false};
    mutable std::mutex endMutex_;
    std::condition_variable endChanged_;
    bool ended_ = true;
};

// Named mutexes are shared within the process only; every user of one name gets the same lock.
std::mutex &namedMutex(const std::string &name);

class NamedMutexLock {
public:
    explicit NamedMutexLock(const std::string &name) : lock_(namedMutex(name)) {}

private:
    std::lock_guard<std::mutex> lock_;
};
