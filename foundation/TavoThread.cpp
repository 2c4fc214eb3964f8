/*
 * Runs body_ on a pthread and uses state_ to allow one start and one successful pthread_join;
 * Start, Join and the destructor go by it, while entry never touches it.
 */
#include "foundation/TavoThread.h"

TavoThread::~TavoThread()
{
    if (state_ != State::Running)
        return;
    // A thread can't wait for itself; let it run out on its own instead of deadlocking.
    if (pthread_equal(handle_, pthread_self()))
        pthread_detach(handle_);
    else
        pthread_join(handle_, nullptr);
}

bool TavoThread::Start(void *argument)
{
    if (state_ != State::NotStarted)
        return false;
    // Stored before pthread_create because entry reads it on the new thread.
    argument_ = argument;
    if (pthread_create(&handle_, nullptr, &TavoThread::entry, this) != 0) {
        state_ = State::Failed;
        return false;
    }
    state_ = State::Running;
    return true;
}

bool TavoThread::Join()
{
    switch (state_) {
    case State::NotStarted:
    case State::Failed:
        return false;
    case State::Joined:
        return true;
    case State::Running:
        // A thread joining itself gets false, and a failed join leaves the state Running, so the
        // destructor still deals with the handle.
        if (pthread_equal(handle_, pthread_self()) || pthread_join(handle_, nullptr) != 0)
            return false;
        state_ = State::Joined;
        return true;
    }
    return false;
}

void *TavoThread::entry(void *self)
{
    auto *thread = static_cast<TavoThread *>(self);
    if (thread->body_)
        thread->body_(thread->argument_);
    return nullptr;
}
