#pragma once
// An auto-reset event, created signalled: each Wait consumes the one signal that Set leaves.

#include <condition_variable>
#include <mutex>

class TavoThreadEvent {
public:
    TavoThreadEvent() = default;
    virtual ~TavoThreadEvent() = default;

    TavoThreadEvent(const TavoThreadEvent &) = delete;
    TavoThreadEvent &operator=(const TavoThreadEvent &) = delete;

    // Blocks until the event is signalled and resets it.
    void Wait();
    // Signals the event; several calls without a wait in between leave one signal.
    void Set();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_ = true;
};
