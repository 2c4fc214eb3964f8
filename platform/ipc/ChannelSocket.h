#pragma once
// Transport of the notification channel: one Unix-domain socket per channel in a private
// per-user folder ($XDG_RUNTIME_DIR/Tavo/ipc, mode 0700). A frame is an 8-byte header (tag and
// block size, little-endian) followed by the notice block; the answer is a signed 32-bit count.
// Both ends check the peer's uid, and every wait on a peer is bounded.

#include "platform/ipc/NoticeBlock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace tavoipc {

constexpr int kPeerTimeoutMs = 1000;
constexpr size_t kFrameHeader = 8;

// The channel folder, created (0700, owned by us) when missing; empty when it can't be made safe.
std::string channelFolder();

// The receiving end of one channel.
class Endpoint {
public:
    // Called for each accepted notice on the thread that runs the endpoint; the result is the answer.
    using Handler = std::function<int32_t(const Notice &)>;

    Endpoint() = default;
    ~Endpoint();
    Endpoint(const Endpoint &) = delete;
    Endpoint &operator=(const Endpoint &) = delete;

    // Creates the socket in the channel folder; false when it can't.
    bool open(Handler handler);
    // Serves notices until stop(); runs on the channel's own thread.
    void run();
    // Ends run(); any thread.
    void stop();

    const std::string &path() const { return path_; }

private:
    friend class Pump;
    void serveOne();
    int32_t handle(const uint8_t *block, size_t size);

    Handler handler_;
    std::string path_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
};

// Sends a block to every channel in the folder (the caller's own included) and adds up their
// answers. Waits at most peerTimeoutMs per peer; a peer that is silent, refuses or belongs to
// another user counts 0. Sockets nobody listens on any more are removed. When called on a
// channel's own thread (from a subscriber) that channel is served inline and keeps answering
// other senders while this one waits, so nested sends can't deadlock.
int32_t broadcast(const std::vector<uint8_t> &block, int peerTimeoutMs = kPeerTimeoutMs);

}  // namespace tavoipc
