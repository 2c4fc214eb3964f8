#include "engine/TransferWork.h"

void TransferWork::begin()
{
    QMutexLocker locker(&mutex_);
    ++jobs_;
    event_.Reset();
}

void TransferWork::end()
{
    QMutexLocker locker(&mutex_);
    if (jobs_ > 0 && --jobs_ == 0)
        event_.Set();
}

bool TransferWork::wait(int milliseconds)
{
    return event_.Wait(milliseconds < 0 ? tvpm::Event::Infinite : static_cast<uint32_t>(milliseconds));
}
