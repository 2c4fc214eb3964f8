#include "foundation/TavoIPC.h"

#include "platform/ipc/ChannelSocket.h"

#include <cstring>

namespace {

// Strict UTF-16 to UTF-8: a lone surrogate gives an empty text, which the callers refuse.
std::string utf8From(const char16_t *text)
{
    std::string out;
    if (!text)
        return out;
    for (const char16_t *p = text; *p; ++p) {
        char32_t c = *p;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (p[1] < 0xDC00 || p[1] > 0xDFFF)
                return {};
            c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return {};
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

TavoIPC::TavoIPC() : endpoint_(std::make_shared<tavoipc::Endpoint>()), thread_(&TavoIPC::threadBody) {}

TavoIPC::~TavoIPC()
{
    endpoint_->stop();
    thread_.Join();
    TavoThreadLock::ScopeLock locker(subscriptionLock_);
    subscriptions_.clear();
}

bool TavoIPC::create(tvds::ITavoIPC **channel)
{
    tvtl::RefCountedPtr<tvds::ITavoIPC> made(new TavoIPC);
    if (!static_cast<TavoIPC *>(made.get())->start())
        return false;
    if (channel) {
        *channel = made.get();
        (*channel)->AddRef();
    }
    return true;
}

bool TavoIPC::start()
{
    if (!endpoint_->open([this](const tavoipc::Notice &notice) { return dispatch(notice); }))
        return false;
    auto *held = new std::shared_ptr<tavoipc::Endpoint>(endpoint_);
    if (!thread_.Start(held)) {
        delete held;
        return false;
    }
    return true;
}

void TavoIPC::threadBody(void *argument)
{
    std::unique_ptr<std::shared_ptr<tavoipc::Endpoint>> endpoint(static_cast<std::shared_ptr<tavoipc::Endpoint> *>(argument));
    (*endpoint)->run();
}

bool TavoIPC::Subscribe(const char16_t *prefix, tvds::ITavoIPCCallback *callback, bool append)
{
    const std::string utf8 = utf8From(prefix);
    return static_cast<tvds::ITavoIPC *>(this)->Subscribe(utf8.c_str(), callback, append);
}

bool TavoIPC::Subscribe(const char *prefix, tvds::ITavoIPCCallback *callback, bool append)
{
    if (!prefix || !*prefix || !callback)
        return false;
    TavoThreadLock::ScopeLock locker(subscriptionLock_);
    Subscribers &subscribers = subscriptions_[prefix];
    if (!append)
        subscribers.clear();
    subscribers.emplace_back(callback);
    return true;
}

bool TavoIPC::Send(const char16_t *sender, const char16_t *topic, uint32_t length, const void *data, int32_t *count)
{
    const std::string utf8Topic = utf8From(topic);
    const std::string utf8Sender = utf8From(sender);
    return static_cast<tvds::ITavoIPC *>(this)->Send(utf8Sender.c_str(), utf8Topic.c_str(), length, data, count);
}

bool TavoIPC::Send(const char *sender, const char *topic, uint32_t length, const void *data, int32_t *count)
{
    if (count)
        *count = 0;
    if (!sender || !topic)
        return false;
    // Each send builds its own block and holds no lock while it waits for the peers, so a
    // subscriber may send from inside its callback and other threads may send meanwhile.
    std::vector<uint8_t> block;
    if (!tavoipc::encodeNotice(sender, topic, length, data, block))
        return false;
    const int32_t delivered = tavoipc::broadcast(block);
    if (count)
        *count = delivered;
    return true;
}

int32_t TavoIPC::dispatch(const tavoipc::Notice &notice)
{
    std::map<std::string, Subscribers> copy;
    {
        TavoThreadLock::ScopeLock locker(subscriptionLock_);
        copy = subscriptions_;
    }
    // The copy holds its own references: subscribers are called without the lock, and nothing
    // of this object is touched after them (the last reference may go inside a callback).
    const std::string topic(notice.topic);
    const std::string sender(notice.sender);
    int32_t calls = 0;
    for (const auto &[prefix, subscribers] : copy) {
        if (topic.compare(0, prefix.size(), prefix) != 0)
            continue;
        for (const auto &subscriber : subscribers) {
            subscriber->OnMessage(sender.c_str(), topic.c_str(), notice.length, notice.data);
            ++calls;
        }
    }
    return calls;
}
