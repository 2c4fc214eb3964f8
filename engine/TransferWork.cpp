/*
 * Counts jobs and switches the event under one mutex, so a begin racing with the last end cannot
 * leave the event signalled while a job runs.
 */
#include "engine/TransferWork.h"

void TransferWork::begin()
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    ++shared_->jobs;
    shared_->event.Reset();
}

void TransferWork::end()
{
    // Declared before the lock, so the mutex is released before its state can be freed.
    const std::shared_ptr<Shared> keep = shared_;
    std::lock_guard<std::mutex> lock(keep->mutex);
    if (keep->jobs > 0 && --keep->jobs == 0)
        keep->event.Set();
}

bool TransferWork::wait(int milliseconds)
{
    return shared_->event.Wait(milliseconds < 0 ? tvpm::Event::Infinite : static_cast<uint32_t>(milliseconds));
}
