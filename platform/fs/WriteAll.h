#pragma once
// Writes that carry on after short writes and interruptions.

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace tavofs {

// Writes all size bytes at offset (at the file position when offset is negative); false on the
// first error, errno telling which.
inline bool writeAll(int fd, const void *data, size_t size, off_t offset = -1)
{
    const auto *bytes = static_cast<const unsigned char *>(data);
    while (size > 0) {
        const ssize_t n = offset < 0 ? ::write(fd, bytes, size) : ::pwrite(fd, bytes, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
        if (offset >= 0)
            offset += n;
    }
    return true;
}

}  // namespace tavofs
