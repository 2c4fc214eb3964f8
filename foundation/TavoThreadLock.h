#pragma once
// The lock of the desktop-services classes: a recursive mutual-exclusion lock.

#include <mutex>

class TavoThreadLock {
public:
    TavoThreadLock() = default;
    virtual ~TavoThreadLock() = default;

    TavoThreadLock(const TavoThreadLock &) = delete;
    TavoThreadLock &operator=(const TavoThreadLock &) = delete;

    // The owning thread may lock again; each Lock is matched by one Unlock.
    void Lock() { mutex_.lock(); }
    void Unlock() { mutex_.unlock(); }

    // Holds a lock for the lifetime of a scope, also when the scope is left by an exception.
    class ScopeLock {
    public:
        explicit ScopeLock(TavoThreadLock &lock) : lock_(&lock) { lock_->Lock(); }
        virtual ~ScopeLock() { lock_->Unlock(); }

        ScopeLock(const ScopeLock &) = delete;
        ScopeLock &operator=(const ScopeLock &) = delete;

    private:
        TavoThreadLock *lock_;
    };

private:
    std::recursive_mutex mutex_;
};
