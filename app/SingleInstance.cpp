#include "app/SingleInstance.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr uint32_t kMaxArguments = 4096;
constexpr uint32_t kMaxArgumentBytes = 1 << 20;
constexpr int kPeerTimeoutMs = 5000;

bool makePrivateDir(const std::string &path)
{
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return false;
    return chmod(path.c_str(), 0700) == 0;
}

bool waitFor(int fd, short events)
{
    pollfd p{fd, events, 0};
    return poll(&p, 1, kPeerTimeoutMs) == 1 && (p.revents & events);
}

bool writeAll(int fd, const void *data, size_t size)
{
    auto *bytes = static_cast<const char *>(data);
    while (size > 0) {
        if (!waitFor(fd, POLLOUT))
            return false;
        const ssize_t n = send(fd, bytes, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool readAll(int fd, void *data, size_t size)
{
    auto *bytes = static_cast<char *>(data);
    while (size > 0) {
        if (!waitFor(fd, POLLIN))
            return false;
        const ssize_t n = recv(fd, bytes, size, 0);
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

sockaddr_un addressOf(const std::string &path, bool &ok)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ok = path.size() < sizeof(address.sun_path);
    if (ok)
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool peerIsUs(int fd)
{
    ucred cred{};
    socklen_t len = sizeof(cred);
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

}  // namespace

std::string SingleInstance::socketFolder()
{
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/Tavo";
    std::string cache;
    if (const char *xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        cache = xdg;
    else if (const char *home = std::getenv("HOME"); home && *home)
        cache = std::string(home) + "/.cache";
    else
        cache = "/tmp";
    makePrivateDir(cache);
    return cache + "/Tavo-run";
}

SingleInstance::SingleInstance()
{
    const std::string folder = socketFolder();
    if (!makePrivateDir(folder))
        return;
    path_ = folder + "/ferrio.sock";
    // Serialises the connect-or-bind step between two launches that start together.
    lockFd_ = open((folder + "/ferrio.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ >= 0)
        flock(lockFd_, LOCK_EX);
}

SingleInstance::~SingleInstance()
{
    stop();
    if (lockFd_ >= 0)
        close(lockFd_);
}

bool SingleInstance::forward(const std::vector<std::string> &arguments)
{
    if (path_.empty())
        return false;
    bool ok = false;
    const sockaddr_un address = addressOf(path_, ok);
    if (!ok)
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool sent = connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0 && peerIsUs(fd);
    const uint32_t count = static_cast<uint32_t>(arguments.size());
    sent = sent && writeAll(fd, &count, sizeof(count));
    for (const std::string &argument : arguments) {
        const uint32_t size = static_cast<uint32_t>(argument.size());
        sent = sent && writeAll(fd, &size, sizeof(size)) && writeAll(fd, argument.data(), argument.size());
    }
    char answer = 0;
    sent = sent && readAll(fd, &answer, 1) && answer == 1;
    close(fd);
    return sent;
}

bool SingleInstance::listen(Handler handler)
{
    if (path_.empty())
        return false;
    bool ok = false;
    const sockaddr_un address = addressOf(path_, ok);
    if (!ok)
        return false;
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0)
        return false;
    unlink(path_.c_str());  // stale: forward() found nobody answering under the lock
    const mode_t old = umask(0177);
    const bool bound = bind(listenFd_, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    umask(old);
    if (!bound || ::listen(listenFd_, 8) != 0) {
        close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    if (lockFd_ >= 0)
        flock(lockFd_, LOCK_UN);
    handler_ = std::move(handler);
    thread_ = std::thread([this] { serve(); });
    return true;
}

void SingleInstance::stop()
{
    if (listenFd_ < 0)
        return;
    shutdown(listenFd_, SHUT_RDWR);
    if (thread_.joinable())
        thread_.join();
    close(listenFd_);
    listenFd_ = -1;
    unlink(path_.c_str());
}

void SingleInstance::serve()
{
    for (;;) {
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (!peerIsUs(fd)) {
            close(fd);
            continue;
        }
        uint32_t count = 0;
        bool ok = readAll(fd, &count, sizeof(count)) && count <= kMaxArguments;
        std::vector<std::string> arguments;
        uint32_t total = 0;
        for (uint32_t i = 0; ok && i < count; ++i) {
            uint32_t size = 0;
            ok = readAll(fd, &size, sizeof(size)) && size <= kMaxArgumentBytes - total;
            if (!ok)
                break;
            total += size;
            std::string argument(size, '\0');
            ok = readAll(fd, argument.data(), size);
            arguments.push_back(std::move(argument));
        }
        if (ok) {
            handler_(arguments);
            const char answer = 1;
            writeAll(fd, &answer, 1);
        }
        close(fd);
    }
}
