#pragma once
// Reference-counted interfaces and the two smart pointers that hold them: the base of the engine's
// interfaces, and of every other reference-counted interface of the program (foundation/RefCounted.h).

#include <atomic>
#include <cstdint>
#include <utility>

namespace tvtl {

class IRefCounted {
public:
    IRefCounted() = default;
    virtual ~IRefCounted() = default;
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;
    virtual int32_t GetRefCount() = 0;

    IRefCounted(const IRefCounted &) = delete;
    IRefCounted &operator=(const IRefCounted &) = delete;
};

// Implements the three counting operations for a class that derives from one or more
// interfaces based on IRefCounted. The count is atomic: references cross threads.
template <class... Interfaces>
class RefCountedObject : public Interfaces... {
public:
    int32_t AddRef() override { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }
    int32_t Release() override
    {
        const int32_t left = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left > 0)
            return left;
        delete this;
        return 0;
    }
    int32_t GetRefCount() override { return count_.load(std::memory_order_relaxed); }

protected:
    using Interfaces::Interfaces...;
    RefCountedObject() = default;
    ~RefCountedObject() override = default;

private:
    std::atomic<int32_t> count_{0};
};

template <class T>
class RefCountedPtr_STLSafe {
public:
    RefCountedPtr_STLSafe() = default;
    RefCountedPtr_STLSafe(T *p) { reset(p); }  // NOLINT: implicit like a raw pointer
    RefCountedPtr_STLSafe(const RefCountedPtr_STLSafe &other) { reset(other.get()); }
    RefCountedPtr_STLSafe(RefCountedPtr_STLSafe &&other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    virtual ~RefCountedPtr_STLSafe() { releaseHeld(p_); }

    RefCountedPtr_STLSafe &operator=(const RefCountedPtr_STLSafe &other)
    {
        reset(other.get());
        return *this;
    }
    RefCountedPtr_STLSafe &operator=(RefCountedPtr_STLSafe &&other) noexcept
    {
        if (this != &other) {
            releaseHeld(p_);
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }

    // Releases the old object before referencing the new one; resetting to the object
    // already held keeps it (releasing first could destroy it).
    int32_t reset(T *p = nullptr)
    {
        if (p && p == p_)
            return p_->GetRefCount();
        releaseHeld(p_);
        p_ = p;
        return addRefHeld(p_);
    }

    T *get() const { return p_; }
    T *operator->() const { return p_; }
    operator T *() const { return p_; }  // NOLINT: truth tests and passing on

    static int32_t releaseHeld(T *&p)
    {
        if (!p)
            return 0;
        T *old = std::exchange(p, nullptr);
        return old->Release();
    }
    static int32_t addRefHeld(T *p) { return p ? p->AddRef() : 0; }

protected:
    T *p_ = nullptr;
};

template <class T>
class RefCountedPtr : public RefCountedPtr_STLSafe<T> {
public:
    using RefCountedPtr_STLSafe<T>::RefCountedPtr_STLSafe;
    RefCountedPtr() = default;
    RefCountedPtr(const RefCountedPtr &other) : RefCountedPtr_STLSafe<T>(other) {}
    RefCountedPtr(RefCountedPtr &&other) noexcept = default;
    ~RefCountedPtr() override = default;
    RefCountedPtr &operator=(const RefCountedPtr &other)
    {
        this->reset(other.get());
        return *this;
    }
    RefCountedPtr &operator=(RefCountedPtr &&other) noexcept = default;

    // For out-parameters that hand over an object already carrying the holder's reference.
    // Only applied to an empty pointer.
    T **operator&() { return &this->p_; }
};

}  // namespace tvtl
