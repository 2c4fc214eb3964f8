/*
 * Opens a path for reading only if both the name and the opened file prove regular.
 */
#include "platform/fs/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tavofs {

int openRegularFile(const char *path, struct stat &info)
{
    if (::stat(path, &info) != 0)
        return -1;
    if (!S_ISREG(info.st_mode)) {
        errno = 0;
        return -1;
    }
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    const int error = ::fstat(fd, &info) != 0 ? errno : 0;
    if (error != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno.
        errno = error;
        return -1;
    }
    // O_NONBLOCK was needed only for the open; later reads should wait as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace tavofs
