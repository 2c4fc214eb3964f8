#include "online/DynamicDownload.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// What the installed component manager expects.
constexpr const char *kComponentNames[] = {"video_encoder.avc", "video_encoder.hevc", "video_encoder.mpeg4",
                                           "video_decoder.mpeg4"};
constexpr char kProduct[] = "VORE";
constexpr char kVersion[] = "3.5.0";

// How long going away waits for installations that have not reported yet. Past it they can
// still finish safely: they reach only the shared request state, never this object.
constexpr auto kInstallWait = std::chrono::seconds(5);

}  // namespace

// Shared by the download and every installation it started, so that an installation that
// outlives the download finds a cleared requester instead of a destroyed owner.
struct DynamicDownload::Requests {
    std::mutex lock;
    std::condition_variable changed;
    IDynamicDownloadInterfaceCallback *requester = nullptr;
    int running = 0;                       // installations that still hold their completion
    std::vector<std::thread::id> handing;  // threads inside the requester's finished call
};

class DynamicDownload::Completion : public tcm::IAsyncInstallCallback {
public:
    explicit Completion(std::shared_ptr<Requests> requests) : requests_(std::move(requests))
    {
        std::lock_guard<std::mutex> locker(requests_->lock);
        ++requests_->running;
    }

    ~Completion() override
    {
        std::lock_guard<std::mutex> locker(requests_->lock);
        --requests_->running;
        requests_->changed.notify_all();
    }

    void OnComplete(int result, int) override
    {
        IDynamicDownloadInterfaceCallback *requester = nullptr;
        {
            std::lock_guard<std::mutex> locker(requests_->lock);
            requester = requests_->requester;
            if (!requester)
                return;
            requests_->handing.push_back(std::this_thread::get_id());
        }
        // Called without the lock, so the requester may ask for another download from here.
        struct Handed {
            Requests &requests;
            ~Handed()
            {
                std::lock_guard<std::mutex> locker(requests.lock);
                auto &h = requests.handing;
                h.erase(std::find(h.begin(), h.end(), std::this_thread::get_id()));
                requests.changed.notify_all();
            }
        } handed{*requests_};
        requester->downloadFinished(result);
    }

private:
    std::shared_ptr<Requests> requests_;
};

DynamicDownload::DynamicDownload(QObject *parent) : QObject(parent), requests_(std::make_shared<Requests>()) {}

DynamicDownload::~DynamicDownload()
{
    std::unique_lock<std::mutex> locker(requests_->lock);
    requests_->requester = nullptr;
    const std::thread::id self = std::this_thread::get_id();
    auto &handing = requests_->handing;
    // Destroyed from inside a finished call: that call is ours and its installation can't end
    // before we return, so wait for nothing.
    if (std::find(handing.begin(), handing.end(), self) != handing.end())
        return;
    requests_->changed.wait(locker, [&] { return handing.empty(); });
    requests_->changed.wait_for(locker, kInstallWait, [&] { return requests_->running == 0; });
}

void DynamicDownload::download(IDynamicDownloadInterfaceCallback *requester, int componentIndex)
{
    {
        std::lock_guard<std::mutex> locker(requests_->lock);
        requests_->requester = requester;
    }
    tcm::InstallComponentsAsync({componentSpec(componentIndex)}, std::make_shared<Completion>(requests_));
}

tcm::ComponentSpec DynamicDownload::componentSpec(int componentIndex)
{
    const bool known = componentIndex >= 0 && componentIndex < static_cast<int>(std::size(kComponentNames));
    return tcm::ComponentSpec{known ? kComponentNames[componentIndex] : "", kProduct, kVersion};
}
