// Holding a drive while an operation runs, and the tray commands built on libburn's grab and
// release: a grab (with load) closes and locks the tray, a release unlocks it (with eject, opens it).

#include "platform/storage/StorageInternal.h"

#include <libburn/libburn.h>

#include <atomic>

using namespace burn;

namespace asstorage {
namespace {

std::atomic<uint32_t> held{0};

bool grabOptical(Device &device, bool load)
{
    std::lock_guard grab(grabLock());
    std::string address = device.address;
    if (burn_drive_scan_and_grab(&device.grabbed, address.data(), load ? 1 : 0) != 1) {
        device.grabbed = nullptr;
        noteDriveMessages(device);
        return false;
    }
    applySpeeds(device, device.grabbed[0].drive);
    return true;
}

void releaseOptical(Device &device, bool eject)
{
    if (!device.grabbed)
        return;
    std::lock_guard grab(grabLock());
    if (eject) {
        burn_drive_release(device.grabbed[0].drive, 1);
        burn_drive_info_forget(&device.grabbed[0], 0);
    } else {
        burn_drive_info_forget(&device.grabbed[0], 1);
    }
    burn_drive_info_free(device.grabbed);
    device.grabbed = nullptr;
}

}  // namespace

std::mutex &grabLock()
{
    static std::mutex mutex;
    return mutex;
}

bool holdDrive(Device &device, bool load)
{
    if (device.holds == 0) {
        if (!device.image && !grabOptical(device, load))
            return false;
        ++held;
    }
    ++device.holds;
    return true;
}

void dropDrive(Device &device, bool eject)
{
    if (device.holds <= 0)
        return;
    if (--device.holds > 0)
        return;
    if (!device.image)
        releaseOptical(device, eject);
    noteDriveMessages(device);
    --held;
}

uint32_t heldDriveCount() { return held.load(); }

DriveHold::DriveHold(Device &device) : device_(device)
{
    std::lock_guard lock(device_.mutex);
    ok_ = holdDrive(device_);
}

DriveHold::~DriveHold()
{
    if (!ok_)
        return;
    std::lock_guard lock(device_.mutex);
    dropDrive(device_);
}

int32_t trayControl(Device &device, int32_t command)
{
    std::lock_guard lock(device.mutex);
    switch (command) {
    case AS_TrayLock:
        if (!holdDrive(device))
            return AS_DeviceError;
        ++device.trayLocks;
        return AS_Ok;
    case AS_TrayUnlock:
        // Unlocking a tray nobody locked is no fault: the burner unlocks after every burn.
        if (device.trayLocks > 0) {
            --device.trayLocks;
            dropDrive(device);
        }
        return AS_Ok;
    case AS_TrayOpen:
        if (device.holds > device.trayLocks || device.busy)
            return AS_DeviceInUse;  // an operation runs on the drive
        if (device.holds == 0 && !holdDrive(device))
            return AS_DeviceError;
        device.holds = 1;  // the caller's locks end with the eject
        device.trayLocks = 0;
        dropDrive(device, true);
        if (device.image)
            device.trayOpen = true;
        return AS_Ok;
    case AS_TrayClose:
    case AS_TrayCloseForce:
        if (device.image) {
            device.trayOpen = false;
            return AS_Ok;
        }
        if (device.holds > 0)
            return AS_Ok;  // a held drive's tray is closed
        if (!holdDrive(device, true))
            return AS_DeviceError;
        dropDrive(device);
        return AS_Ok;
    default: return AS_InvalidParameter;
    }
}

}  // namespace asstorage
