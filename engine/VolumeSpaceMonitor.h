#pragma once
// Watches the free space of a few volumes (the USB drives the dialog offers) and reports each
// change, polling once a second on a thread of its own: the loop lasts as long as a drive is
// listed, so on the global pool it could hold the only thread the analysis and the transfer have.

#include "foundation/PlatformEvent.h"

#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class VolumeSpaceMonitorCallBack {
public:
    virtual ~VolumeSpaceMonitorCallBack() = default;
    // Called on the monitor's thread.
    virtual void volumeSpaceChanged(const QString &volume, quint64 freeBytes) = 0;
};

class VolumeSpaceMonitor {
public:
    // Free bytes for the user on the volume of a path; 0 when the volume is gone.
    using FreeSpaceProbe = std::function<quint64(const QString &path)>;
    static constexpr int kPollMilliseconds = 1000;

    explicit VolumeSpaceMonitor(VolumeSpaceMonitorCallBack *callback, FreeSpaceProbe probe = {},
                                int pollMilliseconds = kPollMilliseconds);
    ~VolumeSpaceMonitor();
    VolumeSpaceMonitor(const VolumeSpaceMonitor &) = delete;
    VolumeSpaceMonitor &operator=(const VolumeSpaceMonitor &) = delete;

    // Stops a running loop and watches these paths from their present free space; an empty list
    // only stops. GUI thread.
    void start(const QStringList &paths);
    // Stops the loop, at once even while it waits for the next poll, and forgets the volumes.
    void stop();
    bool isRunning() const { return running_; }

private:
    void run();

    struct Volume {
        QString path;
        quint64 lastFree = 0;
    };

    QList<Volume> volumes_;
    std::atomic<bool> running_{false};
    tvpm::Event wake_{false, false};  // cuts the wait between polls short when stopping
    std::thread thread_;              // the poll loop; joined by stop
    VolumeSpaceMonitorCallBack *callback_;
    FreeSpaceProbe probe_;
    int pollMilliseconds_;
};
