#pragma once
// The controller's work event (manual reset, created signalled): signalled while no analysis,
// transcoding or transfer runs. Each job counts itself in and out, so the event never reads idle
// while any job still runs, however the ends of several jobs interleave.

#include "foundation/PlatformEvent.h"

#include <memory>
#include <mutex>

class TransferWork {
public:
    // A job starts: the event is reset.
    void begin();
    // A job ended: the event is signalled when it was the last one. Whoever waits may destroy the
    // owner as soon as the event is signalled, so the signal runs on state this call keeps alive.
    void end();
    // True when the event is signalled within the time; a negative time waits without limit.
    bool wait(int milliseconds);
    bool idle() { return wait(0); }

private:
    struct Shared {
        std::mutex mutex;
        int jobs = 0;
        tvpm::Event event{true, true};
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};
