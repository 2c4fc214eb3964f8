// What a caller sets for the next jobs on a drive: test writes, done as libburn's simulation on
// either kind of drive, and an optical drive's read and write speeds, handed to libburn whenever
// the drive is grabbed. An image drive keeps its emulated write pace (AS_Storage.cpp) and reads as
// fast as its file, so it has no read speed to set.

#include "platform/storage/StorageInternal.h"

#include <libburn/libburn.h>

#include <cstring>

using namespace burn;

namespace asstorage {
namespace {

// Whether the disc in an optical drive takes a simulated write; a drive without a disc is asked
// again when it writes.
bool simulates(Device &device)
{
    if (!holdDrive(device))
        return false;
    bool can = true;
    burn_drive *drive = device.grabbed ? device.grabbed->drive : nullptr;
    if (drive && burn_disc_get_status(drive) != BURN_DISC_EMPTY) {
        burn_multi_caps *caps = nullptr;
        can = burn_disc_get_multi_caps(drive, BURN_WRITE_NONE, &caps, 0) >= 0 && caps && caps->might_simulate;
        burn_disc_free_multi_caps(&caps);
    }
    dropDrive(device);
    return can;
}

}  // namespace

uint32_t imageWriteMultiple(const Device &device, uint32_t kind)
{
    if (device.speed)
        return device.speed;
    return isCdKind(kind) ? 48 : (kind & (AS_KindBdR | AS_KindBdRe)) ? 6 : 16;
}

void applySpeeds(Device &device, burn_drive *drive)
{
    if (drive && !device.image && (device.readKbps || device.writeKbps))
        burn_drive_set_speed(drive, static_cast<int>(device.readKbps), static_cast<int>(device.writeKbps));
}

void resetSettings(Device &device)
{
    device.testWrite = false;
    device.recordMode = 0;
    device.readKbps = 0;
    device.writeKbps = 0;
}

int32_t setMediaSetting(Device &device, int32_t id, uint32_t size, const void *value)
{
    const bool read = id == AS_MediaReadSpeed || id == AS_MediaReadSpeedHundredths;
    const bool write = id == AS_MediaWriteSpeed || id == AS_MediaWriteSpeedHundredths;
    if (id != AS_MediaTestWrite && id != AS_MediaRecordMode && !read && !write)
        return AS_NotFound;
    if (device.image && read)
        return AS_NotSupported;
    if (device.image && write)
        return AS_NotFound;  // the emulated pace
    uint32_t number = 0;
    if (size != sizeof number)
        return AS_InvalidParameter;
    std::memcpy(&number, value, sizeof number);
    if (id == AS_MediaTestWrite) {
        if (number != 0 && !device.image && !simulates(device))
            return AS_NotSupported;  // this disc can't be written for a test
        device.testWrite = number != 0;
        return AS_Ok;
    }
    if (id == AS_MediaRecordMode) {
        // libburn writes data only as one track at once or one session at once.
        if (number > AS_RecordSao)
            return AS_NotSupported;
        device.recordMode = static_cast<int32_t>(number);
        return AS_Ok;
    }
    uint64_t kbps = number;
    if (id == AS_MediaWriteSpeedHundredths || id == AS_MediaReadSpeedHundredths) {
        const MediaState media = readMedia(device);
        if (media.deviceState != AS_StateReady)
            return AS_NoMedia;  // 1x depends on the disc
        kbps = kbps * baseSpeed(media.kind) / 100;
        if (number != 0 && kbps == 0)
            return AS_InvalidParameter;
    }
    if (kbps > INT32_MAX)
        return AS_InvalidParameter;
    (id == AS_MediaWriteSpeed || id == AS_MediaWriteSpeedHundredths ? device.writeKbps : device.readKbps) =
        static_cast<uint32_t>(kbps);
    applySpeeds(device, device.grabbed ? device.grabbed->drive : nullptr);
    return AS_Ok;
}

int32_t mediaSetting(Device &device, uint32_t kind, int32_t id, uint32_t &value)
{
    std::lock_guard lock(device.mutex);
    switch (id) {
    case AS_MediaTestWrite: value = device.testWrite ? 1 : 0; return AS_Ok;
    case AS_MediaRecordMode: value = static_cast<uint32_t>(device.recordMode); return AS_Ok;
    case AS_MediaWriteSpeed:
    case AS_MediaWriteSpeedHundredths: {
        uint64_t kbps = 0;
        if (device.image) {
            kbps = uint64_t(imageWriteMultiple(device, kind)) * baseSpeed(kind);
        } else if (device.writeKbps) {
            kbps = device.writeKbps;
        } else {
            burn_drive *drive = device.grabbed ? device.grabbed->drive : nullptr;
            const int fastest = drive ? burn_drive_get_write_speed(drive) : 0;
            if (fastest <= 0)
                return AS_NotSupported;
            kbps = static_cast<uint64_t>(fastest);
        }
        value = static_cast<uint32_t>(id == AS_MediaWriteSpeed ? kbps : kbps * 100 / baseSpeed(kind));
        return AS_Ok;
    }
    case AS_MediaReadSpeed:
    case AS_MediaReadSpeedHundredths:
        if (device.image || device.readKbps == 0)
            return AS_NotFound;  // the drive's own
        value = id == AS_MediaReadSpeed ? device.readKbps
                                        : static_cast<uint32_t>(uint64_t(device.readKbps) * 100 / baseSpeed(kind));
        return AS_Ok;
    default: return AS_NotFound;
    }
}

}  // namespace asstorage
