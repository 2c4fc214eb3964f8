#pragma once
// An event object that one thread waits on while others set or reset it: manual reset (stays
// signalled until reset) or automatic reset (a successful wait takes the signal).
// Named events are shared by every Event of that name in this process only.

#include <cstdint>
#include <memory>

namespace tvpm {

class Event {
public:
    static constexpr uint32_t Infinite = 0xFFFFFFFFu;

    // A null or empty name gives a private event. An existing name keeps the flags it was
    // created with.
    Event(const char *name, bool manualReset, bool initiallySignalled);
    Event(bool manualReset, bool initiallySignalled);
    virtual ~Event();
    Event(const Event &) = delete;
    Event &operator=(const Event &) = delete;

    // True when the event was signalled within the time (Infinite waits for ever); false on
    // time-out, and false for an event that could not be created.
    virtual bool Wait(uint32_t milliseconds);
    virtual bool Set();
    // Signals this event, then waits without limit for the other; true when both happened.
    virtual bool SignalAndWait(Event &other);
    virtual bool Reset();

    bool isValid() const { return state_ != nullptr; }

private:
    struct State;
    static std::shared_ptr<State> makeState(bool manualReset, bool initiallySignalled);
    std::shared_ptr<State> state_;
};

}  // namespace tvpm
