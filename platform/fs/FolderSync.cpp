/*
 * Opens the folder part of a path and fsyncs it; a bare name means the current folder, and without
 * a descriptor nothing is synced.
 */
#include "platform/fs/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace tavofs {

void syncFolderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace tavofs
