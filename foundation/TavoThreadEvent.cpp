/*
 * Guards one flag with a mutex: Set raises it and wakes one waiter, and Wait lowers it.
 */
#include "foundation/TavoThreadEvent.h"

void TavoThreadEvent::Wait()
{
    std::unique_lock<std::mutex> locker(mutex_);
    changed_.wait(locker, [this] { return signalled_; });
    signalled_ = false;
}

void TavoThreadEvent::Set()
{
    {
        std::lock_guard<std::mutex> locker(mutex_);
        signalled_ = true;
    }
    changed_.notify_one();
}
