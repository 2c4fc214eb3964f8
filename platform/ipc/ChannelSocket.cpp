/*
 * Carries notices between processes of one user over Unix-domain sockets. An Endpoint binds a
 * socket in the channel folder, and its thread accepts one peer at a time, reads a frame, hands
 * the decoded notice to its handler and writes back the count. broadcast builds one frame, lists
 * the sockets in the folder and visits them one after another through deliver. Both directions
 * wait through Pump, which uses thread-local state set by run to keep the thread's own endpoint
 * answering during a wait. open must succeed before run does anything.
 */
#include "platform/ipc/ChannelSocket.h"

#include "platform/fs/PrivateDir.h"
#include "platform/fs/SocketAddress.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tavoipc {

namespace {

using Clock = std::chrono::steady_clock;

// How deep subscribers may nest sends on one channel thread before inline serving stops.
constexpr int kMaxPumpDepth = 4;

// Set by run for as long as it loops, so a broadcast made from a handler on this thread can
// recognise its own endpoint.
thread_local Endpoint *tlsServing = nullptr;
// Counts the serveOne calls nested inside Pump::wait on this thread; the call made directly by run
// isn't counted.
thread_local int tlsPumpDepth = 0;

// A relative value counts as unset, since it would make the folder depend on each process's
// working directory.
std::string envPath(const char *name)
{
    const char *value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// The kernel supplies the uid here, so nothing the peer sends can affect it.
bool peerIsSameUser(int fd)
{
    ucred cred{};
    socklen_t size = sizeof(cred);
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 && size == sizeof(cred) &&
           cred.uid == getuid();
}

// Never negative, because poll takes a negative timeout as waiting forever; less than one
// millisecond left counts as 0.
int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

// Waits for a peer socket while the calling thread's own channel (if any) keeps answering.
class Pump {
public:
    static bool wait(int fd, short events, Clock::time_point deadline)
    {
        // At a depth of 4 own becomes null, so deeper waits watch only the peer and the recursion
        // through handlers ends.
        Endpoint *own = tlsPumpDepth < kMaxPumpDepth ? tlsServing : nullptr;
        for (;;) {
            // Recomputed on each round, so interruptions and served notices don't extend the
            // deadline.
            const int timeout = remainingMs(deadline);
            pollfd fds[2] = {{fd, events, 0}, {own ? own->listenFd_ : -1, POLLIN, 0}};
            const int n = poll(fds, own ? 2 : 1, timeout);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            // A hang-up together with the wanted event still returns true, so bytes the peer sent
            // before closing can be read.
            if (fds[0].revents & (events | POLLHUP | POLLERR))
                return (fds[0].revents & events) != 0;
            if (own && (fds[1].revents & POLLIN)) {
                ++tlsPumpDepth;
                own->serveOne();
                --tlsPumpDepth;
            }
        }
    }

    static int32_t inlineHandle(Endpoint &endpoint, const std::vector<uint8_t> &block)
    {
        return endpoint.handle(block.data(), block.size());
    }

    // Moves the whole buffer with io (a non-blocking send or recv), waiting for events in between.
    template <typename Byte, typename Io>
    static bool moveAll(int fd, short events, Byte *bytes, size_t size, Clock::time_point deadline, Io io)
    {
        while (size > 0) {
            // io is tried before any wait; a poll happens only when it would block or was
            // interrupted.
            const ssize_t n = io(bytes, size);
            if (n > 0) {
                bytes += n;
                size -= static_cast<size_t>(n);
            } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                return false;
            } else if (!wait(fd, events, deadline)) {
                return false;
            }
        }
        return true;
    }

    static bool readAll(int fd, void *data, size_t size, Clock::time_point deadline)
    {
        return moveAll(fd, POLLIN, static_cast<uint8_t *>(data), size, deadline,
                       [fd](uint8_t *bytes, size_t left) { return recv(fd, bytes, left, MSG_DONTWAIT); });
    }

    static bool writeAll(int fd, const void *data, size_t size, Clock::time_point deadline)
    {
        return moveAll(
            fd, POLLOUT, static_cast<const uint8_t *>(data), size, deadline,
            [fd](const uint8_t *bytes, size_t left) { return send(fd, bytes, left, MSG_DONTWAIT | MSG_NOSIGNAL); });
    }
};

std::string channelFolder()
{
    std::string base = envPath("XDG_RUNTIME_DIR");
    if (!base.empty()) {
        base += "/Tavo";
    } else {
        std::string cache = envPath("XDG_CACHE_HOME");
        if (cache.empty()) {
            const std::string home = envPath("HOME");
            if (home.empty())
                return {};
            cache = home + "/.cache";
        }
        if (mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST)
            return {};
        base = cache + "/Tavo-run";
    }
    const std::string folder = base + "/ipc";
    // The base comes first, because makePrivateDir creates a single level and ipc lies inside it.
    if (!tavofs::makePrivateDir(base) || !tavofs::makePrivateDir(folder))
        return {};
    return folder;
}

Endpoint::~Endpoint()
{
    // path_ is set only once open has succeeded, so a failed open leaves nothing here to remove.
    if (!path_.empty())
        unlink(path_.c_str());
    if (listenFd_ >= 0)
        close(listenFd_);
    if (wakeFd_ >= 0)
        close(wakeFd_);
}

bool Endpoint::open(Handler handler)
{
    if (listenFd_ >= 0 || !handler)
        return false;
    const std::string folder = channelFolder();
    if (folder.empty())
        return false;

    // Process id, counter and random number together keep names apart, even when a process id is
    // reused.
    std::random_device random;
    static std::atomic<unsigned> counter{0};
    const std::string name = folder + "/" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
                             std::to_string(random());
    // Bound and listening under a name senders ignore, then renamed: a sender never finds the
    // socket before it listens, so a refused connection always means a stale socket.
    const std::string pending = name + ".new";
    const std::string path = name + ".sock";
    const tavofs::SocketAddress address(pending);
    if (!address.valid())
        return false;

    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    unlink(pending.c_str());
    if (bind(fd, address.get(), address.size()) != 0) {
        close(fd);
        return false;
    }
    chmod(pending.c_str(), 0600);
    if (listen(fd, 64) != 0 || rename(pending.c_str(), path.c_str()) != 0) {
        unlink(pending.c_str());
        close(fd);
        return false;
    }
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        unlink(path.c_str());
        close(fd);
        return false;
    }
    // Members are set only after every step has succeeded, so a failed open leaves listenFd_ at -1
    // and can be repeated.
    listenFd_ = fd;
    path_ = path;
    handler_ = std::move(handler);
    return true;
}

void Endpoint::run()
{
    if (listenFd_ < 0)
        return;
    // The previous value is put back at the end, so a run nested in another one on this thread
    // leaves the outer one in place.
    Endpoint *outer = std::exchange(tlsServing, this);
    while (!stopping_.load()) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        const int n = poll(fds, 2, -1);
        if (n < 0 && errno != EINTR)
            break;
        if (n > 0 && (fds[0].revents & POLLIN))
            serveOne();
    }
    tlsServing = outer;
}

// The flag is set before the write, so a run woken by the eventfd sees it. The eventfd is never
// read, so a stop made before run, or between its check and its poll, isn't lost.
void Endpoint::stop()
{
    stopping_ = true;
    if (wakeFd_ >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof(one));
    }
}

void Endpoint::serveOne()
{
    Fd peer(accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (peer.get() < 0 || !peerIsSameUser(peer.get()))
        return;
    // One deadline covers header, block and reply together, so a peer that trickles its bytes
    // gains no extra time.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPeerTimeoutMs);
    uint8_t header[kFrameHeader];
    if (!Pump::readAll(peer.get(), header, sizeof(header), deadline))
        return;
    const uint32_t tag = getLE32(header);
    const uint32_t size = getLE32(header + 4);
    // A frame with a wrong tag or size is still answered, with 0, so its sender needn't wait for
    // the timeout.
    int32_t answer = 0;
    // The size is checked before anything is allocated or read.
    if (tag == kNoticeTag && size >= kBlockOverhead && size <= kMaxBlockBytes) {
        std::vector<uint8_t> block(size);
        if (!Pump::readAll(peer.get(), block.data(), block.size(), deadline))
            return;
        answer = handle(block.data(), block.size());
    }
    uint8_t reply[4];
    putLE32(reply, static_cast<uint32_t>(answer));
    Pump::writeAll(peer.get(), reply, sizeof(reply), deadline);
}

int32_t Endpoint::handle(const uint8_t *block, size_t size)
{
    // The views in notice point into block, so the handler must copy what it keeps beyond the
    // call.
    Notice notice;
    if (!decodeNotice(block, size, notice))
        return 0;
    return handler_(notice);
}

namespace {

// One peer: connect, check, send the frame, read its answer, all before the deadline.
int32_t deliver(const std::string &path, const std::vector<uint8_t> &frame, int timeoutMs)
{
    const tavofs::SocketAddress address(path);
    if (!address.valid())
        return 0;
    Fd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0)
        return 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (connect(fd.get(), address.get(), address.size()) == 0)
            break;
        if (errno == ECONNREFUSED) {
            // Nobody listens: the channel's process is gone.
            struct stat st {};
            // Only a socket of this user is unlinked, so another kind of file with that name
            // stays.
            if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid())
                unlink(path.c_str());
            return 0;
        }
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t size = sizeof(error);
            if (!Pump::wait(fd.get(), POLLOUT, deadline) ||
                getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
                return 0;
            break;
        }
        if (errno != EAGAIN && errno != EINTR)
            return 0;
        // The peer's backlog is full: try again shortly, still answering our own channel.
        if (remainingMs(deadline) == 0)
            return 0;
        // With fd -1 poll ignores the first entry, so this is a pause of about 10 ms that still
        // serves the thread's own endpoint.
        Pump::wait(-1, 0, std::min(deadline, Clock::now() + std::chrono::milliseconds(10)));
    }
    if (!peerIsSameUser(fd.get()))
        return 0;
    uint8_t reply[4];
    if (!Pump::writeAll(fd.get(), frame.data(), frame.size(), deadline) ||
        !Pump::readAll(fd.get(), reply, sizeof(reply), deadline))
        return 0;
    const auto answer = static_cast<int32_t>(getLE32(reply));
    return answer > 0 ? answer : 0;
}

std::vector<std::string> channelSockets(const std::string &folder)
{
    std::vector<std::string> paths;
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return paths;
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The name needs more than the 5 characters of .sock; sockets still ending in .new are
        // passed over.
        if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".sock") != 0)
            continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid())
            paths.push_back(path);
    }
    closedir(dir);
    return paths;
}

}  // namespace

int32_t broadcast(const std::vector<uint8_t> &block, int peerTimeoutMs)
{
    if (block.size() < kBlockOverhead || block.size() > kMaxBlockBytes)
        return 0;
    const std::string folder = channelFolder();
    if (folder.empty())
        return 0;
    std::vector<uint8_t> frame(kFrameHeader + block.size());
    putLE32(frame.data(), kNoticeTag);
    putLE32(frame.data() + 4, static_cast<uint32_t>(block.size()));
    std::memcpy(frame.data() + kFrameHeader, block.data(), block.size());

    int64_t total = 0;
    // The list is gathered before the first delivery, so sockets that deliver unlinks don't
    // disturb the reading of the folder.
    for (const std::string &path : channelSockets(folder)) {
        // Our own channel, sending from one of its subscribers: deliver in place.
        if (tlsServing && tlsServing->path() == path)
            total += Pump::inlineHandle(*tlsServing, block);
        else
            total += deliver(path, frame, peerTimeoutMs);
    }
    // Summed in 64 bits and clamped, so large answers can't wrap: two of 2000000000 give
    // 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

}  // namespace tavoipc
