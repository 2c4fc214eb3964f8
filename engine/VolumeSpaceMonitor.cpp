#include "engine/VolumeSpaceMonitor.h"

#include "foundation/PlatformHelpers.h"

#include <QThreadPool>

VolumeSpaceMonitor::VolumeSpaceMonitor(VolumeSpaceMonitorCallBack *callback, FreeSpaceProbe probe, int pollMilliseconds)
    : callback_(callback), probe_(probe ? std::move(probe) : FreeSpaceProbe([](const QString &path) {
          return static_cast<quint64>(tvpm::freeDiskSpace(path));
      })),
      pollMilliseconds_(pollMilliseconds)
{
    setAutoDelete(false);  // owned by the dialog
}

VolumeSpaceMonitor::~VolumeSpaceMonitor() { stop(); }

void VolumeSpaceMonitor::start(const QStringList &paths)
{
    stop();
    for (const QString &path : paths)
        volumes_.append({path, probe_(path)});
    if (volumes_.isEmpty())
        return;
    // Marked running before the pool picks it up, so a stop right after this waits for the loop.
    wake_.Reset();
    stoppedEvent_->Reset();
    running_ = true;
    QThreadPool::globalInstance()->start(this);
}

void VolumeSpaceMonitor::stop()
{
    if (running_.exchange(false)) {
        wake_.Set();
        while (!stoppedEvent_->Wait(3000)) {
        }
    }
    volumes_.clear();
}

void VolumeSpaceMonitor::run()
{
    // The event outlives this monitor for as long as the signal below needs it: the owner may
    // destroy the monitor as soon as it is signalled.
    const std::shared_ptr<tvpm::Event> stopped = stoppedEvent_;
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
    stopped->Set();
}
