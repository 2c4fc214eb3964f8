#include "foundation/TavoIPC.h"

#include "foundation/UnicodeConversion.h"
#include "platform/ipc/ChannelSocket.h"

#include <string>

namespace {

// A text that doesn't convert (a lone surrogate) becomes empty, which the callers refuse.
std::string utf8From(const char16_t *text)
{
    std::string out;
    if (!text || !tvds::tryToUtf8(text, std::char_traits<char16_t>::length(text), out))
        return {};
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
    using Held = std::shared_ptr<tavoipc::Endpoint>;
    std::unique_ptr<Held> endpoint(static_cast<Held *>(argument));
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
