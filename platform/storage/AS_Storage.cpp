// Device table of the storage library. No optical drive is driven yet: the table is empty, so
// every listing finds nothing and every handle is refused.

#include "platform/storage/AS_Storage.h"

namespace {
bool validHandle(const AS_StorageDevice *device) { return device && device->words[0] != 0; }
}  // namespace

extern "C" {

int32_t AS_GetStorageDeviceCount(int32_t deviceClass, uint32_t *count)
{
    if (!count || (deviceClass != AS_ClassWriters && deviceClass != AS_ClassAll))
        return AS_InvalidParameter;
    *count = 0;
    return AS_Ok;
}

int32_t AS_OpenStorageDevice(uint32_t, AS_StorageDevice *device, const AS_String *)
{
    if (!device)
        return AS_InvalidParameter;
    *device = AS_StorageDevice{};
    return AS_InvalidIndex;
}

int32_t AS_StorageDevice_Close(AS_StorageDevice *device)
{
    return validHandle(device) ? AS_InvalidHandle : AS_InvalidParameter;
}

int32_t AS_StorageDevice_GetState(const AS_StorageDevice *, int32_t *) { return AS_InvalidHandle; }

int32_t AS_StorageDevice_GetDeviceProperty(const AS_StorageDevice *, int32_t, uint32_t, void *, uint32_t *,
                                           int32_t, const void *, uint32_t)
{
    return AS_InvalidHandle;
}

int32_t AS_StorageDevice_GetMediaProperty(const AS_StorageDevice *, int32_t, uint32_t, void *, uint32_t *,
                                          int32_t, const void *, uint32_t)
{
    return AS_InvalidHandle;
}

int32_t AS_StorageDevice_ExclusiveAccess(const AS_StorageDevice *, int32_t, const AS_String *, char16_t *,
                                         uint32_t)
{
    return AS_InvalidHandle;
}

int32_t AS_StorageDevice_EraseMedia(const AS_StorageDevice *, int32_t, AS_ProgressCallback, void *,
                                    const AS_DeviceList *)
{
    return AS_InvalidHandle;
}

int32_t AS_StorageDevice_TrayControl(const AS_StorageDevice *, int32_t) { return AS_InvalidHandle; }

int32_t AS_StorageDevice_GetError(const AS_StorageDevice *, uint8_t *, uint32_t) { return AS_InvalidHandle; }

int32_t AS_StorageDevice_OpenVolume(const AS_StorageDevice *, uint32_t *, AS_ProgressCallback, void *,
                                    const AS_DeviceList *, AS_Volume *)
{
    return AS_InvalidHandle;
}

int32_t AS_Volume_Create(AS_Volume, int32_t, const AS_String *, int32_t, AS_ProgressCallback, void *,
                         const AS_DeviceList *)
{
    return AS_InvalidHandle;
}

int32_t AS_Volume_Mount(AS_Volume, int32_t, AS_ProgressCallback, void *, const AS_DeviceList *)
{
    return AS_InvalidHandle;
}

int32_t AS_Volume_CreateEntryFromHD(AS_Volume, const AS_String *, const AS_String *, uint32_t)
{
    return AS_InvalidHandle;
}

int32_t AS_Volume_Flush(AS_Volume, AS_ProgressCallback, void *, const AS_DeviceList *, int32_t, int32_t)
{
    return AS_InvalidHandle;
}

int32_t AS_Volume_GetProperty(AS_Volume, int32_t, uint32_t, void *, uint32_t *) { return AS_InvalidHandle; }

int32_t AS_Volume_Close(AS_Volume) { return AS_InvalidHandle; }

int32_t AS_SetStorageDeviceCallback(int32_t mode, uint32_t, AS_DeviceChangeCallback handler, void *, uint32_t)
{
    if ((mode != 1 && mode != 2) || (mode == 1 && !handler))
        return AS_InvalidParameter;
    return AS_Ok;
}
}
