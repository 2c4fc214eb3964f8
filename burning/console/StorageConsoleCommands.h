#pragma once
// The storage console's commands: each asks its inputs, drives the storage library on the
// caller's volume or device, and returns a storage result code (0 success; -97038 for an answer
// outside the choices; "99 - Cancel" gives 0).

#include "platform/storage/AS_Storage.h"

#include <cstdint>
#include <string>

class ConsoleInput;

// Drives, devices and their media.
int32_t ASListDevices(uint32_t &found);
int32_t ASChooseDeviceByIndex(ConsoleInput &input, AS_StorageDevice &device);
int32_t ASChooseDeviceByPath(ConsoleInput &input, AS_StorageDevice &device);
int32_t ASExclusiveAccessCommand(ConsoleInput &input, const AS_StorageDevice &device);
int32_t ASToggleTray(const AS_StorageDevice &device);
int32_t ASCancelPercentCommand(ConsoleInput &input);
// Registers the console's device-change handler, or unregisters it when registered.
int32_t ASDeviceNotificationsCommand();
void ASStopDeviceNotifications();
int32_t ASSetUpDrives(ConsoleInput &input, AS_Volume *volume);
int32_t ASMediaPropertyCommand(ConsoleInput &input, const AS_StorageDevice &device, bool &testWrites);
int32_t ASSetQFlixLayers(const AS_StorageDevice &device);

// Menus shared by several commands. The file-system menu gives 0 when cancelled.
bool ASAskFileSystem(ConsoleInput &input, uint32_t fallback, uint32_t &fileSystems);
// false when no kind was chosen (0, or the input ended).
bool ASAskMediaKind(ConsoleInput &input, uint64_t &kind);
int32_t ASDateEntry(ConsoleInput &input, AS_Date &date);

// Volumes and their entries.
int32_t ASCreateCommand(ConsoleInput &input, AS_Volume *volume);
int32_t ASMountCommand(ConsoleInput &input, AS_Volume *volume);
int32_t ASArchiveFile(ConsoleInput &input, AS_Volume *volume);
int32_t ASArchiveFolder(ConsoleInput &input, AS_Volume *volume);
int32_t ASWriteFolderRealTime(ConsoleInput &input, AS_Volume *volume);
int32_t ASCreateEntryCommand(ConsoleInput &input, AS_Volume *volume);
int32_t ASMirrorCommand(ConsoleInput &input, AS_Volume *volume);
int32_t ASDeleteCommand(ConsoleInput &input, AS_Volume *volume);
int32_t ASPrepareCommand(ConsoleInput &input, AS_Volume *volume);
int32_t ASFlushCommand(ConsoleInput &input, AS_Volume *volume, int32_t border);
int32_t ASSetVolumePropertyCommand(ConsoleInput &input, AS_Volume *volume);
int32_t ASVolumeInfoCommand(ConsoleInput &input, AS_Volume *volume, const AS_StorageDevice &device);
int32_t ASEntryInfoCommand(ConsoleInput &input, AS_Volume *volume);
int32_t ASFileInfoCommand(ConsoleInput &input, AS_Volume *volume);
int32_t ASBootImageCommand(ConsoleInput &input, AS_Volume *volume);
int32_t ASSetEntryPropertyCommand(ConsoleInput &input, AS_Volume *volume);
int32_t ASChangeFilePropertyCommand(ConsoleInput &input, AS_Volume *volume);
int32_t ASReadRangeCommand(ConsoleInput &input, AS_Volume *volume);
int32_t ASCopyToHDCommand(ConsoleInput &input, AS_Volume *volume);
