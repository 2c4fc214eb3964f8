#include "app/SingleInstance.h"

#include "platform/fs/PrivateDir.h"
#include "platform/fs/SocketAddress.h"

#include <cerrno>
#include <chrono>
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

using Clock = std::chrono::steady_clock;

constexpr uint32_t kMaxArguments = 4096;
constexpr uint32_t kMaxArgumentBytes = 1 << 20;
// A later launch has this long to send its whole message; a slow one loses only its own turn.
constexpr auto kMessageDeadline = std::chrono::seconds(5);
// The wizard answers once the arguments reached its controller, which may still be starting.
constexpr auto kAnswerDeadline = std::chrono::seconds(90);
// How long a new launch waits for a wizard that is shutting down to let go of the socket.
constexpr auto kOwnerWait = std::chrono::seconds(10);
constexpr int kMaxClients = 16;

// Waits for the event until the deadline; false when it passed or the socket failed.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int n = poll(&p, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR)
            continue;
        return n == 1 && (p.revents & events);
    }
}

// Moves the whole buffer with io (send or recv) before the deadline; false on a failure or EOF.
template <typename Byte, typename Io>
bool moveAll(int fd, short events, Byte *bytes, size_t size, Clock::time_point deadline, Io io)
{
    while (size > 0) {
        if (!waitFor(fd, events, deadline))
            return false;
        const ssize_t n = io(bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const void *data, size_t size, Clock::time_point deadline)
{
    return moveAll(fd, POLLOUT, static_cast<const char *>(data), size, deadline,
                   [fd](const char *bytes, size_t left) { return send(fd, bytes, left, MSG_NOSIGNAL); });
}

bool readAll(int fd, void *data, size_t size, Clock::time_point deadline)
{
    return moveAll(fd, POLLIN, static_cast<char *>(data), size, deadline,
                   [fd](char *bytes, size_t left) { return recv(fd, bytes, left, 0); });
}

// Reads and drops what the peer still sends, so our answer isn't lost to a reset.
void drain(int fd, Clock::time_point deadline)
{
    char chunk[4096];
    while (waitFor(fd, POLLIN, deadline)) {
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n == 0 || (n < 0 && errno != EINTR))
            return;
    }
}

bool peerIsUs(int fd)
{
    ucred cred{};
    socklen_t len = sizeof(cred);
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

int openLock(const std::string &path)
{
    return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

void lockBlocking(int fd)
{
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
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
    mkdir(cache.c_str(), 0700);
    return cache + "/Tavo-run";
}

SingleInstance::SingleInstance()
{
    const std::string folder = socketFolder();
    if (!tavofs::makePrivateDir(folder))
        return;
    path_ = folder + "/ferrio.sock";
    // Serialises the connect-or-bind step between two launches that start together.
    startLockFd_ = openLock(folder + "/ferrio.start.lock");
    ownerFd_ = openLock(folder + "/ferrio.lock");
    if (startLockFd_ >= 0)
        lockBlocking(startLockFd_);
}

SingleInstance::~SingleInstance()
{
    stop();
    if (startLockFd_ >= 0)
        close(startLockFd_);
    if (ownerFd_ >= 0)
        close(ownerFd_);
}

SingleInstance::Forward SingleInstance::forward(const std::vector<std::string> &arguments)
{
    // A wizard that is ending answers "not served" until it stops listening; then the start
    // step is ours (under the start lock again).
    const auto giveUp = Clock::now() + kOwnerWait;
    for (;;) {
        bool notServed = false;
        const Forward result = forwardOnce(arguments, notServed);
        if (!notServed)
            return result;
        if (startLockFd_ >= 0)
            lockBlocking(startLockFd_);
        if (Clock::now() >= giveUp)
            return Forward::NoAnswer;
        usleep(50 * 1000);
    }
}

SingleInstance::Forward SingleInstance::forwardOnce(const std::vector<std::string> &arguments, bool &notServed)
{
    if (path_.empty())
        return Forward::NoWizard;
    const tavofs::SocketAddress address(path_);
    if (!address.valid())
        return Forward::NoWizard;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Forward::NoWizard;
    if (connect(fd, address.get(), address.size()) != 0) {
        close(fd);
        return Forward::NoWizard;
    }
    if (!peerIsUs(fd)) {
        close(fd);
        return Forward::NoAnswer;
    }
    // Connected: the start step of other launches needn't wait for our answer.
    if (startLockFd_ >= 0)
        flock(startLockFd_, LOCK_UN);

    const auto sendDeadline = Clock::now() + kMessageDeadline;
    const uint32_t count = static_cast<uint32_t>(arguments.size());
    bool sent = writeAll(fd, &count, sizeof(count), sendDeadline);
    for (size_t i = 0; sent && i < arguments.size(); ++i) {
        const uint32_t size = static_cast<uint32_t>(arguments[i].size());
        sent = writeAll(fd, &size, sizeof(size), sendDeadline) &&
               writeAll(fd, arguments[i].data(), arguments[i].size(), sendDeadline);
    }
    // The answer is read even when sending stopped early: the wizard may have refused at once.
    char answer = 0;
    const bool answered = readAll(fd, &answer, 1, Clock::now() + kAnswerDeadline);
    close(fd);
    if (!answered)
        return Forward::NoAnswer;
    switch (static_cast<Answer>(answer)) {
    case Answer::Delivered: return sent ? Forward::Delivered : Forward::NoAnswer;
    case Answer::Refused: return Forward::Refused;
    case Answer::NotServed: notServed = true; return Forward::NoWizard;
    }
    return Forward::NoAnswer;
}

// Whether the owner lock is ours; errno is EWOULDBLOCK when another wizard kept it.
bool SingleInstance::becomeOwner()
{
    if (ownerFd_ < 0)
        return false;
    // A wizard that is ending still holds the lock for a moment after it stopped answering.
    const auto deadline = Clock::now() + kOwnerWait;
    for (;;) {
        if (flock(ownerFd_, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (Clock::now() >= deadline) {
            errno = EWOULDBLOCK;
            return false;
        }
        usleep(50 * 1000);
    }
}

SingleInstance::Listen SingleInstance::fail(const char *step, int error)
{
    failure_ = std::string(step) + " " + path_ + ": " + std::strerror(error);
    if (listenFd_ >= 0)
        close(listenFd_);
    listenFd_ = -1;
    if (ownerFd_ >= 0)
        flock(ownerFd_, LOCK_UN);
    if (startLockFd_ >= 0)
        flock(startLockFd_, LOCK_UN);
    return Listen::Failed;
}

SingleInstance::Listen SingleInstance::listen(Handler handler)
{
    if (path_.empty()) {
        failure_ = "no private folder for the socket in " + socketFolder();
        return Listen::Failed;
    }
    // Only the owner may replace the socket: a live wizard's socket is never unlinked.
    if (!becomeOwner()) {
        if (ownerFd_ < 0 || errno != EWOULDBLOCK)
            return fail("cannot lock the owner file beside", ownerFd_ < 0 ? EBADF : errno);
        if (startLockFd_ >= 0)
            flock(startLockFd_, LOCK_UN);
        return Listen::OwnedElsewhere;
    }
    const tavofs::SocketAddress address(path_);
    if (!address.valid())
        return fail("cannot address", ENAMETOOLONG);
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0)
        return fail("cannot open a socket for", errno);
    unlink(path_.c_str());  // left by a wizard that ended without removing it
    const mode_t old = umask(0177);
    const bool bound = bind(listenFd_, address.get(), address.size()) == 0;
    const int bindError = errno;
    umask(old);
    if (!bound)
        return fail("cannot create", bindError);
    if (::listen(listenFd_, 64) != 0)
        return fail("cannot listen on", errno);
    if (startLockFd_ >= 0)
        flock(startLockFd_, LOCK_UN);
    handler_ = std::move(handler);
    thread_ = std::thread([this] { serve(); });
    return Listen::Listening;
}

void SingleInstance::stop()
{
    if (listenFd_ < 0)
        return;
    {
        std::lock_guard guard(clientsLock_);
        stopping_ = true;
    }
    clientsChanged_.notify_all();
    shutdown(listenFd_, SHUT_RDWR);
    if (thread_.joinable())
        thread_.join();
    {
        // Each client ends by its own deadline or when its handler returns.
        std::unique_lock guard(clientsLock_);
        clientsChanged_.wait(guard, [this] { return activeClients_ == 0; });
    }
    close(listenFd_);
    listenFd_ = -1;
    unlink(path_.c_str());
    flock(ownerFd_, LOCK_UN);
}

void SingleInstance::serve()
{
    for (;;) {
        {
            // A burst of slow clients waits in the backlog instead of taking threads without end.
            std::unique_lock guard(clientsLock_);
            clientsChanged_.wait(guard, [this] { return stopping_ || activeClients_ < kMaxClients; });
            if (stopping_)
                return;
        }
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
        {
            std::lock_guard guard(clientsLock_);
            ++activeClients_;
        }
        std::thread([this, fd] {
            serveClient(fd);
            std::lock_guard guard(clientsLock_);
            --activeClients_;
            clientsChanged_.notify_all();
        }).detach();
    }
}

void SingleInstance::serveClient(int fd)
{
    // One deadline for the whole message, however it trickles in.
    const auto deadline = Clock::now() + kMessageDeadline;
    uint32_t count = 0;
    bool complete = readAll(fd, &count, sizeof(count), deadline);
    bool tooLarge = count > kMaxArguments;
    std::vector<std::string> arguments;
    uint32_t total = 0;
    for (uint32_t i = 0; complete && !tooLarge && i < count; ++i) {
        uint32_t size = 0;
        complete = readAll(fd, &size, sizeof(size), deadline);
        tooLarge = size > kMaxArgumentBytes - total;
        if (!complete || tooLarge)
            break;
        total += size;
        std::string argument(size, '\0');
        complete = readAll(fd, argument.data(), size, deadline);
        arguments.push_back(std::move(argument));
    }
    if (tooLarge) {
        // Answered at once; the rest of the message is read and dropped so the answer arrives.
        const char byte = static_cast<char>(Answer::Refused);
        writeAll(fd, &byte, 1, deadline);
        shutdown(fd, SHUT_WR);
        drain(fd, deadline);
    } else if (complete) {
        const char byte = static_cast<char>(handler_(arguments));
        writeAll(fd, &byte, 1, Clock::now() + kMessageDeadline);
    }
    close(fd);
}
