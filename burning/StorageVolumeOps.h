#pragma once
// The volume operations of a burn: each announces itself on the log, times the library call,
// passes the general progress callback and the device list, and returns the library's result.

#include "platform/storage/AS_Storage.h"

#include <cstdint>
#include <string>

// The process-wide list of the devices the current volume spans.
const AS_DeviceList *ASDeviceList();
void ASClearDeviceList();
void ASAppendToDeviceList(const AS_StorageDevice &device);

int32_t ASOpenVolume(const AS_StorageDevice &device, AS_Volume *volume);
int32_t ASFormatVolume(int32_t fileSystems, int32_t access, const std::string &name, AS_Volume *volume);
int32_t ASMountVolume(AS_Volume *volume, int32_t access);
int32_t ASFlushVolume(int32_t border, int32_t verify, AS_Volume *volume);
int32_t ASCloseVolume(AS_Volume *volume);
int32_t ASAddEntryFromHD(AS_Volume *volume, const std::u16string &sourcePath, const std::u16string &discPath,
                         uint32_t options);
// Bytes the volume can still take (block size times estimated free blocks).
int32_t ASGetEstimatedFreeBytes(AS_Volume *volume, uint64_t &bytes);
