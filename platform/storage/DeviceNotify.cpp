// Device notifications: a thread of the library watches the listed drives and tells the handler
// when a disc arrives or goes and when the list of drives changes. Image drives are watched
// through their files; optical drives while the library holds them.

#include "platform/storage/StorageInternal.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <thread>

namespace asstorage {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(200);

class DeviceWatcher {
public:
    ~DeviceWatcher() { stop(); }

    void start(AS_DeviceChangeCallback handler, void *context)
    {
        std::unique_lock lock(mutex_);
        handler_ = handler;
        context_ = context;
        if (thread_.joinable())
            return;
        stopping_ = false;
        known_ = snapshot();
        thread_ = std::thread([this] { run(); });
    }

    void stop()
    {
        std::thread thread;
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable())
                return;
            stopping_ = true;
            handler_ = nullptr;
            thread = std::move(thread_);
        }
        wake_.notify_all();
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();  // unregistered from inside the handler: the loop ends after it
        else
            thread.join();
    }

private:
    struct Seen {
        std::shared_ptr<Device> device;
        bool watched = false;  // its disc can be seen now
        bool ready = false;
    };

    static std::map<uint32_t, Seen> snapshot()
    {
        std::map<uint32_t, Seen> seen;
        for (const auto &device : currentDevices()) {
            std::lock_guard lock(device->mutex);
            Seen s{device, device->image || device->grabbed != nullptr, false};
            if (s.watched && !device->busy)
                s.ready = readMedia(*device).deviceState == AS_StateReady;
            else if (s.watched)
                s.ready = true;  // a disc being written is there
            seen[device->id] = s;
        }
        return seen;
    }

    void run()
    {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            wake_.wait_for(lock, kPollInterval, [this] { return stopping_; });
            if (stopping_)
                break;
            lock.unlock();
            std::map<uint32_t, Seen> now = snapshot();
            lock.lock();
            if (stopping_)
                break;
            const std::map<uint32_t, Seen> before = std::move(known_);
            known_ = now;
            bool listChanged = before.size() != now.size();
            for (const auto &[id, seen] : now) {
                auto old = before.find(id);
                if (old == before.end()) {
                    listChanged = true;
                    continue;
                }
                if (seen.watched && old->second.watched && seen.ready != old->second.ready)
                    tell(seen.ready ? AS_ChangeMediaArrived : AS_ChangeMediaRemoved, seen.device, lock);
            }
            if (listChanged && !stopping_)
                tell(AS_ChangeDevices, nullptr, lock);
        }
    }

    // Calls the handler without the lock, the device held open meanwhile.
    void tell(int32_t change, const std::shared_ptr<Device> &device, std::unique_lock<std::mutex> &lock)
    {
        AS_DeviceChangeCallback handler = handler_;
        void *context = context_;
        if (!handler)
            return;
        AS_StorageDevice handle{};
        bool held = false;
        if (device) {
            std::lock_guard deviceLock(device->mutex);
            // An optical drive nobody holds stays closed: opening it would grab it.
            held = device->image || device->openCount > 0;
            if (held)
                ++device->openCount;
            handle.words[0] = device->id;
            handle.words[1] = kHandleMagic;
        }
        lock.unlock();
        handler(change, device ? &handle : nullptr, context);
        if (held) {
            std::lock_guard deviceLock(device->mutex);
            --device->openCount;
        }
        lock.lock();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool stopping_ = false;
    AS_DeviceChangeCallback handler_ = nullptr;
    void *context_ = nullptr;
    std::map<uint32_t, Seen> known_;
};

DeviceWatcher &watcher()
{
    static DeviceWatcher instance;
    return instance;
}

}  // namespace
}  // namespace asstorage

using namespace asstorage;

extern "C" {

int32_t AS_SetStorageDeviceCallback(int32_t mode, uint32_t, AS_DeviceChangeCallback handler, void *context, uint32_t)
{
    if ((mode != 1 && mode != 2) || (mode == 1 && !handler))
        return AS_InvalidParameter;
    if (mode == 1)
        watcher().start(handler, context);
    else
        watcher().stop();
    return AS_Ok;
}
}
