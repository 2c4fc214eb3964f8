#pragma once
// The address of a Unix-domain socket at a path of any length.

#include <string>
#include <sys/socket.h>
#include <sys/un.h>

namespace tavofs {

// A path too long for sun_path (108 bytes) is reached through an open descriptor of its folder,
// as /proc/self/fd/N/NAME; the folder stays open while the address lives, so bind and connect
// see the folder that was opened.
class SocketAddress {
public:
    explicit SocketAddress(const std::string &path);
    ~SocketAddress();
    SocketAddress(const SocketAddress &) = delete;
    SocketAddress &operator=(const SocketAddress &) = delete;

    // False when the path is empty, its folder can't be opened or the name alone is too long.
    bool valid() const { return valid_; }
    const sockaddr *get() const { return reinterpret_cast<const sockaddr *>(&address_); }
    socklen_t size() const { return sizeof(address_); }

private:
    sockaddr_un address_{};
    int folderFd_ = -1;
    bool valid_ = false;
};

}  // namespace tavofs
