#include "engine/VolumeSpaceMonitor.h"

#include "foundation/PlatformHelpers.h"


VolumeSpaceMonitor::VolumeSpaceMonitor(VolumeSpaceMonitorCallBack *callback, FreeSpaceProbe probe, int pollMilliseconds)
    : callback_(callback), probe_(probe ? std::move(probe) : FreeSpaceProbe([](const QString &path) {
          return static_cast<quint64>(tvpm::freeDiskSpace(path));
      })),
      pollMilliseconds_(pollMilliseconds)
{
}

VolumeSpaceMonitor::~VolumeSpaceMonitor() { stop(); }

void VolumeSpaceMonitor::start(const QStringList &paths)
{
    stop();
    for (const QString &path : paths)
        volumes_.append({path, probe_(path)});
    if (volumes_.isEmpty())
        return;
    wake_.Reset();
    running_ = true;
    thread_ = std::thread([this] { run(); });
}

void VolumeSpaceMonitor::stop()
{
    running_ = false;
    if (thread_.joinable()) {
        wake_.Set();
        thread_.join();
    }
    volumes_.clear();
}

void VolumeSpaceMonitor::run()
{
    while (running_) {
        for (Volume &volume : volumes_) {
            if (!running_)
                break;
            const quint64 free = probe_(volume.path);
            if (free != volume.lastFree) {
                volume.lastFree = free;
                if (callback_)
                    callback_->volumeSpaceChanged(volume.path, free);
                break;  // one change a pass
            }
        }
        if (running_)
            wake_.Wait(static_cast<uint32_t>(pollMilliseconds_));
    }
}
