#pragma once
// An owned heap array whose size is known only at run time. Any change of size discards
// the contents; a failed allocation leaves the buffer empty instead of throwing.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace tvtl {

template <class T>
class MemoryBuffer {
public:
    MemoryBuffer() = default;
    explicit MemoryBuffer(uint32_t count, bool zeroed = false) { resize(count, zeroed); }
    MemoryBuffer(const T *source, uint32_t count) { assign(source, count); }
    virtual ~MemoryBuffer() { resize(0); }

    MemoryBuffer(const MemoryBuffer &) = delete;
    MemoryBuffer &operator=(const MemoryBuffer &) = delete;

    // Copies count elements from source; copies nothing when the array could not be had.
    void assign(const T *source, uint32_t count)
    {
        resize(count);
        if (data_ && source)
            std::memcpy(data_, source, static_cast<size_t>(count_) * sizeof(T));
    }

    void resize(uint32_t count, bool zeroed = false)
    {
        if (count != count_) {
            delete[] data_;
            data_ = nullptr;
            count_ = 0;
            // The byte size must fit in 32 bits on every platform, so a request that would not
            // fit on the 32-bit original fails here too.
            if (count > 0 && static_cast<uint64_t>(count) * sizeof(T) <= std::numeric_limits<uint32_t>::max()) {
                data_ = new (std::nothrow) T[count];
                if (data_)
                    count_ = count;
            }
        }
        if (zeroed)
            zero();
    }

    void zero()
    {
        if (data_)
            std::memset(static_cast<void *>(data_), 0, static_cast<size_t>(count_) * sizeof(T));
    }

    T *data() { return data_; }
    const T *data() const { return data_; }
    uint32_t size() const { return count_; }

private:
    T *data_ = nullptr;
    uint32_t count_ = 0;
};

using WideBuffer = MemoryBuffer<char16_t>;
using ByteBuffer = MemoryBuffer<uint8_t>;
using CharBuffer = MemoryBuffer<char>;

}  // namespace tvtl
