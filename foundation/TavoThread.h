#pragma once
// One worker thread running a plain function once; joined on destruction.

#include <pthread.h>

class TavoThread {
public:
    using Body = void (*)(void *argument);

    explicit TavoThread(Body body) : body_(body) {}
    virtual ~TavoThread();

    TavoThread(const TavoThread &) = delete;
    TavoThread &operator=(const TavoThread &) = delete;

    // Starts the thread with the argument; false after an earlier start (successful or not)
    // or when the thread cannot be created.
    bool Start(void *argument);
    // Waits for the thread to end; false when it was never started or its start failed.
    bool Join();

private:
    enum class State { NotStarted, Running, Joined, Failed };

    static void *entry(void *self);

    Body body_;
    void *argument_ = nullptr;
    pthread_t handle_{};
    State state_ = State::NotStarted;
};
