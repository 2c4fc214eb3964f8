/*
 * Builds the address directly when the path fits, and otherwise through a folder descriptor that
 * the object owns until it is destroyed.
 */
#include "platform/fs/SocketAddress.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tavofs {

namespace {

bool fill(sockaddr_un &address, const std::string &path)
{
    // The NUL needs room too, so a path of 107 bytes fits and one of 108 doesn't.
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

SocketAddress::SocketAddress(const std::string &path)
{
    address_.sun_family = AF_UNIX;
    valid_ = fill(address_, path);
    if (valid_)
        return;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size())
        return;
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    folderFd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0)
        return;
    // With descriptor 7, a path ending in /a.sock becomes /proc/self/fd/7/a.sock.
    valid_ = fill(address_, "/proc/self/fd/" + std::to_string(folderFd_) + path.substr(slash));
}

SocketAddress::~SocketAddress()
{
    if (folderFd_ >= 0)
        ::close(folderFd_);
}

}  // namespace tavofs
