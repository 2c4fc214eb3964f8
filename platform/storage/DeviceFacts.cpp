// What a drive tells about itself beyond its kinds and tray: its bus and address, transfer size,
// serial number, buffer and layers, from libburn and the kernel's view of the drive. A fact the
// drive can't give is refused, never made up.

#include "platform/storage/StorageInternal.h"

#include <libburn/libburn.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

using namespace burn;

namespace asstorage {
namespace {

// As ASBusInfo of the console reads it: bus type, address flag, adapter, target, unit.
struct BusInfo {
    int32_t busType = 0;
    uint8_t addressPresent = 0;
    uint8_t adapter = 0;
    uint8_t target = 0;
    uint8_t lun = 0;
    uint8_t reserved[128] = {};
};
static_assert(sizeof(BusInfo) == 136);

constexpr int32_t kBusAtapi = 25, kBusScsi = 26, kBusUsb = 28;

// The kernel's block device name of a drive ("sr0" of "/dev/sr0").
std::string blockName(const Device &device)
{
    char *real = ::realpath(device.address.c_str(), nullptr);
    if (!real)
        return {};
    std::string path = real;
    std::free(real);
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

BusInfo busInfo(const Device &device)
{
    BusInfo info;
    if (device.image)
        return info;
    std::string address = device.address;
    int bus = 0, host = 0, channel = 0, target = 0, lun = 0;
    if (burn_drive_obtain_scsi_adr(address.data(), &bus, &host, &channel, &target, &lun) == 1) {
        info.addressPresent = 1;
        info.adapter = static_cast<uint8_t>(host);
        info.target = static_cast<uint8_t>(target);
        info.lun = static_cast<uint8_t>(lun);
    }
    // The device's place in sysfs tells the bus it hangs on.
    const std::string name = blockName(device);
    char *real = name.empty() ? nullptr : ::realpath(("/sys/block/" + name).c_str(), nullptr);
    if (real) {
        const std::string place = real;
        std::free(real);
        info.busType = place.find("/usb") != std::string::npos   ? kBusUsb
                       : place.find("/ata") != std::string::npos ? kBusAtapi
                                                                 : kBusScsi;
    }
    return info;
}

// The largest transfer the kernel lets the drive take, in bytes; 0 when it can't be read.
uint32_t maxTransfer(const Device &device)
{
    const std::string name = blockName(device);
    std::ifstream in("/sys/block/" + name + "/queue/max_hw_sectors_kb");
    unsigned long kb = 0;
    if (name.empty() || !(in >> kb) || kb == 0 || kb > UINT32_MAX / 1024)
        return 0;
    return static_cast<uint32_t>(kb * 1024);
}

bool layered(uint64_t kind)
{
    return kind & (AS_KindDvdRw | AS_KindDvdPlusRw | AS_KindDvdPlusR9 | AS_KindDvdR9 | AS_KindBdR | AS_KindBdRe |
                   AS_KindHdDvdR | AS_KindHdDvdRw | 0x100000000ull | 0x200000000ull);
}

// Layers the drive writes on a kind: two for the double-layer kinds and Blu-ray, one otherwise.
uint32_t layersOn(const Device &device, uint64_t kind)
{
    if (!(device.writerKinds & kind) || !layered(kind))
        return 1;
    return (kind & (AS_KindDvdPlusR9 | AS_KindDvdR9 | AS_KindBdR | AS_KindBdRe)) ? 2 : 1;
}

}  // namespace

int32_t driveWriteSpeeds(Device &device, uint32_t kind, uint32_t *speeds, size_t count)
{
    std::lock_guard lock(device.mutex);
    burn_drive *drive = device.grabbed ? device.grabbed->drive : nullptr;
    if (!drive)
        return AS_NoMedia;
    burn_speed_descriptor *list = nullptr;
    size_t n = 0;
    // The drive's own table for the disc in it, fastest first as the drive reports them.
    if (burn_drive_get_speedlist(drive, &list) == 1) {
        for (burn_speed_descriptor *d = list; d && n < count; d = d->next)
            if (d->write_speed > 0 && d->source == 2)
                speeds[n++] = static_cast<uint32_t>(uint64_t(d->write_speed) * 100 / baseSpeed(kind));
        burn_drive_free_speedlist(&list);
    }
    if (n == 0) {
        const int kbps = burn_drive_get_write_speed(drive);
        if (kbps > 0)
            speeds[n++] = static_cast<uint32_t>(uint64_t(kbps) * 100 / baseSpeed(kind));
    }
    return AS_Ok;
}

int32_t driveReadSpeed(Device &device, uint32_t &kbps)
{
    std::lock_guard lock(device.mutex);
    burn_drive *drive = device.grabbed ? device.grabbed->drive : nullptr;
    const int speed = drive ? burn_drive_get_read_speed(drive) : 0;
    if (speed <= 0)
        return AS_NotSupported;  // an image drive reads as fast as its file; nothing to report
    kbps = static_cast<uint32_t>(speed);
    return AS_Ok;
}

int32_t deviceFact(Device &device, int32_t id, uint32_t bufferSize, void *buffer, uint32_t *size,
                   const void *qualifier, uint32_t qualifierSize)
{
    switch (id) {
    case AS_DeviceBusInfo: {
        const BusInfo info = busInfo(device);
        return putBytes(&info, sizeof info, bufferSize, buffer, size);
    }
    case AS_DeviceMaxTransfer: {
        if (device.image)
            return putValue<uint32_t>(65536, bufferSize, buffer, size);  // what an image drive writes at once
        const uint32_t bytes = maxTransfer(device);
        return bytes ? putValue<uint32_t>(bytes, bufferSize, buffer, size) : int32_t(AS_NotSupported);
    }
    case AS_DeviceLayers: {
        uint64_t kind = 0;
        if (qualifier && qualifierSize >= sizeof kind)
            std::memcpy(&kind, qualifier, sizeof kind);
        return putValue<uint32_t>(kind ? layersOn(device, kind) : 1, bufferSize, buffer, size);
    }
    case AS_DeviceSerialNumber: {
        std::lock_guard lock(device.mutex);
        burn_drive *drive = device.grabbed ? device.grabbed->drive : nullptr;
        char *serial = nullptr;
        int length = 0;
        if (!drive || burn_drive_get_serial_no(drive, &serial, &length) != 1 || !serial || length <= 0) {
            std::free(serial);
            return AS_NotSupported;  // an image drive has none; a drive that doesn't say has none to give
        }
        const int32_t result = putBytes(serial, static_cast<uint32_t>(length), bufferSize, buffer, size);
        std::free(serial);
        return result;
    }
    case AS_DeviceBufferSize: {
        std::lock_guard lock(device.mutex);
        if (!device.grabbed || device.grabbed->buffer_size <= 0)
            return AS_NotSupported;
        return putValue<uint32_t>(static_cast<uint32_t>(device.grabbed->buffer_size) * 1024, bufferSize, buffer, size);
    }
    default: return AS_NotFound;
    }
}

}  // namespace asstorage
