/*
 * Builds waitable events from a mutex, a condition variable and a flag kept together in a shared
 * State. Events opened under the same name point at one State, found through a process-wide table
 * of weak pointers, so a Set through one object wakes a Wait through another. Set, Reset and Wait
 * touch the flag only while holding that State's mutex.
 */
#include "foundation/PlatformEvent.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <new>
#include <string>

namespace tvpm {

struct Event::State {
    State(bool manual, bool signalled) : manualReset(manual), signalled(signalled) {}
    std::mutex mutex;
    std::condition_variable changed;
    const bool manualReset;
    bool signalled;
};

std::shared_ptr<Event::State> Event::makeState(bool manualReset, bool initiallySignalled)
{
    try {
        return std::make_shared<State>(manualReset, initiallySignalled);
    } catch (const std::bad_alloc &) {
        return nullptr;  // a null event: every operation reports failure
    }
}

Event::Event(const char *name, bool manualReset, bool initiallySignalled)
{
    if (!name || !*name) {
        state_ = makeState(manualReset, initiallySignalled);
        return;
    }
    static std::mutex namesMutex;
    static std::map<std::string, std::weak_ptr<State>> names;
    std::lock_guard<std::mutex> lock(namesMutex);
    // Indexing adds an empty slot for a new name; if makeState fails, the slot stays empty and the
    // sweep below removes it.
    std::weak_ptr<State> &slot = names[name];
    state_ = slot.lock();
    if (!state_) {
        state_ = makeState(manualReset, initiallySignalled);
        slot = state_;
    }
    // Forget names nobody holds any more.
    for (auto it = names.begin(); it != names.end();)
        it = it->second.expired() ? names.erase(it) : std::next(it);
}

Event::Event(bool manualReset, bool initiallySignalled) : Event(nullptr, manualReset, initiallySignalled) {}

Event::~Event() = default;

bool Event::Wait(uint32_t milliseconds)
{
    if (!state_)
        return false;
    State &s = *state_;
    std::unique_lock<std::mutex> lock(s.mutex);
    // Tested before sleeping and after each wake, so a spurious wake-up is not taken for a signal,
    // and a time of 0 simply polls.
    auto isSignalled = [&s] { return s.signalled; };
    if (milliseconds == Infinite)
        s.changed.wait(lock, isSignalled);
    else if (!s.changed.wait_for(lock, std::chrono::milliseconds(milliseconds), isSignalled))
        return false;
    if (!s.manualReset)
        s.signalled = false;
    return true;
}

bool Event::Set()
{
    if (!state_)
        return false;
    // Notify under the lock: a waiter that wakes may destroy the event at once, so nothing of it
    // may be touched after the lock is released.
    std::lock_guard<std::mutex> lock(state_->mutex);
    // The flag stays set when nobody is waiting, so a later Wait returns at once; two Sets before
    // one Wait count as one.
    state_->signalled = true;
    if (state_->manualReset)
        state_->changed.notify_all();
    else
        state_->changed.notify_one();
    return true;
}

bool Event::SignalAndWait(Event &other) { return Set() && other.Wait(Infinite); }

bool Event::Reset()
{
    if (!state_)
        return false;
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->signalled = false;
    return true;
}

}  // namespace tvpm
