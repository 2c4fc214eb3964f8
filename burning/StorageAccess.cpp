/*
 * Wraps the storage library's handles in objects whose destructors close or release them.
 * Constructors can't return a failure, so each class keeps the library's last answer in
 * lastResult_, which the caller has to check before using the object. ASVolume does the most: it
 * opens the volume, picks a file system from the media kind, formats or else mounts, and then asks
 * which file system is really there.
 */
#include "burning/StorageAccess.h"

#include "burning/StorageCallbacks.h"
#include "burning/StorageText.h"
#include "burning/StorageVolumeOps.h"

#include <vector>

// Among the failures only a missing file keeps a code of its own; a cancel that the library
// reports comes out as 39 as well, so a caller that wants 14 has to test for it first.
int mapStorageResult(int32_t result)
{
    if (result == AS_Ok)
        return BurnerOk;
    return result == AS_FileNotFound ? BurnerFileNotFound : BurnerStorageFailed;
}

std::u16string readDeviceText(const AS_StorageDevice &device, int32_t property, uint32_t bytes)
{
    // One unit more than the library may fill, so the text ends in a zero even when the property
    // takes up all the bytes.
    std::vector<char16_t> text(bytes / 2 + 1, 0);
    uint32_t size = 0;
    if (AS_StorageDevice_GetDeviceProperty(&device, property, bytes, text.data(), &size, 0, nullptr, 0) != AS_Ok)
        return {};
    return std::u16string(text.data());
}

ASDevice::ASDevice(uint32_t index) { lastResult_ = ASOpenDeviceByIndex(device_, index); }

// Takes ownership: the handle is closed with this object unless detach is called first.
ASDevice::ASDevice(const AS_StorageDevice &device) : device_(device) {}

ASDevice::~ASDevice() { close(); }

void ASDevice::close()
{
    if (device_.words[0] != 0 && ownsDevice_)
        AS_StorageDevice_Close(&device_);
    // Clearing the handle makes a second close do nothing.
    device_ = AS_StorageDevice{};
}

void ASDevice::assign(const AS_StorageDevice &device)
{
    close();
    device_ = device;
    ownsDevice_ = true;
}

AS_StorageDevice ASDevice::detach()
{
    const AS_StorageDevice handle = device_;
    // With the handle zeroed, close finds a first word of 0 and leaves the device open for the new
    // owner.
    device_ = AS_StorageDevice{};
    return handle;
}

bool ASDevice::isWriter()
{
    uint32_t features = 0, size = 0;
    lastResult_ = AS_StorageDevice_GetDeviceProperty(&device_, AS_DeviceFeatures, 4, &features, &size, 0, nullptr, 0);
    return lastResult_ == AS_Ok && (features & 0x01);
}

bool ASDevice::isTrayOpen()
{
    uint32_t status = 0, size = 0;
    lastResult_ = AS_StorageDevice_GetDeviceProperty(&device_, AS_DeviceTrayStatus, 4, &status, &size, 0, nullptr, 0);
    return lastResult_ == AS_Ok && status == TrayStatusOpen;
}

// False means that no tray was closed: it was not open, its status couldn't be read, or the close
// failed. lastResult tells a failure from a tray that was not open.
bool ASDevice::closeTrayIfOpen()
{
    if (!isTrayOpen())
        return false;
    lastResult_ = AS_StorageDevice_TrayControl(&device_, AS_TrayClose);
    return lastResult_ == AS_Ok;
}

ASVolume::ASVolume(const AS_StorageDevice &device)
{
    lastResult_ = ASOpenVolume(device, &volume_);
    if (lastResult_ != AS_Ok)
        return;
    opened_ = true;
    uint64_t kind = 0;
    uint32_t size = 0;
    lastResult_ = AS_StorageDevice_GetMediaProperty(&device, AS_MediaKind, 8, &kind, &size, 0, nullptr, 0);
    if (lastResult_ != AS_Ok)
        return;
    // Only the three CD kinds get ISO; any other kind, DVDs among them, gets UDF.
    fileSystem_ = (kind == AS_KindCdRom || kind == AS_KindCdR || kind == AS_KindCdRw) ? AS_FileSystemIsoLevel2Long
                                                                                      : AS_FileSystemUdf15;
    lastResult_ = ASFormatVolume(fileSystem_, AS_AccessMastering, "TavoFerrio", &volume_);
    // The mount's answer replaces that of the failed format, so lastResult shows AS_Ok when either
    // of them worked.
    if (lastResult_ != AS_Ok)
        lastResult_ = ASMountVolume(&volume_, AS_AccessMastering);
    // A session added to the disc's file system takes the names that file system holds.
    uint32_t mounted = 0;
    // If this read fails or gives 0, the file system chosen from the media kind stands, and
    // lastResult_ keeps its AS_Ok.
    if (lastResult_ == AS_Ok &&
        AS_Volume_GetProperty(volume_, AS_VolumeFileSystems, sizeof mounted, &mounted, &size) == AS_Ok && mounted)
        fileSystem_ = static_cast<int32_t>(mounted);
}

ASVolume::~ASVolume()
{
    // Closed whenever it was opened, so a failed create leaves nothing open in the library.
    if (opened_)
        ASCloseVolume(&volume_);
}

ExclusiveAccess::ExclusiveAccess(const AS_StorageDevice *device) : device_(device)
{
    const std::u16string client = u"AS_Storage";
    // The length counts the closing zero: 10 characters give 11.
    const AS_String name{AS_StringUtf16, static_cast<int32_t>(client.size() + 1), client.c_str()};
    char16_t owner[128] = {};
    lastResult_ = AS_StorageDevice_ExclusiveAccess(device_, AS_AccessTake, &name, owner, 128);
    held_ = lastResult_ == AS_Ok;
    if (held_)
        burnLog("Done setting exclusive access");
}

// Uses the pointer given to the constructor, so the device handle must outlive this object. Access
// that was never obtained is not released.
ExclusiveAccess::~ExclusiveAccess()
{
    if (!held_)
        return;
    // The release gives the same client name as the take.
    const std::u16string client = u"AS_Storage";
    const AS_String name{AS_StringUtf16, static_cast<int32_t>(client.size() + 1), client.c_str()};
    char16_t owner[128] = {};
    lastResult_ = AS_StorageDevice_ExclusiveAccess(device_, AS_AccessRelease, &name, owner, 128);
    if (lastResult_ == AS_Ok)
        burnLog("Done releasing exclusive access");
}
