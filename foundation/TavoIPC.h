#pragma once
// The notification channel: processes of the same user tell each other of changes. A sender names
// itself and a topic and attaches a few bytes; every channel of the user receives the notice and
// calls its subscribers whose topic prefix matches.

#include "foundation/RefCounted.h"
#include "foundation/TavoThread.h"
#include "foundation/TavoThreadLock.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavoipc {
class Endpoint;
struct Notice;
}  // namespace tavoipc

namespace tvds {

class ITavoIPCCallback : public tvtl::IRefCounted {
public:
    // Called on the receiving channel's own thread; data is null when length is 0.
    virtual void OnMessage(const char *sender, const char *topic, uint32_t length, const void *data) = 0;
};

class ITavoIPC : public tvtl::IRefCounted {
public:
    // Adds a subscriber for a topic prefix; without append the prefix's earlier subscribers go.
    // False for an empty prefix or a null callback.
    virtual bool Subscribe(const char16_t *prefix, ITavoIPCCallback *callback, bool append) = 0;
    virtual bool Subscribe(const char *prefix, ITavoIPCCallback *callback, bool append) = 0;
    // Delivers a notice to every channel of the user, this one included; count receives the sum
    // of the subscriber calls they made. False for a sender or topic that is empty or longer
    // than 256 bytes, or data missing for a non-zero length.
    virtual bool Send(const char16_t *sender, const char16_t *topic, uint32_t length, const void *data,
                      int32_t *count) = 0;
    virtual bool Send(const char *sender, const char *topic, uint32_t length, const void *data, int32_t *count) = 0;
};

}  // namespace tvds

class TavoIPC : public tvtl::RefCountedObject<tvds::ITavoIPC> {
public:
    // Makes a channel and starts its thread. The out pointer, when given, receives the channel
    // with one reference; without it the channel is released at once. Not written on failure.
    static bool create(tvds::ITavoIPC **channel);

    bool Subscribe(const char16_t *prefix, tvds::ITavoIPCCallback *callback, bool append) override;
    bool Subscribe(const char *prefix, tvds::ITavoIPCCallback *callback, bool append) override;
    bool Send(const char16_t *sender, const char16_t *topic, uint32_t length, const void *data,
              int32_t *count) override;
    bool Send(const char *sender, const char *topic, uint32_t length, const void *data, int32_t *count) override;

protected:
    TavoIPC();
    ~TavoIPC() override;

private:
    using Subscribers = std::vector<tvtl::RefCountedPtr_STLSafe<tvds::ITavoIPCCallback>>;

    bool start();
    int32_t dispatch(const tavoipc::Notice &notice);
    static void threadBody(void *argument);

    std::map<std::string, Subscribers> subscriptions_;
    TavoThreadLock subscriptionLock_;
    // Shared with the channel thread, which may outlive this object by a moment if the last
    // reference goes from a subscriber.
    std::shared_ptr<tavoipc::Endpoint> endpoint_;
    TavoThread thread_;
};
